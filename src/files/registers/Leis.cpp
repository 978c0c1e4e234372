// LEISORCAMENTARIAS e ALTERACOESLEIS: as leis por trás do orçamento (só na remessa
// do orçamento) e as leis que o alteraram no bimestre (só nos bimestres).

#include "files/registers/Leis.h"

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// Uma linha por linha de CADCLI; as subconsultas exigem uma só lei PPA, uma LDO e
// um PARAMORC (mais que isso o banco recusa a consulta).
const QString kLeis = QStringLiteral(
    "select (select z.cgc from tabempresa z where z.empresa = a.empresa) as codundgestora, "
    "(select cadcli.mexer from cadcli) as exercicio, (select z.lei from ppa_cadastro z where "
    "z.modulo = 'PPA') as NumLeiPPA, (select z.dtlei from ppa_cadastro z where z.modulo = 'PPA') "
    "as DataLeiPPA, (select z.dtpubl from ppa_cadastro z where z.modulo = 'PPA') as "
    "DataPubLeiPPA,  (select z.lei from ppa_cadastro z where z.modulo = 'LDO') as NumLDO, "
    "(select z.dtlei from ppa_cadastro z where z.modulo = 'LDO') as DataLDO, (select z.dtpubl "
    "from ppa_cadastro z where z.modulo = 'LDO') as DataPubLDO,  (select z.lei from paramorc z) "
    "as NumLOA, (select z.dtlei from paramorc z) as DataLOA, (select z.dtpublicacao from "
    "paramorc z) as DataPubLOA,  (select z.perce from paramorc z) as PercCreditoAdicional, 0 as "
    "PercOpCreditoantecipacao, 0 as PercOpCreditoInterno, 0 as PercOpCreditoExterno,  (select "
    "first 1 z.lei from ppa_cadastro z where z.modulo = 'ALT' order by z.codlei desc) as "
    "NumLeiAlteracaoPPA, (select first 1 z.dtpubl from ppa_cadastro z where z.modulo = 'ALT' "
    "order by z.codlei desc) as DataPubLeiAlteracaoPPA from cadcli a ");

// --- LEISORCAMENTARIAS ---

std::vector<Campo> camposLeisOrcamentarias() {
    // Starts from the shared CamposLeisOrcamento list and appends the three PPA amendment fields,
    // so they come after PercOpCreditoExterno in the record.
    std::vector<Campo> campos = CamposLeisOrcamento();
    campos.push_back(DaColuna("NumLeiAlteracaoPPA", 20, "S", "NumLeiAlteracaoPPA"));
    campos.push_back(DoGerador("DataLeiAlteracaoPPA", 20)); // nunca preenchido
    // The value comes from kLeis, which takes only the ALT row with the highest CODLEI. If the
    // exercise has no ALT law, the subquery returns NULL.
    campos.push_back(DaColuna("DataPubLeiAlteracaoPPA", 10, "D", "DataPubLeiAlteracaoPPA"));
    return campos;
}

// This is built during static initialization, before kLeisOrcamentarias below, which reads it, so
// the two must stay in this order in the file.
const std::vector<Campo> kCamposLeis = camposLeisOrcamentarias();
const DefinicaoConjunto kLeisOrcamentarias = Conjunto("LeisOrcamentarias", kCamposLeis);

bool corpoLeis(ContextoArquivo& g, ConjuntoRegistros& c) {
    // The body is only the shared generator, called with the extended list.
    return GerarLeisOrcamento(g, c, kCamposLeis);
}

// --- ALTERACOESLEIS ---

const std::vector<Campo> kCamposAlteracoes{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("NumLeiAlteracao", 20, "S", "NUMLEIALTERACAO"),
    DaColuna("DataPubLeiAlteracao", 10, "D", "DATAPUBLEIALTERACAO"),
    DaColuna("Lei", 2, "S", "LEI"),
};
const DefinicaoConjunto kAlteracoesLeis = Conjunto("AlteracoesLeis", kCamposAlteracoes);

// Os dois meses do bimestre na forma "IN ('05','06') ".
QString meses(const ContextoArquivo& g) {
    // The trailing space is needed because each following fragment starts with AND and has no
    // leading space.
    return QStringLiteral("IN ('") + g.Mes1 + QStringLiteral("','") + g.Mes2 +
           QStringLiteral("') ");
}

// Leis dos decretos de crédito lançados no bimestre (menos a própria LOA) e, sem
// tirar repetidas, as alterações do PPA que entram em vigor no bimestre, estas
// atribuídas à entidade atual da suíte.
QString consultaAlteracoes(const ContextoArquivo& g) {
    // First part: credit decrees with a DESALD entry whose DTLAN month is in the bimester and
    // whose year is the exercise, excluding a decree whose law number and law year match the
    // PARAMORC law. The publication date falls back to DTLEI when DATAPUB is NULL, and these rows
    // are coded '03'. The second part codes PPA amendments as '01', takes the unit from
    // CADCLI.EMPRESA instead of from the data, and has no DISTINCT.
    return QStringLiteral(
               "SELECT DISTINCT C.empresa,  D.CGC AS CODUNDGESTORA,(SELECT CADCLI.MEXER FROM "
               "CADCLI) AS EXERCICIO, A.LEI AS NUMLEIALTERACAO, COALESCE(CAST(A.DATAPUB AS DATE), "
               "CAST(A.DTLEI AS DATE)) AS DATAPUBLEIALTERACAO, '03' AS LEI FROM CADDECRETO A "
               "INNER JOIN DESALD B ON B.DECRETO = A.DECRETO INNER JOIN DESDIS C ON C.FICHA = "
               "B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE NOT EXISTS (SELECT "
               "Z.LEI FROM PARAMORC Z WHERE Z.LEI = A.lei AND EXTRACT(YEAR FROM A.DTLEI) = "
               "EXTRACT(YEAR FROM Z.DTLEI)) AND EXTRACT(MONTH FROM A.DTLAN) ") +
           meses(g) +
           QStringLiteral("AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "
                          " "
                          "UNION ALL "
                          " "
                          "SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, "
                          "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
                          "A.LEI AS NUMLEIALTERACAO, "
                          "A.DTPUBL AS DATAPUBLEIALTERACAO, "
                          "'01' AS LEI "
                          "FROM PPA_CADASTRO A "
                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = (SELECT CADCLI.EMPRESA FROM "
                          "CADCLI) "
                          "WHERE A.MODULO = 'ALT' "
                          "AND EXTRACT(MONTH FROM A.DTINIALT) ") +
           meses(g) +
           QStringLiteral("AND EXTRACT(YEAR FROM A.DTINIALT) = (SELECT CADCLI.MEXER FROM CADCLI) ");
}

bool corpoAlteracoes(ContextoArquivo& g, ConjuntoRegistros& c) {
    // No callback: the law code, dates and numbers all come from the query columns.
    return GerarPorLinha(g, c, consultaAlteracoes(g), kCamposAlteracoes);
}

} // namespace

// This base list has no bimester field, unlike ALTERACOESLEIS. Complementacao is set by
// GerarLeisOrcamento rather than read from a column.
std::vector<Campo> CamposLeisOrcamento() {
    return {
        CampoUndGestora(),
        CampoExercicio(TipoCampo::Texto),
        DoGerador("Complementacao", 255), // sempre vazio
        DaColuna("NumLeiPPA", 20, "S", "NumLeiPPA"),
        DaColuna("DataLeiPPA", 10, "D", "DataLeiPPA"),
        DaColuna("DataPubLeiPPA", 10, "D", "DataPubLeiPPA"),
        DaColuna("NumLDO", 20, "S", "NumLDO"),
        DaColuna("DataLDO", 10, "D", "DataLDO"),
        DaColuna("DataPubLDO", 10, "D", "DataPubLDO"),
        DaColuna("NumLOA", 20, "S", "NumLOA"),
        DaColuna("DataLOA", 10, "D", "DataLOA"),
        DaColuna("DataPubLOA", 10, "D", "DataPubLOA"),
        DaColuna("PercCreditoAdicional", 4, "S", "PercCreditoAdicional"),
        DaColuna("PercOpCreditoAntecipacao", 4, "S", "PercOpCreditoantecipacao"),
        DaColuna("PercOpCreditoInterno", 4, "S", "PercOpCreditoInterno"),
        DaColuna("PercOpCreditoExterno", 4, "S", "PercOpCreditoExterno"),
    };
}

// Runs kLeis and writes one record per CADCLI row. Every record sets Complementacao by name, so
// any caller must pass a field list that holds it, as CamposLeisOrcamento does.
bool GerarLeisOrcamento(ContextoArquivo& g, ConjuntoRegistros& conjunto,
                        const std::vector<Campo>& campos) {
    // false goes with a query that returns no EMPRESA column, as in the publication declarations.
    g.SQL(kLeis, false);
    return g.percorrer(conjunto, [&] {
        PreencherCampos(g, conjunto, campos);
        // Complementacao has no source column, so it gets the formatting of an empty text at width
        // 255.
        conjunto.definir(u"Complementacao", FormataCampo(QStringLiteral("S"), QString(), 255));
    });
}

// LEISORCAMENTARIAS pairs the extended list with kLeis through GerarLeisOrcamento, while
// ALTERACOESLEIS uses its own list and its own bimester query.
const DefinicaoGerador LEISORCAMENTARIAS{"LEISORCAMENTARIAS", kLeisOrcamentarias, &corpoLeis};
const DefinicaoGerador ALTERACOESLEIS{"ALTERACOESLEIS", kAlteracoesLeis, &corpoAlteracoes};

} // namespace tceal
