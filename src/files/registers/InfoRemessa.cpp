// INFOREMESSA: quem envia a remessa, de que referência e período, e quando foi
// gerada. Último arquivo de toda execução; sempre um registro.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    CampoUndGestora("cgc"),           CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto), DoGerador("DataInicio", 10),
    DoGerador("DataFim", 10),         DoGerador("DataGeracao", 10),
};
const DefinicaoConjunto kInfoRemessa = Conjunto("InfoRemessa", kCampos);

// A unidade é sempre a entidade da instalação, seja qual for a escolhida na janela.
const QString kConsulta =
    QStringLiteral("select b.cgc from cadcli a inner join tabempresa b on b.empresa = a.empresa");

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    g.SQL(kConsulta, false);
    c.acrescentar();
    // Sem linha (entidade sem TABEMPRESA) a coluna lê vazio e a unidade sai "0".
    PreencherCampos(g, c, kCampos);
    // No orçamento as duas datas são 1º de janeiro (não 31 de dezembro).
    const bool orcamento = g.Bim == QLatin1String("00");
    const QString inicio = orcamento ? "01/01/" + g.Ano : g.dtini;
    const QString fim = orcamento ? "01/01/" + g.Ano : g.dtfim;
    c.definir(u"DataInicio", FormataCampo("D", inicio, 10));
    c.definir(u"DataFim", FormataCampo("D", fim, 10));
    c.definir(u"DataGeracao", FormataCampo("D", g.dataGeracao().toString("dd/MM/yyyy"), 10));
    c.gravar();
    return g.passo();
}

} // namespace

const DefinicaoGerador INFOREMESSA{"INFOREMESSA", kInfoRemessa, &corpo};

} // namespace tceal
