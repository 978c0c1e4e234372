// FUNCAO, SUBFUNCAO, PROGRAMA e PROJATIV: a classificação funcional e
// programática que o orçamento (ou a execução, num bimestre) usa.

#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// Cabeçalho da família: Bimestre e Exercicio são textos de 1 e 4.
std::vector<Campo> comCabecalho(std::initializer_list<Campo> campos) {
    // Every file in this family starts with the same three identification fields: unit, bimester
    // and exercise, in that order. The specific fields follow them, so the order of the returned
    // vector is the order of the fields in the record.
    std::vector<Campo> todos{CampoUndGestora(), CampoBimestre(TipoCampo::Texto),
                             CampoExercicio(TipoCampo::Texto)};
    // insert appends the caller's fields after the header, in the order of the initializer list,
    // so the first field of a block comes right after Exercicio.
    todos.insert(todos.end(), campos);
    return todos;
}

// --- FUNCAO ---

const std::vector<Campo> kCamposFuncao = comCabecalho({
    DaColuna("CodFuncao", 2, "S", "CODFUNCAO"),
    DaColuna("Nome", 100, "S", "NOME"),
});
// This is built from kCamposFuncao, which is defined above it. Inside one file, static objects are
// constructed in definition order, so moving this line above the field list would read the vector
// before it is constructed.
const DefinicaoConjunto kFuncao = Conjunto("Funcao", kCamposFuncao);

// Budget query: the functions used in DESORC, combined by UNION (which drops repeated rows) with
// those of PPA actions. A PPA action counts when TIPO_LANC is 'NV', or when it is 'IN' and its
// law's DTINIALT is not after '01.01.' joined to the CADCLI exercise year. The inner joins drop
// rows with no matching TABEMPRESA or TABFUNCAO row.
const QString kFuncaoOrcamento = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.FUNCAO AS CODFUNCAO, C.NOME FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA "
    "= A.EMPRESA INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO UNION SELECT DISTINCT "
    "A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.FUNCAO "
    "AS CODFUNCAO, C.NOME FROM PPA_ACOES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO INNER JOIN PPA_CADASTRO D ON D.CODLEI = "
    "A.CODLEI WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= "
    "'01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))");
// Execution query: only DESDIS, with no month or year filter, so every function in DESDIS appears
// in every bimester. DISTINCT keeps one row per entity, unit, function and name.
const QString kFuncaoBimestre = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,A.FUNCAO AS CODFUNCAO, C.NOME FROM DESDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA "
    "= A.EMPRESA INNER JOIN TABFUNCAO C ON C.FUNCAO = A.FUNCAO ");

bool corpoFuncao(ContextoArquivo& g, ConjuntoRegistros& c) {
    // No per-row callback is passed here, unlike PROGRAMA.
    return GerarPorLinha(g, c, PorReferencia(g, kFuncaoOrcamento, kFuncaoBimestre), kCamposFuncao);
}

// --- SUBFUNCAO ---

const std::vector<Campo> kCamposSubFuncao = comCabecalho({
    DaColuna("CodSubFuncao", 3, "S", "CODSUBFUNCAO"),
    DaColuna("Nome", 100, "S", "NOME"),
});
const DefinicaoConjunto kSubFuncao = Conjunto("SubFuncao", kCamposSubFuncao);

// Same shape as the function query, joined to TABSUBFUNCAO by SUBFUNCAO, with the same PPA rule on
// TIPO_LANC and DTINIALT.
const QString kSubFuncaoOrcamento = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME FROM DESORC A INNER JOIN TABEMPRESA B ON "
    "B.EMPRESA = A.EMPRESA INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO UNION SELECT "
    "DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME FROM PPA_ACOES A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
    "A.EMPRESA INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO INNER JOIN PPA_CADASTRO D "
    "ON D.CODLEI = A.CODLEI WHERE (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= "
    "'01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))");
// Like kFuncaoBimestre: unfiltered DESDIS rows, one per entity and subfunction.
const QString kSubFuncaoBimestre = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.SUBFUNCAO AS CODSUBFUNCAO, C.NOME FROM DESDIS A INNER JOIN TABEMPRESA B ON "
    "B.EMPRESA = A.EMPRESA INNER JOIN TABSUBFUNCAO C ON C.SUBFUNCAO = A.SUBFUNCAO");

bool corpoSubFuncao(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, PorReferencia(g, kSubFuncaoOrcamento, kSubFuncaoBimestre),
                         kCamposSubFuncao);
}

// --- PROGRAMA ---

const std::vector<Campo> kCamposPrograma = comCabecalho({
    DaColuna("CodPrograma", 4, "S", "CODPROGRAMA"),
    DaColuna("Nome", 100, "S", "NOME"),
    DaColuna("Objetivo", 255, "S", "OBJETIVO"),
    DaColuna("PublicoAlvo", 255, "S", "PUBLICOALVO"),
});
const DefinicaoConjunto kPrograma = Conjunto("Programa", kCamposPrograma);

// No PPA o programa vem de PPA_PROGRAMA, não da própria ação.
const QString kProgramaOrcamento = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,   A.PROGRAMA AS CODPROGRAMA, C.NOME, C.OBJETIVO,  C.PUBLICO AS PUBLICOALVO FROM "
    "DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA   INNER JOIN TABPROGRAMA C ON "
    "C.PROGRAMA = A.PROGRAMA UNION SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT "
    "CADCLI.MEXER FROM CADCLI) AS EXERCICIO,   D.PROGRAMA AS CODPROGRAMA, C.NOME, C.OBJETIVO, "
    "C.PUBLICO AS PUBLICOALVO FROM PPA_ACOES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA  "
    " INNER JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG INNER JOIN TABPROGRAMA C ON C.PROGRAMA "
    "= D.PROGRAMA INNER JOIN PPA_CADASTRO E ON E.CODLEI = A.CODLEI WHERE (A.TIPO_LANC  = 'NV'  "
    "OR (A.TIPO_LANC = 'IN' AND E.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))");
// Here the program comes from DESDIS itself, not from PPA_PROGRAMA, and the query has no month
// filter.
const QString kProgramaBimestre = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,  (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,   A.PROGRAMA AS CODPROGRAMA, C.NOME, C.OBJETIVO,  C.PUBLICO AS PUBLICOALVO FROM "
    "DESDIS A  INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA   INNER JOIN TABPROGRAMA C ON "
    "C.PROGRAMA = A.PROGRAMA ");

// Objetivo e público-alvo vazios são avisados; o registro vai assim mesmo.
void verificarPrograma(ContextoArquivo& g, ConjuntoRegistros& c) {
    // Both warnings share this correction text.
    const QString correcao = QStringLiteral(
        "Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas.");
    // The check reads the record field, not the query column, while the message names the program
    // from the CODPROGRAMA column. The level "I" differs from the "E" that CREDOR uses for its
    // blocking findings.
    if (c.texto(u"Objetivo").isEmpty())
        g.LOG("I", "Objetivo do Programa " + g.coluna("CODPROGRAMA") + " vazio!!!", correcao);
    // The two fields are checked independently, so a program missing both gets two messages.
    if (c.texto(u"PublicoAlvo").isEmpty())
        g.LOG("I", "Público Alvo do Programa " + g.coluna("CODPROGRAMA") + " vazio!!!", correcao);
}

bool corpoPrograma(ContextoArquivo& g, ConjuntoRegistros& c) {
    // The lambda captures g and c by reference, so the check acts on the same c that is passed to
    // GerarPorLinha.
    return GerarPorLinha(g, c, PorReferencia(g, kProgramaOrcamento, kProgramaBimestre),
                         kCamposPrograma, [&] { verificarPrograma(g, c); });
}

// --- PROJATIV ---

const std::vector<Campo> kCamposProjativ = comCabecalho({
    DaColuna("CodProjAtividade", 4, "S", "CODPROJATIVIDADE"),
    DaColuna("Nome", 100, "S", "NOME"),
    DaColuna("Identificador", 2, "S", "IDENTIFICADOR"),
});
const DefinicaoConjunto kProjativ = Conjunto("Projativ", kCamposProjativ);

// O identificador vem do tipo da entidade (8 = '01'), calculado na consulta.
const QString kProjativOrcamento = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,   (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.PROJATIV AS CODPROJATIVIDADE, C.NOME, CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' "
    "END AS IDENTIFICADOR FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER "
    "JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV UNION SELECT DISTINCT A.EMPRESA,B.CGC AS "
    "CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.PROJATIV AS "
    "CODPROJATIVIDADE, C.NOME, CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' END AS IDENTIFICADOR "
    "FROM PPA_ACOES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABPROJATIV C "
    "ON C.PROJATIV = A.PROJATIV INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI WHERE "
    "(A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER "
    "FROM CADCLI)))");
// Same CASE as the budget query: TIPO 8 gives '01', and any other value, NULL included, gives
// '02', since NULL = 8 is not true.
const QString kProjativBimestre = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA,   (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.PROJATIV AS CODPROJATIVIDADE, C.NOME, CASE WHEN B.TIPO = 8 THEN '01' ELSE '02' "
    "END AS IDENTIFICADOR FROM DESDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER "
    "JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV");

bool corpoProjativ(ContextoArquivo& g, ConjuntoRegistros& c) {
    // The identifier is already computed in SQL, so no callback is needed.
    return GerarPorLinha(g, c, PorReferencia(g, kProjativOrcamento, kProjativBimestre),
                         kCamposProjativ);
}

} // namespace

// Each exported generator binds the file name, its dataset definition and its body. The four
// bodies differ only in their queries, their field lists and, for PROGRAMA, the check callback.
const DefinicaoGerador FUNCAO{"FUNCAO", kFuncao, &corpoFuncao};
const DefinicaoGerador SUBFUNCAO{"SUBFUNCAO", kSubFuncao, &corpoSubFuncao};
const DefinicaoGerador PROGRAMA{"PROGRAMA", kPrograma, &corpoPrograma};
const DefinicaoGerador PROJATIV{"PROJATIV", kProjativ, &corpoProjativ};

} // namespace tceal
