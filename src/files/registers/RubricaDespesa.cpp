// RUBRICADESPESA: as contas de despesa (código 3...) do plano do tribunal.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    CampoUndGestora("codundgestora"),
    CampoBimestre(TipoCampo::Texto),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("CodRubrica", 17, "S", "CODRUBRICA"),
    DaColuna("Especificacao", 255, "S", "ESPECIFICACAO"),
    DaColuna("TipoNivelConta", 1, "S", "TIPONIVELCONTA"),
    DoGerador("NumNivelConta", 2),
};
const DefinicaoConjunto kRubricaDespesa = Conjunto("RubricaDespesa", kCampos);

// A mesma para toda referência. A coluna empresa é a entidade atual da suíte em
// toda linha: o filtro deixa tudo passar para ela ou para a entidade 0, nada para outra.
const QString kConsulta = QStringLiteral(
    "SELECT (SELECT CADCLI.EMPRESA FROM CADCLI) as empresa, (SELECT Z.CGC FROM TABEMPRESA Z "
    "WHERE Z.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS codundgestora, (SELECT "
    "CADCLI.MEXER FROM CADCLI) AS EXERCICIO, A.BALCO AS CODRUBRICA, A.TITCO AS ESPECIFICACAO, "
    "A.TIPO AS TIPONIVELCONTA, CASE WHEN A.BALCO = A.N1 THEN 1 WHEN A.BALCO = A.N2 THEN 2 WHEN "
    "A.BALCO = A.N3 THEN 3 WHEN A.BALCO = A.N4 THEN 4 WHEN A.BALCO = A.N5 THEN 5 WHEN A.BALCO = "
    "A.N6 THEN 6 WHEN A.BALCO = A.N7 THEN 7 WHEN A.BALCO = A.N8 THEN 8 WHEN A.BALCO = A.N9 THEN "
    "9 WHEN A.BALCO = A.N10 THEN 10 END AS NIVEL FROM CONPLA_TCE A WHERE A.BALCO LIKE '3%' ");

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, kConsulta, kCampos, [&] {
        // Nível de nenhuma coluna N1..N10 (nulo) sai "00".
        c.definir(u"NumNivelConta", FormataCampo("S", ComZeros(InteiroDaColuna(g, "NIVEL"), 2), 2));
    });
}

} // namespace

const DefinicaoGerador RUBRICADESPESA{"RUBRICADESPESA", kRubricaDespesa, &corpo};

} // namespace tceal
