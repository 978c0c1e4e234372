#pragma once
// Leis do orçamento (PPA, LDO, LOA e a última alteração do PPA): a mesma consulta
// serve ao PpaLoa e ao LeisOrcamentarias, que só diferem nos campos do fim.

#include "files/comum/Comum.h"

#include <vector>

namespace tceal {

// Os campos comuns aos dois arquivos, de CodUndGestora a PercOpCreditoExterno.
std::vector<Campo> CamposLeisOrcamento();

// Roda a consulta das leis sem o filtro de entidade (a linha é a da instalação) e
// inclui um registro por linha. Falso quando cancelado.
bool GerarLeisOrcamento(ContextoArquivo& g, ConjuntoRegistros& conjunto,
                        const std::vector<Campo>& campos);

} // namespace tceal
