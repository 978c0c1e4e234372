// Importação dos vínculos do TCE/AL em bancos reais com o DDL da suíte: os três
// arquivos da demonstração, arquivo ausente, entrada que não se copia, linhas
// recusadas pelo banco, pacotes vazios e arquivo ilegível.
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "core/PacoteDados.h"
#include "core/Win1252.h"
#include "db/ImportacaoVinculos.h"
#include "db/TDM.h"
#include "db/Transacao.h"
#include "demo/Demo.h"
#include "demo/Fixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using teste::Caixa;
using teste::MensagensGravadas;

// Registers both types with Qt's metatype system so QTest data columns can carry them through
// addColumn and QFETCH; importacao_data and the two transaction and failure tables depend on this.
Q_DECLARE_METATYPE(tceal::PacoteDados)
Q_DECLARE_METATYPE(tceal::ResultadoImportacao)

namespace {

// The import passes this caption to the wait indicator; the expected record below is built from
// it.
const QString kLegendaEspera = QStringLiteral("Importando Vínculo do TCE/AL");
// The expected wait record: one show with the caption, then one hide. Cases that stop before the
// wait appears expect an empty list instead.
const QStringList kEsperaMostradaEEscondida = {"mostrar " + kLegendaEspera, "esconder"};
// Written as caption|icon|text, the same shape descrever produces. It is expected when any of the
// three files is missing.
const QString kAtualizeTabdef =
    QStringLiteral("Erro|Erro|Efetue a atualização dos Arquivos Auxiliares do TABDEF(AUXTD8)!");
// The single box expected when a file cannot be loaded or a query fails, after everything already
// written has been undone.
const QString kFalhaGeral = QStringLiteral("Erro|Erro|Erro ao Importar os Vinculos do TCE/AL");

// Records each call in order instead of showing anything, so a test can check that show and hide
// were paired or that neither happened.
class EsperaGravada : public Espera {
public:
    QStringList chamadas;
    void mostrar(const QString& legenda) override { chamadas << "mostrar " + legenda; }
    void esconder() override { chamadas << "esconder"; }
};

// Flattens each box to caption|icon|text. Only the Erro icon is named; every other icon compares
// as "outro", so these tests cannot tell Aviso from Informacao.
QStringList descrever(const QList<Caixa>& caixas) {
    QStringList l;
    for (const Caixa& c : caixas)
        l << c.legenda + '|' + (c.icone == Icone::Erro ? "Erro" : "outro") + '|' + c.texto;
    return l;
}

// Declares every field as type "string" with size 0 and takes the rows as given. A row's values
// follow the order of campos, which lets a case reorder or drop fields.
PacoteDados pacote(const QStringList& campos, const QList<QStringList>& linhas) {
    PacoteDados p;
    for (const QString& c : campos)
        p.campos.append({c, "string", 0});
    p.linhas = linhas;
    return p;
}

// Field lists as the three import files carry them. The desdobro file has no DESDOBRA, while the
// group and subgroup files do.
const QStringList kCamposGrupo = {"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"};
const QStringList kCamposSubgrupo = {"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"};
const QStringList kCamposDesdobro = {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "TCE"};

// Builds a package with the group fields; the subgroup and desdobro helpers below do the same with
// their own lists.
PacoteDados grupos(const QList<QStringList>& linhas) {
    return pacote(kCamposGrupo, linhas);
}
PacoteDados subgrupos(const QList<QStringList>& linhas) {
    return pacote(kCamposSubgrupo, linhas);
}
PacoteDados desdobros(const QList<QStringList>& linhas) {
    return pacote(kCamposDesdobro, linhas);
}

// Arquivos pequenos e válidos; cada caso troca o que lhe interessa.
const PacoteDados kGrupos =
    grupos({{"0010", "RECURSOS ORDINÁRIOS", "S", "N"}, {"0040", "SAÚDE", "S", "S"}});
// Each subgroup belongs to a group in kGrupos, so FK_TCEAL_SUBGRUPO accepts both rows.
const PacoteDados kSubgrupos = subgrupos(
    {{"0010", "00", "RECURSOS ORDINÁRIOS", "S", "N"}, {"0040", "01", "AÇÕES DE SAÚDE", "S", "S"}});
// The desdobros point at subgroups 0010.00 and 0040.01 from kSubgrupos.
const PacoteDados kDesdobros = desdobros(
    {{"0010", "00", "000", "RECURSOS ORDINÁRIOS", "S"}, {"0040", "01", "001", "SAÚDE 15%", "S"}});
// O que os arquivos acima gravam (VINCULO_TCE vem do gatilho).
const QStringList kGruposGravados = {"0010|RECURSOS ORDINÁRIOS|S|N", "0040|SAÚDE|S|S"};
// Expected rows in the column order of subgruposNoBanco.
const QStringList kSubgruposGravados = {"0010|00|RECURSOS ORDINÁRIOS|S|N",
                                        "0040|01|AÇÕES DE SAÚDE|S|S"};
// The last column is VINCULO_TCE. For these rows it equals the three codes joined, e.g. 0040, 01
// and 001 give 004001001.
const QStringList kDesdobrosGravados = {"0010|00|000|RECURSOS ORDINÁRIOS|S|001000000",
                                        "0040|01|001|SAÚDE 15%|S|004001001"};

} // namespace

// Every slot runs against a real database created in initTestCase. Before each case, init empties
// the three tables and the TABDEF folder, so no case sees another's rows or files.
class TstImportacaoVinculos : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // The TABDEF folder resolved from Qova.ini, ending in a slash so that file names can be
    // appended directly.
    QString tabdef_;
    // Receives boxes that the data module itself raises. It must be declared before dm_, because
    // members are built in declaration order and dm_ is built from it.
    MensagensGravadas doModulo_;
    TDM dm_{doModulo_};

    // Runs the query and joins each row's columns with '|'. The ORDER BY in each caller keeps the
    // list stable for QCOMPARE. An empty slot such as "0010|||N" is how the expectations record an
    // empty or null column.
    QStringList conteudo(const QString& sql) {
        const fb::Resultado r = dm_.Conexao.consultar(sql);
        QStringList linhas;
        for (int l = 0; l < r.linhas(); ++l) {
            QStringList campos;
            for (int c = 0; c < r.colunas(); ++c)
                campos << r.texto(l, c);
            linhas << campos.join('|');
        }
        return linhas;
    }
    // The column order matches kGruposGravados.
    QStringList gruposNoBanco() {
        return conteudo("SELECT GRUPO, DESCRICAO, TCE, DESDOBRA FROM TCEAL_GRUPO ORDER BY GRUPO");
    }
    // The column order matches kSubgruposGravados.
    QStringList subgruposNoBanco() {
        return conteudo("SELECT GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA FROM TCEAL_SUBGRUPO "
                        "ORDER BY GRUPO, SUBGRUPO");
    }
    // Includes VINCULO_TCE, which the files never carry, so a check also covers the value the
    // database derives.
    QStringList desdobrosNoBanco() {
        return conteudo("SELECT GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE, VINCULO_TCE FROM "
                        "TCEAL_VINCULO ORDER BY GRUPO, SUBGRUPO, DESDOBRO");
    }
    // The table name is spliced into the SQL as is. It is only ever called with the fixed names in
    // this file.
    int contar(const QString& tabela) {
        return dm_.Conexao.consultar("SELECT COUNT(*) FROM " + tabela).valor(0, 0).inteiro();
    }
    // Used after failures to show that nothing stayed. A failing QCOMPARE here returns only from
    // this helper; the calling slot keeps running but is already marked failed.
    void verificarVazias() {
        QCOMPARE(contar("TCEAL_GRUPO"), 0);
        QCOMPARE(contar("TCEAL_SUBGRUPO"), 0);
        QCOMPARE(contar("TCEAL_VINCULO"), 0);
    }
    // Writes the three packages under the upper-case names the import looks for in TABDEF.
    void gravarArquivos(const PacoteDados& g, const PacoteDados& s, const PacoteDados& d) {
        g.salvar(tabdef_ + "TCEAL_GRUPO.XML");
        s.salvar(tabdef_ + "TCEAL_SUBGRUPO.XML");
        d.salvar(tabdef_ + "TCEAL_DESDOBRO.XML");
    }

private slots:
    // Writes Qova.ini first, so that the paths later read through the program folder, TABDEF and
    // the database, come from it.
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        QFile ini(pasta_.filePath("Qova.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(demo::qovaIni(pasta_.path() + "/QOVA_8/DADOS/"));
        ini.close();
        // From here on, BuscaCaminho and CaminhoBanco resolve against the temporary folder.
        DefinePastaPrograma(pasta_.path());
        tabdef_ = BuscaCaminho("TD");
        // Pins the derived layout, so a change in how TD is resolved shows up here and not as
        // missing files later.
        QCOMPARE(tabdef_, pasta_.path() + "/QOVA_8/TABDEF/");
        // The folder is created here, because every case writes its files into it.
        QVERIFY(QDir().mkpath(tabdef_));
        // o dm aponta para o banco de teste do Qova.ini
        demo::Fixture::criarBanco(dm_.Conexao, CaminhoBanco());
        // Adds the default installation record to the freshly created database before any case
        // runs.
        demo::Fixture f(dm_.Conexao);
        f.inserir(demo::Instalacao{});
    }
    // Closes the connection before the QTemporaryDir member is destroyed and removes the folder,
    // then clears the program folder.
    void cleanupTestCase() {
        dm_.Conexao.fechar();
        DefinePastaPrograma({});
    }
    // Deletes child tables first: FK_TCEAL_SUBGRUPO ties subgroups to groups, so the groups go
    // last. Removing every file lets each case write exactly the files it wants.
    void init() {
        dm_.Conexao.executar("DELETE FROM TCEAL_VINCULO");
        dm_.Conexao.executar("DELETE FROM TCEAL_SUBGRUPO");
        dm_.Conexao.executar("DELETE FROM TCEAL_GRUPO");
        for (const QString& f : QDir(tabdef_).entryList(QDir::Files))
            QVERIFY(QFile::remove(tabdef_ + f));
    }

    // Os arquivos da instalação de demonstração, pela pasta TD do Qova.ini.
    void arquivosDaDemonstracao() {
        // Writes the demonstration files. They are loaded back below to count their rows
        // independently of the import.
        demo::escreverVinculosTce(tabdef_);
        const PacoteDados g = PacoteDados::carregar(tabdef_ + "TCEAL_GRUPO.XML");
        const PacoteDados s = PacoteDados::carregar(tabdef_ + "TCEAL_SUBGRUPO.XML");
        const PacoteDados d = PacoteDados::carregar(tabdef_ + "TCEAL_DESDOBRO.XML");
        // Guards against an empty demonstration set, which would let the count checks pass
        // trivially.
        QVERIFY(g.linhas.size() > 0 && s.linhas.size() > 0 && d.linhas.size() > 0);

        // True here, because init emptied the three tables.
        QVERIFY(VinculosAusentes(dm_));
        MensagensGravadas m;
        EsperaGravada espera;
        // This entry point takes no folder argument and finds the files through the configured TD
        // path, unlike ImportarVinculos with tabdef_.
        QCOMPARE(ImportarVinculosSeNecessario(dm_, m, espera), ResultadoImportacao::Confirmada);
        QCOMPARE(descrever(m.caixas), QStringList());
        QCOMPARE(espera.chamadas, kEsperaMostradaEEscondida);
        // A confirmed import leaves no transaction open and no dataset active.
        QVERIFY(!dm_.Conexao.emTransacao());
        QVERIFY(!dm_.CdsGeral.ativo());
        // Row counts match the files one to one, so no demonstration row was refused.
        QCOMPARE(contar("TCEAL_GRUPO"), int(g.linhas.size()));
        QCOMPARE(contar("TCEAL_SUBGRUPO"), int(s.linhas.size()));
        QCOMPARE(contar("TCEAL_VINCULO"), int(d.linhas.size()));
        // Spot checks that accented descriptions arrive intact.
        QVERIFY(gruposNoBanco().contains(QStringLiteral("0010|RECURSOS ORDINÁRIOS|S|N")));
        QVERIFY(subgruposNoBanco().contains(QStringLiteral("0070|XX|OUTROS CONVÊNIOS|S|N")));
        QVERIFY(desdobrosNoBanco().contains(
            QStringLiteral("0040|02|001|SUS - BLOCO DE ATENÇÃO BÁSICA|S|004002001")));

        // confirmada, a próxima partida não importa de novo
        QVERIFY(!VinculosAusentes(dm_));
        // The tables are now filled, so this run must do nothing: no import, no box and no wait
        // shown.
        MensagensGravadas m2;
        EsperaGravada espera2;
        QCOMPARE(ImportarVinculosSeNecessario(dm_, m2, espera2),
                 ResultadoImportacao::NaoNecessaria);
        QVERIFY(m2.caixas.isEmpty());
        QVERIFY(espera2.chamadas.isEmpty());
        // The decision path must not leave the auxiliary dataset open.
        QVERIFY(!dm_.CdsAux.ativo());
    }

    // Os arquivos como o componente da suíte os grava (sem codificação declarada,
    // bytes Windows-1252) enchem as tabelas como os mesmos arquivos em UTF-8.
    void arquivosEmWindows1252() {
        // The three file names, reused to read, rewrite and compare the files.
        const QStringList arquivos = {"TCEAL_GRUPO.XML", "TCEAL_SUBGRUPO.XML",
                                      "TCEAL_DESDOBRO.XML"};
        // The demonstration writer produces UTF-8 bytes, which are kept in memory here because
        // init, called inside importar, deletes the files.
        demo::escreverVinculosTce(tabdef_);
        QMap<QString, QByteArray> utf8;
        for (const QString& a : arquivos) {
            QFile f(tabdef_ + a);
            QVERIFY(f.open(QIODevice::ReadOnly));
            utf8.insert(a, f.readAll());
            // The header declares no encoding, so the reader itself has to tell UTF-8 from
            // Windows-1252.
            QVERIFY(utf8[a].startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
        }
        // Imports from the explicit folder and captures the result, the boxes and all three
        // tables. It then calls init to empty the tables and TABDEF, so a second call starts
        // clean.
        const auto importar = [&] {
            MensagensGravadas m;
            EsperaGravada espera;
            const ResultadoImportacao r = ImportarVinculos(dm_, m, espera, tabdef_);
            const QStringList tabelas = gruposNoBanco() + subgruposNoBanco() + desdobrosNoBanco();
            init();
            return std::tuple{r, descrever(m.caixas), tabelas};
        };
        // Baseline run on the UTF-8 files.
        const auto [rUtf8, caixasUtf8, tabelasUtf8] = importar();
        QCOMPARE(rUtf8, ResultadoImportacao::Confirmada);
        QVERIFY(tabelasUtf8.contains(
            QStringLiteral("0040|02|001|SUS - BLOCO DE ATENÇÃO BÁSICA|S|004002001")));

        // Rewrites each file as Windows-1252 with the same header, recreating the files init
        // removed, and keeps every byte to check the conversion below.
        QByteArray todos;
        for (const QString& a : arquivos) {
            const QByteArray win1252 = paraWin1252(QString::fromUtf8(utf8[a]));
            todos += win1252;
            QFile f(tabdef_ + a);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(win1252);
        }
        // Confirms the rewritten bytes carry the single-byte form of an accented description, so
        // the second run really reads non-UTF-8 input.
        QVERIFY(todos.contains("ATEN\xC7\xC3O B\xC1SICA"));
        // Same result, same boxes and identical table contents as the UTF-8 run.
        const auto [r, caixas, tabelas] = importar();
        QCOMPARE(r, ResultadoImportacao::Confirmada);
        QCOMPARE(caixas, caixasUtf8);
        QCOMPARE(tabelas, tabelasUtf8);
    }

    // Each row lists the files that stay; the rest are deleted before the import.
    void arquivoAusente_data() {
        QTest::addColumn<QStringList>("presentes");
        QTest::newRow("sem o de desdobros") << QStringList{"TCEAL_GRUPO.XML", "TCEAL_SUBGRUPO.XML"};
        QTest::newRow("sem o de grupos") << QStringList{"TCEAL_SUBGRUPO.XML", "TCEAL_DESDOBRO.XML"};
        QTest::newRow("sem o de subgrupos") << QStringList{"TCEAL_GRUPO.XML", "TCEAL_DESDOBRO.XML"};
        QTest::newRow("nenhum") << QStringList{};
    }
    // A missing file is detected before the wait is shown, which is why the wait record stays
    // empty and the tables stay untouched.
    void arquivoAusente() {
        QFETCH(QStringList, presentes);
        demo::escreverVinculosTce(tabdef_);
        for (const QString& f : QDir(tabdef_).entryList(QDir::Files))
            if (!presentes.contains(f))
                QVERIFY(QFile::remove(tabdef_ + f));
        MensagensGravadas m;
        EsperaGravada espera;
        QCOMPARE(ImportarVinculosSeNecessario(dm_, m, espera), ResultadoImportacao::ArquivoAusente);
        QCOMPARE(descrever(m.caixas), QStringList{kAtualizeTabdef});
        QVERIFY(espera.chamadas.isEmpty());
        verificarVazias();
    }

    // Os nomes valem sem distinção de caixa, como na pasta TABDEF do Windows.
    void nomesEmOutraCaixa() {
        // Mixed-case names must still be found. The check covers the first two tables only.
        kGrupos.salvar(tabdef_ + "tceal_grupo.xml");
        kSubgrupos.salvar(tabdef_ + "Tceal_SubGrupo.Xml");
        kDesdobros.salvar(tabdef_ + "TCEAL_DESDOBRO.XML");
        MensagensGravadas m;
        EsperaGravada espera;
        // Called without a folder, so the files are found through the configured TD path.
        QCOMPARE(ImportarVinculos(dm_, m, espera), ResultadoImportacao::Confirmada);
        QVERIFY(m.caixas.isEmpty());
        QCOMPARE(gruposNoBanco(), kGruposGravados);
        QCOMPARE(subgruposNoBanco(), kSubgruposGravados);
    }

    // Cada caso grava os três arquivos e, antes, as linhas de `previas`; confere
    // o resultado, as caixas e o que ficou nas três tabelas.
    void importacao_data() {
        // Package columns, one per import file.
        QTest::addColumn<PacoteDados>("g");
        QTest::addColumn<PacoteDados>("s");
        QTest::addColumn<PacoteDados>("d");
        // SQL run before the files are written, to pre-fill the tables.
        QTest::addColumn<QStringList>("previas");
        QTest::addColumn<ResultadoImportacao>("resultado");
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QStringList>("gruposGravados");
        QTest::addColumn<QStringList>("subgruposGravados");
        QTest::addColumn<QStringList>("desdobrosGravados");
        // Short aliases that keep the rows readable.
        const auto ok = ResultadoImportacao::Confirmada;
        const auto entrada = ResultadoImportacao::ErroEntrada;
        const QStringList nada;

        // Baseline: all rows of all three files land as written.
        QTest::newRow("três arquivos")
            << kGrupos << kSubgrupos << kDesdobros << nada << ok << nada << kGruposGravados
            << kSubgruposGravados << kDesdobrosGravados;
        // Empty packages still confirm, with all three tables left empty.
        QTest::newRow("pacotes vazios") << grupos({}) << subgrupos({}) << desdobros({}) << nada
                                        << ok << nada << nada << nada << nada;
        // campos a mais no arquivo são ignorados; a ordem deles não importa
        QTest::newRow("campos extras e fora de ordem")
            << pacote({"DESDOBRA", "EXTRA", "TCE", "DESCRICAO", "GRUPO"},
                      {{"N", "x", "S", "RECURSOS ORDINÁRIOS", "0010"},
                       {"S", "y", "S", "SAÚDE", "0040"}})
            << kSubgrupos << kDesdobros << nada << ok << nada << kGruposGravados
            << kSubgruposGravados << kDesdobrosGravados;
        // valor vazio fica nulo; código maior que a coluna é cortado como no campo
        QTest::newRow("vazio nulo e código cortado")
            << grupos({{"0010", "", "", "N"}, {"00401", "SAÚDE", "S", "S"}}) << subgrupos({})
            << desdobros({}) << nada << ok << nada << QStringList{"0010|||N", "0040|SAÚDE|S|S"}
            << nada << nada;

        // entrada que não se copia: a mensagem dela e nada das três etapas fica
        QTest::newRow("grupo sem DESDOBRA")
            << pacote({"GRUPO", "DESCRICAO", "TCE"},
                      {{"0010", "RECURSOS ORDINÁRIOS", "S"}, {"0040", "SAÚDE", "S"}})
            << kSubgrupos << kDesdobros << nada << entrada
            << QStringList{"Erro|Erro|Erro ao importar o Grupo 0010-RECURSOS ORDINÁRIOS"} << nada
            << nada << nada;
        // Without the GRUPO field the box shows an empty code and an empty description, even
        // though the row has a DESCRICAO. ErroEntrada keeps nothing from any stage.
        QTest::newRow("grupo sem o campo GRUPO: nada copiado")
            << pacote({"DESCRICAO", "TCE", "DESDOBRA"}, {{"SAÚDE", "S", "S"}}) << kSubgrupos
            << kDesdobros << nada << entrada << QStringList{"Erro|Erro|Erro ao importar o Grupo -"}
            << nada << nada << nada;
        // The first row is valid, but the second fails when posted. The message joins
        // code-description, so an empty code gives "Grupo -SEM CÓDIGO". The valid first row is not
        // kept either.
        QTest::newRow("grupo com código vazio não passa do post")
            << grupos({{"0010", "RECURSOS ORDINÁRIOS", "S", "N"}, {"", "SEM CÓDIGO", "S", "S"}})
            << kSubgrupos << kDesdobros << nada << entrada
            << QStringList{"Erro|Erro|Erro ao importar o Grupo -SEM CÓDIGO"} << nada << nada
            << nada;
        // Subgroup messages read grupo.subgrupo-descrição; the missing field leaves the
        // description empty. The groups from stage one are discarded too.
        QTest::newRow("subgrupo sem DESCRICAO")
            << kGrupos
            << pacote({"GRUPO", "SUBGRUPO", "TCE", "DESDOBRA"}, {{"0010", "00", "S", "N"}})
            << kDesdobros << nada << entrada
            << QStringList{"Erro|Erro|Erro ao importar o Subgrupo 0010.00-"} << nada << nada
            << nada;
        // Desdobro messages read grupo.subgrupo.desdobro-descrição. Here they name the row
        // 0010.00.000.
        QTest::newRow("desdobro sem TCE na segunda linha")
            << kGrupos << kSubgrupos
            << pacote({"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO"},
                      {{"0010", "00", "000", "RECURSOS ORDINÁRIOS"},
                       {"0040", "01", "001", "SAÚDE 15%"}})
            << nada << entrada
            << QStringList{"Erro|Erro|Erro ao importar o Desdobro 0010.00.000-RECURSOS "
                           "ORDINÁRIOS"}
            << nada << nada << nada;

        // linhas recusadas pelo banco ao aplicar: puladas sem mensagem, o resto
        // confirmado. Com FK_TCEAL_SUBGRUPO não há subgrupo sem grupo, então as
        // recusas vêm de entradas repetidas nos arquivos, de desdobros que compõem
        // o mesmo vínculo, de órfãos e de tabelas já preenchidas.
        QTest::newRow("grupo repetido no arquivo")
            << grupos({{"0010", "RECURSOS ORDINÁRIOS", "S", "N"},
                       {"0010", "REPETIDO", "S", "S"},
                       {"0040", "SAÚDE", "S", "S"}})
            << kSubgrupos << kDesdobros << nada << ok << nada << kGruposGravados
            << kSubgruposGravados << kDesdobrosGravados;
        // The second 0040.01 is refused and skipped, so the first description stays.
        QTest::newRow("subgrupo repetido no arquivo")
            << kGrupos
            << subgrupos({{"0010", "00", "RECURSOS ORDINÁRIOS", "S", "N"},
                          {"0040", "01", "AÇÕES DE SAÚDE", "S", "S"},
                          {"0040", "01", "REPETIDO", "S", "S"}})
            << kDesdobros << nada << ok << nada << kGruposGravados << kSubgruposGravados
            << kDesdobrosGravados;
        // "1" and "001" produce the same VINCULO_TCE, so the unique index refuses the third row
        // and the expected rows are unchanged.
        QTest::newRow("desdobros 001 e 1: mesmo vínculo, índice único")
            << kGrupos << kSubgrupos
            << desdobros({{"0010", "00", "000", "RECURSOS ORDINÁRIOS", "S"},
                          {"0040", "01", "001", "SAÚDE 15%", "S"},
                          {"0040", "01", "1", "REPETIDO", "S"}})
            << nada << ok << nada << kGruposGravados << kSubgruposGravados << kDesdobrosGravados;
        // 0099.01 has no group and 0040.09.001 has no subgroup. Both are skipped silently, and the
        // remaining rows match the baseline.
        QTest::newRow("subgrupo e desdobro órfãos")
            << kGrupos
            << subgrupos({{"0099", "01", "SEM GRUPO", "S", "S"},
                          {"0010", "00", "RECURSOS ORDINÁRIOS", "S", "N"},
                          {"0040", "01", "AÇÕES DE SAÚDE", "S", "S"}})
            << desdobros({{"0010", "00", "000", "RECURSOS ORDINÁRIOS", "S"},
                          {"0040", "09", "001", "SEM SUBGRUPO", "S"},
                          {"0040", "01", "001", "SAÚDE 15%", "S"}})
            << nada << ok << nada << kGruposGravados << kSubgruposGravados << kDesdobrosGravados;
        // An empty subgroup code fails when posted, like the group case, giving "Subgrupo
        // 0010.-SEM SUBGRUPO".
        QTest::newRow("subgrupo com código vazio não passa do post")
            << kGrupos << subgrupos({{"0010", "", "SEM SUBGRUPO", "S", "S"}}) << kDesdobros << nada
            << entrada << QStringList{"Erro|Erro|Erro ao importar o Subgrupo 0010.-SEM SUBGRUPO"}
            << nada << nada << nada;
        // chamada direta com as tabelas já preenchidas (a partida não chamaria):
        // as entradas que já existem ficam como estavam
        QTest::newRow("tabelas já preenchidas")
            << kGrupos << kSubgrupos << kDesdobros
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
                           "('0010', 'DO ÓRGÃO', 'N', 'S')",
                           "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, "
                           "DESDOBRA) VALUES ('0010', '00', 'DO ÓRGÃO', 'N', 'S')"}
            << ok << nada << QStringList{"0010|DO ÓRGÃO|N|S", "0040|SAÚDE|S|S"}
            << QStringList{"0010|00|DO ÓRGÃO|N|S", "0040|01|AÇÕES DE SAÚDE|S|S"}
            << kDesdobrosGravados;
    }
    // Runs one row of importacao_data. The wait is shown and hidden in every row, including
    // ErroEntrada rows, and no transaction or dataset is left open.
    void importacao() {
        QFETCH(PacoteDados, g);
        QFETCH(PacoteDados, s);
        QFETCH(PacoteDados, d);
        QFETCH(QStringList, previas);
        QFETCH(ResultadoImportacao, resultado);
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, gruposGravados);
        QFETCH(QStringList, subgruposGravados);
        QFETCH(QStringList, desdobrosGravados);

        // Pre-filled rows are already in the tables when the import starts. The import must then
        // leave them alone.
        for (const QString& sql : previas)
            dm_.Conexao.executar(sql);
        // The files are written after the SQL, so that the pre-filled rows come first.
        gravarArquivos(g, s, d);
        MensagensGravadas m;
        EsperaGravada espera;
        QCOMPARE(ImportarVinculos(dm_, m, espera, tabdef_), resultado);
        QCOMPARE(descrever(m.caixas), caixas);
        QCOMPARE(espera.chamadas, kEsperaMostradaEEscondida);
        QVERIFY(!dm_.Conexao.emTransacao());
        QVERIFY(!dm_.CdsGeral.ativo());
        QCOMPARE(gruposNoBanco(), gruposGravados);
        QCOMPARE(subgruposNoBanco(), subgruposGravados);
        QCOMPARE(desdobrosNoBanco(), desdobrosGravados);
    }

    // Numa transação aberta por outro, a importação só participa: não confirma nem
    // desfaz o que não abriu; quem a abriu decide (aqui, desfaz).
    void dentroDeTransacaoAlheia_data() {
        // An empty name means all three files stay valid.
        QTest::addColumn<QString>("ilegivel");
        QTest::addColumn<ResultadoImportacao>("resultado");
        QTest::newRow("importação completa") << QString() << ResultadoImportacao::Confirmada;
        // The truncated subgroup file makes the second stage fail after the groups were written.
        QTest::newRow("falha no meio") << "TCEAL_SUBGRUPO.XML" << ResultadoImportacao::Falha;
    }
    // The import runs inside an outer transaction and must neither commit nor undo it.
    void dentroDeTransacaoAlheia() {
        QFETCH(QString, ilegivel);
        QFETCH(ResultadoImportacao, resultado);
        gravarArquivos(kGrupos, kSubgrupos, kDesdobros);
        if (!ilegivel.isEmpty()) {
            QFile f(tabdef_ + ilegivel);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A truncated DATAPACKET that cannot be loaded.
            f.write("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        }
        {
            // The outer transaction. Its destructor at the closing brace, with no commit, is what
            // empties the tables checked below.
            fb::Transacao alheia(dm_.Conexao);
            MensagensGravadas m;
            EsperaGravada espera;
            QCOMPARE(ImportarVinculos(dm_, m, espera, tabdef_), resultado);
            // The import did not close the outer transaction, whether it succeeded or failed.
            QVERIFY(dm_.Conexao.emTransacao());
            // o que ela gravou segue na transação alheia, mesmo com a falha
            QVERIFY(contar("TCEAL_GRUPO") > 0);
        }
        // Only after the scope ends is the transaction gone, with every row undone.
        QVERIFY(!dm_.Conexao.emTransacao());
        verificarVazias();
    }

    // Arquivo que não se carrega: a mensagem geral e tudo desfeito, mesmo o que
    // as etapas anteriores já tinham gravado.
    void falhaGeral_data() {
        // One row per file. A later-stage failure shows that earlier stages are undone as well.
        QTest::addColumn<QString>("ilegivel");
        QTest::newRow("grupos") << "TCEAL_GRUPO.XML";
        QTest::newRow("subgrupos") << "TCEAL_SUBGRUPO.XML";
        QTest::newRow("desdobros") << "TCEAL_DESDOBRO.XML";
    }
    // Without an outer transaction, a load failure undoes every stage and shows the single general
    // box.
    void falhaGeral() {
        QFETCH(QString, ilegivel);
        gravarArquivos(kGrupos, kSubgrupos, kDesdobros);
        QFile f(tabdef_ + ilegivel);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Incomplete XML, so loading that package fails.
        f.write("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        // Closed before the import so the bytes are on disk when the file is read.
        f.close();
        MensagensGravadas m;
        EsperaGravada espera;
        QCOMPARE(ImportarVinculos(dm_, m, espera, tabdef_), ResultadoImportacao::Falha);
        QCOMPARE(descrever(m.caixas), QStringList{kFalhaGeral});
        QCOMPARE(espera.chamadas, kEsperaMostradaEEscondida);
        QVERIFY(!dm_.Conexao.emTransacao());
        QVERIFY(!dm_.CdsGeral.ativo());
        verificarVazias();
    }

    // Uma recusa que não é de chave (NOT NULL de uma coluna que o arquivo não
    // traz) também só pula a linha.
    void recusaPorNotNull() {
        // All three files are valid; the refusal comes from the schema change below.
        gravarArquivos(kGrupos, kSubgrupos, kDesdobros);
        // Adds a required column the file does not fill, so every desdobro insert is refused.
        dm_.Conexao.executar("ALTER TABLE TCEAL_VINCULO ADD OBRIGATORIA INTEGER NOT NULL");
        MensagensGravadas m;
        EsperaGravada espera;
        const ResultadoImportacao r = ImportarVinculos(dm_, m, espera, tabdef_);
        // Dropped before any assertion, because a failing QCOMPARE returns from the slot and would
        // leave the column in the shared database for later cases.
        dm_.Conexao.executar("ALTER TABLE TCEAL_VINCULO DROP OBRIGATORIA");
        QCOMPARE(r, ResultadoImportacao::Confirmada);
        QVERIFY(m.caixas.isEmpty());
        QCOMPARE(gruposNoBanco(), kGruposGravados);
        QCOMPARE(subgruposNoBanco(), kSubgruposGravados);
        // Every desdobro was skipped, yet the result is still Confirmada.
        QCOMPARE(desdobrosNoBanco(), QStringList());
    }

    // Banco sem TCEAL_VINCULO: a consulta da terceira etapa falha, mensagem geral
    // e as duas primeiras desfeitas.
    void consultaFalha() {
        // The files are in the configured TABDEF. The failure comes from the separate database
        // below, which has no TCEAL_VINCULO.
        gravarArquivos(kGrupos, kSubgrupos, kDesdobros);
        MensagensGravadas doModulo;
        // A separate module, so the shared test database behind dm_ is not touched.
        TDM dm(doModulo);
        fb::Conexao::Parametros p;
        p.banco = pasta_.filePath("INCOMPLETO.FDB");
        // Creates INCOMPLETO.FDB; the statements below run on this connection.
        dm.Conexao.criarBanco(p);
        // TCEAL_GRUPO keeps its primary key here.
        dm.Conexao.executar("CREATE TABLE TCEAL_GRUPO (GRUPO VARCHAR(4) NOT NULL PRIMARY KEY, "
                            "DESCRICAO VARCHAR(255), TCE CHAR(1), DESDOBRA CHAR(1))");
        // No foreign key and no desdobro table, so only the third stage's query can fail.
        dm.Conexao.executar("CREATE TABLE TCEAL_SUBGRUPO (GRUPO VARCHAR(4) NOT NULL, SUBGRUPO "
                            "VARCHAR(2) NOT NULL, DESCRICAO VARCHAR(255), TCE CHAR(1), "
                            "DESDOBRA CHAR(1))");
        MensagensGravadas m;
        EsperaGravada espera;
        // The result is Falha and not NaoNecessaria, so this call went on to import.
        QCOMPARE(ImportarVinculosSeNecessario(dm, m, espera), ResultadoImportacao::Falha);
        QCOMPARE(descrever(m.caixas), QStringList{kFalhaGeral});
        QCOMPARE(espera.chamadas, kEsperaMostradaEEscondida);
        QVERIFY(!dm.Conexao.emTransacao());
        // Both tables are empty, so the first two stages were undone.
        QCOMPARE(dm.Conexao.consultar("SELECT COUNT(*) FROM TCEAL_GRUPO").valor(0, 0).inteiro(), 0);
        QCOMPARE(dm.Conexao.consultar("SELECT COUNT(*) FROM TCEAL_SUBGRUPO").valor(0, 0).inteiro(),
                 0);
    }
};

// Provides main with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TstImportacaoVinculos)
#include "tst_importacaovinculos.moc"
