#pragma once
// Os geradores existentes, um por arquivo SICAP. A tabela da ordem dos arquivos
// (Remessa.cpp) aponta para eles.

#include "gerador/OrdemArquivos.h"

namespace tceal {

// Cadastros e planejamento (files/registers)
extern const DefinicaoGerador ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, RUBRICADESPESA,
    RECURSOVINCULADO, CREDOR, PPALOA, PPA, LOARECEITA, LOADESPESA, LEISORCAMENTARIAS,
    ALTERACOESLEIS, METASFISCAISANEXOI, DECLARACAOPUBLICACAORGF, DECLARACAOPUBLICACAORREO,
    INFOREMESSA;
// Execução e balanços (files/execution)
extern const DefinicaoGerador EMPENHOS, LIQUIDACAO, COMPROVANTELIQUIDACAO, PAGAMENTO,
    DEPOSITOPAGAMENTO, PAGAMENTOFINANCEIRO, ALTERACAODOTACAO, BALANCETEDESPESA,
    CONTADISPONIBILIDADE, RECDESPEXTRAORCAMENTARIAS, TRANSFERENCIAS, BALANCETEVERIFICACAO;
// Receita (files/revenue)
extern const DefinicaoGerador RECEITA, BALANCETERECEITA;

} // namespace tceal
