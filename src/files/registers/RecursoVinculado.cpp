// RECURSOVINCULADO: os vínculos de recurso do tribunal que a entidade usa, pelas
// dotações, pela receita e pelas contas bancárias, em toda remessa.

#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// Unlike ORGAO, the bimester field here is Texto. The lower-case column "tipo" matches the "as
// tipo" alias in both queries and the name read by verificar.
const std::vector<Campo> kCampos{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Texto),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
    DaColuna("Nome", 100, "S", "NOME"),
    DaColuna("Finalidade", 255, "S", "FINALIDADE"),
    // "01".."03" viram 1..3; tipo vazio vira 0.
    DaColuna("Tipo", 1, "I", "tipo"),
};
// Built from kCampos defined just above, whose definition must stay earlier for initialization
// order.
const DefinicaoConjunto kRecursoVinculado = Conjunto("RecursoVinculado", kCampos);

// Orçamento: dotações da LOA, receita orçada e contas bancárias. A união tira as
// repetições: um vínculo usado por várias fontes sai uma vez por entidade.
const QString kOrcamento = QStringLiteral(
    "SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA,(SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.VINCULO_TCE AS CODRECVINCULADO, A.descricao AS NOME, A.FINALIDADE, "
    "substring(A.TIPO from 1 for 2) as tipo  FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON "
    "B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN DESORC C ON C.VINGRUPO = B.VINGRUPO AND "
    "B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA UNION SELECT "
    "DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.VINCULO_TCE AS CODRECVINCULADO, A.descricao AS NOME, A.FINALIDADE, "
    "substring(A.TIPO from 1 for 2) as tipo  FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON "
    "B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN RECORC C ON C.VINGRUPO = B.VINGRUPO AND "
    "B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA UNION SELECT "
    "DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.VINCULO_TCE AS CODRECVINCULADO, A.descricao AS NOME, A.FINALIDADE, "
    "substring(A.TIPO from 1 for 2) as tipo  FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON "
    "B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN DESCON C ON C.VINGRUPO = B.VINGRUPO AND "
    "B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ");
// Bimestre: fichas em execução e fichas de receita; as contas bancárias como no orçamento.
const QString kBimestre = QStringLiteral(
    "SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA,(SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.VINCULO_TCE AS CODRECVINCULADO, A.descricao AS NOME, A.FINALIDADE, "
    "substring(A.TIPO from 1 for 2) as tipo  FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON "
    "B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN DESDIS C ON C.VINGRUPO = B.VINGRUPO AND "
    "B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA UNION SELECT "
    "DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.VINCULO_TCE AS CODRECVINCULADO, A.descricao AS NOME, A.FINALIDADE, "
    "substring(A.TIPO from 1 for 2) as tipo  FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON "
    "B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN RECDIS C ON C.VINGRUPO = B.VINGRUPO AND "
    "B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA UNION SELECT "
    "DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS "
    "EXERCICIO,  A.VINCULO_TCE AS CODRECVINCULADO, A.descricao AS NOME, A.FINALIDADE, "
    "substring(A.TIPO from 1 for 2) as tipo  FROM TCEAL_VINCULO A INNER JOIN VINCODIGO B ON "
    "B.VINCULO_TCE = A.VINCULO_TCE INNER JOIN DESCON C ON C.VINGRUPO = B.VINGRUPO AND "
    "B.VINCODIGO = C.VINCODIGO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ");

// Finalidade vazia é aviso; sem tipo (esfera) o tribunal recusa o vínculo.
void verificar(ContextoArquivo& g) {
    // One correction text shared by both messages below.
    const QString correcao =
        QStringLiteral("Clique no botão Cadatro de Vinculos e efetue o acerto.");
    // Read once and placed in both messages, so each entry names the vínculo it refers to.
    const QString vinculo = g.coluna("CODRECVINCULADO");
    // trimmed() makes a finalidade of only spaces count as empty. This case is logged at level
    // "I", while a missing tipo is logged at level "E".
    if (g.coluna("FINALIDADE").trimmed().isEmpty())
        g.LOG("I", "Finalidade do Vinculo do TCE/AL (" + vinculo + ") vazio!!!", correcao);
    // The queries take the first two characters of TCEAL_VINCULO.TIPO. A blank TIPO therefore
    // arrives here as spaces, which trimmed() reduces to an empty string.
    if (g.coluna("tipo").trimmed().isEmpty())
        g.LOG("E", "Tipo do Vinculo do TCE/AL (" + vinculo + ") não pode ser vazio!!!", correcao);
}

// PorReferencia gets kOrcamento first and kBimestre second. verificar only writes log entries and
// sets no field, so every field in kCampos comes straight from the query columns.
bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, PorReferencia(g, kOrcamento, kBimestre), kCampos,
                         [&] { verificar(g); });
}

} // namespace

// The only exported name; everything it points to lives in the anonymous namespace.
const DefinicaoGerador RECURSOVINCULADO{"RECURSOVINCULADO", kRecursoVinculado, &corpo};

} // namespace tceal
