// Camada de acesso ao Firebird sobre bancos reais do motor embutido.
#include "db/Firebird.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace tceal;
using namespace tceal::fb;

// Registers Valor with the meta-type system so it can be a column type in data-driven tests such
// as textoSuite_data.
Q_DECLARE_METATYPE(tceal::fb::Valor)

namespace {

// Schema run once in initTestCase. TIPOS holds one column per type whose text form is tested, and
// PAI and FILHO supply the primary and foreign keys behind the error texts. CARGA receives the
// blob and bulk inserts.
const char* const kEsquema = R"(
CREATE TABLE TIPOS (
    ID INTEGER NOT NULL,
    C CHAR(10),
    V VARCHAR(60),
    N2 NUMERIC(15,2),
    N4 NUMERIC(18,4),
    P2 NUMERIC(4,2),
    L2 NUMERIC(9,2),
    I INTEGER,
    B BIGINT,
    S SMALLINT,
    D DOUBLE PRECISION,
    DT DATE,
    TS TIMESTAMP,
    TX BLOB SUB_TYPE TEXT,
    BO BOOLEAN,
    CONSTRAINT PK_TIPOS PRIMARY KEY (ID));
CREATE TABLE PAI (ID INTEGER NOT NULL, NOME VARCHAR(30), CONSTRAINT PK_PAI PRIMARY KEY (ID));
CREATE TABLE FILHO (ID INTEGER NOT NULL, PAI INTEGER,
    CONSTRAINT PK_FILHO PRIMARY KEY (ID),
    CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PAI (ID));
CREATE TABLE CARGA (ID INTEGER NOT NULL, NOME VARCHAR(40), VALOR NUMERIC(15,2), DIA DATE,
    TX BLOB SUB_TYPE TEXT);
)";

// Linha 1: valores típicos; 2: limites e zeros; 3: tudo nulo.
const char* const kDados = R"(
INSERT INTO TIPOS VALUES (1, 'AB', 'AÇÃO é ‡ € fim', 1234.50, -0.5, 12.34, 1500.50, -42,
    9000000000, -7, 0.1, '2012-02-29', '2012-03-01 13:45:07', 'Texto longo: ÇÃ€‡', TRUE);
INSERT INTO TIPOS VALUES (2, 'ABCDEFGHIJ', 'PREGÃO ELETRÔNICO', 25.00, 0.0001, -0.50, 0.00, 0,
    -9223372036854775807, 32767, 1e20, '1858-11-17', '2012-03-01 00:00:00', '', FALSE);
INSERT INTO TIPOS (ID) VALUES (3);
INSERT INTO TIPOS (ID, N2, N4, D, TS) VALUES (4, -1234567890123.45, 12345678901234.5678,
    -0.000001, '2000-01-01 00:00:00.5');
)";

// Only the database file is filled in. Every other connection parameter keeps its
// Conexao::Parametros default, including the client library, unless a test changes it.
Conexao::Parametros parametros(const QString& arquivo) {
    Conexao::Parametros p;
    p.banco = arquivo;
    return p;
}

} // namespace

// One database file in a temporary directory is created in initTestCase and shared through con_ by
// every test in this class. The rows added by transacoes, isolamento and the CARGA tests are
// deleted again, so later reads see the seeded data.
class TstFirebird : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    Conexao con_;
    QString arquivo_;

    // Reads one column or expression of the TIPOS row with the given ID, as text. The expression
    // is pasted into the SQL and the ID is bound as a parameter. A missing or repeated row yields
    // the marker text, so the comparison fails with a readable value.
    QString celula(int id, const QString& coluna) {
        const Resultado r = con_.consultar("SELECT " + coluna + " FROM TIPOS WHERE ID = ?", {id});
        if (r.linhas() != 1)
            return "<sem linha>";
        return r.texto(0, 0);
    }

private slots:
    // Runs once before all tests: creating the database also leaves con_ open, and then the schema
    // and seed rows are executed as scripts.
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        arquivo_ = pasta_.filePath("TESTE.FDB");
        con_.criarBanco(parametros(arquivo_));
        QVERIFY(con_.aberta());
        con_.executarRoteiro(kEsquema);
        con_.executarRoteiro(kDados);
    }

    // Each row gives a script and the statements dividirRoteiro must return, trimmed and without
    // their terminators.
    void dividirRoteiro_data() {
        QTest::addColumn<QString>("roteiro");
        QTest::addColumn<QStringList>("comandos");
        QTest::newRow("simples") << "SELECT 1 FROM A; SELECT 2 FROM B;"
                                 << QStringList{"SELECT 1 FROM A", "SELECT 2 FROM B"};
        QTest::newRow("sem terminador final") << "DELETE FROM A;\n  UPDATE B SET X = 1  "
                                              << QStringList{"DELETE FROM A", "UPDATE B SET X = 1"};
        // Semicolons inside single-quoted literals, including after a doubled quote, do not split
        // the statement.
        QTest::newRow("ponto e vírgula em literal")
            << "INSERT INTO A VALUES ('a;b', 'it''s;');"
            << QStringList{"INSERT INTO A VALUES ('a;b', 'it''s;')"};
        QTest::newRow("identificador entre aspas")
            << R"(SELECT "A;B" FROM T;)" << QStringList{R"(SELECT "A;B" FROM T)"};
        // Line comments vanish entirely, while a block comment is replaced by one blank, leaving
        // three spaces between 1 and FROM. A statement left empty is dropped.
        QTest::newRow("comentários")
            << "-- cabeçalho; com ponto e vírgula\nSELECT 1 /* a;b */ FROM A; /* só */ ;"
            << QStringList{"SELECT 1   FROM A"};
        // SET TERM switches the terminator to '^', so the trigger body keeps its inner semicolons;
        // the SET TERM lines themselves are not returned.
        QTest::newRow("set term")
            << "SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 1; END^\n"
               "SET TERM ; ^\nSELECT 1 FROM A;"
            << QStringList{"CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 1; END",
                           "SELECT 1 FROM A"};
        // Client-side SET commands are dropped, but SET GENERATOR is a server statement and is
        // kept.
        QTest::newRow("comandos do isql somem")
            << "SET SQL DIALECT 3; SET NAMES WIN1252; SET AUTODDL ON; SET GENERATOR G TO 5;"
            << QStringList{"SET GENERATOR G TO 5"};
    }
    void dividirRoteiro() {
        QFETCH(QString, roteiro);
        QFETCH(QStringList, comandos);
        QCOMPARE(fb::dividirRoteiro(roteiro), comandos);
    }

    // Pairs a Valor with the text textoSuite must give. Decimals use a comma and drop trailing
    // zeros, down to none. Reals keep at most 15 significant digits: 123456789012345 prints in
    // full, but 1E15 and 1E20 use exponent form. 0,00001 prints plainly while 1E-6 does not.
    void textoSuite_data() {
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nulo") << Valor() << "";
        QTest::newRow("inteiro negativo") << Valor::deInteiro(-15) << "-15";
        // deDecimal takes an unscaled integer and a scale: 150050 at scale 2 is 1500.50, printed
        // as 1500,5.
        QTest::newRow("decimal 1500,50") << Valor::deDecimal(150050, 2) << "1500,5";
        QTest::newRow("decimal 25,00") << Valor::deDecimal(2500, 2) << "25";
        QTest::newRow("decimal -0,50") << Valor::deDecimal(-50, 2) << "-0,5";
        QTest::newRow("decimal 0,00") << Valor::deDecimal(0, 2) << "0";
        QTest::newRow("decimal 0,0001") << Valor::deDecimal(1, 4) << "0,0001";
        QTest::newRow("decimal 1,05") << Valor::deDecimal(105, 2) << "1,05";
        QTest::newRow("inteiro maior int64")
            << Valor::deInteiro(std::numeric_limits<qint64>::max()) << "9223372036854775807";
        // The most negative int64 at scale 2 still prints exactly, with all 19 digits and the
        // comma before the last two.
        QTest::newRow("decimal menor int64")
            << Valor::deDecimal(std::numeric_limits<qint64>::min(), 2) << "-92233720368547758,08";
        QTest::newRow("real 0,1") << Valor::deReal(0.1) << "0,1";
        QTest::newRow("real 1E20") << Valor::deReal(1e20) << "1E20";
        QTest::newRow("real 15 dígitos") << Valor::deReal(123456789012345.0) << "123456789012345";
        QTest::newRow("real 1E15") << Valor::deReal(1e15) << "1E15";
        QTest::newRow("real 0,00001") << Valor::deReal(0.00001) << "0,00001";
        QTest::newRow("real 1E-6") << Valor::deReal(-0.000001) << "-1E-6";
        QTest::newRow("real 1,5E-7") << Valor::deReal(1.5e-7) << "1,5E-7";
        QTest::newRow("real 2/3") << Valor::deReal(2.0 / 3) << "0,666666666666667";
        QTest::newRow("real 100") << Valor::deReal(100) << "100";
        QTest::newRow("data") << Valor::deData(QDate(2012, 2, 9)) << "09/02/2012";
        QTest::newRow("data de ano curto") << Valor::deData(QDate(999, 1, 5)) << "05/01/0999";
        // The time of day is given in milliseconds since midnight, here 13:45:07.250; the fraction
        // of a second is not printed.
        QTest::newRow("data e hora")
            << Valor::deDataHora(QDate(2012, 3, 1), 13 * 3600000 + 45 * 60000 + 7000 + 250)
            << "01/03/2012 13:45:07";
        // A timestamp at exactly midnight prints as the date alone.
        QTest::newRow("meia-noite some") << Valor::deDataHora(QDate(2012, 3, 1), 0) << "01/03/2012";
        QTest::newRow("hora") << Valor::deHora(3600000 + 2000) << "01:00:02";
        QTest::newRow("verdadeiro") << Valor::deLogico(true) << "True";
        QTest::newRow("falso") << Valor::deLogico(false) << "False";
        // deTexto takes raw bytes and a length; they are decoded as Windows-1252 and the trailing
        // blank is kept.
        QTest::newRow("texto") << Valor::deTexto("A\xC7 ", 3) << QString::fromUtf8("AÇ ");
    }
    void textoSuite() {
        QFETCH(Valor, valor);
        QFETCH(QString, texto);
        QCOMPARE(fb::textoSuite(valor), texto);
    }

    // Each row reads one column or expression of a seeded TIPOS row through celula; the row name
    // combines the ID and the column.
    void leituraComoTexto_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        auto linha = [](int id, const char* coluna, const char* texto) {
            QTest::addRow("%d %s", id, coluna) << id << QString(coluna) << QString::fromUtf8(texto);
        };
        // CHAR(10) comes back padded with blanks to its declared length.
        linha(1, "C", "AB        ");
        linha(2, "C", "ABCDEFGHIJ");
        linha(1, "V", "AÇÃO é ‡ € fim");
        linha(1, "N2", "1234,5");
        linha(2, "N2", "25");
        linha(4, "N2", "-1234567890123,45");
        linha(1, "N4", "-0,5");
        linha(2, "N4", "0,0001");
        linha(4, "N4", "12345678901234,5678");
        linha(1, "P2", "12,34");
        linha(2, "P2", "-0,5");
        linha(1, "L2", "1500,5");
        linha(2, "L2", "0");
        linha(1, "I", "-42");
        linha(2, "I", "0");
        linha(1, "B", "9000000000");
        linha(2, "B", "-9223372036854775807");
        linha(1, "S", "-7");
        linha(2, "S", "32767");
        linha(1, "D", "0,1");
        linha(2, "D", "1E20");
        linha(4, "D", "-1E-6");
        linha(1, "DT", "29/02/2012");
        linha(2, "DT", "17/11/1858");
        linha(1, "TS", "01/03/2012 13:45:07");
        // A timestamp exactly at midnight prints as a date only. Row 4, half a second past
        // midnight, keeps its time part as 00:00:00.
        linha(2, "TS", "01/03/2012");
        linha(4, "TS", "01/01/2000 00:00:00");
        linha(1, "TX", "Texto longo: ÇÃ€‡");
        linha(2, "TX", "");
        linha(1, "BO", "True");
        linha(2, "BO", "False");
        // Row 3 sets only ID, so every other column reads as empty text.
        for (const char* c : {"C", "V", "N2", "N4", "I", "B", "S", "D", "DT", "TS", "TX", "BO"})
            linha(3, c, "");
        // Computed columns follow the same rules: 1234.50 times 2 gives 2469, and 1234.50 times
        // -0.5 gives -617,25.
        linha(1, "N2 * 2", "2469");
        linha(1, "N2 * N4", "-617,25");
        linha(1, "SUBSTRING(V FROM 1 FOR 4)", "AÇÃO");
    }
    void leituraComoTexto() {
        QFETCH(int, id);
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QCOMPARE(celula(id, coluna), texto);
    }

    // Checks the typed side of Resultado. NUMERIC stays an unscaled integer plus a scale: 1234.50
    // is {123450, 2} and -0.5 in NUMERIC(18,4) is {-5000, 4}. TIMESTAMP splits into a date and
    // milliseconds, and CHAR bytes keep their padding.
    void valoresTipados() {
        const Resultado r = con_.consultar("SELECT N2, N4, I, D, DT, TS, BO, C FROM TIPOS "
                                           "WHERE ID = 1");
        QCOMPARE(r.colunas(), 8);
        QCOMPARE(r.valor(0, 0).tipo(), Valor::Tipo::Decimal);
        QCOMPARE(r.valor(0, 0).decimal(), (Decimal{123450, 2}));
        QCOMPARE(r.valor(0, 1).decimal(), (Decimal{-5000, 4}));
        QCOMPARE(r.valor(0, 2).tipo(), Valor::Tipo::Inteiro);
        QCOMPARE(r.valor(0, 2).inteiro(), -42);
        QCOMPARE(r.valor(0, 3).tipo(), Valor::Tipo::Real);
        QCOMPARE(r.valor(0, 3).real(), 0.1);
        QCOMPARE(r.valor(0, 4).data(), QDate(2012, 2, 29));
        QCOMPARE(r.valor(0, 5).data(), QDate(2012, 3, 1));
        QCOMPARE(r.valor(0, 5).milissegundos(), (13 * 3600 + 45 * 60 + 7) * 1000);
        QCOMPARE(r.valor(0, 6).logico(), true);
        QCOMPARE(r.valor(0, 7).bytes(), QByteArrayView("AB        "));
        // Name lookup ignores case and gives -1 for an absent column.
        QCOMPARE(r.indice(u"n4"), 1);
        QCOMPARE(r.indice(u"xx"), -1);
    }

    // Busca pelo nome, sem caixa, para cada campo de cada linha: pela tabela de
    // nomes ASCII, pela pista do último texto pedido ou coluna a coluna.
    void indicePorNome_data() {
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("indice");
        QStringList muitas;
        for (int i = 0; i < 40; ++i)
            muitas << QStringLiteral("COLUNA%1").arg(i);
        QTest::newRow("exato") << muitas << "COLUNA17" << 17;
        QTest::newRow("minúsculas") << muitas << "coluna39" << 39;
        QTest::newRow("misturado") << muitas << "CoLuNa0" << 0;
        QTest::newRow("ausente") << muitas << "COLUNA40" << -1;
        // Only whole names match, so COLUNA, a prefix of every column, still gives -1.
        QTest::newRow("prefixo não basta") << muitas << "COLUNA" << -1;
        QTest::newRow("vazio") << muitas << "" << -1;
        // definirColunas renames the repeated ID, so id_1 finds the second one at position 1.
        QTest::newRow("repetida") << QStringList{"ID", "ID", "N"} << "id_1" << 1;
        QTest::newRow("nome não ASCII")
            << QStringList{"ID", QString::fromUtf8("AÇÃO")} << QString::fromUtf8("ação") << 1;
        QTest::newRow("pedido não ASCII") << muitas << QString::fromUtf8("COLUNAÇ") << -1;
    }
    // Looks the name up three times: a first lookup, the same QString again, and an equal copy
    // with its own storage; all three must give the same index.
    void indicePorNome() {
        QFETCH(QStringList, colunas);
        QFETCH(QString, nome);
        QFETCH(int, indice);
        Resultado r;
        r.definirColunas(colunas);
        QCOMPARE(r.indice(nome), indice);
        // de novo, o mesmo texto (a pista) e uma cópia noutro endereço
        QCOMPARE(r.indice(nome), indice);
        QCOMPARE(r.indice(QString(nome.data(), nome.size())), indice);
    }

    // A pista de um texto não sobrevive a novas colunas: o mesmo texto pedido
    // depois acha a coluna na nova ordem.
    void pistaRefeitaComNovasColunas() {
        const QString nome = QStringLiteral("VALOR");
        Resultado r;
        r.definirColunas({"ID", "VALOR", "DATA"});
        QCOMPARE(r.indice(nome), 1);
        r.definirColunas({"VALOR", "ID"});
        QCOMPARE(r.indice(nome), 0);
        r.definirColunas({"ID"});
        QCOMPARE(r.indice(nome), -1);
        // The moved-to Resultado answers from the columns it took over, which no longer include
        // VALOR.
        Resultado movido = std::move(r);
        QCOMPARE(movido.indice(nome), -1);
    }

    // Column names as reported: the repeated ID gets the suffix _1, the alias is upper-cased, and
    // the unnamed expression carries the name ADD.
    void nomesDeColunas() {
        const Resultado r = con_.consultar("SELECT ID, ID, N2 AS Valor, 1 + 1 FROM TIPOS WHERE "
                                           "ID = 1");
        QCOMPARE(r.nome(0), "ID");
        QCOMPARE(r.nome(1), "ID_1");
        QCOMPARE(r.nome(2), "VALOR");
        QCOMPARE(r.nome(3), "ADD");
    }

    // An accented literal in the SQL text matches the stored value, while the unaccented spelling
    // matches no row.
    void literalAcentuadoNoFiltro() {
        const Resultado r =
            con_.consultar(QString::fromUtf8("SELECT ID FROM TIPOS WHERE V = 'PREGÃO ELETRÔNICO'"));
        QCOMPARE(r.linhas(), 1);
        QCOMPARE(r.texto(0, 0), "2");
        const Resultado nada =
            con_.consultar(QString::fromUtf8("SELECT ID FROM TIPOS WHERE V = 'PREGAO ELETRONICO'"));
        QCOMPARE(nada.linhas(), 0);
    }

    // V holds 14 characters in 14 octets, one byte per character. Casting a substring to OCTETS
    // exposes its raw bytes, and CHAR(10) always takes 10 octets.
    void bytesNoBancoSaoWindows1252() {
        const Resultado r = con_.consultar(
            "SELECT OCTET_LENGTH(V), CHAR_LENGTH(V), CAST(SUBSTRING(V FROM 2 FOR 3) AS "
            "VARCHAR(10) CHARACTER SET OCTETS), OCTET_LENGTH(C) FROM TIPOS WHERE ID = 1");
        QCOMPARE(r.texto(0, 0), "14");
        QCOMPARE(r.texto(0, 1), "14");
        QCOMPARE(r.valor(0, 2).bytes(), QByteArrayView("\xC7\xC3O"));
        QCOMPARE(r.texto(0, 3), "10");
    }

    // Each row binds a QVariant twice and casts it to an SQL type. It expects the text read back
    // and whether the parameter arrived as NULL.
    void parametrosIdaEVolta_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        auto linha = [](const char* nome, const char* tipo, QVariant v, const char* texto) {
            QTest::newRow(nome) << QString(tipo) << v << QString::fromUtf8(texto);
        };
        linha("texto acentuado", "VARCHAR(60)", QString::fromUtf8("AÇÃO ‡ €"), "AÇÃO ‡ €");
        linha("texto vazio", "VARCHAR(10)", QString(""), "");
        // CHAR(5) pads ab with three blanks.
        linha("char completa", "CHAR(5)", QString("ab"), "ab   ");
        // A QByteArray is sent as raw bytes and decoded on reading, as the expected text shows.
        linha("bytes", "VARCHAR(10)", QByteArray("\xC7x"), "Çx");
        linha("inteiro", "INTEGER", 42, "42");
        linha("bigint", "BIGINT", qlonglong(-9000000000LL), "-9000000000");
        linha("real em numeric", "NUMERIC(15,2)", 1500.5, "1500,5");
        linha("inteiro em numeric", "NUMERIC(15,2)", 25, "25");
        // Text bound to NUMERIC uses a decimal point on the way in, and reads back with a comma
        // and no trailing zeros.
        linha("texto em numeric", "NUMERIC(18,4)", QString("-0.5000"), "-0,5");
        linha("real", "DOUBLE PRECISION", 0.1, "0,1");
        linha("data", "DATE", QDate(2012, 2, 29), "29/02/2012");
        linha("data e hora", "TIMESTAMP", QDateTime(QDate(2012, 3, 1), QTime(8, 5, 3)),
              "01/03/2012 08:05:03");
        linha("hora", "TIME", QTime(23, 59, 58), "23:59:58");
        linha("lógico", "BOOLEAN", true, "True");
        // An invalid QVariant is bound as NULL: it reads as empty text and makes IS NULL true.
        linha("nulo", "INTEGER", QVariant(), "");
        linha("nulo em texto", "VARCHAR(10)", QVariant(), "");
    }
    void parametrosIdaEVolta() {
        QFETCH(QString, tipo);
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        // RDB$DATABASE has a single row, so each query yields exactly one result row.
        const Resultado r = con_.consultar("SELECT CAST(? AS " + tipo + "), CAST(? AS " + tipo +
                                               ") IS NULL FROM RDB$DATABASE",
                                           {valor, valor});
        QCOMPARE(r.texto(0, 0), texto);
        QCOMPARE(r.valor(0, 1).logico(), !valor.isValid());
    }

    // Sends a text blob of 70007 characters (a seven-character start plus 70000 x) through a
    // parameter. The row is found again through an accented parameter in the filter, then deleted.
    void parametroNoFiltroEBlob() {
        con_.executar(
            "INSERT INTO CARGA (ID, NOME, TX) VALUES (?, ?, ?)",
            {-1, QString::fromUtf8("PREGÃO"), QString::fromUtf8("blob ‡ ") + QString(70000, 'x')});
        const Resultado r =
            con_.consultar("SELECT ID, CHAR_LENGTH(TX), TX FROM CARGA WHERE NOME = ?",
                           {QString::fromUtf8("PREGÃO")});
        QCOMPARE(r.linhas(), 1);
        QCOMPARE(r.texto(0, 1), "70007");
        QVERIFY(r.texto(0, 2).startsWith(QString::fromUtf8("blob ‡ xx")));
        con_.executar("DELETE FROM CARGA WHERE ID = -1");
    }

    void quantidadeDeParametrosErrada() {
        // Two values for a single placeholder make consultar throw fb::Erro.
        QVERIFY_THROWS_EXCEPTION(fb::Erro, con_.consultar("SELECT ? FROM RDB$DATABASE", {1, 2}));
    }

    // A rollback removes the insert and leaves no open transaction, while a commit under
    // Isolamento::Instantaneo keeps the row; the kept row is then deleted.
    void transacoes() {
        con_.iniciarTransacao();
        con_.executar("INSERT INTO PAI VALUES (100, 'desfeito')");
        QCOMPARE(con_.consultar("SELECT COUNT(*) FROM PAI WHERE ID = 100").texto(0, 0), "1");
        con_.desfazer();
        QVERIFY(!con_.emTransacao());
        QCOMPARE(con_.consultar("SELECT COUNT(*) FROM PAI WHERE ID = 100").texto(0, 0), "0");

        con_.iniciarTransacao(Isolamento::Instantaneo);
        con_.executar("INSERT INTO PAI VALUES (101, 'mantido')");
        con_.confirmar();
        QCOMPARE(con_.consultar("SELECT NOME FROM PAI WHERE ID = 101").texto(0, 0), "mantido");
        con_.executar("DELETE FROM PAI WHERE ID = 101");
    }

    // Counts the same row before and after another connection adds it: a read-only snapshot keeps
    // seeing 0, while read committed sees 1.
    void isolamento_data() {
        QTest::addColumn<int>("isolamento");
        QTest::addColumn<QString>("depois");
        QTest::newRow("instantâneo de leitura") << int(Isolamento::InstantaneoLeitura) << "0";
        QTest::newRow("leitura confirmada") << int(Isolamento::LeituraConfirmada) << "1";
    }
    void isolamento() {
        QFETCH(int, isolamento);
        QFETCH(QString, depois);
        const QString contar = "SELECT COUNT(*) FROM PAI WHERE ID = 200";
        // The isolation level travels through the test data as an int and is cast back here.
        con_.iniciarTransacao(Isolamento(isolamento));
        QCOMPARE(con_.consultar(contar).texto(0, 0), "0");
        {
            // The second connection's insert is committed by the time its scope ends, since read
            // committed sees it on the next query.
            Conexao outra;
            outra.abrir(parametros(arquivo_));
            outra.executar("INSERT INTO PAI VALUES (200, 'outra')");
        }
        QCOMPARE(con_.consultar(contar).texto(0, 0), depois);
        // After confirmar, the next query is no longer inside the snapshot and sees the row under
        // either level.
        con_.confirmar();
        QCOMPARE(con_.consultar(contar).texto(0, 0), "1");
        con_.executar("DELETE FROM PAI WHERE ID = 200");
    }

    void leituraSomenteNaoGrava() {
        // A read-only snapshot rejects the INSERT with fb::Erro, and desfazer then closes the
        // transaction.
        con_.iniciarTransacao(Isolamento::InstantaneoLeitura);
        QVERIFY_THROWS_EXCEPTION(fb::Erro, con_.executar("INSERT INTO PAI VALUES (300, 'x')"));
        con_.desfazer();
    }

    // Each row gives a failing statement, the full multi-line message expected in fb::Erro and its
    // sqlcode.
    void textosDeErro_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("sqlcode");
        QTest::newRow("chave primária")
            << "INSERT INTO PAI VALUES (1, 'de novo')"
            << "violation of PRIMARY or UNIQUE KEY constraint \"PK_PAI\" on table \"PAI\"\n"
               "Problematic key value is (\"ID\" = 1)"
            << -803;
        QTest::newRow("chave estrangeira")
            << "INSERT INTO FILHO VALUES (1, 9)"
            << "violation of FOREIGN KEY constraint \"FK_FILHO_PAI\" on table \"FILHO\"\n"
               "Foreign key reference target does not exist\n"
               "Problematic key value is (\"PAI\" = 9)"
            << -530;
        QTest::newRow("coluna desconhecida")
            << "SELECT NADA FROM PAI"
            << "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNADA\nAt line 1, column 8"
            << -206;
    }
    void textosDeErro() {
        QFETCH(QString, sql);
        QFETCH(QString, texto);
        QFETCH(int, sqlcode);
        // Makes sure PAI 1 exists whatever earlier tests left, so re-inserting it breaks the
        // primary key; the FILHO row points at a parent 9 that does not exist.
        con_.executar("UPDATE OR INSERT INTO PAI VALUES (1, 'um')");
        try {
            con_.executar(sql);
            QFAIL("devia falhar");
        } catch (const fb::Erro& e) {
            QCOMPARE(e.texto(), texto);
            QCOMPARE(e.sqlcode(), long(sqlcode));
            // what() carries the same text as texto().
            QCOMPARE(QString::fromStdString(e.what()), texto);
        }
        // After the failed statement, con_ has no transaction left open.
        QVERIFY(!con_.emTransacao());
    }

    // One script defines a generator, an exception and a trigger under SET TERM, commits, and
    // inserts two rows, one with a semicolon in its literal. The trigger numbers the rows 1 and 2
    // and raises the exception for the forbidden name.
    void roteiroComGatilhoEExcecao() {
        con_.executarRoteiro(QString::fromUtf8(R"(
CREATE TABLE SEQ (ID INTEGER, NOME VARCHAR(20));
CREATE GENERATOR GEN_SEQ;
CREATE EXCEPTION E_BLOQ 'Operação não permitida, banco de dados bloqueado!';
SET TERM ^ ;
CREATE TRIGGER SEQ_BI FOR SEQ BEFORE INSERT AS
BEGIN
  /* numera; rejeita o nome proibido */
  IF (NEW.NOME = 'PROIBIDO') THEN EXCEPTION E_BLOQ;
  NEW.ID = GEN_ID(GEN_SEQ, 1); -- sempre
END^
SET TERM ; ^
COMMIT;
INSERT INTO SEQ (NOME) VALUES ('um;');
INSERT INTO SEQ (NOME) VALUES ('dois');
)"));
        const Resultado r = con_.consultar("SELECT ID, NOME FROM SEQ ORDER BY ID");
        QCOMPARE(r.linhas(), 2);
        QCOMPARE(r.texto(1, 0), "2");
        QCOMPARE(r.texto(0, 1), "um;");
        try {
            con_.executar("INSERT INTO SEQ (NOME) VALUES ('PROIBIDO')");
            QFAIL("devia falhar");
        } catch (const fb::Erro& e) {
            // Only the first three lines of the error message are compared.
            QCOMPARE(e.texto().section('\n', 0, 2),
                     QString::fromUtf8("exception 1\nE_BLOQ\n"
                                       "Operação não permitida, banco de dados bloqueado!"));
        }
    }

    // Runs one prepared INSERT 20000 times in a single transaction and logs the write and read
    // times. VALOR is i / 100 in NUMERIC(15,2), so row 12345 reads 123,45 and row 12340 reads
    // 123,4.
    void cargaPreparada() {
        auto cmd = con_.preparar("INSERT INTO CARGA (ID, NOME, VALOR, DIA) VALUES (?, ?, ?, ?)");
        const int n = 20000;
        QElapsedTimer t;
        t.start();
        con_.iniciarTransacao();
        for (int i = 0; i < n; ++i)
            cmd->executar({i, QString::fromUtf8("NOME Ç %1").arg(i), i / 100.0,
                           QDate(2012, 1, 1).addDays(i % 366)});
        con_.confirmar();
        const auto gravar = t.restart();
        const Resultado r = con_.consultar("SELECT ID, NOME, VALOR, DIA FROM CARGA WHERE ID >= 0 "
                                           "ORDER BY ID");
        qInfo("%d linhas: gravar %lld ms, ler %lld ms", n, gravar, t.elapsed());
        QCOMPARE(r.linhas(), n);
        QCOMPARE(r.texto(12345, 1), QString::fromUtf8("NOME Ç 12345"));
        QCOMPARE(r.texto(12345, 2), "123,45");
        QCOMPARE(r.texto(12340, 2), "123,4");

        // A prepared query can be run again with a different parameter each time.
        auto consulta = con_.preparar("SELECT NOME FROM CARGA WHERE ID = ?");
        QCOMPARE(consulta->consultar({7}).texto(0, 0), QString::fromUtf8("NOME Ç 7"));
        QCOMPARE(consulta->consultar({8}).texto(0, 0), QString::fromUtf8("NOME Ç 8"));
        // Empties CARGA so the rows do not stay behind for later tests.
        con_.executar("DELETE FROM CARGA");
    }

    // A command prepared on a connection that is then closed throws fb::Erro when used, and so
    // does the closed connection itself.
    void comandoDeConexaoFechada() {
        Conexao c;
        c.abrir(parametros(arquivo_));
        auto cmd = c.preparar("SELECT 1 FROM RDB$DATABASE");
        QCOMPARE(cmd->consultar({}).texto(0, 0), "1");
        c.fechar();
        QVERIFY_THROWS_EXCEPTION(fb::Erro, cmd->consultar({}));
        QVERIFY_THROWS_EXCEPTION(fb::Erro, c.executar("SELECT 1 FROM RDB$DATABASE"));
    }

    // Opening a missing file throws tceal::Erro and leaves the connection closed. Naming a client
    // library that cannot load throws fb::Erro, and bibliotecaDisponivel then reports false with a
    // reason containing the library name. kBibliotecaPadrao must load.
    void falhasDeAbertura() {
        Conexao c;
        QVERIFY_THROWS_EXCEPTION(tceal::Erro,
                                 c.abrir(parametros(pasta_.filePath("NAOEXISTE.FDB"))));
        QVERIFY(!c.aberta());
        auto p = parametros(arquivo_);
        p.biblioteca = "libnaoexiste_tceal.so";
        QVERIFY_THROWS_EXCEPTION(fb::Erro, c.abrir(p));
        QString motivo;
        QVERIFY(!bibliotecaDisponivel(p.biblioteca, &motivo));
        QVERIFY(motivo.contains("libnaoexiste_tceal.so"));
        QVERIFY(bibliotecaDisponivel(kBibliotecaPadrao));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication before running the tests, unlike the
// application-less mains of the other test files.
QTEST_GUILESS_MAIN(TstFirebird)
#include "tst_firebird.moc"
