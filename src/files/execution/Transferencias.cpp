// TRANSFERENCIAS: movimentos entre duas contas do próprio órgão nos meses do
// bimestre. Cada dia e par de contas sai duas vezes: visto da conta de origem e
// visto da conta de destino, ambos com a origem creditada e o destino debitado.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "files/execution/BancoAgencia.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("CodContaBalancete", 17, "S", "CODCONTABALANCETE"),
    DoGerador("CodBanco", 5),
    DoGerador("CodAgenciaBanco", 5),
    DaColuna("NumContaCorrente", 20, "S", "NUMCONTACORRENTE"),
    DaColuna("Valor", 15, "V", "VALOR", 2),
    DaColuna("Descricao", 255, "S", "DESCRICAO"),
    DaColuna("Data", 10, "D", "DATA"),
    DaColuna("CodContaCreditada", 17, "S", "CODCONTACREDITADA"),
    DaColuna("CodContaDebitada", 17, "S", "CODCONTADEBITADA"),
};
const DefinicaoConjunto kTransferencias = Conjunto("Transferencias", kCampos);

// Uma parte da consulta, vista da conta `x` ("B" origem, "C" destino): entidade,
// conta e dados bancários são dela; o par creditada/debitada não muda.
QString parte(const ContextoArquivo& g, const QString& x) {
    const QString banco =
        "CASE WHEN " + x + ".BALCO LIKE '3111%' THEN '00000' ELSE " + x + ".BANCO END";
    const QString agencia =
        "CASE WHEN " + x + ".BALCO LIKE '3111%' THEN '00000' ELSE " + x + ".AGENCIA END";
    const QString conta = "COALESCE(" + x + ".CONTA_XML, " + x + ".CONTA)";
    return "SELECT " + x + ".EMPRESA, D.CGC AS CODUNDGESTORA, " +
           "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, " + x +
           ".BALCO_TCE AS CODCONTABALANCETE, " + banco + " AS CODBANCO, " + agencia +
           " AS CODAGENCIABANCO, " + conta + " AS NUMCONTACORRENTE, " +
           "CAST('TRANSFERENCIA ENTRE CONTAS' AS VARCHAR(255)) AS DESCRICAO, " +
           "A.DTLAN AS DATA, " + "B.BALCO_TCE AS CODCONTACREDITADA, " +
           "C.BALCO_TCE AS CODCONTADEBITADA, " + "SUM(A.VALOR) AS VALOR " +
           "FROM TRANSFERENCIA A INNER JOIN DESCON B ON B.CONTA = A.CONTAORIGEM INNER JOIN "
           "DESCON C ON C.CONTA = A.CONTADESTINO INNER JOIN TABEMPRESA D ON D.EMPRESA = " +
           x + ".EMPRESA " + "WHERE EXTRACT(MONTH FROM A.DTLAN) IN ('" + g.Mes1 + "', '" + g.Mes2 +
           "') " + "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) " +
           "GROUP BY " + x + ".EMPRESA, D.CGC, B.BALCO_TCE, C.BALCO_TCE, A.DTLAN, " + banco + ", " +
           agencia + ", " + conta;
}

// Sem ordem: as duas partes como o banco as devolver.
QString consulta(const ContextoArquivo& g) {
    return parte(g, QStringLiteral("B")) + " UNION ALL " + parte(g, QStringLiteral("C"));
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consulta(g), kCampos, [&] { DefinirBancoAgencia(g, c); });
}

} // namespace

const DefinicaoGerador TRANSFERENCIAS{"TRANSFERENCIAS", kTransferencias, &corpo};

} // namespace tceal
