#pragma once
// Os geradores existentes, um por arquivo SICAP. A tabela da ordem dos arquivos
// aponta para eles; um nome definido como nullptr é um arquivo ainda não feito.

#include "gerador/OrdemArquivos.h"

namespace tceal {

// Cadastros (files/registers)
extern const DefinicaoGerador ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, RUBRICADESPESA,
    INFOREMESSA;
// Execução (files/execution)
extern const DefinicaoGerador EMPENHOS;
// Receita (files/revenue)
extern const DefinicaoGerador RECEITA;

} // namespace tceal

#define GERADOR_ORGAO (&tceal::ORGAO)
#define GERADOR_UNIDADE (&tceal::UNIDADE)
#define GERADOR_FUNCAO (&tceal::FUNCAO)
#define GERADOR_SUBFUNCAO (&tceal::SUBFUNCAO)
#define GERADOR_PROGRAMA (&tceal::PROGRAMA)
#define GERADOR_PROJATIV (&tceal::PROJATIV)
#define GERADOR_RUBRICADESPESA (&tceal::RUBRICADESPESA)
#define GERADOR_RECURSOVINCULADO nullptr
#define GERADOR_CREDOR nullptr
#define GERADOR_CONTADISPONIBILIDADE nullptr
#define GERADOR_ALTERACAODOTACAO nullptr
#define GERADOR_EMPENHOS (&tceal::EMPENHOS)
#define GERADOR_LIQUIDACAO nullptr
#define GERADOR_COMPROVANTELIQUIDACAO nullptr
#define GERADOR_PAGAMENTO nullptr
#define GERADOR_DEPOSITOPAGAMENTO nullptr
#define GERADOR_PAGAMENTOFINANCEIRO nullptr
#define GERADOR_BALANCETEDESPESA nullptr
#define GERADOR_BALANCETERECEITA nullptr
#define GERADOR_RECEITA (&tceal::RECEITA)
#define GERADOR_RECDESPEXTRAORCAMENTARIAS nullptr
#define GERADOR_TRANSFERENCIAS nullptr
#define GERADOR_ALTERACOESLEIS nullptr
#define GERADOR_BALANCETEVERIFICACAO nullptr
#define GERADOR_DECLARACAOPUBLICACAORGF nullptr
#define GERADOR_DECLARACAOPUBLICACAORREO nullptr
#define GERADOR_PPALOA nullptr
#define GERADOR_PPA nullptr
#define GERADOR_LOARECEITA nullptr
#define GERADOR_LOADESPESA nullptr
#define GERADOR_LEISORCAMENTARIAS nullptr
#define GERADOR_METASFISCAISANEXOI nullptr
#define GERADOR_INFOREMESSA (&tceal::INFOREMESSA)
