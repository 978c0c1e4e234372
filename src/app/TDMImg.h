#pragma once
// Módulo de imagens: os ícones dos botões e das situações da lista de arquivos,
// desenhados pelo próprio programa (sem arquivos de imagem a instalar).

#include <QIcon>
#include <QPixmap>

namespace tceal {

enum class Imagem {
    GeradorXml,
    LogErros,
    Publicacao,
    UnidOrc,
    ContaBancaria,
    Extra,
    CadVinculo,
    Vinculo,
    Sair,
    Gerar,
    Cancelar,
    Pasta,
    Espera
};

class TDMImg {
public:
    QIcon icone(Imagem imagem) const;
    // Ícone de situação de uma linha da lista pelo índice (0, 1, 2 ou 4); nulo
    // para outro índice.
    QIcon iconeSituacao(int indice) const;
    // Faixa do cabeçalho da janela principal.
    QPixmap faixa(int largura, int altura) const;
};

} // namespace tceal
