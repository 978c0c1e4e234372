// ORGAO e UNIDADE: os poderes e as unidades orçamentárias, no início de toda remessa.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// --- ORGAO ---

const std::vector<Campo> kCamposOrgao{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Inteiro),
    DaColuna("CodOrgao", 2, "S", "ORGAO"),
    DaColuna("Nome", 100, "S", "NOME"),
};
// Built from kCamposOrgao just above, which has to stay defined first so that it is initialized
// before Conjunto reads it.
const DefinicaoConjunto kOrgao = Conjunto("Orgao", kCamposOrgao);

// Orçamento: poderes das dotações da LOA e das ações do PPA em vigor em 1º de janeiro.
const QString kOrgaoOrcamento = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.PODER AS ORGAO, C.NOME FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
    "A.EMPRESA INNER JOIN TABPODER C ON C.PODER = A.PODER UNION SELECT DISTINCT A.EMPRESA,B.CGC "
    "AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.PODER AS ORGAO, C.NOME "
    "FROM PPA_ACOES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABPODER C ON "
    "C.PODER = A.PODER INNER JOIN PPA_CADASTRO D ON D.codlei = A.CODLEI WHERE (A.TIPO_LANC = "
    "'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))");
// Bimestre: poderes das fichas orçamentárias em execução.
const QString kOrgaoBimestre = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.PODER AS ORGAO, C.NOME  FROM DESDIS A  INNER JOIN TABEMPRESA B ON B.EMPRESA = "
    "A.EMPRESA  INNER JOIN TABPODER C ON C.PODER = A.PODER  WHERE A.EXTRA = 'N' ");

// PorReferencia receives the orçamento query first and the bimestre query second. Both queries
// alias the columns CODUNDGESTORA, EXERCICIO, ORGAO and NOME, so one field list, kCamposOrgao,
// reads either of them. In the orçamento query, UNION removes a poder that appears in both DESORC
// and PPA_ACOES with the same values.
bool corpoOrgao(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, PorReferencia(g, kOrgaoOrcamento, kOrgaoBimestre), kCamposOrgao);
}

// --- UNIDADE ---

const std::vector<Campo> kCamposUnidade{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
    DaColuna("CodOrgao", 2, "S", "CODORGAO"),
    DaColuna("Nome", 100, "S", "NOME"),
    DoGerador("Identificador", 2),
    DaColuna("CNPJ", 14, "I", "CNPJ"),
};
// Depends on kCamposUnidade being initialized first, so it keeps its place after it.
const DefinicaoConjunto kUnidade = Conjunto("Unidade", kCamposUnidade);

// Units taken from the LOA allocations together with the PPA actions. The PPA rule matches
// kOrgaoOrcamento: 'NV' actions, or 'IN' actions whose DTINIALT is on or before 1 January of the
// year. CNPJ repeats the entity's CGC, and UNION drops rows that repeat across the two sources.
const QString kUnidadeOrcamento = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.PODER AS CODORGAO, A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, C.NOME, B.CGC AS "
    "CNPJ, C.CODAUDESP AS IDENTIFICADOR FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
    "A.EMPRESA INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE "
    "= A.UNIDADE UNION SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER "
    "FROM CADCLI) AS EXERCICIO, A.PODER AS CODORGAO, A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, "
    "C.NOME, B.CGC AS CNPJ, C.CODAUDESP AS IDENTIFICADOR FROM PPA_ACOES A INNER JOIN TABEMPRESA "
    "B ON B.EMPRESA = A.EMPRESA INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = "
    "A.ORGAO AND C.UNIDADE = A.UNIDADE INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI WHERE "
    "(A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND D.DTINIALT <= '01.01.'||(SELECT CADCLI.MEXER "
    "FROM CADCLI)))");
// Todas as fichas em execução, também as extraorçamentárias.
const QString kUnidadeBimestre = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA,B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO, A.PODER AS CODORGAO, A.ORGAO||A.UNIDADE AS CODUNDORCAMENTARIA, C.NOME, B.CGC AS "
    "CNPJ, C.CODAUDESP AS IDENTIFICADOR FROM DESDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
    "A.EMPRESA INNER JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE "
    "= A.UNIDADE ");

// O identificador vem da janela "Tipo Unid.Orçam."; sem ele o tribunal recusa a unidade.
void identificador(ContextoArquivo& g, ConjuntoRegistros& c) {
    // The raw column is kept so the emptiness check below tests the database value rather than the
    // formatted one.
    const QString bruto = g.coluna("IDENTIFICADOR");
    // The field is set before the check, so an empty identifier does not stop Identificador from
    // being defined. The problem is only logged.
    c.definir(u"Identificador", FormataCampo("I", ComZeros(LeInteiro(bruto), 2), 2));
    // Only a truly empty string triggers the error, and the message joins CODORGAO and
    // CODUNDORCAMENTARIA with no separator. For example, "01" and "0201" become "010201".
    if (bruto.isEmpty())
        g.LOG("E",
              "Identificador da Unidade Executora " + g.coluna("CODORGAO") +
                  g.coluna("CODUNDORCAMENTARIA") + " " + "deverá ser informado!!!",
              "Entre no Módulo TCE/AL, clique no botão \"Tipo Unid.Orçam.\" e efetue o acerto.");
}

// Identificador is declared with DoGerador in kCamposUnidade, and this callback is what assigns it
// from the IDENTIFICADOR column. The lambda captures g and c by reference.
bool corpoUnidade(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, PorReferencia(g, kUnidadeOrcamento, kUnidadeBimestre),
                         kCamposUnidade, [&] { identificador(g, c); });
}

} // namespace

// ORGAO and UNIDADE are the file's only exported names, each tied to its own set and body.
const DefinicaoGerador ORGAO{"ORGAO", kOrgao, &corpoOrgao};
const DefinicaoGerador UNIDADE{"UNIDADE", kUnidade, &corpoUnidade};

} // namespace tceal
