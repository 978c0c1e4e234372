// LOARECEITA e LOADESPESA: a receita prevista por conta do tribunal e vínculo, com a
// meta de cada bimestre, e a dotação inicial repartida nos doze meses; só na
// remessa do orçamento. A repartição é feita pelo banco, nas consultas.

#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// --- LOARECEITA ---

// O nível vai para um campo inteiro: o zero que o "I" põe à frente se perde.
Campo nivelDaConta() {
    Campo c = DaColuna("NumNivelConta", 0, "I", "NUMNIVELCONTA", 2);
    // Only the type is replaced here; the name, width, source column and last argument set by
    // DaColuna above stay as they are.
    c.tipo = TipoCampo::Inteiro;
    return c;
}

// The fields go into the vector in the order they are built: the ten fixed fields first, then the
// six bimester targets added by the loop below.
std::vector<Campo> camposLoaReceita() {
    std::vector<Campo> campos{
        CampoUndGestora(),
        CampoExercicio(TipoCampo::Texto),
        DaColuna("CodOrgao", 2, "S", "CODORGAO"),
        DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
        DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
        DaColuna("CodContaReceita", 17, "S", "CODCONTARECEITA"),
        DaColuna("ValorReceitaOrcada", 17, "V", "VALORRECEITAORCADA", 2),
        DaColuna("Descricao", 255, "S", "DESCRICAO"),
        DaColuna("TipoNivelConta", 1, "S", "TIPONIVELCONTA"),
        nivelDaConta(),
    };
    // Builds MetaArrecadacao1Bimestre to MetaArrecadacao6Bimestre, each read from the alias of the
    // same name in kSqlLoaReceita. For example, b = 3 reads METAARRECADACAO3BIMESTRE. Worked
    // example for a total of 1000.00: 1000.00 / 12 is cast to 83.33, so bimesters 1 to 5 get
    // 166.66 each, which adds up to 833.30. The sixth gets 166.66 plus the remainder 1000.00 −
    // 83.33 × 12 = 0.04, giving 166.70. The six targets then add back to exactly 1000.00.
    for (int b = 1; b <= 6; ++b)
        campos.push_back(DaColuna(QStringLiteral("MetaArrecadacao%1Bimestre").arg(b), 15, "V",
                                  QStringLiteral("METAARRECADACAO%1BIMESTRE").arg(b), 2));
    return campos;
}

// Defined before kLoaReceita because namespace-scope objects in one file are initialized in order
// of definition. With the two swapped, Conjunto would receive a vector that is not yet
// constructed.
const std::vector<Campo> kCamposReceita = camposLoaReceita();
const DefinicaoConjunto kLoaReceita = Conjunto("LoaReceita", kCamposReceita);

// Contas 9 (deduções) com o sinal trocado; 2 × o duodécimo em cada bimestre e a
// sobra do arredondamento no sexto. Previsão sem ficha, vínculo ou conta fica de fora.
const QString kSqlLoaReceita = QStringLiteral(
    "SELECT A.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA,  COALESCE(D.VINCULO_TCE,'001000000') AS "
    "CODRECVINCULADO, B.BALCO_TCE AS CODCONTARECEITA, E.TITCO AS DESCRICAO, E.TIPO AS "
    "TIPONIVELCONTA, CASE WHEN B.balco_tce = E.N1 THEN '1' WHEN B.balco_tce = E.N2 THEN '2' WHEN "
    "B.balco_tce = E.N3 THEN '3' WHEN B.balco_tce = E.N4 THEN '4' WHEN B.balco_tce = E.N5 THEN "
    "'5' WHEN B.balco_tce = E.N6 THEN '6' WHEN B.balco_tce = E.N7 THEN '7'  WHEN B.balco_tce = "
    "E.N8 THEN '8' WHEN B.balco_tce = E.N9 THEN '9' WHEN B.balco_tce = E.N10 THEN '10' END AS "
    "NUMNIVELCONTA, CASE WHEN B.BALCO_TCE LIKE '9%' THEN SUM(A.TOTOR) * -1 ELSE SUM(A.TOTOR) END "
    "VALORRECEITAORCADA,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS "
    "NUMERIC(14,2)) * 2  ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS "
    "METAARRECADACAO1BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 "
    "AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS "
    "METAARRECADACAO2BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 "
    "AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS "
    "METAARRECADACAO3BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 "
    "AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS "
    "METAARRECADACAO4BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 "
    "AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS "
    "METAARRECADACAO5BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN (CAST(SUM(A.TOTOR * -1) / 12 "
    "AS NUMERIC(14,2)) * 2) + (CAST(SUM(A.TOTOR * -1) AS NUMERIC(14,2)) - (CAST(SUM(A.TOTOR * -1) "
    "/ 12 AS NUMERIC(14,2)) * 12)) ELSE (CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2) + "
    "(CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) - (CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 12)) END "
    "AS METAARRECADACAO6BIMESTRE  FROM RECORC A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER "
    "JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA INNER JOIN VINCODIGO D ON D.VINGRUPO = A.VINGRUPO "
    "AND D.VINCODIGO = A.VINCODIGO INNER JOIN CONPLA_TCE E ON E.BALCO = B.BALCO_TCE GROUP BY "
    "A.EMPRESA, C.CGC, COALESCE(D.VINCULO_TCE,'001000000'), B.BALCO_TCE, E.TITCO, E.TIPO, CASE "
    "WHEN B.balco_tce = E.N1 THEN '1' WHEN B.balco_tce = E.N2 THEN '2' WHEN B.balco_tce = E.N3 "
    "THEN '3' WHEN B.balco_tce = E.N4 THEN '4' WHEN B.balco_tce = E.N5 THEN '5' WHEN B.balco_tce "
    "= E.N6 THEN '6' WHEN B.balco_tce = E.N7 THEN '7' WHEN B.balco_tce = E.N8 THEN '8' WHEN "
    "B.balco_tce = E.N9 THEN '9' WHEN B.balco_tce = E.N10 THEN '10' END");

// Hands GerarPorLinha the fixed query together with the same field vector that defines
// kLoaReceita, so every Campo reads one of kSqlLoaReceita's aliases. Whatever GerarPorLinha
// returns is passed back unchanged.
bool corpoLoaReceita(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, kSqlLoaReceita, kCamposReceita);
}

// --- LOADESPESA ---

const char* const kMeses[12] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                "Maio",     "Junho",     "Julho",    "Agosto",
                                "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Three groups are given to Juntar: the management unit and year, then CamposDotacao, then the
// vínculo and the initial allocation. The twelve month fields are appended after them.
std::vector<Campo> camposLoaDespesa() {
    std::vector<Campo> campos =
        Juntar({{
                    CampoUndGestora(),
                    CampoExercicio(TipoCampo::Texto),
                },
                CamposDotacao(),
                {
                    DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
                    DaColuna("DotacaoInicial", 15, "V", "DOTACAOINICIAL", 2),
                }});
    // Each month name serves as the field name, and its upper-case form is the column it reads.
    // "Marco" becomes MARCO, the alias used in kSqlLoaDespesa, so any spelling change here must be
    // repeated in the query. Worked example for an allocation of 1000.00: January to November each
    // read 83.33, and December reads 83.33 + (1000.00 − 999.96) = 83.37.
    for (const char* mes : kMeses)
        campos.push_back(
            DaColuna(QLatin1String(mes), 15, "V", QLatin1String(mes).toString().toUpper(), 2));
    return campos;
}

// Must come before kLoaDespesa for the same reason of initialization order as kCamposReceita.
const std::vector<Campo> kCamposDespesa = camposLoaDespesa();
const DefinicaoConjunto kLoaDespesa = Conjunto("LoaDespesa", kCamposDespesa);

// Um duodécimo por mês e a sobra do arredondamento em dezembro. Dotação sem o
// vínculo cadastrado fica de fora.
const QString kSqlLoaDespesa = QStringLiteral(
    "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "A.PODER AS CODORGAO, A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, A.FUNCAO AS CODFUNCAO, "
    "A.SUBFUNCAO AS CODSUBFUNCAO, A.PROGRAMA AS CODPROGRAMA, A.PROJATIV AS CODPROJATIVIDADE, "
    "'3'||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO||'00000000' AS CODRUBRICA, "
    "COALESCE(C.VINCULO_TCE, '001000000') AS CODRECVINCULADO, CAST(SUM(A.DOTAC) AS "
    "NUMERIC(14,2)) AS DOTACAOINICIAL, CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS JANEIRO, "
    "CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS FEVEREIRO, CAST(SUM(A.DOTAC) / 12 AS "
    "NUMERIC(14,2)) AS MARCO, CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS ABRIL, CAST(SUM(A.DOTAC) "
    "/ 12 AS NUMERIC(14,2)) AS MAIO, CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS JUNHO, "
    "CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS JULHO, CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) "
    "AS AGOSTO, CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS SETEMBRO, CAST(SUM(A.DOTAC) / 12 AS "
    "NUMERIC(14,2)) AS OUTUBRO, CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) AS NOVEMBRO, "
    "(CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2))) + (CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) - "
    "(CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2)) * 12)) AS DEZEMBRO FROM DESORC A INNER JOIN "
    "TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND "
    "C.VINCODIGO = A.VINCODIGO GROUP BY A.EMPRESA, B.CGC, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, "
    "A.SUBFUNCAO, A.PROGRAMA, A.PROJATIV, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, "
    "A.DESDOBRO, COALESCE(C.VINCULO_TCE, '001000000')");

// Same pattern as corpoLoaReceita. The rows of kSqlLoaDespesa are read through kCamposDespesa, so
// the query aliases and the field columns have to match.
bool corpoLoaDespesa(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, kSqlLoaDespesa, kCamposDespesa);
}

} // namespace

// These two definitions are the only names in the file outside the anonymous namespace. Each one
// joins the generator name, its set definition and its body function.
const DefinicaoGerador LOARECEITA{"LOARECEITA", kLoaReceita, &corpoLoaReceita};
const DefinicaoGerador LOADESPESA{"LOADESPESA", kLoaDespesa, &corpoLoaDespesa};

} // namespace tceal
