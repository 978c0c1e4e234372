// PAGAMENTO, DEPOSITOPAGAMENTO e PAGAMENTOFINANCEIRO: os pagamentos das
// liquidações de janeiro até o último mês do bimestre, os descontos retidos no
// pagamento e o lado financeiro (conta, banco e cheque) de cada pagamento.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

// Nos três arquivos Bimestre é a posição da referência escolhida na lista
// (inteiro) e Exercicio vem da coluna EXERC da consulta, não do campo Ano.
Campo bimestre() {
    return DoGerador("Bimestre", 1, TipoCampo::Inteiro);
}
Campo exercicio() {
    return DaColuna("Exercicio", 4, "S", "EXERC");
}

// Pagamentos: Exercicio vem antes de Bimestre.
const std::vector<Campo> kCamposPagamento{
    CampoUndGestora(),
    exercicio(),
    bimestre(),
    DoGerador("NumEmpenho", 13),
    DoGerador("NumPagamento", 13),
    DoGerador("NumLiquidacao", 13),
    DaColuna("Data", 10, "D", "DATA"),
    DaColuna("Valor", 17, "V", "VALOR", 2),
    DaColuna("Sinal", 1, "S", "SINAL"),
    DaColuna("Historico", 255, "S", "HISTORICO"),
    DaColuna("CodOperacao", 3, "S", "CODOPERACAO"),
    DoGerador("NumProcesso", 15),
};
const DefinicaoConjunto kPagamento = Conjunto("Pagamento", kCamposPagamento);

// Descontos: a conta creditada vai só com dígitos, 17 com zeros à esquerda.
const std::vector<Campo> kCamposDeposito{
    CampoUndGestora(),
    bimestre(),
    exercicio(),
    DoGerador("NumEmpenho", 13),
    DoGerador("NumPagamento", 13),
    DoGerador("CodContaBalancete", 17),
    DaColuna("Valor", 17, "V", "VALOR", 2),
    DaColuna("Sinal", 1, "S", "SINAL"),
    DoGerador("NumLiquidacao", 13),
    DaColuna("Tipo", 1, "S", "TIPO"),
};
const DefinicaoConjunto kDepositoPagamento = Conjunto("DepositoPagamento", kCamposDeposito);

// Financeiro: a conta da disponibilidade passa por "S" (cortada em 17).
const std::vector<Campo> kCamposFinanceiro{
    CampoUndGestora(),
    bimestre(),
    exercicio(),
    DoGerador("NumEmpenho", 13),
    DoGerador("NumPagamento", 13),
    DaColuna("CodContaBalancete", 17, "S", "CODCONTABALANCETE"),
    DaColuna("Valor", 17, "V", "VALOR", 2),
    DaColuna("CodBanco", 5, "S", "CODBANCO"),
    DaColuna("CodAgenciaBanco", 5, "S", "CODAGENCIABANCO"),
    DaColuna("NumContaCorrente", 20, "S", "NUMCONTACORRENTE"),
    DoGerador("NumCheque", 10),
    DoGerador("NumLiquidacao", 13),
    DaColuna("Sinal", 1, "S", "SINAL"),
    DaColuna("TipoPagamento", 1, "S", "TIPOPAGAMENTO"),
};
const DefinicaoConjunto kPagamentoFinanceiro = Conjunto("PagamentoFinanceiro", kCamposFinanceiro);

// A lista de referências começa em "00 - ORÇAMENTO" e segue com os bimestres
// "01" a "06": a posição do item escolhido é o próprio código.
int posicaoReferencia(const ContextoArquivo& g) {
    static const QStringList codigos{"00", "01", "02", "03", "04", "05", "06"};
    return int(codigos.indexOf(g.Bim));
}

// Coluna lida como inteiro e escrita com `digitos` algarismos, depois "S".
QString comZerosS(const ContextoArquivo& g, const QString& coluna, int digitos) {
    return FormataCampo(QStringLiteral("S"), ComZeros(InteiroDaColuna(g, coluna), digitos),
                        digitos);
}

// Conta pelo "I" do FormataCampo (só dígitos, zeros à esquerda até `largura`).
// Uma conta do tribunal tem 17 dígitos e o "I" devolve mais de 15 em notação
// científica ("2,18810101E16"), que nenhuma conta reconhece: esses vão como
// dígitos.
QString contaComZeros(const QString& valor, int largura) {
    QString digitos = SoNumeros(valor);
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    if (digitos.size() <= 15)
        return FormataCampo(QStringLiteral("I"), valor, largura);
    return digitos.rightJustified(largura, QLatin1Char('0'));
}

// Campos que identificam o pagamento, iguais nos três arquivos.
void identificacao(ContextoArquivo& g, ConjuntoRegistros& c, bool empenhoFormatado) {
    c.definir(u"Bimestre", QString::number(posicaoReferencia(g)));
    const QString empenho = EmpenhoComposto(g, QStringLiteral("NUMEMPENHO"));
    c.definir(u"NumEmpenho",
              empenhoFormatado ? FormataCampo(QStringLiteral("S"), empenho, 13) : empenho);
    c.definir(u"NumPagamento", comZerosS(g, QStringLiteral("NUMPAGAMENTO"), 13));
    c.definir(u"NumLiquidacao", comZerosS(g, QStringLiteral("NUMLIQUIDACAO"), 13));
}

// Um pagamento por entidade, empenho, liquidação, ordem e data, somando as
// linhas do rateio. Sem liquidação ou ordem própria (anulação, por exemplo) elas
// vêm do empenho pai (G) pela liquidação dele (H, I), o vínculo (J) e a ordem (K).
// As liquidações do pai só entram quando falta a liquidação ou a ordem própria:
// juntadas sempre, cada linha de um reforço se repetiria uma vez por liquidação
// do pai e a soma sairia multiplicada.
QString consultaPagamento(const QString& mes2) {
    const QStringList colunas{
        "a.empresa",
        "e.cgc as codundgestora",
        "(select cadcli.mexer from cadcli) as exerc",
        "a.nempg as numempenho",
        "extract(month from d.datae) as mesempenho",
        "extract(year from d.datae) as anoempenho",
        "COALESCE(b.numliq, H.NUMSUB) as numliquidacao",
        "coalesce(c.ordpgseq, k.ordpgseq) as numpagamento",
        "a.dtlan as data",
        "case when sum(a.valor) < 0 then '-' else '+' end as sinal",
        "'000' as codoperacao",
        "a.nempg as numprocesso",
        "(select cast(substring(ordpag.produ from 1 for 255) as varchar(255)) from ordpag  where "
        "ordpag.ordpgseq = coalesce(c.ordpgseq, k.ordpgseq) and ordpag.empresa = a.empresa) as "
        "historico",
        "case when sum(a.valor) >= 0 then sum(a.valor) else sum(a.valor) * -1 end as valor",
    };
    const QString tabelas = QStringLiteral(
        "from rateio_pagamento a LEFT join dessub b on b.pkemp = a.pkemp and b.numsub = a.numsub "
        "LEFT join ordpag c on c.ordpg = a.ordpg inner join despes d on d.pkemp = a.pkemp inner "
        "join tabempresa e on e.empresa = a.empresa INNER JOIN DESDIS F ON F.FICHA = D.FICHA  "
        "LEFT JOIN DESPES G ON G.PKEMP = D.PKEMPA LEFT JOIN VIEWLIQ H ON H.pkemp = G.PKEMP");
    const QString soSemPropria = QStringLiteral(" AND (b.numliq IS NULL OR c.ordpgseq IS NULL)");
    const QString vinculo = QStringLiteral(
        " LEFT JOIN DESSUB I ON I.PKEMP = H.PKEMP AND I.NUMLIQ = H.NUMSUB LEFT JOIN SUBORD J ON "
        "J.pkemp = I.PKEMP AND J.NUMSUB = I.NUMSUB LEFT JOIN ORDPAG K ON K.ORDPG = J.ORDPG");
    return "select " + colunas.join(", ") + " " + tabelas + soSemPropria + vinculo + " where " +
           "extract(month from a.dtlan) <= '" + mes2 + "' " +
           "and extract(year from a.dtlan) = (select cadcli.mexer from cadcli) " +
           "and (F.EXTRA = 'N') " +
           "group by a.empresa, a.nempg, COALESCE(b.numliq, H.NUMSUB), coalesce(c.ordpgseq, "
           "k.ordpgseq), a.dtlan, e.cgc, " +
           "extract(month from d.datae), extract(year from d.datae) ";
}

// Descontos das liquidações pagas por ordens compensadas (COMP 'S'), pela data
// de pagamento da ordem. A conta creditada é a do tribunal quando a ficha de
// receita é extraorçamentária, senão "4" seguido do código da receita.
QString consultaDeposito(const QString& mes2) {
    const QStringList colunas{
        "C.EMPRESA",
        "G.CGC AS CODUNDGESTORA",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERC",
        "E.NEMPG AS NUMEMPENHO",
        "EXTRACT(MONTH FROM E.DATAE) AS MESEMPENHO",
        "EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO",
        "C.ORDPGSEQ AS NUMPAGAMENTO",
        "H.NUMLIQ AS NUMLIQUIDACAO",
        "CASE WHEN D.EXTRA = 'S' THEN D.BALCO_TCE ELSE '4'||D.CODRE END AS CODCONTABALANCETE",
        "CASE WHEN SUM(A.VALOR) >= 0 THEN '+' ELSE '-' END AS SINAL",
        "'2' AS TIPO",
        "CASE WHEN SUM(A.VALOR) >= 0 THEN SUM(A.VALOR) ELSE SUM(A.VALOR) * -1 END AS VALOR",
    };
    const QString tabelas = QStringLiteral(
        "FROM DESCSUB A INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB INNER "
        "JOIN ORDPAG C ON C.ordpg = B.ORDPG INNER JOIN RECDIS D ON D.FICHA = A.FICHA INNER JOIN "
        "DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
        "TABEMPRESA G ON G.EMPRESA = F.EMPRESA INNER JOIN DESSUB H ON H.PKEMP = B.PKEMP AND "
        "H.NUMSUB = B.NUMSUB");
    return "SELECT " + colunas.join(", ") + " " + tabelas + " WHERE " + "C.COMP = 'S'" + " AND " +
           "(F.extra = 'N')" + " AND " + "EXTRACT(MONTH FROM C.DTPAG) <= '" + mes2 + "' " +
           "AND EXTRACT(YEAR FROM C.DTPAG) = (SELECT CADCLI.MEXER FROM CADCLI) " +
           "GROUP BY C.EMPRESA, G.CGC, E.NEMPG, EXTRACT(MONTH FROM E.DATAE), " +
           "EXTRACT(YEAR FROM E.DATAE), C.ORDPGSEQ, CASE WHEN D.EXTRA = 'S' THEN D.BALCO_TCE " +
           "ELSE '4'||D.CODRE END, H.NUMLIQ";
}

// Lado financeiro: uma linha por pagamento e conta de saída. O caixa (BALCO
// exatamente "3111") leva "CAIXA" no cheque. As linhas de desconto (cheque
// iniciado por "DESCON") ficam de fora; um cheque nulo conta como vazio no teste,
// senão o pagamento sem número de cheque sumiria do arquivo em vez de sair com
// "0000000000". Como nos pagamentos, as liquidações do pai só entram quando a
// linha não tem número de liquidação.
QString consultaFinanceiro(const QString& mes2) {
    const QStringList colunas{
        "A.EMPRESA",
        "B.CGC AS CODUNDGESTORA",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERC",
        "A.NEMPG AS NUMEMPENHO",
        "EXTRACT(MONTH FROM C.DATAE) AS MESEMPENHO",
        "EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO",
        "COALESCE(F.NUMLIQ, H.NUMSUB) AS NUMLIQUIDACAO",
        "A.ordpgseq AS NUMPAGAMENTO",
        "D.BALCO_TCE AS CODCONTABALANCETE",
        "D.BANCO AS CODBANCO",
        "D.AGENCIA AS CODAGENCIABANCO",
        "COALESCE(D.conta_xml, D.CONTA) AS NUMCONTACORRENTE",
        "CASE WHEN D.BALCO LIKE '3111' THEN 'CAIXA' ELSE COALESCE(A.CHEQN, '0000000000') END AS "
        "NUMCHEQUE",
        "CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS TIPOPAGAMENTO",
        "CASE WHEN SUM(A.VALOR) >= 0 THEN '+' ELSE '-' END AS SINAL",
        "CASE WHEN SUM(A.VALOR) >= 0 THEN SUM(A.VALOR) ELSE SUM(A.VALOR) * -1 END AS VALOR",
    };
    const QString tabelas = QStringLiteral(
        "FROM RATEIO_PAGAMENTO A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN "
        "DESPES C ON C.PKEMP = A.PKEMP INNER JOIN DESCON D ON D.CONTA = A.CONTA INNER JOIN DESDIS "
        "E ON E.FICHA = C.FICHA INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB "
        "LEFT JOIN DESPES G ON G.PKEMP = C.PKEMPA LEFT JOIN VIEWLIQ H ON H.pkemp = G.PKEMP");
    const QString soSemPropria = QStringLiteral(" AND F.NUMLIQ IS NULL");
    return "SELECT " + colunas.join(", ") + " " + tabelas + soSemPropria + " WHERE " +
           "EXTRACT(MONTH FROM A.DTLAN) <=  '" + mes2 + "' " +
           "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) " +
           "AND (E.EXTRA = 'N') " + "AND COALESCE(A.CHEQN, '') NOT LIKE 'DESCON%' " +
           "GROUP BY A.EMPRESA, B.CGC, A.NEMPG, EXTRACT(MONTH FROM C.DATAE), " +
           "EXTRACT(YEAR FROM C.DATAE), A.ORDPGSEQ, D.BALCO_TCE, D.BANCO, " +
           "D.agencia,COALESCE(D.conta_xml, D.CONTA), CASE WHEN D.BALCO LIKE '3111' THEN 'CAIXA' "
           " " +
           "ELSE COALESCE(A.CHEQN, '0000000000') END, COALESCE(F.NUMLIQ, H.NUMSUB), CASE WHEN "
           "A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END";
}

bool corpoPagamento(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consultaPagamento(g.Mes2), kCamposPagamento, [&] {
        identificacao(g, c, false);
        c.definir(u"NumProcesso", comZerosS(g, QStringLiteral("NUMPROCESSO"), 15));
    });
}

bool corpoDeposito(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consultaDeposito(g.Mes2), kCamposDeposito, [&] {
        identificacao(g, c, true);
        c.definir(u"CodContaBalancete",
                  contaComZeros(g.coluna(QStringLiteral("CODCONTABALANCETE")), 17));
    });
}

bool corpoFinanceiro(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consultaFinanceiro(g.Mes2), kCamposFinanceiro, [&] {
        identificacao(g, c, true);
        // Cheque que o FormataCampo deixa vazio volta a ser "0000000000".
        const QString cheque = g.fc("S", QStringLiteral("NUMCHEQUE"), 10);
        c.definir(u"NumCheque", cheque.isEmpty() ? QStringLiteral("0000000000") : cheque);
    });
}

} // namespace

const DefinicaoGerador PAGAMENTO{"PAGAMENTO", kPagamento, &corpoPagamento};
const DefinicaoGerador DEPOSITOPAGAMENTO{"DEPOSITOPAGAMENTO", kDepositoPagamento, &corpoDeposito};
const DefinicaoGerador PAGAMENTOFINANCEIRO{"PAGAMENTOFINANCEIRO", kPagamentoFinanceiro,
                                           &corpoFinanceiro};

} // namespace tceal
