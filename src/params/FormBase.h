#pragma once
// Molde das janelas de parâmetros (UFormBase): painel de título, painel de
// ações, conteúdo da janela e painel de confirmação; estados de navegação e
// edição; Confirmar, Cancelar, Excluir e Alterar gravando o conjunto editável
// numa só transação da conexão do programa.

#include "db/ConjuntoEditavel.h"

#include <QColor>
#include <QDialog>
#include <QPair>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tceal {

class TDM;
class Mensagens;

namespace cores {
inline const QColor kFundo(236, 233, 216);
inline const QColor kBloqueado(232, 232, 232);
inline const QColor kGrade(239, 239, 230);
inline const QColor kGradePar(247, 247, 239);
inline const QColor kSelecao(247, 222, 156);
inline const QColor kAlterada(214, 234, 248); // linha alterada, ainda não gravada
inline const QColor kTituloInicio(64, 128, 128);
inline const QColor kTituloFim(83, 166, 167);
} // namespace cores

// Como os diálogos modais rodam: os testes trocam por uma escolha programada,
// para que nada fique parado em exec().
using ExecutorModal = std::function<int(QDialog&)>;
ExecutorModal& executorModal();
int executarModal(QDialog& dialogo);

// Legenda das janelas: "TCE/AL (Vrs. " + versão + ")".
QString legendaJanelas();

// Estado de navegação e de edição, pelo tipo de cada controle.
void BloqueiaCampos(QWidget* janela);
void LiberaCampos(QWidget* janela);

// Painel de título em degradê com o texto branco em negrito.
class PainelTitulo : public QWidget {
public:
    explicit PainelTitulo(QWidget* pai = nullptr);
    void definirTexto(const QString& texto);
    QString texto() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* rotulo_;
};

class TFormBase : public QDialog {
    Q_OBJECT
public:
    TFormBase(TDM& dm, Mensagens& mensagens, const QString& tabela, QWidget* pai = nullptr);
    ~TFormBase() override;

    ConjuntoEditavel& conjunto() { return *conjunto_; }
    const ConjuntoEditavel& conjunto() const { return *conjunto_; }
    bool editando() const { return editando_; }

    // Mudança ainda não gravada: no conjunto ou digitada e ainda não passada a ele.
    virtual bool haMudancas() const;
    // Sai da edição descartando o que estiver pendente, sem perguntar; Cancelar,
    // Esc e fechar a janela perguntam antes ("Descartar as alterações?").
    void descartarEdicao();
    // Fecha a janela descartando sem perguntar (encerramento do programa).
    void fecharDescartando();
    // Vai à linha cujos campos têm esses valores (sem os brancos das pontas) e a
    // põe em edição, como Alterar, com o foco em `campoFoco`: a janela aberta a
    // partir de uma pendência. Falso quando a linha não está na janela.
    bool irParaLinha(const QList<QPair<QString, QString>>& campos, const QString& campoFoco);

    PainelTitulo* PnTitulo;
    QWidget* PnInc;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtnImprimir;
    QWidget* PnConf;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QPushButton* BtnSair;

    // Chamado depois de aplicar as mudanças sem falha e antes do commit (testes
    // de atomicidade matam o processo aqui).
    std::function<void()> aoAplicar;

public slots:
    void Confirmar();
    void Cancelar();
    void Excluir();
    void Alterar();
    void Incluir();
    void BtnSairClick();

protected:
    // Conteúdo próprio da janela, entre o painel de ações e o de confirmação.
    QVBoxLayout* conteudo() { return conteudo_; }
    void definirTitulo(const QString& texto) { PnTitulo->definirTexto(texto); }
    void mostrarAcoes(bool incluir, bool alterar, bool excluir);
    void mostrarSair();

    // Regras próprias de cada janela.
    virtual bool verificarCampos() { return true; }
    virtual bool podeAlterar() { return true; }
    virtual bool podeExcluir() { return true; }
    virtual void iniciarEdicao() { conjunto().editar(); }
    virtual void iniciarInclusao() { conjunto().acrescentar(); }
    virtual void aposEntrarEdicao() {}
    virtual void aposGravar() {}
    virtual void aposCancelar() {}
    virtual void descartar() { conjunto().descartarMudancas(); }
    virtual void gravarCampos() {}
    virtual void atualizarTela() {}
    // Foco no controle de um campo da linha atual (e a linha à vista).
    virtual void focarCampo(const QString&) {}

    // Sem mudanças, ou o usuário aceitou descartá-las.
    bool confirmarDescarte();

    // Gravação com a transação da conexão: true quando gravou.
    bool salvar();
    void tratarErros(const QStringList& erros);

    void reject() override;
    void closeEvent(QCloseEvent* e) override;

    TDM& dm_;
    Mensagens& mensagens_;
    QString textoFalhaGravar_ = QStringLiteral("Erro ao Gravar");

private:
    // Aplica numa transação e confirma só sem falhas; devolve as falhas (desfeita
    // quando há alguma) ou o negativo que `aplicar` devolveu para desistir. A
    // transação vive só aqui: nenhuma fica aberta durante a edição.
    int gravarNaTransacao(const std::function<int()>& aplicar, QStringList& erros);

    std::unique_ptr<ConjuntoEditavel> conjunto_;
    QVBoxLayout* conteudo_;
    QWidget* PnSair_;
    bool editando_ = false;
};

} // namespace tceal
