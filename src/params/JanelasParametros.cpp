#include "params/JanelasParametros.h"

#include "core/Erros.h"
#include "core/Mensagens.h"
#include "db/TDM.h"
#include "params/Cadastros.h"
#include "params/JanelasGrade.h"
#include "params/Publicacao.h"

#include <memory>

namespace tceal {

namespace {

std::unique_ptr<QDialog> criar(JanelaParametro janela, QWidget* pai, TDM& dm,
                               Mensagens& mensagens) {
    switch (janela) {
    case JanelaParametro::Publicacao:
        return std::make_unique<TFrmPublicacao>(dm, mensagens, pai);
    case JanelaParametro::UnidOrc:
        return std::make_unique<TFrmUnidOrc>(dm, mensagens, pai);
    case JanelaParametro::ContaBancaria:
        return std::make_unique<TFrmContaBancaria>(dm, mensagens, pai);
    case JanelaParametro::Extra:
        return std::make_unique<TFrmExtra>(dm, mensagens, pai);
    case JanelaParametro::CadVinculo:
        return std::make_unique<TFrmCadVinculo>(dm, mensagens, pai);
    case JanelaParametro::Vinculo:
        return std::make_unique<TFrmVinculo>(dm, mensagens, pai);
    }
    return {};
}

} // namespace

// Criada a cada abertura, mostrada como diálogo modal e destruída ao fechar:
// a próxima abertura relê os dados.
void abrirJanelaParametro(JanelaParametro janela, QWidget* pai, TDM& dm, Mensagens& mensagens) {
    std::unique_ptr<QDialog> d;
    try {
        d = criar(janela, pai, dm, mensagens);
    } catch (const std::exception& e) {
        // falha ao ler a tabela: a janela não abre
        mensagens.mostrar(QStringLiteral("Erro"), Icone::Erro, TextoDoErro(e));
        return;
    }
    if (d)
        executarModal(*d);
}

} // namespace tceal
