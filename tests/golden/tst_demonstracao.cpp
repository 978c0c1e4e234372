// A instalação de demonstração: o banco aberto pelo módulo de banco com os
// parâmetros fixos, e as remessas comparadas byte a byte com os arquivos
// dourados. TCEAL_ATUALIZAR_DOURADOS=1 regrava os dourados (depois de conferir
// a diferença à mão).

#include "Demonstracao.h"
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "demo/Demo.h"
#include "gerador/Gerador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

bool atualizar() {
    return qEnvironmentVariable("TCEAL_ATUALIZAR_DOURADOS") == QLatin1String("1");
}

void gravar(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TstDemonstracao : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString instalacao_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        instalacao_ = instalarDemonstracao(dir_);
    }

    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    // O banco da demonstração aberto como o programa o abre: usuário, senha,
    // papel e dialeto fixos, motor embutido, caminho vindo do Qova.ini.
    void bancoPeloModuloDeBanco() {
        teste::MensagensGravadas msgs;
        TDM dm(msgs);
        dm.conectar();
        QVERIFY(msgs.caixas.isEmpty());
        QCOMPARE(CaminhoBanco(),
                 instalacao_ + QStringLiteral("/QOVA_8/DADOS/ARQ2012/QOVA2012.FDB"));

        dm.CdsAux.abrir(QStringLiteral("select clnt1,mexer from cadcli"));
        QCOMPARE(dm.CdsAux.quantidade(), 1);
        QCOMPARE(dm.CdsAux.campo(u"CLNT1"), QString::fromUtf8("MUNICÍPIO DE EXEMPLO/AL"));
        QCOMPARE(dm.CdsAux.campo(u"MEXER"), QStringLiteral("2012")); // CHAR(4)
        dm.CdsAux.fechar();

        // NUMERIC sem zeros finais, data curta, texto de largura fixa com os brancos
        dm.CdsAux.abrir(
            QStringLiteral("SELECT PERCE, DTLEI, CAST(LEI AS CHAR(12)) AS LEIFIXA FROM PARAMORC"));
        QCOMPARE(dm.CdsAux.campo(u"PERCE"), QStringLiteral("30"));
        QCOMPARE(dm.CdsAux.campo(u"DTLEI"), QStringLiteral("12/12/2011"));
        QCOMPARE(dm.CdsAux.campo(u"LEIFIXA"), QStringLiteral("470/2011    "));
    }

    void remessas_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("subpasta");
        QTest::newRow("bimestre 03") << "03 - BIMESTRE"
                                     << "BIM032012";
        QTest::newRow("orçamento") << QString::fromUtf8("00 - ORÇAMENTO") << "ORC_INICIAL";
    }

    // Entidade 1, data de geração fixa: cada arquivo igual ao dourado, byte a byte.
    void remessas() {
        QFETCH(QString, referencia);
        QFETCH(QString, subpasta);
        MotorDemonstracao m;
        QTemporaryDir saida;
        const Gerador::Resultado r = m.gerarEntidade1(referencia, saida.path());
        QVERIFY(r != Gerador::Resultado::Falha && r != Gerador::Resultado::Recusado);

        if (atualizar()) {
            const QString gerados = saida.path() + '/' + subpasta + '/';
            const QString dourados = pastaDourados() + subpasta + '/';
            QDir(dourados).removeRecursively();
            for (const QString& a : QDir(gerados).entryList(QDir::Files, QDir::Name))
                gravar(dourados + a, bytesDoArquivo(gerados + a));
            gravar(dourados + QStringLiteral("lista.tsv"), textoDaLista(m.g.lista()));
            QSKIP("dourados regravados");
        }
        conferirDourados(saida.path(), subpasta, m.g.lista());
    }
};

QTEST_GUILESS_MAIN(TstDemonstracao)
#include "tst_demonstracao.moc"
