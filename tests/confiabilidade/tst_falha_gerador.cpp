// Um gerador que falha pela linha de comando, numa remessa sem achados e numa com
// achados: "Remessa incompleta…" e depois o texto da falha, nunca "sucesso" nem
// "gerados com erros", o log com os achados até ali, a lista até a linha que
// falhou e a saída 4.

#include "Demonstracao.h"
#include "FalhaNumGerador.h"
#include "servidor/ExecucaoCli.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

class TstFalhaGerador : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString inst_;

    // Comando avulso no banco da demonstração, com a conexão fechada em seguida:
    // o motor embutido deixa o arquivo a um só processo, e o filho é o próximo.
    static void executar(const QString& sql) {
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.Conexao.executar(sql);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFileInfo(programaCli()).isExecutable(), qPrintable(programaCli()));
        inst_ = instalarDemonstracao(dir_);
    }
    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    void falhaNaLinhaDeComando_data() { casosDeFalhaNumGerador(); }
    void falhaNaLinhaDeComando() {
        QFETCH(QString, alteracao);
        QFETCH(QString, desfaz);
        QFETCH(QString, arquivo);
        QFETCH(QString, falha);
        QFETCH(QStringList, achados);
        QTemporaryDir saida;
        executar(alteracao);
        const SaidaCli r = rodarCli({QStringLiteral("gerar"), QStringLiteral("--referencia"),
                                     QStringLiteral("00"), QStringLiteral("--entidade"),
                                     QStringLiteral("1"), QStringLiteral("--destino"), saida.path(),
                                     QStringLiteral("--instalacao"), inst_});
        executar(desfaz);

        QVERIFY(r.terminou);
        QCOMPARE(r.status, 4);
        const QString incompleta = QStringLiteral(
            "[Erro] Remessa incompleta: houve arquivos que não foram gravados!\n[TCE/AL 8.0] ");
        QVERIFY2(r.erros.startsWith(incompleta), qPrintable(r.erros));
        QVERIFY2(r.erros.mid(incompleta.size()).contains(falha), qPrintable(r.erros));
        QVERIFY(!r.erros.contains(QStringLiteral("sucesso")));
        QVERIFY(!r.erros.contains(QStringLiteral("gerados com erros")));
        const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!linhas.isEmpty());
        QCOMPARE(linhas.last().section(u'\t', 0, 1), arquivo + u'\t');
        QVERIFY(!QFile::exists(saida.filePath(QStringLiteral("ORC_INICIAL/InfoRemessa.xml"))));

        QCOMPARE(arquivosDoLogGravado(inst_), achados);
    }
};

QTEST_GUILESS_MAIN(TstFalhaGerador)
#include "tst_falha_gerador.moc"
