/*
 * Implements the terminal front-end: output goes to stdout or stderr as UTF-8, flushed at once,
 * and message boxes become "[legenda] texto" lines on stderr. Questions are answered with their
 * default without waiting. ObservadorTerminal keeps one redrawn progress line on stderr, drawn
 * only when stderr is a terminal; each engine callback updates its state and redraws, throttled to
 * once per 100 ms.
 */
#include "cli/Terminal.h"

#include <QDateTime>
#include <cstdio>
#include <unistd.h>

namespace tceal::cli {

void escreverSaida(const QString& texto) {
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

void escreverErro(const QString& texto) {
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

void MensagensTerminal::mostrar(const QString& legenda, Icone, const QString& texto) {
    QString t = texto;
    // A carriage return inside the text would send the cursor back and overwrite the line, so it
    // becomes a newline.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Apaga a barra de progresso antes da mensagem.
    if (isatty(STDERR_FILENO) == 1)
        escreverErro(QStringLiteral("\r\x1b[K"));
    escreverErro(QLatin1Char('[') + legenda + QStringLiteral("] ") + t + QLatin1Char('\n'));
}

bool MensagensTerminal::perguntar(const QString& legenda, Icone icone, const QString& texto,
                                  bool padraoNao) {
    mostrar(legenda, icone, texto);
    // padraoNao true answers false; otherwise true.
    return !padraoNao;
}

ObservadorTerminal::ObservadorTerminal() : terminal_(isatty(STDERR_FILENO) == 1) {}

void ObservadorTerminal::limparBarra() {
    if (terminal_)
        escreverErro(QStringLiteral("\r\x1b[K"));
}

void ObservadorTerminal::desenhar() {
    if (!terminal_)
        return;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // A file whose position equals its total is always drawn, so each file's final state shows
    // despite the throttle.
    if (agora - ultimoDesenho_ < 100 && pos_ != total_)
        return;
    ultimoDesenho_ = agora;
    const int largura = 30;
    // Example: 3 of 12 overall gives 3*30/12 = 7 '#' and 23 '.'; with a zero total the bar is all
    // dots.
    const int cheio = totalGeral_ > 0 ? geral_ * largura / totalGeral_ : 0;
    QString barra = QString(cheio, QLatin1Char('#')) + QString(largura - cheio, QLatin1Char('.'));
    QString arq = arquivo_;
    if (total_ > 0)
        arq += QStringLiteral(" %1%").arg(pos_ * 100 / total_);
    escreverErro(
        QStringLiteral("\r\x1b[K[%1] %2/%3 %4").arg(barra).arg(geral_).arg(totalGeral_).arg(arq));
}

void ObservadorTerminal::linhaAberta(int, const LinhaLista& dados) {
    arquivo_ = dados.arquivo;
    // Resetting to 0/0 also makes pos_ equal total_, so this draw bypasses the throttle.
    pos_ = total_ = 0;
    desenhar();
}

void ObservadorTerminal::linhaFechada(int, const LinhaLista&) {
    desenhar();
}

void ObservadorTerminal::progressoArquivo(qsizetype posicao, qsizetype total, bool) {
    pos_ = posicao;
    total_ = total;
    desenhar();
}

void ObservadorTerminal::progressoGeral(int posicao, int total) {
    geral_ = posicao;
    totalGeral_ = total;
    desenhar();
    // When the overall position reaches a nonzero total the bar is erased, leaving a clean line
    // for later output.
    if (posicao == total && total > 0)
        limparBarra();
}

} // namespace tceal::cli
