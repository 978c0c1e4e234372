// Esquema substituto do banco da suíte: tabelas e chaves, nomes das
// restrições (a tradução de erros procura PK_ e FK_), gatilho do vínculo do
// TCE, visão VIEWLIQ, e as instruções de cada gerador e das checagens, tais
// como o motor as monta, rodadas contra o esquema.
#include "Esquema.h"
#include "db/Firebird.h"
#include "files/Fixture.h"
#include "files/Remessa.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace tceal;
using tceal::fb::Conexao;

namespace {

// O mínimo para uma execução: o exercício e a entidade.
const char* const kDadosMinimos = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
)sql";

// Todas as tabelas do esquema, com as colunas da chave primária (TABELA:COLUNAS).
const char* const kTabelas =
    "CADCLI:MEXER TABEMPRESA:EMPRESA TABPODER:PODER TABUNIDADE:PODER,ORGAO,UNIDADE "
    "TABFUNCAO:FUNCAO TABSUBFUNCAO:SUBFUNCAO TABPROGRAMA:PROGRAMA TABPROJATIV:PROJATIV "
    "DESFOR:CODIF VINCODIGO:VINGRUPO,VINCODIGO CADLIC:NUMLIC CONTRATOS:CODIGO "
    "CADCONV:CONVENIO CADOBRA:SEQUENCIAL DESCON:CONTA PARAMORC:LEI PPA_CADASTRO:CODLEI "
    "PPA_PROGRAMA:CODPROG PPA_ACOES:CODACAO PPA_ACAOALT:CODACAO,CODLEI DESORC:FICHA "
    "EXTRA:EXTRA DESDIS:FICHA RECDIS:FICHA RECORC:FICHA CADDECRETO:DECRETO DESALD:NLANC "
    "DESPES:PKEMP DESSUB:PKEMP,NUMSUB NOTA:PKEMP,NUMSUB,NOTA DESPESAD:PKEMP,NUMSUB "
    "DESCSUB:PKEMP,NUMSUB,FICHA ORDPAG:ORDPG SUBORD:PKEMP,NUMSUB,ORDPG RATEIO_PAGAMENTO:ID "
    "RECEIT:NLANC TRANSFERENCIA:NLANC CONPLA_TCE:BALCO CONDIA_TCE:NLANC TCEAL_GRUPO:GRUPO "
    "TCEAL_SUBGRUPO:GRUPO,SUBGRUPO TCEAL_VINCULO:GRUPO,SUBGRUPO,DESDOBRO TCEAL_PUBL:ID";

// Tipos e tamanhos que as consultas e as janelas de parâmetros pressupõem
// (TABELA.COLUNA=TIPO, separados por ";").
const char* const kColunas =
    "CADCLI.MEXER=CHAR(4);CADCLI.EMPRESA=INTEGER;CADCLI.BLOQBANCO=CHAR(1);"
    "CADCLI.BLOQNOME=VARCHAR(40);CADCLI.BLOQMSG=VARCHAR(255);TABEMPRESA.CGC=VARCHAR(18);"
    "TABEMPRESA.TIPO=INTEGER;TABUNIDADE.CODLO=VARCHAR(8);TABUNIDADE.NOME=VARCHAR(60);"
    "TABUNIDADE.CODAUDESP=INTEGER;TABUNIDADE.ORGAO=VARCHAR(3);DESCON.BANCO=VARCHAR(3);"
    "DESCON.AGENCIA=VARCHAR(6);DESCON.CONTA=VARCHAR(12);DESCON.BALCO=VARCHAR(6);"
    "DESCON.BALCO_TCE=VARCHAR(18);DESCON.TIPO_AL=VARCHAR(1);DESCON.CLASS_AL=VARCHAR(1);"
    "DESCON.EMPRESA=INTEGER;EXTRA.BALCO_TCE=VARCHAR(20);EXTRA.DESCRICAO=VARCHAR(80);"
    "EXTRA.SALDO=DOUBLE PRECISION;EXTRA.TIPO_TCE=INTEGER;EXTRA.SUBTIPO_TCE=INTEGER;"
    "EXTRA.SEQ_TCE=VARCHAR(10);VINCODIGO.VINGRUPO=VARCHAR(3);"
    "VINCODIGO.VINCODIGONOME=VARCHAR(40);VINCODIGO.CLASSE=VARCHAR(1);"
    "VINCODIGO.VINCULO_TCE=VARCHAR(15);TCEAL_GRUPO.GRUPO=VARCHAR(4);"
    "TCEAL_GRUPO.DESCRICAO=VARCHAR(255);TCEAL_GRUPO.TCE=CHAR(1);TCEAL_GRUPO.DESDOBRA=CHAR(1);"
    "TCEAL_SUBGRUPO.SUBGRUPO=VARCHAR(2);TCEAL_SUBGRUPO.DESCRICAO=VARCHAR(255);"
    "TCEAL_SUBGRUPO.DESDOBRA=CHAR(1);TCEAL_VINCULO.DESDOBRO=VARCHAR(3);"
    "TCEAL_VINCULO.DESCRICAO=VARCHAR(150);TCEAL_VINCULO.FINALIDADE=VARCHAR(255);"
    "TCEAL_VINCULO.TIPO=VARCHAR(20);TCEAL_VINCULO.VINCULO_TCE=VARCHAR(9);"
    "TCEAL_VINCULO.TCE=CHAR(1);TCEAL_PUBL.TIPO=VARCHAR(4);TCEAL_PUBL.BIMESTRE=VARCHAR(1);"
    "TCEAL_PUBL.EXERCICIO=VARCHAR(4);TCEAL_PUBL.LOCAL=VARCHAR(255);TCEAL_PUBL.DATA=DATE;"
    "TCEAL_PUBL.TEXTO=BLOB TEXT;CONPLA_TCE.BALCO=VARCHAR(20);CONPLA_TCE.N1=VARCHAR(20);"
    "CONPLA_TCE.N10=VARCHAR(20);CONPLA_TCE.TIPO=CHAR(1);CONPLA_TCE.D_C=CHAR(1);"
    "CONDIA_TCE.DEBIT=NUMERIC(15,2);CONDIA_TCE.IE=SMALLINT;CONDIA_TCE.UG=INTEGER;"
    "CONDIA_TCE.DATAE=DATE;DESPES.VADEM=NUMERIC(15,2);DESPES.PRODU=BLOB TEXT;"
    "DESPES.NEMPG=INTEGER;DESPES.REFORCO=CHAR(1);DESSUB.VADEM=NUMERIC(15,2);"
    "DESDIS.DOTAC=NUMERIC(15,2);DESDIS.EXTRA=CHAR(1);RECEIT.VAREC=NUMERIC(15,2);"
    "RECDIS.TOTOR=NUMERIC(15,2);PARAMORC.PERCE=NUMERIC(5,2);PPA_ACOES.META1=NUMERIC(15,2);"
    "DESFOR.CODTIP=VARCHAR(2);RATEIO_PAGAMENTO.VALOR=NUMERIC(15,2)";

// Tipo de uma coluna como se escreve no DDL.
QString tipoColuna(int tipo, int subtipo, int escala, int precisao, int tamanho) {
    // Firebird stores NUMERIC and DECIMAL columns as integer types (7, 8 or 16) with a negative
    // scale. Those must be caught before the switch, or they would read as SMALLINT, INTEGER or
    // BIGINT. For example, type 8 with scale -2 and precision 15 gives NUMERIC(15,2), matching
    // entries such as DESPES.VADEM.
    if (escala < 0 && (tipo == 7 || tipo == 8 || tipo == 16))
        return QStringLiteral("NUMERIC(%1,%2)").arg(precisao).arg(-escala);
    // Each case maps a Firebird RDB$FIELD_TYPE code to the DDL spelling used in kColunas. CHAR and
    // VARCHAR take their size from the character length, not the byte length.
    switch (tipo) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 12:
        return QStringLiteral("DATE");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(tamanho);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    case 261:
        return subtipo == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB");
    default:
        // An unmapped type code comes back as "?" plus the code. It never equals an expected type,
        // so the comparison fails and shows the raw code.
        return QStringLiteral("?%1").arg(tipo);
    }
}

} // namespace

// Data-driven checks against one temporary database whose schema is created once in initTestCase.
// Every test that writes rows runs through emTransacao, so each data row starts from an empty
// database. The generator checks instead use a separate teste::Instalacao, built lazily in
// geradores.
class TstEsquema : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // The single connection used by every test except geradores. It is only usable after
    // initTestCase has created the database and run the DDL.
    Conexao con_;
    // Instalação com o esquema e só o exercício e a entidade, e as execuções
    // feitas nela (uma por referência).
    std::unique_ptr<teste::Instalacao> instalacao_;
    // Keyed by the reference text ("03 - BIMESTRE" or "00 - ORÇAMENTO"). Each reference is
    // generated once, and every file row of that reference inspects the same execution.
    QHash<QString, teste::Execucao> execucoes_;

    // Texto do erro do banco ao executar os comandos, ou vazio quando passam.
    QString erroDe(const QStringList& comandos) {
        // Stops at the first command that fails, so later commands in the list are never run. An
        // empty list yields an empty string.
        try {
            for (const QString& c : comandos)
                con_.executar(c);
        } catch (const fb::Erro& e) {
            // Only fb::Erro is turned into text; any other exception propagates to the caller.
            return e.texto();
        }
        return {};
    }

    // Roda dentro de uma transação desfeita no fim: o banco continua vazio.
    void emTransacao(const std::function<void()>& corpo) {
        // Starting the transaction here means nothing the body writes is ever committed.
        con_.iniciarTransacao();
        try {
            corpo();
        } catch (...) {
            // Rolls back before rethrowing, so an unexpected exception does not leave the
            // transaction open for the next test.
            con_.desfazer();
            throw;
        }
        // QCOMPARE and QVERIFY failures return from the lambda instead of throwing, so this
        // rollback also runs for failed checks.
        con_.desfazer();
    }

private slots:
    // Runs before every other slot. The database file lives in pasta_, so it disappears when the
    // test object is destroyed.
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        Conexao::Parametros p;
        p.banco = pasta_.filePath(QStringLiteral("QOVA2012.FDB"));
        con_.criarBanco(p);
        QVERIFY(con_.aberta());
        // Checks for the view in the script before running it, so a script without VIEWLIQ fails
        // here rather than later in viewliq.
        QVERIFY(esquema::ddl().contains(QStringLiteral("CREATE VIEW VIEWLIQ")));
        con_.executarRoteiro(esquema::ddl());
    }

    // Scripts must number exactly six, none empty, in strictly increasing name order (string
    // comparison). Because anterior starts empty, the first name only needs to be non-empty. An
    // unknown name must give an empty script.
    void roteirosNaOrdem() {
        const QStringList nomes = esquema::roteiros();
        QCOMPARE(nomes.size(), 6);
        QString anterior;
        for (const QString& nome : nomes) {
            QVERIFY2(!esquema::roteiro(nome).isEmpty(), qPrintable(nome));
            QVERIFY(nome > anterior);
            anterior = nome;
        }
        QVERIFY(esquema::roteiro(QStringLiteral("99_nao_existe.sql")).isEmpty());
        // UTF-8 dos fontes decodificado (comentários acentuados)
        QVERIFY(esquema::ddl().contains(QStringLiteral("liquidação")));
    }

    // kTabelas is split on single spaces and each entry on ":". For example,
    // "TABUNIDADE:PODER,ORGAO,UNIDADE" becomes row TABUNIDADE with expected key
    // "PODER,ORGAO,UNIDADE".
    void tabelas_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave");
        const QStringList linhas = QString::fromLatin1(kTabelas).split(QLatin1Char(' '));
        for (const QString& linha : linhas) {
            const QStringList partes = linha.split(QLatin1Char(':'));
            QTest::newRow(qPrintable(partes[0])) << partes[0] << partes[1];
        }
    }

    // Cada tabela existe com a chave primária PK_<TABELA> nas colunas certas.
    void tabelas() {
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        // Each row is one key segment, ordered by its position in the index, so the joined column
        // list keeps the declared key order. TRIM removes the padding of the fixed-width
        // system-table names.
        const fb::Resultado r = con_.consultar(
            QStringLiteral(
                "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME) "
                "FROM RDB$RELATION_CONSTRAINTS C "
                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                "ORDER BY S.RDB$FIELD_POSITION"),
            {tabela});
        // No rows means the table has no primary key, or does not exist.
        QVERIFY2(r.linhas() > 0, qPrintable(tabela + " sem chave primária"));
        QStringList colunas;
        for (int i = 0; i < r.linhas(); ++i) {
            // Every segment row carries the constraint name, and each must be exactly PK_ followed
            // by the table name.
            QCOMPARE(r.texto(i, 0), QStringLiteral("PK_") + tabela);
            colunas << r.texto(i, 1);
        }
        // Joining with "," reproduces the kTabelas notation. A wrong column or a wrong order both
        // fail here.
        QCOMPARE(colunas.join(QLatin1Char(',')), chave);
    }

    // kColunas is split on ";", then "=", then ".". For example, "DESCON.BALCO_TCE=VARCHAR(18)"
    // gives table DESCON, column BALCO_TCE and type VARCHAR(18), with the row named
    // "DESCON.BALCO_TCE".
    void colunas_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("tipo");
        const QStringList linhas = QString::fromLatin1(kColunas).split(QLatin1Char(';'));
        for (const QString& linha : linhas) {
            const QStringList partes = linha.split(QLatin1Char('='));
            const QStringList nome = partes[0].split(QLatin1Char('.'));
            QTest::newRow(qPrintable(partes[0])) << nome[0] << nome[1] << partes[1];
        }
    }

    // Tipos e tamanhos que as consultas e as janelas de parâmetros pressupõem.
    void colunas() {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, tipo);
        // COALESCE turns absent sub-type, scale, precision or length into 0, so tipoColuna always
        // receives five integers.
        const fb::Resultado r = con_.consultar(
            QStringLiteral("SELECT F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                           "COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
                           "COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
                           "FROM RDB$RELATION_FIELDS R "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                           "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
            {tabela, coluna});
        // Exactly one row is expected. Zero rows means the column is missing from the table.
        QVERIFY2(r.linhas() == 1, qPrintable(tabela + "." + coluna + " não existe"));
        // Reads column c of the single row as an int, in the argument order tipoColuna expects.
        const auto n = [&](int c) { return int(r.valor(0, c).inteiro()); };
        QCOMPARE(tipoColuna(n(0), n(1), n(2), n(3), n(4)), tipo);
    }

    // preparo holds the parent rows the foreign keys require. For example, a subgroup row needs
    // its TCEAL_GRUPO row first, so that only the repeated insercao can fail.
    void chavePrimaria_data() {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("insercao");
        QTest::addColumn<QString>("restricao");
        QTest::newRow("grupo") << QStringList{}
                               << "INSERT INTO TCEAL_GRUPO (GRUPO, TCE) VALUES ('0010', 'S')"
                               << "PK_TCEAL_GRUPO";
        QTest::newRow("subgrupo")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')"}
            << "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')"
            << "PK_TCEAL_SUBGRUPO";
        QTest::newRow("desdobro")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')",
                           "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')"}
            << "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) VALUES ('0010', '00', '000')"
            << "PK_TCEAL_VINCULO";
        QTest::newRow("vincodigo")
            << QStringList{} << "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('1', '5')"
            << "PK_VINCODIGO";
        QTest::newRow("unidade")
            << QStringList{"INSERT INTO TABPODER (PODER) VALUES ('02')"}
            << "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE) VALUES ('02', '01', '01')"
            << "PK_TABUNIDADE";
        QTest::newRow("conta") << QStringList{}
                               << "INSERT INTO DESCON (CONTA, BANCO, BALCO, VINGRUPO, VINCODIGO) "
                                  "VALUES ('001', '001', '311101', '1', '5')"
                               << "PK_DESCON";
        QTest::newRow("extra") << QStringList{}
                               << "INSERT INTO EXTRA (EMPRESA, EXTRA) VALUES (1, 500)"
                               << "PK_EXTRA";
        QTest::newRow("publicacao") << QStringList{}
                                    << "INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO) "
                                       "VALUES (7, 'RGF', '3', '2012')"
                                    << "PK_TCEAL_PUBL";
    }

    // A inclusão repetida falha com o nome da chave primária no texto do erro.
    void chavePrimaria() {
        QFETCH(QStringList, preparo);
        QFETCH(QString, insercao);
        QFETCH(QString, restricao);
        // The preparation plus a first insertion must all succeed; only then does the identical
        // insertion run again and have to fail.
        emTransacao([&] {
            QCOMPARE(erroDe(preparo + QStringList{insercao}), QString());
            const QString erro = erroDe({insercao});
            // The error text itself is checked, because error translation works from the
            // constraint name in the message.
            QVERIFY2(erro.contains(restricao), qPrintable(erro));
        });
    }

    // Covers both directions: inserting a child without a parent, and deleting a parent that still
    // has children. The latter shows TCEAL_GRUPO deletion is refused rather than cascaded.
    void chaveEstrangeira_data() {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("restricao");
        QTest::newRow("subgrupo órfão")
            << QStringList{} << "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('9999', '01')"
            << "FK_TCEAL_SUBGRUPO";
        QTest::newRow("grupo com subgrupos")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')",
                           "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')"}
            << "DELETE FROM TCEAL_GRUPO WHERE GRUPO = '0010'"
            << "FK_TCEAL_SUBGRUPO";
        // The group exists but subgroup '99' does not, so the failure must come from the key to
        // TCEAL_SUBGRUPO.
        QTest::newRow("desdobro órfão")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')"}
            << "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) VALUES ('0010', '99', '001')"
            << "FK_TCEAL_VINCULO";
        // Supplier 10 is prepared so the only missing parent is DESDIS ficha 99, and the error
        // must name FK_DESPES_DESDIS.
        QTest::newRow("empenho sem ficha")
            << QStringList{"INSERT INTO DESFOR (CODIF) VALUES (10)"}
            << "INSERT INTO DESPES (PKEMP, FICHA, CODIF) VALUES (1, 99, 10)"
            << "FK_DESPES_DESDIS";
        QTest::newRow("liquidação sem empenho")
            << QStringList{} << "INSERT INTO DESSUB (PKEMP, NUMSUB) VALUES (99, 1)"
            << "FK_DESSUB_DESPES";
    }

    // Registro órfão ou com dependentes falha com o nome da chave estrangeira.
    void chaveEstrangeira() {
        QFETCH(QStringList, preparo);
        QFETCH(QString, comando);
        QFETCH(QString, restricao);
        // Unlike chavePrimaria, preparo runs alone and comando runs only once.
        emTransacao([&] {
            QCOMPARE(erroDe(preparo), QString());
            const QString erro = erroDe({comando});
            QVERIFY2(erro.contains(restricao), qPrintable(erro));
        });
    }

    // The expected value is grupo (4), subgrupo (2) and desdobro (3) concatenated:
    // "0010"+"00"+"000" gives "001000000". A short or blank-led desdobro is zero-filled on the
    // left, so "7" gives "001000007" and " 12" gives "001000012".
    void vinculoTce_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("subgrupo");
        QTest::addColumn<QString>("desdobro");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ordinário") << "0010"
                                   << "00"
                                   << "000"
                                   << "001000000";
        QTest::newRow("desdobro próprio") << "0010"
                                          << "00"
                                          << "001"
                                          << "001000001";
        QTest::newRow("marcador do TCE") << "0020"
                                         << "01"
                                         << "XXX"
                                         << "002001XXX";
        QTest::newRow("desdobro curto") << "0010"
                                        << "00"
                                        << "7"
                                        << "001000007";
        QTest::newRow("brancos") << "0010"
                                 << "00"
                                 << " 12"
                                 << "001000012";
    }

    // O gatilho compõe VINCULO_TCE (grupo 4, subgrupo 2, desdobro 3) ao
    // incluir, ignorando o que vier, e recompõe ao alterar.
    void vinculoTce() {
        QFETCH(QString, grupo);
        QFETCH(QString, subgrupo);
        QFETCH(QString, desdobro);
        QFETCH(QString, esperado);
        emTransacao([&] {
            con_.executar("INSERT INTO TCEAL_GRUPO (GRUPO) VALUES (?)", {grupo});
            con_.executar("INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES (?, ?)",
                          {grupo, subgrupo});
            // VINCULO_TCE is given a junk value so the test proves the trigger overwrites whatever
            // is supplied.
            con_.executar("INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, VINCULO_TCE) "
                          "VALUES (?, ?, ?, 'LIXO')",
                          {grupo, subgrupo, desdobro});
            // Filtering by GRUPO alone is enough, because each transaction holds only the one row
            // inserted for that group.
            const QString consulta =
                QStringLiteral("SELECT VINCULO_TCE FROM TCEAL_VINCULO WHERE GRUPO = ?");
            fb::Resultado r = con_.consultar(consulta, {grupo});
            QCOMPARE(r.linhas(), 1);
            QCOMPARE(r.texto(0, 0), esperado);
            // Only DESDOBRO and an unrelated column change. The trigger must keep the first six
            // characters and replace the last three, e.g. "001000007" becomes "001000999".
            con_.executar("UPDATE TCEAL_VINCULO SET DESDOBRO = '999', FINALIDADE = 'X' "
                          "WHERE GRUPO = ?",
                          {grupo});
            r = con_.consultar(consulta, {grupo});
            QCOMPARE(r.texto(0, 0), esperado.left(6) + QStringLiteral("999"));
        });
    }

    // Dois desdobros que comporiam o mesmo vínculo: o erro cita o índice único,
    // que a tradução de erros trata como chave primária.
    void vinculoDuplicado() {
        // '001' and '1' are different primary-key values, so the second insert passes
        // PK_TCEAL_VINCULO. Both compose "001000001", however, so only the unique index on the
        // composed value can reject it.
        emTransacao([&] {
            QCOMPARE(erroDe({"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')",
                             "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')",
                             "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) "
                             "VALUES ('0010', '00', '001')"}),
                     QString());
            const QString erro = erroDe({"INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) "
                                         "VALUES ('0010', '00', '1')"});
            // The text is upper-cased so the match does not depend on the letter case of the
            // server message.
            QVERIFY2(erro.toUpper().contains(QStringLiteral("UNIQUE INDEX")), qPrintable(erro));
        });
    }

    // A janela de publicação não informa ID: o gatilho o preenche.
    void publicacaoSemId() {
        // Both inserts omit ID, and the second also omits DATA.
        emTransacao([&] {
            con_.executar("INSERT INTO TCEAL_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) "
                          "VALUES ('RGF', '3', '2012', 'DIÁRIO OFICIAL', '2012-07-30')");
            con_.executar("INSERT INTO TCEAL_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL) "
                          "VALUES ('RGF', '3', '2012', 'MURAL')");
            const fb::Resultado r = con_.consultar(
                "SELECT COUNT(DISTINCT ID), MIN(LOCAL) FROM TCEAL_PUBL WHERE ID IS NOT NULL");
            // Two distinct non-null IDs prove the trigger filled each row with a different value.
            QCOMPARE(r.texto(0, 0), QStringLiteral("2"));
            // 'DIÁRIO OFICIAL' sorts before 'MURAL', so the minimum confirms the first row is
            // present and intact.
            QCOMPARE(r.texto(0, 1), QStringLiteral("DIÁRIO OFICIAL"));
        });
    }

    // VIEWLIQ devolve as liquidações e anulações incluídas, com sinal.
    void viewliq() {
        // Builds the parent chain the liquidations need: entity 1, ficha 1, supplier 10 and
        // commitment PKEMP 1. Then two DESSUB rows are added, one positive and one negative.
        emTransacao([&] {
            QCOMPARE(erroDe({"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
                             "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')",
                             "INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR')",
                             "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) "
                             "VALUES (1, 1, 42, '2012-03-10', 300, 10)",
                             "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC) "
                             "VALUES (1, 1, 1, '2012-05-15', 250, 'LIQUIDAÇÃO', 'NOTA FISCAL')",
                             "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC) "
                             "VALUES (1, 2, 2, '2012-05-20', -80, 'ANULAÇÃO', 'RECIBO')"}),
                     QString());
            const fb::Resultado r =
                con_.consultar("SELECT PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC FROM VIEWLIQ "
                               "ORDER BY NUMSUB");
            QCOMPARE(r.linhas(), 2);
            QCOMPARE(r.texto(0, 1), QStringLiteral("1"));
            // The expected text shows Resultado::texto rendering a DATE as day/month/year.
            QCOMPARE(r.texto(0, 2), QStringLiteral("15/05/2012"));
            QCOMPARE(r.texto(0, 3), QStringLiteral("250"));
            QCOMPARE(r.texto(0, 4), QStringLiteral("LIQUIDAÇÃO"));
            // The annulment comes back as -80, not 80, so the view keeps the stored sign.
            QCOMPARE(r.texto(1, 3), QStringLiteral("-80"));
            QCOMPARE(r.texto(1, 5), QStringLiteral("RECIBO"));
        });
    }

    // Cada gerador roda as suas próprias instruções (as do bimestre 03 de 2012 e
    // as do orçamento, na entidade 1) contra o esquema: uma coluna ou tabela que
    // o gerador usa e o esquema não tem faz a linha do arquivo falhar.
    void geradores_data() {
        // Each line of OrdemArquivos gets a 1-based number. The number keeps row names distinct
        // even if two lines share nomeLista.
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("arquivo");
        int numero = 0;
        for (const LinhaOrdem& l : OrdemArquivos()) {
            ++numero;
            const QString arquivo = QString::fromLatin1(l.nomeLista);
            // A line produces a bimestre row unless it is orçamento-only, and an orçamento row
            // unless it is bimestre-only, so any other value of referencias yields both rows.
            if (l.referencias != Referencias::Orcamento)
                QTest::addRow("%d %s, bimestre", numero, l.nomeLista)
                    << QStringLiteral("03 - BIMESTRE") << arquivo;
            if (l.referencias != Referencias::Bimestres)
                QTest::addRow("%d %s, orçamento", numero, l.nomeLista)
                    << QStringLiteral("00 - ORÇAMENTO") << arquivo;
        }
    }
    // The first row of each reference pays for the run: the installation with kDadosMinimos is
    // built once, then generated for that reference with entity "00001 - PREFEITURA" on 15 July
    // 2012. The result is cached.
    void geradores() {
        QFETCH(QString, referencia);
        QFETCH(QString, arquivo);
        if (!execucoes_.contains(referencia)) {
            if (!instalacao_)
                instalacao_ = std::make_unique<teste::Instalacao>(QString::fromUtf8(kDadosMinimos));
            // Checked on every uncached reference, so an invalid installation fails each
            // reference's first row instead of producing a meaningless execution.
            QVERIFY(instalacao_->valida());
            execucoes_.insert(referencia, instalacao_->gerar(referencia, "00001 - PREFEITURA",
                                                             QDate(2012, 7, 15)));
        }
        // The key is known to be present here, so operator[] does not insert an empty execution.
        const teste::Execucao& e = execucoes_[referencia];
        // A execução para no gerador que falha: as linhas dele e as seguintes ficam
        // sem situação, e a caixa de erro diz o que o banco recusou.
        QString erro;
        // Only the first error box is kept, because it carries the message from the generator that
        // stopped the run.
        for (const teste::Caixa& c : e.caixas)
            if (c.icone == Icone::Erro && erro.isEmpty())
                erro = c.texto;
        // An empty status means this file's generator failed or was never reached. The error text
        // found above explains which statement the database refused.
        QVERIFY2(!e.linha(arquivo).status.isEmpty(), qPrintable(erro));
        // The run as a whole must not end as refused, even when this particular file line has a
        // status.
        QVERIFY(e.resultado != Gerador::Resultado::Recusado);
    }
};

// Expands to a main() that runs the slots without a GUI application. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
