// O piso da medição: as mesmas instruções dos geradores, só buscando as linhas.
// Roda a remessa inteira sem formatar, sem gravar arquivo e sem mexer no log.

#include "Demonstracao.h"
#include "MensagensGravadas.h"
#include "Piso.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "demo/Demo.h"
#include "files/Remessa.h"
#include "gerador/Gerador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

namespace {

// Linhas da lista abertas e fechadas, na ordem.
class ObservadorContador : public ObservadorExecucao {
public:
    QStringList abertas, fechadas;
    void linhaAberta(int, const LinhaLista& l) override { abertas << l.arquivo; }
    void linhaFechada(int, const LinhaLista& l) override { fechadas << l.arquivo; }
};

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstPiso : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString instalacao_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        instalacao_ = teste::instalarDemonstracao(dir_);
    }
    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    void remessa_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("entidade");
        QTest::newRow("bimestre 06, entidade 1") << "06 - BIMESTRE"
                                                 << "00001 - PREFEITURA";
        QTest::newRow("bimestre 06, todas") << "06 - BIMESTRE"
                                            << "00000 - TODAS";
        QTest::newRow("orçamento") << QString::fromUtf8("00 - ORÇAMENTO") << "00001 - PREFEITURA";
    }

    // Programa e piso passam pelos mesmos arquivos; o piso não deixa arquivo,
    // não muda o log gravado e não falha onde o programa não falha.
    void remessa() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        teste::MensagensGravadas msgs;
        TDM dm(msgs);
        dm.conectar();
        LogValidacao log;

        ObservadorContador programa;
        QTemporaryDir saidaPrograma;
        Gerador g(dm, log, msgs, programa, OrdemArquivos());
        const Gerador::Resultado r = g.Gerar({referencia, entidade, saidaPrograma.path() + '/'});
        QVERIFY(r != Gerador::Resultado::Falha && r != Gerador::Resultado::Recusado);
        const QByteArray logAntes = ler(PastaPrograma() + QStringLiteral("LOG_TCEAL.XML"));
        QVERIFY(!logAntes.isEmpty()); // a demonstração tem achados

        ObservadorContador piso;
        QTemporaryDir saidaPiso;
        GeradorPiso p(dm, log, msgs, piso, OrdemArquivos());
        msgs.caixas.clear();
        const Gerador::Resultado rp = p.Gerar({referencia, entidade, saidaPiso.path() + '/'});
        QCOMPARE(rp, Gerador::Resultado::SemAchados);
        QVERIFY(msgs.caixas.isEmpty());
        QCOMPARE(piso.abertas, programa.abertas);
        QCOMPARE(piso.fechadas, programa.fechadas);
        QCOMPARE(piso.abertas.size(), referencia.startsWith("00") ? 15 : 28);
        QCOMPARE(QDir(saidaPiso.path() + '/' + p.Pasta).entryList(QDir::Files), QStringList());
        QCOMPARE(ler(PastaPrograma() + QStringLiteral("LOG_TCEAL.XML")), logAntes);
    }

    // Uma instrução que o banco recusa falha no piso como no programa.
    void instrucaoInvalidaFalha() {
        teste::MensagensGravadas msgs;
        TDM dm(msgs);
        dm.conectar();
        LogValidacao log;
        ObservadorExecucao obs;
        GeradorPiso p(dm, log, msgs, obs, OrdemArquivos());
        QVERIFY_THROWS_EXCEPTION(
            std::exception, p.SQL(QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE"), false));
        p.SQL(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA"), true);
        QCOMPARE(p.CdsGeral().quantidade(), 0);
        QCOMPARE(p.coluna(QStringLiteral("EMPRESA")), QString());
    }
};

QTEST_GUILESS_MAIN(TstPiso)
#include "tst_piso.moc"
