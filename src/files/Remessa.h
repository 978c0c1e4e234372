#pragma once
// A ordem dos arquivos de uma remessa: uma linha por arquivo, apontando para o
// seu gerador. Quem compõe o programa (janelas, linha de comando, testes) a
// entrega ao motor.

#include "gerador/OrdemArquivos.h"

#include <span>

namespace tceal {

std::span<const LinhaOrdem> OrdemArquivos();

} // namespace tceal
