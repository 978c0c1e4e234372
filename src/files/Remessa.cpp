/*
 * Holds the fixed order in which a remittance's files are produced, as a compile-time table. Each
 * row ties a generator definition to an uppercase file name, a mixed-case file name, a reference
 * group (Todas, Bimestres or Orcamento) and a boolean flag. Rows are delivered in the order
 * written, so a new row's position sets where its file falls in the remittance.
 */
#include "files/Remessa.h"

#include "files/Geradores.h"

namespace tceal {

namespace {

using R = Referencias;

// Para acrescentar um arquivo: o gerador num .cpp e uma linha aqui.
constexpr LinhaOrdem kOrdem[] = {
    {ORGAO, "ORGAO.XML", "Orgao.xml", R::Todas, true},
    {UNIDADE, "UNDORCAMENTARIA.XML", "UndOrcamentaria.xml", R::Todas, true},
    {FUNCAO, "FUNCAO.XML", "Funcao.xml", R::Todas, true},
    {SUBFUNCAO, "SUBFUNCAO.XML", "SubFuncao.xml", R::Todas, true},
    {PROGRAMA, "PROGRAMA.XML", "Programa.xml", R::Todas, true},
    {PROJATIV, "PROJATIVIDADE.XML", "ProjAtividade.xml", R::Todas, true},
    {RUBRICADESPESA, "RUBRICADESPESA.XML", "RubricaDespesa.xml", R::Todas, true},
    {RECURSOVINCULADO, "RECURSOVINCULADO.XML", "RecursoVinculado.xml", R::Todas, true},
    {CREDOR, "CREDOR.XML", "Credor.xml", R::Bimestres, true},
    {CONTADISPONIBILIDADE, "CONTADISPONIBILIDADE.XML", "ContaDisponibilidade.xml", R::Bimestres,
     false},
    {ALTERACAODOTACAO, "DECRETOALTORCAMENTARIA.XML", "DecretoAltOrcamentaria.xml", R::Bimestres,
     false},
    {EMPENHOS, "EMPENHO.XML", "Empenho.xml", R::Bimestres, false},
    {LIQUIDACAO, "LIQUIDACAO.XML", "Liquidacao.xml", R::Bimestres, false},
    {COMPROVANTELIQUIDACAO, "COMPROVANTELIQUIDACAO.XML", "ComprovanteLiquidacao.xml", R::Bimestres,
     false},
    {PAGAMENTO, "PAGAMENTO.XML", "Pagamento.xml", R::Bimestres, false},
    {DEPOSITOPAGAMENTO, "DEPOSITOPAGAMENTO.XML", "DepositoPagamento.xml", R::Bimestres, false},
    {PAGAMENTOFINANCEIRO, "PAGAMENTOFINANCEIRO.XML", "PagamentoFinanceiro.xml", R::Bimestres,
     false},
    {BALANCETEDESPESA, "BALANCETEDESPESA.XML", "BalanceteDespesa.xml", R::Bimestres, false},
    {BALANCETERECEITA, "BALANCETERECEITA.XML", "BalanceteReceita.xml", R::Bimestres, false},
    {RECEITA, "RECEITA.XML", "Receita.xml", R::Bimestres, false},
    {CONTADISPONIBILIDADE, "CONTADISPONIBILIDADE.XML", "ContaDisponibilidade.xml", R::Bimestres,
     false},
    {RECDESPEXTRAORCAMENTARIAS, "RECDESPEXTRAORCAMENTARIAS.XML", "RecDespExtraOrcamentarias.xml",
     R::Bimestres, false},
    {TRANSFERENCIAS, "TRANSFERENCIAS.XML", "Transferencias.xml", R::Bimestres, false},
    {ALTERACOESLEIS, "ALTERACOESLEIS.XML", "AlteracoesLeis.xml", R::Bimestres, false},
    {BALANCETEVERIFICACAO, "BALANCETEVERIFICACAO.XML", "BalanceteVerificacao.xml", R::Bimestres,
     false},
    {DECLARACAOPUBLICACAORGF, "DECLARACAOPUBLICACAORGF.XML", "DeclaracaoPublicacaoRGF.xml",
     R::Bimestres, false},
    {DECLARACAOPUBLICACAORREO, "DeclaracaoPublicacaoRREO.XML", "DeclaracaoPublicacaoRREO.xml",
     R::Bimestres, false},
    {PPALOA, "PPALOA.XML", "PpaLoa.xml", R::Orcamento, false},
    {PPA, "PPA.XML", "Ppa.xml", R::Orcamento, false},
    {LOARECEITA, "LOARECEITA.XML", "LoaReceita.xml", R::Orcamento, false},
    {LOADESPESA, "LOADESPESA.XML", "LoaDespesa.xml", R::Orcamento, false},
    {LEISORCAMENTARIAS, "LEISORCAMENTARIAS.XML", "LeisOrcamentarias.xml", R::Orcamento, false},
    {METASFISCAISANEXOI, "METASFISCAISANEXOI.XML", "MetasFiscaisAnexoI.xml", R::Orcamento, false},
    {INFOREMESSA, "INFOREMESSA.XML", "InfoRemessa.xml", R::Todas, false},
};

} // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole program
// and every call returns the same read-only rows.
std::span<const LinhaOrdem> OrdemArquivos() {
    return kOrdem;
}

} // namespace tceal
