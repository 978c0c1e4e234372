#pragma once
// Porta de entrada das janelas de parâmetros para a janela principal: cada
// botão cria a sua janela, mostra como diálogo modal e a destrói ao fechar.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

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

// A janela do botão com essa legenda ("Tipo Unid.Orçam."); nada quando a
// legenda não é de uma janela de parâmetros.
std::optional<JanelaParametro> JanelaDoBotao(const QString& legenda);

// Abre a janela posicionada na linha cujos campos têm esses valores, já em
// edição onde a janela deixa, com o foco no campo a consertar.
void abrirJanelaNaLinha(JanelaParametro janela, const QList<QPair<QString, QString>>& linha,
                        const QString& campo, QWidget* pai, TDM& dm, Mensagens& mensagens);

} // namespace tceal
