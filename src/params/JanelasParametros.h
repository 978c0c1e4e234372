#pragma once
// Porta de entrada das janelas de parâmetros para a janela principal: cada
// botão cria a sua janela, mostra como diálogo modal e a destrói ao fechar.

class QWidget;

namespace tceal {

class TDM;
class Mensagens;

enum class JanelaParametro {
    Publicacao,    // "Publ. RGF/RREO"
    UnidOrc,       // "Tipo Unid.Orçam."
    ContaBancaria, // "Tipo Conta Banc."
    Extra,         // "Tipo Ficha Extra"
    CadVinculo,    // "Cad. Vinculo"
    Vinculo,       // "Vinculo TCE/AL"
};

void abrirJanelaParametro(JanelaParametro janela, QWidget* pai, TDM& dm, Mensagens& mensagens);

} // namespace tceal
