// Instalação de demonstração: arquivos onde BuscaCaminho os procura, registro da
// instalação, as três checagens do livro em todos os bimestres e entidades,
// arquivos da remessa com registros, pacotes de dados, escala e determinismo.
#include "core/Configuracao.h"
#include "core/PacoteDados.h"
#include "db/Firebird.h"
#include "demo/Demo.h"
#include "demo/Fixture.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using tceal::fb::Conexao;

namespace {

// The exercise year of the demonstration, compared with the configuration and CADCLI and spliced
// into the period checks.
const QString kAno = QStringLiteral("2012");

// Months as two-digit text and first and last day as dd.MM.yyyy, the forms the check queries
// splice in.
struct Periodo {
    QString mes1, mes2, d1, d2;
};

Periodo periodo(const QString& bim) {
    const int b = bim.toInt();
    const QDate ini(2012, 2 * b - 1, 1);
    const QDate fim = QDate(2012, 2 * b, 1).addMonths(1).addDays(-1);
    return {QStringLiteral("%1").arg(2 * b - 1, 2, 10, QChar(u'0')),
            QStringLiteral("%1").arg(2 * b, 2, 10, QChar(u'0')), ini.toString("dd.MM.yyyy"),
            fim.toString("dd.MM.yyyy")};
}

// Textos das checagens anteriores ao bimestre, montados como a geração os monta.
QString checagem1(const Periodo& p) {
    // Finds orders with COMP='S' paid in the year up to the bimester's last month that have no
    // RATEIO_PAGAMENTO row; the LEFT JOIN with ID IS NULL keeps only those, so any row returned is
    // an order without allocation.
    return "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
           "WHERE ID IS NULL AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= '" +
           p.mes2 + "' " + "AND EXTRACT(YEAR FROM ORDPAG.DTPAG)='" + kAno + "'";
}

// Revenue from the receipts: entries dated in the period, not extra-budgetary, excluding revenue
// codes that begin with 9, for company e; receitaDiario must give the same total.
QString receitaContas(const Periodo& p, const QString& e) {
    return "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
           "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>='" +
           p.d1 + "' AND RECEIT.DTLAN<='" + p.d2 +
           "' AND EXTRA='N' AND NOT RECDIS.CODRE LIKE '9%'  AND RECDIS.EMPRESA = '" + e + "'";
}

// Revenue from the ledger: credits minus debits on accounts beginning with 4 in the period,
// leaving out IE 33 and 34, for unit UG e.
QString receitaDiario(const Periodo& p, const QString& e) {
    return "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE "
           "DATAE>='" +
           p.d1 + "' AND DATAE<='" + p.d2 +
           "' AND (BALCO LIKE '4%') AND IE NOT IN ('33','34') AND UG = '" + e + "'";
}

// Expense from the commitments: types OR, GL, ES and AD with a positive value, not
// extra-budgetary, dated in the period, for company e.
QString despesaContas(const Periodo& p, const QString& e) {
    return "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON "
           "DESDIS.FICHA=DESPES.FICHA WHERE DESPES.DATAE>='" +
           p.d1 + "' AND DESPES.DATAE<='" + p.d2 + "' AND EXTRA='N' " +
           " AND TPEM IN ('OR','GL','ES','AD')  AND VADEM>0 AND DESDIS.EMPRESA = '" + e + "'";
}

// Expense from the ledger: debits minus credits on accounts under 192410101, with the same IE
// exclusions, for unit UG e.
QString despesaDiario(const Periodo& p, const QString& e) {
    return "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>='" + p.d1 +
           "' AND DATAE<='" + p.d2 +
           "' AND BALCO LIKE '192410101%' AND IE NOT IN ('33','34') AND UG = '" + e + "'";
}

// TOTAL como valor de dois decimais, arredondado; nulo vale zero.
qint64 centavos(Conexao& c, const QString& sql) {
    // Reads the first cell; a SUM over no rows is NULL and counts as zero, so an entity without
    // movement gives 0 on both sides. Otherwise the integer is rescaled to two decimals: 150500 at
    // scale 4 (15.0500) is divided twice to 1505, each step adding ±5 before the truncating
    // division so halves round away from zero, and -12345 at scale 3 becomes -1235; 15 at scale 0
    // becomes 1500.
    const fb::Resultado r = c.consultar(sql);
    const fb::Valor& v = r.valor(0, 0);
    if (v.nulo())
        return 0;
    const fb::Decimal d = v.decimal();
    qint64 n = d.inteiro;
    for (int e = d.escala; e > 2; --e)
        n = (n + (n >= 0 ? 5 : -5)) / 10;
    for (int e = d.escala; e < 2; ++e)
        n *= 10;
    return n;
}

qint64 contar(Conexao& c, const QString& sql) {
    // For COUNT(*) queries: the first cell as an integer.
    return c.consultar(sql).valor(0, 0).inteiro();
}

void abrir(Conexao& c, const QString& banco) {
    // Only the database path is set; every other connection parameter keeps its default.
    Conexao::Parametros p;
    p.banco = banco;
    c.abrir(p);
}

// Resumo do conteúdo de uma tabela inteira, na ordem da chave.
QByteArray resumo(Conexao& c, const QString& tabela, const QString& ordem) {
    // Hashes each cell's text followed by "|" in key order, so two databases with the same rows
    // give the same hex digest; the separator keeps "ab","c" apart from "a","bc", and the ORDER BY
    // makes the row order comparable at all.
    const fb::Resultado r = c.consultar("SELECT * FROM " + tabela + " ORDER BY " + ordem);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int l = 0; l < r.linhas(); ++l)
        for (int k = 0; k < r.colunas(); ++k) {
            h.addData(r.texto(l, k).toUtf8());
            h.addData(QByteArrayView("|"));
        }
    return h.result().toHex();
}

// A table and the ORDER BY list resumo reads it with.
struct Tabela {
    const char* nome;
    const char* ordem;
};

// The tables compared between the installed database and a fresh scale-1 build in
// escalaEDeterminismo; each order list fixes the row order resumo hashes.
const Tabela kTabelas[] = {
    {"DESPES", "PKEMP"},        {"DESSUB", "PKEMP, NUMSUB"},
    {"NOTA", "PKEMP, NUMSUB"},  {"DESCSUB", "PKEMP, NUMSUB, FICHA"},
    {"ORDPAG", "ORDPG"},        {"SUBORD", "PKEMP, NUMSUB, ORDPG"},
    {"RATEIO_PAGAMENTO", "ID"}, {"RECEIT", "NLANC"},
    {"TRANSFERENCIA", "NLANC"}, {"CONDIA_TCE", "NLANC"},
    {"CONPLA_TCE", "BALCO"},    {"DESFOR", "CODIF"},
    {"DESDIS", "FICHA"},        {"RECDIS", "FICHA"},
    {"DESALD", "NLANC"},        {"PPA_ACOES", "CODACAO"},
    {"TCEAL_PUBL", "ID"},       {"TABEMPRESA", "EMPRESA"},
};

// Consultas que decidem se cada arquivo da remessa tem registros para a entidade
// :E (as junções e filtros dos geradores, contando linhas). :M1 e :M2 são os meses
// do bimestre entre aspas e :B o bimestre sem zero.
struct ArquivoRemessa {
    // A shipment file name and a count query that must come out positive for it.
    const char* nome;
    const char* sql;
};

// Placeholders are replaced as plain text in arquivosDoBimestre_data; BalanceteVerificacao and
// InfoRemessa carry no :E and count the same for any entity, and ':B' already sits inside quotes
// in the SQL.
const ArquivoRemessa kBimestre[] = {
    {"Orgao", "SELECT COUNT(*) FROM DESDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
              "INNER JOIN TABPODER C ON C.PODER = A.PODER WHERE A.EXTRA = 'N' AND A.EMPRESA = :E"},
    {"UndOrcamentaria",
     "SELECT COUNT(*) FROM DESDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN "
     "TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE WHERE "
     "A.EMPRESA = :E"},
    {"Funcao", "SELECT COUNT(*) FROM DESDIS A INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO "
               "WHERE A.EMPRESA = :E"},
    {"SubFuncao", "SELECT COUNT(*) FROM DESDIS A INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = "
                  "A.SUBFUNCAO WHERE A.EMPRESA = :E"},
    {"Programa", "SELECT COUNT(*) FROM DESDIS A INNER JOIN TABPROGRAMA C ON C.PROGRAMA = "
                 "A.PROGRAMA WHERE A.EMPRESA = :E"},
    {"ProjAtividade", "SELECT COUNT(*) FROM DESDIS A INNER JOIN TABPROJATIV C ON C.PROJATIV = "
                      "A.PROJATIV WHERE A.EMPRESA = :E"},
    {"RubricaDespesa", "SELECT COUNT(*) FROM CONPLA_TCE A WHERE A.BALCO LIKE '3%' AND (SELECT "
                       "CADCLI.EMPRESA FROM CADCLI) = :E"},
    {"RecursoVinculado",
     "SELECT COUNT(*) FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON B.VINCULO_TCE = "
     "A.VINCULO_TCE INNER JOIN DESDIS C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO "
     "WHERE C.EMPRESA = :E"},
    {"Credor", "SELECT COUNT(*) FROM DESFOR A INNER JOIN DESPES B ON B.CODIF = A.CODIF INNER JOIN "
               "DESDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND EXTRACT(MONTH FROM B.DATAE) "
               "IN (:M1, :M2) AND C.EMPRESA = :E"},
    {"ContaDisponibilidade",
     "SELECT COUNT(*) FROM DESCON A INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND "
     "C.VINCODIGO = A.VINCODIGO WHERE A.EMPRESA = :E"},
    {"DecretoAltOrcamentaria",
     "SELECT COUNT(*) FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN "
     "CADDECRETO E ON E.DECRETO = A.DECRETO WHERE EXTRACT(MONTH FROM A.DTLAN) <= :M2 AND "
     "EXTRACT(YEAR FROM A.DTLAN) = 2012 AND B.EMPRESA = :E"},
    {"Empenho", "SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER "
                "JOIN DESFOR F ON F.CODIF = A.CODIF WHERE B.EXTRA = 'N' AND A.TPEM NOT IN ('RD') "
                "AND NOT EXISTS (SELECT Z.PKEMP FROM DESPES Z WHERE Z.PKEMP = A.PKEMPA AND "
                "Z.TPEM = 'RD') AND EXTRACT(MONTH FROM A.DATAE) <= :M2 AND B.EMPRESA = :E"},
    {"Liquidacao", "SELECT COUNT(*) FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                   "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR E ON E.CODIF = "
                   "B.CODIF WHERE C.EXTRA = 'N' AND A.VADEM <> 0 AND EXTRACT(MONTH FROM "
                   "A.DATAE) <= :M2 AND C.EMPRESA = :E"},
    {"ComprovanteLiquidacao",
     "SELECT COUNT(*) FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS "
     "C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND A.VADEM > 0 AND EXTRACT(MONTH FROM "
     "A.DATAE) <= :M2 AND C.EMPRESA = :E"},
    {"Pagamento", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES D ON D.PKEMP = "
                  "A.PKEMP INNER JOIN DESDIS F ON F.FICHA = D.FICHA WHERE EXTRACT(MONTH FROM "
                  "A.DTLAN) <= :M2 AND F.EXTRA = 'N' AND A.EMPRESA = :E"},
    {"DepositoPagamento",
     "SELECT COUNT(*) FROM DESCSUB A INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = "
     "A.NUMSUB INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
     "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER "
     "JOIN DESSUB H ON H.PKEMP = B.PKEMP AND H.NUMSUB = B.NUMSUB WHERE C.COMP = 'S' AND F.EXTRA "
     "= 'N' AND EXTRACT(MONTH FROM C.DTPAG) <= :M2 AND C.EMPRESA = :E"},
    {"PagamentoFinanceiro",
     "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER "
     "JOIN DESCON D ON D.CONTA = A.CONTA INNER JOIN DESDIS E ON E.FICHA = C.FICHA INNER JOIN "
     "DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB WHERE EXTRACT(MONTH FROM A.DTLAN) "
     "<= :M2 AND E.EXTRA = 'N' AND A.CHEQN NOT LIKE 'DESCON%' AND A.EMPRESA = :E"},
    {"BalanceteDespesa",
     "SELECT COUNT(*) FROM DESDIS A INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND "
     "C.VINCODIGO = A.VINCODIGO WHERE A.EXTRA = 'N' AND A.DOTAC > 0 AND A.EMPRESA = :E"},
    {"BalanceteReceita", "SELECT COUNT(*) FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
                         "A.BALCO_TCE WHERE A.EXTRA = 'N' AND A.EMPRESA = :E"},
    {"Receita", "SELECT COUNT(*) FROM RECDIS A WHERE A.EXTRA = 'N' AND A.EMPRESA = :E"},
    {"RecDespExtraOrcamentarias (despesa)",
     "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER "
     "JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA INNER "
     "JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE INNER JOIN DESCON G ON G.CONTA = A.CONTA WHERE "
     "EXTRACT(MONTH FROM A.DTLAN) IN (:M1, :M2) AND C.EXTRA = 'S' AND A.EMPRESA = :E"},
    {"RecDespExtraOrcamentarias (receita)",
     "SELECT COUNT(*) FROM RECEIT A INNER JOIN RECDIS C ON C.FICHA = A.FICHA INNER JOIN EXTRA E "
     "ON E.EXTRA = C.FICHA_EXTRA INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE INNER JOIN "
     "DESCON G ON G.CONTA = A.CONTA WHERE EXTRACT(MONTH FROM A.DTLAN) IN (:M1, :M2) AND C.EXTRA "
     "= 'S' AND C.EMPRESA = :E"},
    {"Transferencias",
     "SELECT COUNT(*) FROM TRANSFERENCIA A INNER JOIN DESCON B ON B.CONTA = A.CONTAORIGEM INNER "
     "JOIN DESCON C ON C.CONTA = A.CONTADESTINO WHERE EXTRACT(MONTH FROM A.DTLAN) IN (:M1, :M2) "
     "AND B.EMPRESA = :E"},
    {"AlteracoesLeis",
     "SELECT COUNT(*) FROM CADDECRETO A INNER JOIN DESALD B ON B.DECRETO = A.DECRETO INNER JOIN "
     "DESDIS C ON C.FICHA = B.FICHA WHERE NOT EXISTS (SELECT Z.LEI FROM PARAMORC Z WHERE Z.LEI = "
     "A.LEI AND EXTRACT(YEAR FROM A.DTLEI) = EXTRACT(YEAR FROM Z.DTLEI)) AND EXTRACT(MONTH FROM "
     "A.DTLAN) IN (:M1, :M2) AND C.EMPRESA = :E"},
    {"BalanceteVerificacao", "SELECT COUNT(*) FROM CONPLA_TCE A WHERE EXISTS (SELECT 1 FROM "
                             "CONDIA_TCE Z WHERE Z.BALCO = A.BALCO AND Z.UG = 1)"},
    {"DeclaracaoPublicacaoRGF", "SELECT COUNT(*) FROM TCEAL_PUBL A WHERE A.BIMESTRE = ':B' AND "
                                "A.EXERCICIO = '2012' AND A.TIPO = 'RGF'"},
    {"DeclaracaoPublicacaoRREO", "SELECT COUNT(*) FROM TCEAL_PUBL A WHERE A.BIMESTRE = ':B' AND "
                                 "A.EXERCICIO = '2012' AND A.TIPO = 'RREO'"},
    {"InfoRemessa", "SELECT COUNT(*) FROM CADCLI A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
                    "A.EMPRESA"},
};

// Budget-file queries carry only :E, and PpaLoa has none, so its count is the same for every
// entity.
const ArquivoRemessa kOrcamento[] = {
    {"Orgao", "SELECT COUNT(*) FROM DESORC A INNER JOIN TABPODER C ON C.PODER = A.PODER WHERE "
              "A.EMPRESA = :E"},
    {"UndOrcamentaria", "SELECT COUNT(*) FROM DESORC A INNER JOIN TABUNIDADE C ON C.PODER = "
                        "A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE WHERE A.EMPRESA "
                        "= :E"},
    {"Funcao", "SELECT COUNT(*) FROM DESORC A INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO "
               "WHERE A.EMPRESA = :E"},
    {"SubFuncao", "SELECT COUNT(*) FROM DESORC A INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = "
                  "A.SUBFUNCAO WHERE A.EMPRESA = :E"},
    {"Programa", "SELECT COUNT(*) FROM DESORC A INNER JOIN TABPROGRAMA C ON C.PROGRAMA = "
                 "A.PROGRAMA WHERE A.EMPRESA = :E"},
    {"ProjAtividade", "SELECT COUNT(*) FROM DESORC A INNER JOIN TABPROJATIV C ON C.PROJATIV = "
                      "A.PROJATIV WHERE A.EMPRESA = :E"},
    {"RecursoVinculado",
     "SELECT COUNT(*) FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON B.VINCULO_TCE = "
     "A.VINCULO_TCE INNER JOIN RECORC C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO "
     "WHERE C.EMPRESA = :E"},
    {"Ppa", "select count(*) from ppa_acoes a inner join ppa_programa b on b.codprog = a.codprog "
            "inner join ppa_cadastro d on d.codlei = a.codlei where (a.tipo_lanc = 'NV' or "
            "(a.tipo_lanc = 'IN' and d.dtinialt < '01.01.2012')) and a.empresa = :E"},
    {"PpaLoa", "select count(*) from cadcli a where (select z.lei from ppa_cadastro z where "
               "z.modulo = 'PPA') is not null and (select z.lei from ppa_cadastro z where "
               "z.modulo = 'LDO') is not null and (select z.lei from paramorc z) is not null"},
    {"LoaReceita",
     "SELECT COUNT(*) FROM RECORC A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN "
     "VINCODIGO D ON D.VINGRUPO = A.VINGRUPO AND D.VINCODIGO = A.VINCODIGO INNER JOIN "
     "CONPLA_TCE E ON E.BALCO = B.BALCO_TCE WHERE A.EMPRESA = :E"},
    {"LoaDespesa", "SELECT COUNT(*) FROM DESORC A INNER JOIN VINCODIGO C ON C.VINGRUPO = "
                   "A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO WHERE A.EMPRESA = :E"},
};

} // namespace

// pasta_ holds the installation built in initTestCase, banco_ its database path and conexao_ the
// one connection most slots query; recriar closes and reopens it.
class TstDemo : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    QString banco_;
    Conexao conexao_;
    qint64 msEscala1_ = 0;

private slots:
    // Builds the demonstration at scale 1, timing it and collecting each progress step, of which
    // more than 40 must be reported; the database path is then taken from the installation's
    // configuration and opened for the whole run.
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        QElapsedTimer t;
        t.start();
        QStringList passos;
        demo::criarInstalacao(pasta_.path(), 1, [&](const QString& s) { passos << s; });
        msEscala1_ = t.elapsed();
        qInfo("demonstração na escala 1 criada em %lld ms", msEscala1_);
        QVERIFY(passos.size() > 40);
        const ConfiguracaoQova cfg = LeConfiguracaoQova(pasta_.path());
        banco_ = CaminhoBanco(cfg);
        abrir(conexao_, banco_);
    }

    // Closes the shared connection once every slot, recriar included, has run.
    void cleanupTestCase() { conexao_.fechar(); }

    // Each row pairs a BuscaCaminho code with a file expected in the folder it resolves to: B for
    // the database, D for LDOMETAS.XML and TD for the three packages.
    void arquivos_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("banco") << "B"
                               << "QOVA2012.FDB";
        QTest::newRow("metas") << "D"
                               << "LDOMETAS.XML";
        QTest::newRow("grupos") << "TD"
                                << "TCEAL_GRUPO.XML";
        QTest::newRow("subgrupos") << "TD"
                                   << "TCEAL_SUBGRUPO.XML";
        QTest::newRow("desdobros") << "TD"
                                   << "TCEAL_DESDOBRO.XML";
    }

    void arquivos() {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        const ConfiguracaoQova cfg = LeConfiguracaoQova(pasta_.path());
        QCOMPARE(cfg.Ano, kAno);
        QVERIFY(cfg.Servidor.isEmpty());
        // The file name is appended directly, so the check passes only if the resolved folder
        // already ends in a separator.
        const QString caminho = BuscaCaminho(codigo, cfg) + arquivo;
        QVERIFY2(QFileInfo(caminho).isFile(), qPrintable(caminho));
        // a base fica dentro da pasta da demonstração
        QVERIFY(caminho.startsWith(QDir(pasta_.path()).absolutePath() + "/QOVA_8/"));
    }

    void instalacao() {
        // Exactly one CADCLI row, holding the municipality name and the year in mexer.
        const fb::Resultado r = conexao_.consultar("select clnt1,mexer from cadcli");
        QCOMPARE(r.linhas(), 1);
        QCOMPARE(r.texto(0, 0), QStringLiteral("MUNICÍPIO DE EXEMPLO/AL"));
        QCOMPARE(r.texto(0, 1), kAno);
        // o texto acentuado chega em Windows-1252: um byte por letra
        const fb::Resultado b =
            conexao_.consultar("SELECT OCTET_LENGTH(CLNT1), EMPRESA FROM CADCLI");
        // "MUNICÍPIO DE EXEMPLO/AL" has 23 characters; 23 bytes means the Í takes one byte, where
        // UTF-8 would need 24.
        QCOMPARE(b.valor(0, 0).inteiro(), qint64(23));
        QCOMPARE(b.valor(0, 1).inteiro(), qint64(1));
        // Three companies, exactly one of them with TIPO 8.
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM TABEMPRESA"), qint64(3));
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = 8"), qint64(1));
    }

    void checagens_data() {
        QTest::addColumn<QString>("bim");
        QTest::addColumn<QString>("entidade");
        // Six bimesters times four entities, 24 rows; entity 0 is included to check that an absent
        // entity totals zero.
        for (const char* bim : {"01", "02", "03", "04", "05", "06"})
            for (const char* e : {"0", "1", "2", "3"})
                QTest::addRow("bim %s entidade %s", bim, e) << QString(bim) << QString(e);
    }

    void checagens() {
        QFETCH(QString, bim);
        QFETCH(QString, entidade);
        const Periodo p = periodo(bim);
        // No unallocated payment up to the bimester's end, and each ledger total equals the
        // receipt or commitment total in cents.
        QCOMPARE(conexao_.consultar(checagem1(p)).linhas(), 0);
        const qint64 receita = centavos(conexao_, receitaContas(p, entidade));
        QCOMPARE(centavos(conexao_, receitaDiario(p, entidade)), receita);
        const qint64 despesa = centavos(conexao_, despesaContas(p, entidade));
        QCOMPARE(centavos(conexao_, despesaDiario(p, entidade)), despesa);
        // as entidades da demonstração movimentam todo bimestre; a 0 não existe
        QCOMPARE(receita != 0, entidade != "0");
        QCOMPARE(despesa != 0, entidade != "0");
    }

    // As checagens acusam um diário desatualizado (o teste pode falhar).
    void checagensAcusamDiferenca() {
        // Builds a small separate database by hand: a receipt on 10 March, a commitment on 2 April
        // and a payment order on 20 April, with no allocation and no ledger entries yet. For
        // bimester 02 (March and April) checagem1 finds the order and the ledger totals are 0
        // while the receipt and commitment totals are 15050 and 30000.
        QTemporaryDir dir;
        Conexao c;
        demo::Fixture::criarBanco(c, dir.filePath("PEQUENO.FDB"));
        demo::Fixture f(c);
        f.cadastrosBasicos();
        const int receita =
            f.inserir(demo::FichaReceita{.codre = "1112020000", .balcoTce = "41112020000000000"});
        f.inserir(demo::Arrecadacao{.ficha = receita, .varec = 15050, .dtlan = {2012, 3, 10}});
        const int ficha = f.inserir(demo::FichaDespesa{.dotac = 100000});
        const int empenho =
            f.inserir(demo::Empenho{.ficha = ficha, .datae = {2012, 4, 2}, .vadem = 30000});
        const int ordem = f.inserir(demo::OrdemPagamento{.dtpag = {2012, 4, 20}});
        const Periodo p = periodo("02");
        QCOMPARE(c.consultar(checagem1(p)).linhas(), 1);
        QCOMPARE(centavos(c, receitaContas(p, "1")), qint64(15050));
        QCOMPARE(centavos(c, receitaDiario(p, "1")), qint64(0));
        QCOMPARE(centavos(c, despesaContas(p, "1")), qint64(30000));
        QCOMPARE(centavos(c, despesaDiario(p, "1")), qint64(0));
        // Adding the allocation and one ledger entry per amount makes every check agree: no order
        // without allocation and ledger totals equal to the others.
        f.inserir(
            demo::Rateio{.pkemp = empenho, .ordpg = ordem, .dtlan = {2012, 4, 20}, .valor = 30000});
        f.partida({2012, 3, 10}, "11111020101010001", "41112020000000000", 15050, 7);
        f.partida({2012, 4, 2}, "19241010100000000", "29241010100000000", 30000, 4);
        QCOMPARE(c.consultar(checagem1(p)).linhas(), 0);
        QCOMPARE(centavos(c, receitaDiario(p, "1")), qint64(15050));
        QCOMPARE(centavos(c, despesaDiario(p, "1")), qint64(30000));
        // lançamentos de outra unidade e de tipo 33 não contam
        f.partida({2012, 4, 3}, "19241010100000000", "29241010100000000", 500, 33);
        f.partida({2012, 4, 3}, "19241010100000000", "29241010100000000", 700, 4, 2);
        // Neither the 500 entry with IE 33 nor the 700 entry counts for unit 1, so the expense
        // ledger total stays 30000.
        QCOMPARE(centavos(c, despesaDiario(p, "1")), qint64(30000));
        c.fechar();
    }

    void arquivosDoBimestre_data() {
        // For each of the 28 files and each bimester 1 to 6, 168 rows, the placeholders are filled
        // for entity 1: for b = 3, :M1 becomes '05', :M2 becomes '06' and ':B' becomes '3'.
        QTest::addColumn<QString>("sql");
        for (const ArquivoRemessa& a : kBimestre)
            for (int b = 1; b <= 6; ++b) {
                const Periodo p = periodo(QStringLiteral("0%1").arg(b));
                QString sql = QString::fromLatin1(a.sql);
                sql.replace(":M1", "'" + p.mes1 + "'")
                    .replace(":M2", "'" + p.mes2 + "'")
                    .replace(":B", QString::number(b))
                    .replace(":E", "1");
                QTest::addRow("%s bim %d", a.nome, b) << sql;
            }
    }

    // Cada arquivo do bimestre sai com registros para a prefeitura (e, portanto,
    // para a entidade 0, que soma todas).
    void arquivosDoBimestre() {
        QFETCH(QString, sql);
        QVERIFY(contar(conexao_, sql) > 0);
    }

    void arquivosDoOrcamento_data() {
        // Eleven queries for entities 1, 2 and 3, 33 rows.
        QTest::addColumn<QString>("sql");
        for (const ArquivoRemessa& a : kOrcamento)
            for (const char* e : {"1", "2", "3"})
                QTest::addRow("%s entidade %s", a.nome, e)
                    << QString::fromLatin1(a.sql).replace(":E", QLatin1String(e));
    }

    void arquivosDoOrcamento() {
        QFETCH(QString, sql);
        QVERIFY(contar(conexao_, sql) > 0);
    }

    // Exactly one gap of each kind, so a repair of a single row clears it: a unit without
    // CODAUDESP, an account with neither TIPO_AL nor CLASS_AL, an EXTRA row without TIPO_TCE and a
    // VINCODIGO with an empty VINCULO_TCE.
    void lacunas() {
        // as poucas faltas que as janelas de parâmetros corrigem
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP IS NULL"),
                 qint64(1));
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM DESCON WHERE TIPO_AL IS NULL AND "
                                  "CLASS_AL IS NULL"),
                 qint64(1));
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM EXTRA WHERE TIPO_TCE IS NULL"), qint64(1));
        // vínculo do TCE apagado: texto vazio, que a alteração de dotação aponta
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM VINCODIGO WHERE VINCULO_TCE = ''"),
                 qint64(1));
        // o vínculo do TCE vem do gatilho: grupo, subgrupo e desdobro
        QCOMPARE(conexao_
                     .consultar("SELECT VINCULO_TCE FROM TCEAL_VINCULO WHERE GRUPO = '0040' "
                                "AND SUBGRUPO = '02'")
                     .texto(0, 0),
                 QStringLiteral("004002001"));
    }

    // The first count, BALCO equal to N10 but N10 different from N9, selects accounts at the tenth
    // level, of which there must be 15.
    void plano() {
        // nível L: N1..N(L-1) ancestrais, N(L) a própria conta, depois repetida
        QCOMPARE(
            contar(conexao_, "SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = N10 AND N10 <> N9"),
            qint64(15));
        // This account has its parent in N6 and itself in N7 through N10, the repetition the level
        // rule describes, with TIPO A.
        const fb::Resultado r = conexao_.consultar(
            "SELECT N6, N7, N8, N10, TIPO FROM CONPLA_TCE WHERE BALCO = '19241010100000000'");
        QCOMPARE(r.texto(0, 0), QStringLiteral("19241010000000000"));
        QCOMPARE(r.texto(0, 1), QStringLiteral("19241010100000000"));
        QCOMPARE(r.texto(0, 2), QStringLiteral("19241010100000000"));
        QCOMPARE(r.texto(0, 3), QStringLiteral("19241010100000000"));
        QCOMPARE(r.texto(0, 4), QStringLiteral("A"));
        // nenhuma conta usada fica fora do plano
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM CONDIA_TCE Z WHERE NOT EXISTS (SELECT 1 "
                                  "FROM CONPLA_TCE Y WHERE Y.BALCO = Z.BALCO)"),
                 qint64(0));
        // Exactly five accounts under 412 with TIPO 'S'.
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO LIKE '412%' AND "
                                  "TIPO = 'S'"),
                 qint64(5));
        // o diário fecha: débitos iguais aos créditos em cada unidade
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM (SELECT UG FROM CONDIA_TCE GROUP BY UG "
                                  "HAVING SUM(DEBIT) <> SUM(CREDI))"),
                 qint64(0));
    }

    void pacotes_data() {
        // Each row names a package, its exact fields, its row count and one description that must
        // appear in it.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("procura");
        QTest::newRow("grupos") << "TCEAL_GRUPO.XML"
                                << QStringList{"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"} << 9
                                << "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - SAÚDE";
        QTest::newRow("subgrupos")
            << "TCEAL_SUBGRUPO.XML"
            << QStringList{"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"} << 13
            << "AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - 15%";
        QTest::newRow("desdobros")
            << "TCEAL_DESDOBRO.XML"
            << QStringList{"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "TCE"} << 13
            << "FNAS - PROTEÇÃO SOCIAL BÁSICA";
    }

    void pacotes() {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, campos);
        QFETCH(int, linhas);
        QFETCH(QString, procura);
        // The packages live in the TD folder; each must have exactly the listed fields (same count
        // and every name found), the listed row count and TCE 'S' on every row.
        const QString td = BuscaCaminho("TD", LeConfiguracaoQova(pasta_.path()));
        const PacoteDados p = PacoteDados::carregar(td + arquivo);
        QCOMPARE(p.campos.size(), campos.size());
        for (const QString& c : campos)
            QVERIFY2(p.indiceCampo(c) >= 0, qPrintable(c));
        QCOMPARE(p.linhas.size(), qsizetype(linhas));
        bool achou = false;
        for (qsizetype l = 0; l < p.linhas.size(); ++l) {
            QCOMPARE(p.valor(l, u"TCE"), QStringLiteral("S"));
            achou = achou || p.valor(l, u"DESCRICAO") == procura;
        }
        QVERIFY(achou);
        // só as linhas do tribunal: a do órgão (TCE 'N') fica no banco
        const QString tabela =
            arquivo == "TCEAL_DESDOBRO.XML" ? "TCEAL_VINCULO" : arquivo.chopped(4);
        // The table is named after the file minus ".XML", so TCEAL_GRUPO.XML gives TCEAL_GRUPO,
        // except the desdobros, kept in TCEAL_VINCULO; its TCE = 'S' count must equal the
        // package's rows.
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM " + tabela + " WHERE TCE = 'S'"),
                 qint64(linhas));
    }

    void metas() {
        // Eight rows with COD 1 to 8 in order; VCRRA is kept as text with a comma decimal, as in
        // "-150000,5".
        const PacoteDados p = PacoteDados::carregar(
            BuscaCaminho("D", LeConfiguracaoQova(pasta_.path())) + "LDOMETAS.XML");
        QCOMPARE(p.linhas.size(), qsizetype(8));
        for (qsizetype l = 0; l < 8; ++l)
            QCOMPARE(p.valor(l, u"COD"), QString::number(l + 1));
        QCOMPARE(p.valor(0, u"VCRRA"), QStringLiteral("22760000"));
        QCOMPARE(p.valor(5, u"VCRRA"), QStringLiteral("-150000,5"));
    }

    void escalaEDeterminismo() {
        // Two fresh databases at scales 1 and 2, apart from the installed one; only the scale-2
        // build is timed.
        QTemporaryDir dir;
        Conexao um, dois;
        demo::Fixture::criarBanco(um, dir.filePath("UM.FDB"));
        demo::escreverDados(um, 1);
        QElapsedTimer t;
        t.start();
        demo::Fixture::criarBanco(dois, dir.filePath("DOIS.FDB"));
        demo::escreverDados(dois, 2);
        qInfo("escala 2 criada em %lld ms", t.elapsed());
        // duas montagens na escala 1 dão o mesmo conteúdo
        for (const Tabela& tb : kTabelas)
            QVERIFY2(resumo(um, tb.nome, tb.ordem) == resumo(conexao_, tb.nome, tb.ordem), tb.nome);
        // Eight movement tables must roughly double: the ratio must lie strictly between 1.85 and
        // 2.15, so 1000 rows at scale 1 pass with 1851 to 2149 at scale 2.
        for (const char* tabela : {"DESPES", "DESSUB", "ORDPAG", "RATEIO_PAGAMENTO", "RECEIT",
                                   "TRANSFERENCIA", "CONDIA_TCE", "DESCSUB"}) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
            const double razao = double(contar(dois, sql)) / double(contar(um, sql));
            QVERIFY2(razao > 1.85 && razao < 2.15, qPrintable(sql + " " + QString::number(razao)));
        }
        // e o diário continua batendo na escala 2
        for (const char* bim : {"01", "03", "06"})
            for (const char* e : {"1", "2", "3"}) {
                // Three bimesters and entities 1 to 3 are sampled at scale 2.
                const Periodo p = periodo(bim);
                QCOMPARE(centavos(dois, receitaDiario(p, e)), centavos(dois, receitaContas(p, e)));
                QCOMPARE(centavos(dois, despesaDiario(p, e)), centavos(dois, despesaContas(p, e)));
            }
        um.fechar();
        dois.fechar();
    }

    // Declared last, so it runs after every other slot: the shared connection is closed before the
    // installation is rebuilt in the same folder, then reopened at the banco_ path saved in
    // initTestCase.
    void recriar() {
        // uma nova demonstração na mesma pasta substitui a anterior
        conexao_.fechar();
        demo::criarInstalacao(pasta_.path(), 1);
        abrir(conexao_, banco_);
        // One CADCLI row after rebuilding means the new data replaced the old instead of adding to
        // it.
        QCOMPARE(contar(conexao_, "SELECT COUNT(*) FROM CADCLI"), qint64(1));
        QVERIFY(resumo(conexao_, "DESPES", "PKEMP").size() > 0);
    }
};

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
