// Cancelamento em cada ponto em que a janela é atendida numa remessa pequena: a
// execução de referência conta os pontos; depois, para cada ponto k, uma execução
// cancelada em k (sem queda, sem situação nem arquivo para o arquivo cancelado,
// nada depois dele, log anterior intacto) e, na mesma pasta, uma execução completa
// igual byte a byte à de referência.
#include "tst_cancelamento_remessa.h"

#include <QSet>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

using R = Gerador::Resultado;

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escrever(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Onde a execução estava num ponto: a linha atual da lista e se ela já foi fechada.
struct Ponto {
    int linha = -1;
    bool fechada = false;
};

Ponto pontoAtual(const Gerador& g) {
    Ponto p;
    p.linha = int(g.lista().size()) - 1;
    p.fechada = p.linha >= 0 && !g.lista().last().registros.isEmpty();
    return p;
}

// Junta as divergências de uma execução; a primeira basta para o relatório.
class Divergencias {
public:
    void confere(bool ok, const QString& oque) {
        if (!ok && primeira_.isEmpty())
            primeira_ = oque;
    }
    const QString& primeira() const { return primeira_; }

private:
    QString primeira_;
};

// Os arquivos da pasta iguais, nome a nome e byte a byte, aos esperados.
void conferirArquivos(Divergencias& d, const Rodada& r, const Rodada& referencia,
                      const QStringList& esperados) {
    d.confere(r.arquivos() == esperados, QStringLiteral("arquivos %1, esperados %2")
                                             .arg(r.arquivos().join(u','), esperados.join(u',')));
    for (const QString& a : esperados)
        d.confere(r.arquivo(a) == referencia.arquivo(a), QStringLiteral("%1 difere").arg(a));
}

} // namespace

class TstCancelamento : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoMotor> inst_;
    int pontosTotais_ = 0;

    // Arquivos esperados depois de cancelar no ponto p da referência: os das linhas
    // fechadas; o da linha atual só quando ela fechou (se não, CRIAR_ARQ o apagou).
    static QStringList arquivosAte(const Rodada& referencia, const Ponto& p) {
        QSet<QString> nomes;
        for (int i = 0; i < p.linha; ++i)
            nomes.insert(arquivoDaLista(referencia.linhas[i].arquivo));
        const QString atual = arquivoDaLista(referencia.linhas[p.linha].arquivo);
        if (p.fechada)
            nomes.insert(atual);
        else
            nomes.remove(atual);
        QStringList l(nomes.begin(), nomes.end());
        l.sort();
        return l;
    }

    // Execução cancelada no ponto k (1 em diante) de `referencia`.
    QString cancelarNoPonto(int k, const QString& ref, const Rodada& referencia, const Ponto& p,
                            const QByteArray& logReferencia) {
        Divergencias d;
        const QByteArray logAnterior = "log anterior ao cancelamento " + QByteArray::number(k);
        d.confere(escrever(inst_->arquivoLog(), logAnterior), QStringLiteral("log não gravado"));
        const QString saida = inst_->novaSaida();
        int pontos = 0;
        Ponto noCancelamento;
        QList<Ponto> posteriores; // pontos atendidos depois do cancelamento
        qsizetype eventosAntes = 0;
        const Rodada r = inst_->gerar(ref, kEnt1, saida, [&](Gerador& g, ObservadorMotor& o) {
            o.aoProcessar = [&] {
                if (++pontos > k)
                    posteriores.append(pontoAtual(g));
                if (pontos != k)
                    return;
                noCancelamento = pontoAtual(g);
                eventosAntes = o.eventos.size();
                g.Cancelar();
            };
        });
        d.confere(r.resultado == R::Cancelado,
                  QStringLiteral("resultado %1").arg(int(r.resultado)));
        d.confere(noCancelamento.linha == p.linha && noCancelamento.fechada == p.fechada,
                  QStringLiteral("ponto fora do lugar da referência"));
        d.confere(r.caixas.size() == 1 &&
                      r.caixas[0].texto == QStringLiteral("Geração dos Arquivos!"),
                  QStringLiteral("caixas além do aviso do cancelamento: ") +
                      (r.caixas.isEmpty() ? QString() : r.caixas.last().texto));
        d.confere(!r.eventos.contains(QStringLiteral("imprimir log")),
                  QStringLiteral("relatório impresso"));
        // Depois do cancelamento só o gerador cancelado volta (na próxima linha lida);
        // os seguintes não abrem linha, não consultam e não gravam.
        for (const Ponto& q : posteriores)
            d.confere(q.linha == p.linha, QStringLiteral("ponto atendido em outra linha"));
        for (const QString& e : r.eventos.mid(eventosAntes))
            d.confere(!e.startsWith(QLatin1String("aberta ")) &&
                          !e.startsWith(QLatin1String("fechada ")),
                      QStringLiteral("evento depois do cancelamento: ") + e);

        // Nenhuma linha depois da cancelada; as anteriores como na referência; a
        // cancelada sem situação (salvo se já fechou).
        d.confere(r.nomes() == referencia.nomes().mid(0, p.linha + 1),
                  QStringLiteral("linhas %1").arg(r.nomes().join(u',')));
        if (r.linhas.size() == p.linha + 1) {
            d.confere(r.textos().mid(0, p.linha) == referencia.textos().mid(0, p.linha),
                      QStringLiteral("linhas anteriores diferentes"));
            const LinhaLista& atual = r.linhas[p.linha];
            if (p.fechada)
                d.confere(Rodada::texto(atual) == referencia.textos()[p.linha],
                          QStringLiteral("linha fechada diferente"));
            else
                d.confere(atual.status.isEmpty() && atual.icone == -1 &&
                              atual.registros.isEmpty() && atual.tamanho.isEmpty(),
                          QStringLiteral("situação na linha cancelada: ") + Rodada::texto(atual));
        }
        conferirArquivos(d, r, referencia, arquivosAte(referencia, p));
        d.confere(ler(inst_->arquivoLog()) == logAnterior, QStringLiteral("log anterior mudou"));

        // A execução seguinte, na mesma pasta, é a de referência byte a byte.
        const Rodada depois = inst_->gerar(ref, kEnt1, saida);
        d.confere(depois.resultado == referencia.resultado,
                  QStringLiteral("resultado seguinte %1").arg(int(depois.resultado)));
        d.confere(depois.textos() == referencia.textos(), QStringLiteral("lista seguinte difere"));
        conferirArquivos(d, depois, referencia, referencia.arquivos());
        d.confere(ler(inst_->arquivoLog()) == logReferencia, QStringLiteral("log seguinte difere"));
        return d.primeira();
    }

private slots:
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoMotor>(remessaPequena);
        QVERIFY(inst_->valida());
    }
    void cleanupTestCase() { qInfo("Pontos de cancelamento exercitados: %d", pontosTotais_); }

    void emCadaPonto_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("minimoComRegistros"); // arquivos com registros na referência
        QTest::newRow("3º bimestre") << kBim03 << 28;
        QTest::newRow("orçamento") << kOrcamento << 8;
    }
    void emCadaPonto() {
        QFETCH(QString, referencia);
        QFETCH(int, minimoComRegistros);

        // Referência: onde está cada ponto.
        QFile::remove(inst_->arquivoLog());
        QList<Ponto> pontos;
        const Rodada ref = inst_->gerar(referencia, kEnt1, inst_->novaSaida(),
                                        [&](Gerador& g, ObservadorMotor& o) {
                                            o.aoProcessar = [&] { pontos.append(pontoAtual(g)); };
                                        });
        QVERIFY2(ref.resultado == R::SemAchados || ref.resultado == R::Indicativos,
                 qPrintable(QString::number(int(ref.resultado))));
        int comRegistros = 0;
        for (const LinhaLista& l : ref.linhas)
            comRegistros += l.registros.toInt() > 0;
        QVERIFY2(comRegistros >= minimoComRegistros, qPrintable(ref.textos().join(u'\n')));
        const QByteArray logReferencia = ler(inst_->arquivoLog());
        QVERIFY(pontos.size() > ref.linhas.size() * 3);
        for (const Ponto& p : pontos)
            QVERIFY(p.linha >= 0 && p.linha < ref.linhas.size());

        for (int k = 1; k <= pontos.size(); ++k) {
            const QString falha = cancelarNoPonto(k, referencia, ref, pontos[k - 1], logReferencia);
            QVERIFY2(falha.isEmpty(),
                     qPrintable(QStringLiteral("ponto %1 de %2 (%3): %4")
                                    .arg(k)
                                    .arg(pontos.size())
                                    .arg(ref.linhas[pontos[k - 1].linha].arquivo, falha)));
        }
        pontosTotais_ += int(pontos.size());
        qInfo("%s: %d pontos, %d linhas", qPrintable(referencia), int(pontos.size()),
              int(ref.linhas.size()));
    }
};

QTEST_GUILESS_MAIN(TstCancelamento)
#include "tst_cancelamento.moc"
