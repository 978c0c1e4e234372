// tceal-cli indices numa base montada com o DDL da suíte sem os índices de
// desempenho: relata os que faltam, cria-os com --aplicar e depois não relata nada.

#include "db/Firebird.h"

#include <Esquema.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

namespace {

// status stays -1 with empty text when the process fails to start or crashes, so no expected exit
// code can match.
struct Saida {
    int status = -1;
    QString texto;
};

// The binary is found through TCEAL_BUILD, both waits have no timeout, and stdout and stderr are
// joined so checks search both.
Saida rodarCli(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("TCEAL_BUILD") + QStringLiteral("/src/cli/tceal-cli"), args);
    if (!p.waitForStarted(-1))
        return {};
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

} // namespace

// Qt runs the slots in declaration order, and they share one database.
// indiceEquivalenteComOutroNome drops an index that only relataCriaENaoRelataMais created.
class TstIndices : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString banco_;
    fb::Conexao::Parametros parametros_;

    // Opens a new connection on each call and reads every index name from RDB$INDICES, trimmed
    // because the system column is padded.
    QStringList indicesDaBase() {
        fb::Conexao c;
        c.abrir(parametros_);
        const fb::Resultado r =
            c.consultar(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES ORDER BY 1"));
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i)
            l << r.texto(i, 0);
        return l;
    }

    Saida indices(const QStringList& extra = {}) {
        return rodarCli(
            QStringList{QStringLiteral("indices"), QStringLiteral("--instalacao"), dir_.path()} +
            extra);
    }

private slots:
    // The installation layout is QOVA_8/DADOS/ARQ2012/QOVA2012.FDB. This Qova.ini is written with
    // LF line endings and UTF-8 bytes.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString dados = dir_.filePath(QStringLiteral("QOVA_8/DADOS/"));
        QVERIFY(QDir().mkpath(dados + QStringLiteral("ARQ2012")));
        QFile ini(dir_.filePath(QStringLiteral("Qova.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[QOVA]\nAno=2012\nCaminho_Base_Dados=" + dados.toUtf8() + "\n");
        ini.close();
        banco_ = dados + QStringLiteral("ARQ2012/QOVA2012.FDB");
        parametros_.banco = banco_;
        fb::Conexao c;
        c.criarBanco(parametros_);
        // ddl(false) builds the schema without the performance indices, which listaDoEsquema
        // checks.
        c.executarRoteiro(esquema::ddl(false));
    }

    // A lista é lida do roteiro que o DDL completo executa: um lugar só.
    void listaDoEsquema() {
        // Each listed index must have a name, table and columns, and its CREATE INDEX statement
        // must start with that name, appear in the full ddl() and be absent from ddl(false).
        const QList<esquema::IndiceDesempenho> lista = esquema::indicesDeDesempenho();
        QVERIFY(!lista.isEmpty());
        for (const esquema::IndiceDesempenho& i : lista) {
            QVERIFY(!i.nome.isEmpty() && !i.tabela.isEmpty() && !i.colunas.isEmpty());
            QVERIFY(i.instrucao.startsWith(QStringLiteral("CREATE INDEX ") + i.nome));
            QVERIFY(esquema::ddl().contains(i.instrucao));
            QVERIFY(!esquema::ddl(false).contains(i.instrucao));
        }
    }

    // Three runs. The report-only run exits 1, lists each statement followed by ';' and creates
    // nothing. The --aplicar run exits 0 and reports the count created. The third run exits 0 with
    // nothing to report.
    void relataCriaENaoRelataMais() {
        const QList<esquema::IndiceDesempenho> lista = esquema::indicesDeDesempenho();
        for (const esquema::IndiceDesempenho& i : lista)
            QVERIFY(!indicesDaBase().contains(i.nome));

        Saida s = indices();
        QCOMPARE(s.status, 1);
        for (const esquema::IndiceDesempenho& i : lista)
            QVERIFY2(s.texto.contains(i.instrucao + QLatin1Char(';')), qPrintable(s.texto));
        for (const esquema::IndiceDesempenho& i : lista)
            QVERIFY(!indicesDaBase().contains(i.nome)); // só relatar não cria

        s = indices({QStringLiteral("--aplicar")});
        QCOMPARE(s.status, 0);
        QVERIFY2(s.texto.contains(QStringLiteral("%1 índice(s) criado(s)").arg(lista.size())),
                 qPrintable(s.texto));
        const QStringList depois = indicesDaBase();
        for (const esquema::IndiceDesempenho& i : lista)
            QVERIFY(depois.contains(i.nome));

        s = indices();
        QCOMPARE(s.status, 0);
        QVERIFY2(s.texto.contains(QStringLiteral("Nenhum índice faltando")), qPrintable(s.texto));
        QVERIFY(!s.texto.contains(QStringLiteral("CREATE INDEX")));
    }

    // Um índice da suíte com outro nome e as mesmas colunas à frente já serve.
    void indiceEquivalenteComOutroNome() {
        // The first suite index is replaced by IX_DA_SUITE on the same table, with the same
        // columns first and NLANC after them. The CLI must accept it, exit 0 and not recreate the
        // original name. The block closes the connection before the CLI runs.
        const esquema::IndiceDesempenho i = esquema::indicesDeDesempenho().first();
        {
            fb::Conexao c;
            c.abrir(parametros_);
            c.executar(QStringLiteral("DROP INDEX ") + i.nome);
            c.executar(QStringLiteral("CREATE INDEX IX_DA_SUITE ON %1 (%2, NLANC)")
                           .arg(i.tabela, i.colunas.join(QStringLiteral(", "))));
        }
        const Saida s = indices();
        QCOMPARE(s.status, 0);
        QVERIFY(!indicesDaBase().contains(i.nome));
    }

    // Caminho_Base_Dados points to a "nada/" folder that does not exist, which must give exit
    // status 4.
    void baseInexistenteFalha() {
        QTemporaryDir vazio;
        QFile ini(vazio.filePath(QStringLiteral("Qova.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[QOVA]\nAno=2012\nCaminho_Base_Dados=" + vazio.path().toUtf8() + "/nada/\n");
        ini.close();
        const Saida s =
            rodarCli({QStringLiteral("indices"), QStringLiteral("--instalacao"), vazio.path()});
        QCOMPARE(s.status, 4);
    }
};

QTEST_GUILESS_MAIN(TstIndices)
#include "tst_indices.moc"
