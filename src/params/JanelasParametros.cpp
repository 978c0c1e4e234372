#include "params/JanelasParametros.h"

#include "core/Mensagens.h"

namespace tceal {

// Provisório até as janelas existirem.
void abrirJanelaParametro(JanelaParametro, QWidget*, TDM&, Mensagens& mensagens) {
    mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                      QStringLiteral("Janela ainda não disponível."));
}

} // namespace tceal
