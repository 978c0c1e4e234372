// RECDESPEXTRAORCAMENTARIAS: pagamentos em fichas extraorçamentárias de despesa e
// arrecadações em fichas extra de receita, só nos dois meses do bimestre (não é
// acumulado), um registro por ordem de pagamento ou lançamento e conta.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "files/execution/BancoAgencia.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

// Bimestre is an integer here, unlike the text version used by Empenhos. Classificacao, CodBanco
// and CodAgenciaBanco get no query mapping; preencher handles them.
const std::vector<Campo> kCampos{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("NumerodaExtraOrcamentario", 13, "I", "NUMERODAEXTRAORCAMENTARIA"),
    DaColuna("CodContaBalancete", 17, "S", "CODCONTABALANCETE"),
    DaColuna("IdentificadorDC", 1, "S", "IDENTIFICADORDC"),
    DaColuna("Valor", 15, "V", "VALOR"),
    DaColuna("IdentificadorDR", 1, "S", "IDENTIFICADORDR"),
    DaColuna("TipoMovimentacao", 2, "S", "TIPOMOVIMENTACAO"),
    DoGerador("Classificacao", 2),
    DoGerador("CodBanco", 5),
    DoGerador("CodAgenciaBanco", 5),
    DaColuna("NumContaCorrente", 20, "S", "NUMCONTACORRENTE"),
    DaColuna("NumCheque", 10, "S", "NUMCHEQUE"),
    DaColuna("TipoPagamento", 1, "S", "TIPOPAGAMENTO"),
};
// Record set name paired with the field list, published by RECDESPEXTRAORCAMENTARIAS.
const DefinicaoConjunto kRecDespExtra = Conjunto("RecDespExtraOrcamentarias", kCampos);

// Caixas (3111...) saem com banco e agência "00000"; as duas partes agrupam pelas
// mesmas expressões que mostram.
const char* const kBanco = "CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END";
// Same cash rule as kBanco, applied to the agency.
const char* const kAgencia = "CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END";
// Only TIPODOCFINAN '2' gives '2'; any other value, including NULL, gives '1'.
const char* const kTipoPagamento = "CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END";

// Ends with ", " so the caller can append the next column straight after it. The account prefers
// CONTA_XML over CONTA.
QString colunasBancarias() {
    return QString::fromLatin1(kBanco) + " AS CODBANCO, " + kAgencia + " AS CODAGENCIABANCO, " +
           "COALESCE(G.CONTA_XML, G.CONTA) AS NUMCONTACORRENTE, ";
}

// The GROUP BY must repeat the exact non-aggregated expressions of the SELECT, so the CASE texts
// are shared constants. Only the cheque column differs: A.CHEQN for despesa, A.CHEQUE for receita.
// The trailing space lets UNION ALL or ORDER BY follow.
QString agrupamentoBancario(const char* cheque) {
    return QString::fromLatin1(kBanco) + ", " + kAgencia + ", " + cheque + ", " +
           "COALESCE(G.CONTA_XML, G.CONTA), " + kTipoPagamento + " ";
}

// Só os meses do bimestre no exercício da instalação.
QString filtro(const ContextoArquivo& g) {
    // Both parts alias their ficha table as C (DESDIS or RECDIS), so one filter serves both.
    // Unlike Empenhos, it takes only Mes1 and Mes2.
    return "WHERE EXTRACT(MONTH FROM A.DTLAN) IN ('" + g.Mes1 + "','" + g.Mes2 + "') " +
           "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) " +
           "AND C.EXTRA = 'S' ";
}

// Despesa (indicador "D"): o sinal da soma diz o lado em relação à natureza da conta.
QString parteDespesa(const ContextoArquivo& g) {
    // Example: SUM -300 on a 'D'-nature account gives IDENTIFICADORDC 'C', VALOR 300 and
    // TIPOMOVIMENTACAO '03'. A zero sum matches no DC branch and gives NULL. CLASSIFICACAO
    // prefixes '0' (tipo_tce '5' becomes '05'); a NULL tipo_tce gives NULL, which preencher
    // reports.
    const QStringList colunas{
        "A.EMPRESA",
        "D.CGC AS CODUNDGESTORA",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO",
        "A.ORDPGSEQ AS NUMERODAEXTRAORCAMENTARIA",
        "E.BALCO_TCE AS CODCONTABALANCETE",
        "CASE WHEN SUM(A.VALOR) > 0 AND F.D_C = 'D' THEN 'D'  WHEN SUM(A.VALOR) < 0 AND F.D_C = "
        "'D' THEN 'C' WHEN SUM(A.VALOR) > 0 AND F.D_C = 'C' THEN 'C' WHEN SUM(A.VALOR) < 0 AND "
        "F.D_C = 'C' THEN 'D' END AS IDENTIFICADORDC",
        "CASE WHEN SUM(A.VALOR) < 0 THEN SUM(A.VALOR) * -1 else SUM(A.VALOR) END VALOR",
        "'D' AS IDENTIFICADORDR",
        "CASE WHEN SUM(A.VALOR) > 0 THEN '01'  ELSE '03' END AS TIPOMOVIMENTACAO",
        "'0'||E.tipo_tce AS CLASSIFICACAO",
        QString::fromLatin1(kBanco) + " AS CODBANCO",
        QString::fromLatin1(kAgencia) + " AS CODAGENCIABANCO",
        "COALESCE(G.CONTA_XML, G.CONTA) AS NUMCONTACORRENTE",
        "A.CHEQN AS NUMCHEQUE",
        QString::fromLatin1(kTipoPagamento) + " AS TIPOPAGAMENTO",
    };
    // Inner joins drop payment rows whose ficha has no EXTRA mapping, whose account is missing
    // from CONPLA_TCE, or whose DESCON account is missing. Grouping by order and bank data gives
    // one row per order and account.
    return "SELECT " + colunas.join(", ") + " " +
           "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C "
           "ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA INNER JOIN "
           "EXTRA E ON E.EXTRA = C.FICHA_EXTRA INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE "
           "INNER JOIN DESCON G ON G.CONTA = A.CONTA " +
           filtro(g) + "GROUP BY A.EMPRESA, D.CGC, A.ORDPGSEQ, E.BALCO_TCE, E.TIPO_TCE, F.D_C, " +
           agrupamentoBancario("A.CHEQN");
}

// Receita (indicador "R"): os lançamentos de arrecadação, com o valor assinado VAREC.
QString parteReceita(const ContextoArquivo& g) {
    // Keeps the despesa column order, because UNION ALL pairs the columns by position. A positive
    // sum here is movement '02'.
    return QStringLiteral("SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, ") +
           "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, " +
           "A.NLANC AS NUMERODAEXTRAORCAMENTARIA, " + "E.BALCO_TCE AS CODCONTABALANCETE, " +
           "CASE WHEN SUM(A.VAREC) > 0 AND F.D_C = 'D' THEN 'D' " +
           "WHEN SUM(A.VAREC) < 0 AND F.D_C = 'D' THEN 'C' " +
           "WHEN SUM(A.VAREC) > 0 AND F.D_C = 'C' THEN 'C' " +
           "WHEN SUM(A.VAREC) < 0 AND F.D_C = 'C' THEN 'D' " + "END AS IDENTIFICADORDC, " +
           "CASE WHEN SUM(A.VAREC) < 0 THEN SUM(A.VAREC) * -1 " + "else SUM(A.VAREC) END VALOR, " +
           "'R' AS IDENTIFICADORDR, " + "CASE WHEN SUM(A.VAREC) > 0 THEN '02' " +
           "ELSE '03' END AS TIPOMOVIMENTO," + "'0'||E.tipo_tce AS CLASSIFICACAO, " +
           colunasBancarias() + "A.CHEQUE AS NUMCHEQUE, " + kTipoPagamento + " AS TIPOPAGAMENTO " +
           "FROM RECEIT A " + "INNER JOIN RECDIS C ON C.FICHA = A.FICHA " +
           "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA " +
           "INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA " +
           "INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE " +
           "INNER JOIN DESCON G ON G.CONTA = A.CONTA " + filtro(g) +
           "GROUP BY C.EMPRESA, D.CGC, A.NLANC, E.BALCO_TCE, E.TIPO_TCE, F.D_C, " +
           agrupamentoBancario("A.CHEQUE");
}

// Despesas antes das receitas (coluna 8), cada grupo pelo número (coluna 4).
QString consulta(const ContextoArquivo& g) {
    // The ORDER BY uses positions: inserting a column before the eighth in both parts would change
    // the sort.
    return parteDespesa(g) + "UNION ALL " + parteReceita(g) + "ORDER BY 8,4 ";
}

// A classificação vem da janela "Tipo Extra"; o achado nomeia a ordem de
// pagamento (despesa) ou o lançamento de receita.
void preencher(ContextoArquivo& g, ConjuntoRegistros& c) {
    // An empty value also covers a NULL from the '0'||tipo_tce concatenation.
    const QString classificacao = g.coluna(QStringLiteral("CLASSIFICACAO"));
    if (!classificacao.isEmpty()) {
        c.definir(u"Classificacao", FormataCampo(QStringLiteral("S"), classificacao, 2));
    } else {
        // The D/R indicator chooses the label in the message: "Empenho" for a payment order,
        // "Receita" for a revenue entry.
        const bool despesa = g.coluna(QStringLiteral("IDENTIFICADORDR")) == QLatin1String("D");
        // preencher does not stop here: Classificacao is simply left unset for this record and the
        // bank step below still runs.
        g.LOG(QStringLiteral("E"),
              QStringLiteral("Classificação (TCE) da Ficha Extra não Informado (") +
                  (despesa ? QStringLiteral("Empenho: ") : QStringLiteral("Receita: ")) +
                  g.coluna(QStringLiteral("NUMERODAEXTRAORCAMENTARIA")) + QStringLiteral(")"),
              QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!"));
    }
    // Runs for every row, with or without a classification.
    DefinirBancoAgencia(g, c);
}

// Same pattern as the other generators: query for the bimester, then preencher per row through the
// by-reference lambda.
bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consulta(g), kCampos, [&] { preencher(g, c); });
}

} // namespace

// Public generator for the extra-budgetary receipts and payments file.
const DefinicaoGerador RECDESPEXTRAORCAMENTARIAS{"RECDESPEXTRAORCAMENTARIAS", kRecDespExtra,
                                                 &corpo};

} // namespace tceal
