/*
 * Shows Mensagens messages and yes/no questions as modal QMessageBox dialogs owned by dona_,
 * turning "\r" line breaks into "\n". Once a signal has been received, no dialog is shown at all.
 */
#include "app/MensagensCaixa.h"

#include "core/Erros.h"
#include "core/Sinais.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace tceal {

namespace {

// Icone::Nenhum, and any value not listed, falls through to NoIcon.
QMessageBox::Icon iconeDaCaixa(Icone icone) {
    switch (icone) {
    case Icone::Informacao:
        return QMessageBox::Information;
    case Icone::Aviso:
        return QMessageBox::Warning;
    case Icone::Erro:
        return QMessageBox::Critical;
    case Icone::Pergunta:
        return QMessageBox::Question;
    case Icone::Nenhum:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// "\r\n" must be replaced first, or it would become two breaks. For example, "a\r\nb" gives
// "a\nb".
QString TextoDaCaixa(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void MensagensCaixa::mostrar(const QString& legenda, Icone icone, const QString& texto) {
    // o programa está terminando por um sinal: nenhuma caixa espera o usuário
    if (SinalRecebido() != 0)
        return;
    // An empty legenda falls back to the application title. dona_ is a QPointer, so an owner that
    // has been deleted reads as null.
    QMessageBox caixa(iconeDaCaixa(icone), legenda.isEmpty() ? kTituloAplicacao : legenda,
                      TextoDaCaixa(texto), QMessageBox::Ok, dona_);
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

bool MensagensCaixa::perguntar(const QString& legenda, Icone icone, const QString& texto,
                               bool padraoNao) {
    // When a signal is pending, the default answer is returned without asking: padraoNao true
    // gives false.
    if (SinalRecebido() != 0)
        return !padraoNao;
    QMessageBox caixa(iconeDaCaixa(icone), legenda.isEmpty() ? kTituloAplicacao : legenda,
                      TextoDaCaixa(texto), QMessageBox::Yes | QMessageBox::No, dona_);
    caixa.setTextFormat(Qt::PlainText);
    // Portuguese labels, with & marking the keyboard mnemonic.
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    caixa.setDefaultButton(padraoNao ? QMessageBox::No : QMessageBox::Yes);
    return caixa.exec() == QMessageBox::Yes;
}

} // namespace tceal
