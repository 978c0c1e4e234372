// Módulo do banco: preparo da conexão a partir do Qova.ini, conjuntos de
// consulta, leitura por nome e filtro por entidade.
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Win1252.h"
#include "db/TDM.h"
#include "db/Transacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

namespace {

// Schema and rows shared by every test. MOVTO's five rows are chosen so that each filter case
// picks a different subset: EMPRESA is 1, 2, 1, 3, NULL; VALOR is 10, 20.10, -0.5, 0, 1; SETOR is
// X, 2, NULL, 01, X. CADCLI has a single row with accented text, a NUMERIC and a DATE, so reading
// and formatting can be checked.
const char* const kEsquema = R"(
CREATE TABLE CADCLI (MEXER CHAR(4), CLNT1 VARCHAR(60), EMPRESA INTEGER, SALDO NUMERIC(15,2),
    ABERTURA DATE);
CREATE TABLE MOVTO (EMPRESA INTEGER, CODIGO CHAR(3), VALOR NUMERIC(15,2), SETOR VARCHAR(10));
INSERT INTO CADCLI VALUES ('2012', 'PREFEITURA DE SÃO JOSÉ', 1, 1500.50, '2012-01-02');
INSERT INTO MOVTO VALUES (1, 'A', 10.00, 'X');
INSERT INTO MOVTO VALUES (2, 'B', 20.10, '2');
INSERT INTO MOVTO VALUES (1, 'C', -0.5, NULL);
INSERT INTO MOVTO VALUES (3, 'D', 0, '01');
INSERT INTO MOVTO VALUES (NULL, 'E', 1, 'X');
)";

} // namespace

// pasta_ serves as the program folder for the whole run. initTestCase builds the database inside
// it, and each test opens its own TDM on that database.
class TstTDM : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;

    // Qova.ini da instalação de teste, em Windows-1252 como o da suíte. dll vai
    // como está na linha (entre aspas para guardar brancos).
    void escreverQova(const QString& dll) {
        // Truncate makes each call replace the previous file, so a DLL key written by one test is
        // gone after that test rewrites the file with a null value.
        QFile f(QDir(pasta_.path()).filePath("Qova.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Ano=2012 and a base path ending in '/' must make CaminhoBanco() resolve to
        // ARQ2012/QOVA2012.FDB under the folder; initTestCase asserts this.
        QString texto = "[QOVA]\r\nAno=2012\r\nCaminho_Base_Dados=" + pasta_.path() + "/\r\n";
        // A null QString leaves the DLL key out entirely. An empty or blank value is a different
        // case, which callers pass quoted.
        if (!dll.isNull())
            texto += "DLL=" + dll + "\r\n";
        // The text is converted to Windows-1252 bytes before writing, so accented characters use
        // that encoding and not UTF-8.
        f.write(paraWin1252(texto));
    }

    // Leaves the cursor at the end. CODIGO is CHAR(3), so each value is trimmed to drop padding
    // before the comparison.
    QStringList codigos(ConjuntoConsulta& c) {
        QStringList lidos;
        for (c.primeiro(); !c.fim(); c.proximo())
            lidos << c.campo(u"CODIGO").trimmed();
        return lidos;
    }

private slots:
    // Order matters: the program folder must be set before CaminhoBanco() is read, and the ARQ2012
    // folder must exist before the database file is created in it.
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        DefinePastaPrograma(pasta_.path());
        escreverQova(QString());
        QVERIFY(QDir(pasta_.path()).mkdir("ARQ2012"));
        fb::Conexao c;
        fb::Conexao::Parametros p;
        p.banco = CaminhoBanco();
        QCOMPARE(p.banco, pasta_.path() + "/ARQ2012/QOVA2012.FDB");
        // The database is created with default connection parameters, then filled by running the
        // whole schema script.
        c.criarBanco(p);
        c.executarRoteiro(QString::fromUtf8(kEsquema));
    }
    // Clearing the program folder keeps later code in the same process from using the temporary
    // path.
    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    // With no key, or with blanks in quotes, the default libfbclient.so.2 is used. A quoted name
    // with a leading space is kept exactly as written, so that library fails to load, like a name
    // that does not exist.
    void bibliotecaEscolhida_data() {
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QString>("biblioteca");
        QTest::addColumn<bool>("abre");
        QTest::newRow("sem chave") << QString() << "libfbclient.so.2" << true;
        QTest::newRow("em branco") << "\"   \""
                                   << "libfbclient.so.2" << true;
        QTest::newRow("nome próprio") << "libfbclient.so"
                                      << "libfbclient.so" << true;
        QTest::newRow("com espaços fica como está") << "\" libfbclient.so.2\""
                                                    << " libfbclient.so.2" << false;
        QTest::newRow("inexistente") << "libnaoexiste.so"
                                     << "libnaoexiste.so" << false;
    }
    // When the library cannot load, prepararConexao still returns the fixed credentials, shows
    // exactly one error box and requests shutdown once through aoPedirEncerramento. A later
    // conectar then throws fb::Erro and leaves the connection closed.
    void bibliotecaEscolhida() {
        QFETCH(QString, dll);
        QFETCH(QString, biblioteca);
        QFETCH(bool, abre);
        escreverQova(dll);
        teste::MensagensGravadas m;
        TDM dm(m);
        int pedidos = 0;
        dm.aoPedirEncerramento = [&] { ++pedidos; };
        const auto p = dm.prepararConexao();
        QCOMPARE(p.biblioteca, biblioteca);
        QCOMPARE(p.usuario, "XQVQOVA8");
        QCOMPARE(p.senha, "mebt");
        QCOMPARE(p.papel, "RoleName");
        QCOMPARE(p.dialeto, 3);
        QCOMPARE(dm.encerramentoPedido(), !abre);
        QCOMPARE(pedidos, abre ? 0 : 1);
        QCOMPARE(m.caixas.size(), abre ? 0 : 1);
        if (abre) {
            dm.conectar();
            QVERIFY(dm.Conexao.aberta());
        } else {
            QCOMPARE(m.caixas[0].legenda, "Erro na Base de Dados");
            QCOMPARE(m.caixas[0].icone, Icone::Erro);
            QVERIFY_THROWS_EXCEPTION(fb::Erro, dm.conectar());
            QVERIFY(!dm.Conexao.aberta());
        }
        // The file is restored without the DLL key so later tests use the default library.
        escreverQova(QString());
    }

    // prepararConexao is not called here, and conectar alone still produces exactly one box. Its
    // text names the library in parentheses and uses bare \r line breaks.
    void mensagemDaBiblioteca() {
        escreverQova("libnaoexiste.so");
        teste::MensagensGravadas m;
        TDM dm(m);
        QVERIFY_THROWS_EXCEPTION(fb::Erro, dm.conectar());
        QCOMPARE(m.caixas.size(), 1);
        QCOMPARE(m.caixas[0].texto,
                 QString::fromUtf8(
                     "Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                     "encontrado (libnaoexiste.so) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema "
                     "utilizando o atualizador automático e marque a opção \"Biblioteca para "
                     "Conexão Nova\" .\r\rO Sistema será finalizado."));
        escreverQova(QString());
    }

    // Unlike prepararConexao, a quoted blank value is not treated as absent here, so opening the
    // second connection throws.
    void segundaConexao_data() {
        QTest::addColumn<QString>("dll");
        QTest::addColumn<bool>("abre");
        QTest::newRow("sem chave") << QString() << true;
        QTest::newRow("brancos não são vazio") << "\"  \"" << false;
        QTest::newRow("nome próprio") << "libfbclient.so" << true;
    }
    void segundaConexao() {
        QFETCH(QString, dll);
        QFETCH(bool, abre);
        escreverQova(dll);
        teste::MensagensGravadas m;
        // abrirSegundaConexao is callable on a const TDM and shows no message box in any case,
        // even when it throws.
        const TDM dm(m);
        if (abre) {
            auto c = dm.abrirSegundaConexao();
            QCOMPARE(c->consultar("SELECT MEXER FROM CADCLI").texto(0, 0), "2012");
        } else {
            QVERIFY_THROWS_EXCEPTION(fb::Erro, dm.abrirSegundaConexao());
        }
        QVERIFY(m.caixas.isEmpty());
        escreverQova(QString());
    }

    // Field names match regardless of case. campo formats 1500.50 as "1500,5" (comma decimal,
    // trailing zero dropped) and the date as dd/MM/yyyy. The typed readers return int, fb::Decimal
    // and QDate.
    void leituraPeloCdsAux() {
        teste::MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.CdsAux.abrir("SELECT * FROM CADCLI");
        QCOMPARE(dm.CdsAux.quantidade(), 1);
        QVERIFY(!dm.CdsAux.fim());
        QCOMPARE(dm.CdsAux.campo(u"MEXER"), "2012");
        QCOMPARE(dm.CdsAux.campo(u"clnt1"), QString::fromUtf8("PREFEITURA DE SÃO JOSÉ"));
        QCOMPARE(dm.CdsAux.campo(u"Saldo"), "1500,5");
        QCOMPARE(dm.CdsAux.campo(u"ABERTURA"), "02/01/2012");
        QCOMPARE(dm.CdsAux.inteiro(u"MEXER"), 2012);
        QCOMPARE(dm.CdsAux.decimal(u"SALDO"), (fb::Decimal{150050, 2}));
        QCOMPARE(dm.CdsAux.data(u"ABERTURA"), QDate(2012, 1, 2));
        // An unknown field throws Erro, and its text names both the dataset and the field.
        try {
            dm.CdsAux.campo(u"NADA");
            QFAIL("devia falhar");
        } catch (const Erro& e) {
            QCOMPARE(e.texto(), "CdsAux: Field 'NADA' not found");
        }
        dm.CdsAux.proximo();
        QVERIFY(dm.CdsAux.fim());
        QCOMPARE(dm.CdsAux.campo(u"MEXER"), "2012"); // no fim fica a última linha
        // After fechar the dataset reports inactive, a count of 0 and fim true.
        dm.CdsAux.fechar();
        QVERIFY(!dm.CdsAux.ativo());
        QCOMPARE(dm.CdsAux.quantidade(), 0);
        QVERIFY(dm.CdsAux.fim());
    }

    // An empty result is at fim straight after opening, and campo on a real column returns an
    // empty string instead of throwing.
    void consultaVazia() {
        teste::MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.CdsGeral.abrir("SELECT * FROM MOVTO WHERE 1 = 0");
        QVERIFY(dm.CdsGeral.fim());
        QCOMPARE(dm.CdsGeral.quantidade(), 0);
        QCOMPARE(dm.CdsGeral.campo(u"CODIGO"), "");
    }

    // Matching follows the column type. "00002" matches EMPRESA 2 as a number, "20,1" matches
    // 20.10 using a comma decimal, and "0" matches D but not C's -0.5. SETOR is text and compared
    // exactly, so "1" matches nothing. Rows with NULL in the column never match: E is not in
    // entity 1, and C is not in X.
    void filtroPorEntidade_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("entidade 1") << "EMPRESA"
                                    << "1" << QStringList{"A", "C"};
        QTest::newRow("zeros à esquerda") << "EMPRESA"
                                          << "00002" << QStringList{"B"};
        QTest::newRow("sem linhas") << "EMPRESA"
                                    << "9" << QStringList{};
        QTest::newRow("decimal") << "VALOR"
                                 << "20,1" << QStringList{"B"};
        QTest::newRow("decimal zero") << "VALOR"
                                      << "0" << QStringList{"D"};
        QTest::newRow("texto exato") << "SETOR"
                                     << "X" << QStringList{"A", "E"};
        QTest::newRow("texto não é número") << "SETOR"
                                            << "1" << QStringList{};
    }
    // quantidade counts only the rows that pass the filter, and removerFiltro brings back all
    // five.
    void filtroPorEntidade() {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QStringList, codigos);
        teste::MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.CdsGeral.abrir("SELECT EMPRESA, CODIGO, VALOR, SETOR FROM MOVTO ORDER BY CODIGO");
        QCOMPARE(dm.CdsGeral.quantidade(), 5);
        dm.CdsGeral.filtrarIgual(coluna, valor);
        QVERIFY(dm.CdsGeral.filtrado());
        QCOMPARE(dm.CdsGeral.quantidade(), codigos.size());
        QCOMPARE(this->codigos(dm.CdsGeral), codigos);
        dm.CdsGeral.removerFiltro();
        QVERIFY(!dm.CdsGeral.filtrado());
        QCOMPARE(dm.CdsGeral.quantidade(), 5);
        // reabrir começa sem filtro
        dm.CdsGeral.filtrarIgual(coluna, valor);
        // abrir drops the filter set just before it. With DESC order, E comes first, which shows
        // the new query is in effect.
        dm.CdsGeral.abrir("SELECT EMPRESA, CODIGO, VALOR, SETOR FROM MOVTO ORDER BY CODIGO DESC");
        QVERIFY(!dm.CdsGeral.filtrado());
        QCOMPARE(dm.CdsGeral.quantidade(), 5);
        QCOMPARE(this->codigos(dm.CdsGeral).first(), "E");
    }

    // The predicate receives the underlying fb::Resultado and a row index. It keeps VALOR > 0,
    // which is A (10), B (20.10) and E (1) and excludes C (-0.5) and D (0).
    void filtroPorPredicado() {
        teste::MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.CdsGeral.abrir("SELECT CODIGO, VALOR FROM MOVTO ORDER BY CODIGO");
        dm.CdsGeral.filtrar([](const fb::Resultado& r, int linha) {
            return r.valor(linha, r.indice(u"VALOR")).real() > 0;
        });
        QCOMPARE(codigos(dm.CdsGeral), (QStringList{"A", "B", "E"}));
    }

    // O que se faz numa transação da conexão principal que não se confirma sai
    // com ela; a leitura seguinte vê o banco como estava.
    void transacaoNaoConfirmada() {
        teste::MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        {
            // The block ends without confirmar, so the DELETE is undone and COUNT still reads "5"
            // as text through campo.
            fb::Transacao t(dm.Conexao);
            dm.Conexao.executar("DELETE FROM MOVTO");
        }
        dm.CdsGeral.abrir("SELECT COUNT(*) AS N FROM MOVTO");
        QCOMPARE(dm.CdsGeral.campo(u"N"), "5");
    }
};

QTEST_GUILESS_MAIN(TstTDM)
#include "tst_tdm.moc"
