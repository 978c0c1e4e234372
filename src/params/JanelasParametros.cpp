/*
 * Maps each parameter-window kind to its dialog class and opens it as a modal dialog. A new dialog
 * is built on every opening and held in a unique_ptr, so it is destroyed as soon as executarModal
 * returns. JanelaDoBotao turns a main-window button caption into the window kind through kBotoes.
 * abrirJanelaNaLinha also places the dialog on a given row before showing it. Any std::exception
 * thrown while building a dialog is caught in criarOuAvisar and shown as an "Erro" message, and
 * nothing opens.
 */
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

// The switch covers all six enumerators. The trailing empty pointer is reached only for a value
// outside them. Constructors can throw: TFrmPublicacao, for one, already runs its query through
// abrir() while being built.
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

// Criada a cada abertura; falha ao ler a tabela: a mensagem, e a janela não abre.
std::unique_ptr<QDialog> criarOuAvisar(JanelaParametro janela, QWidget* pai, TDM& dm,
                                       Mensagens& mensagens) {
    try {
        return criar(janela, pai, dm, mensagens);
    } catch (const std::exception& e) {
        mensagens.mostrar(QStringLiteral("Erro"), Icone::Erro, TextoDoErro(e));
        return {};
    }
}

// Legendas dos botões da janela principal.
const std::pair<const char*, JanelaParametro> kBotoes[] = {
    {"Publ. RGF/RREO", JanelaParametro::Publicacao},
    {"Tipo Unid.Orçam.", JanelaParametro::UnidOrc},
    {"Tipo Conta Banc.", JanelaParametro::ContaBancaria},
    {"Tipo Ficha Extra", JanelaParametro::Extra},
    {"Cad. Vinculo", JanelaParametro::CadVinculo},
    {"Vinculo TCE/AL", JanelaParametro::Vinculo}};

} // namespace

std::optional<JanelaParametro> JanelaDoBotao(const QString& legenda) {
    // The match is exact and case-sensitive on the UTF-8 caption, which is needed for "Orçam." to
    // compare correctly. A caption with an accelerator "&" or different spacing returns nullopt.
    for (const auto& [texto, janela] : kBotoes)
        if (legenda == QString::fromUtf8(texto))
            return janela;
    return std::nullopt;
}

void abrirJanelaNaLinha(JanelaParametro janela, const QList<QPair<QString, QString>>& linha,
                        const QString& campo, QWidget* pai, TDM& dm, Mensagens& mensagens) {
    const std::unique_ptr<QDialog> d = criarOuAvisar(janela, pai, dm, mensagens);
    if (!d)
        return;
    // Only dialogs derived from TFormBase are placed on the row. Any other dialog opens without
    // positioning.
    if (auto* f = dynamic_cast<TFormBase*>(d.get()))
        f->irParaLinha(linha, campo);
    executarModal(*d);
}

// Criada a cada abertura, mostrada como diálogo modal e destruída ao fechar:
// a próxima abertura relê os dados.
void abrirJanelaParametro(JanelaParametro janela, QWidget* pai, TDM& dm, Mensagens& mensagens) {
    // d lives only inside the if, so the dialog is destroyed right after the modal run ends.
    if (const std::unique_ptr<QDialog> d = criarOuAvisar(janela, pai, dm, mensagens))
        executarModal(*d);
}

} // namespace tceal
