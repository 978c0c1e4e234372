// Catálogo das entradas ruins, parte dos arquivos de classificação do TCE/AL
// (TCEAL_GRUPO.XML, TCEAL_SUBGRUPO.XML, TCEAL_DESDOBRO.XML) que a partida
// importa: cada linha estraga um arquivo e diz o resultado, o texto da caixa e
// que nada fica importado pela metade (as três tabelas vazias) nem o arquivo muda.

#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "db/ImportacaoVinculos.h"
#include "db/TDM.h"
#include "demo/Demo.h"
#include "demo/Fixture.h"
#include "servidor/ExecucaoCli.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

// Registering the type lets ResultadoImportacao be used as a QTest data column and read with
// QFETCH.
Q_DECLARE_METATYPE(tceal::ResultadoImportacao)

namespace {

// Prefix of the message box text that every failure row expects.
const QString kFalha = QStringLiteral("Erro ao Importar os Vinculos do TCE/AL");

// Counts the three tables in one query over RDB$DATABASE, Firebird's single-row system table, and
// returns "G/S/V", for example "0/0/0" when all are empty.
QString contagens(TDM& dm) {
    dm.CdsAux.abrir(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM TCEAL_GRUPO) AS G, (SELECT COUNT(*) FROM TCEAL_SUBGRUPO) "
        "AS S, (SELECT COUNT(*) FROM TCEAL_VINCULO) AS V FROM RDB$DATABASE"));
    const QString c =
        dm.CdsAux.campo(u"G") + u'/' + dm.CdsAux.campo(u"S") + u'/' + dm.CdsAux.campo(u"V");
    // Closing the dataset lets the next call reopen it with the same query.
    dm.CdsAux.fechar();
    return c;
}

} // namespace

class TstEntradasRuinsVinculos : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Folder of the auxiliary files, resolved once by BuscaCaminho after the program folder is
    // set.
    QString tabdef_;

private slots:
    // DefinePastaPrograma must come before CaminhoBanco and BuscaCaminho so that both resolve
    // inside the temporary folder. The database is then created and filled with the demo fixture.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString base = dir_.filePath(QStringLiteral("QOVA_8/DADOS/"));
        QVERIFY(gravarArquivo(dir_.filePath(QStringLiteral("Qova.ini")), demo::qovaIni(base)));
        DefinePastaPrograma(dir_.path());
        QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ2012")));
        fb::Conexao con;
        demo::Fixture::criarBanco(con, CaminhoBanco());
        demo::Fixture(con).inserir(demo::Instalacao{});
        con.fechar();
        tabdef_ = BuscaCaminho(QStringLiteral("TD"));
    }
    // Clears the program folder so it no longer points into the temporary folder, which is deleted
    // with the test object.
    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    void vinculos_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("estrago");
        QTest::addColumn<ResultadoImportacao>("resultado");
        QTest::addColumn<QString>("texto");
        // Most rows expect Falha with the kFalha text. The last two rows expect their own result
        // and text.
        const auto falha = ResultadoImportacao::Falha;
        QTest::newRow("TCEAL_GRUPO.XML malformado") << "TCEAL_GRUPO.XML"
                                                    << "malformado" << falha << kFalha;
        QTest::newRow("TCEAL_SUBGRUPO.XML truncado") << "TCEAL_SUBGRUPO.XML"
                                                     << "truncado" << falha << kFalha;
        QTest::newRow("TCEAL_DESDOBRO.XML truncado: grupos e subgrupos desfeitos")
            << "TCEAL_DESDOBRO.XML"
            << "truncado" << falha << kFalha;
        QTest::newRow("TCEAL_DESDOBRO.XML vazio") << "TCEAL_DESDOBRO.XML"
                                                  << "vazio" << falha << kFalha;
        QTest::newRow("TCEAL_GRUPO.XML de outro formato") << "TCEAL_GRUPO.XML"
                                                          << "outro" << falha << kFalha;
        QTest::newRow("TCEAL_SUBGRUPO.XML sem o campo SUBGRUPO")
            << "TCEAL_SUBGRUPO.XML"
            << "sem campo" << ResultadoImportacao::ErroEntrada << "Erro ao importar o Subgrupo ";
        QTest::newRow("TCEAL_DESDOBRO.XML ausente")
            << "TCEAL_DESDOBRO.XML"
            << "ausente" << ResultadoImportacao::ArquivoAusente
            << "Efetue a atualização dos Arquivos Auxiliares do TABDEF(AUXTD8)!";
    }
    void vinculos() {
        QFETCH(QString, arquivo);
        QFETCH(QString, estrago);
        QFETCH(ResultadoImportacao, resultado);
        QFETCH(QString, texto);

        // Every row starts from freshly written good files, so one row's damage never carries into
        // the next.
        QDir(tabdef_).removeRecursively();
        QVERIFY(QDir().mkpath(tabdef_));
        demo::escreverVinculosTce(tabdef_);
        const QString caminho = tabdef_ + arquivo;
        const QByteArray bom = lerArquivo(caminho);
        // The file must exist and have content for the damage to mean anything.
        QVERIFY(!bom.isEmpty());
        QByteArray ruim;
        // "vazio" matches no branch and leaves ruim empty, so an empty file is written. "ausente"
        // deletes the file instead of writing.
        if (estrago == QLatin1String("malformado"))
            ruim = QByteArray(bom).replace("<ROWDATA>", "<ROWDATA><ROW <");
        else if (estrago == QLatin1String("truncado"))
            ruim = bom.left(bom.size() * 2 / 3);
        else if (estrago == QLatin1String("outro"))
            ruim = "<?xml version=\"1.0\"?><planilha><linha/></planilha>";
        else if (estrago == QLatin1String("sem campo"))
            ruim = QByteArray(bom).replace("attrname=\"SUBGRUPO\"", "attrname=\"SUBGRUPX\"");
        if (estrago == QLatin1String("ausente"))
            QVERIFY(QFile::remove(caminho));
        else
            QVERIFY(gravarArquivo(caminho, ruim));
        // If a replace pattern is not found, ruim equals bom and the row fails here instead of
        // passing without damage.
        QVERIFY(estrago == QLatin1String("ausente") || ruim != bom);

        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        // The tables must start empty, so the 0/0/0 check afterwards shows that the import left
        // nothing behind.
        QVERIFY(VinculosAusentes(dm));
        EsperaNula espera;
        MensagensGravadas caixas;
        // caixas is separate from m, so it holds only the boxes shown by ImportarVinculos: exactly
        // one, captioned "Erro".
        QCOMPARE(ImportarVinculos(dm, caixas, espera), resultado);
        QCOMPARE(caixas.caixas.size(), 1);
        QCOMPARE(caixas.caixas[0].legenda, QStringLiteral("Erro"));
        QVERIFY2(caixas.caixas[0].texto.startsWith(texto), qPrintable(caixas.caixas[0].texto));
        // nada pela metade: as três tabelas continuam vazias; o arquivo como estava
        QCOMPARE(contagens(dm), QStringLiteral("0/0/0"));
        // A failed import must not leave a transaction open on the connection.
        QVERIFY(!dm.Conexao.emTransacao());
        // The damaged file is compared with its written bytes, except when it was deleted.
        if (estrago != QLatin1String("ausente"))
            QCOMPARE(lerArquivo(caminho), ruim);
    }

    // Controle: com os arquivos bons a importação confirma, e o teste pode falhar.
    void arquivosBonsImportam() {
        // Control: with good files the import confirms and fills the tables, proving that the
        // failure checks can tell the two cases apart.
        QDir(tabdef_).removeRecursively();
        QVERIFY(QDir().mkpath(tabdef_));
        demo::escreverVinculosTce(tabdef_);
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        EsperaNula espera;
        QCOMPARE(ImportarVinculos(dm, m, espera), ResultadoImportacao::Confirmada);
        QVERIFY(contagens(dm) != QStringLiteral("0/0/0"));
        // Deleting the imported rows leaves the three tables empty again.
        dm.Conexao.executar(QStringLiteral("DELETE FROM TCEAL_VINCULO"));
        dm.Conexao.executar(QStringLiteral("DELETE FROM TCEAL_SUBGRUPO"));
        dm.Conexao.executar(QStringLiteral("DELETE FROM TCEAL_GRUPO"));
    }
};

// A test main without a GUI application object.
QTEST_GUILESS_MAIN(TstEntradasRuinsVinculos)
#include "tst_entradas_ruins_vinculos.moc"
