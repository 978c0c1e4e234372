#pragma once
// Janela principal (TFrmPrincipalTCEAL): cabeçalho com "Sair", barra de grupos
// com os botões das janelas, margens PLeft e PRight em volta de PCenter, a
// janela de trabalho como filha maximizada e a barra de status com quatro
// painéis. Enquanto uma geração corre, os botões e o fechamento são recusados.

#include "app/Contexto.h"

#include <QDateTime>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

class QLabel;
class QMdiArea;
class QToolButton;

namespace tceal {

class TFrmGerador;
class TextoRolante;

// Legenda antes da regra (a do projeto da janela).
inline const QString kLegendaProjeto = QStringLiteral("QOVA 8.0 - MÓDULO TCE/AL");

// Legenda da janela principal: com o executável instalado presente, a data e hora
// da sua modificação (sem a hora quando é meia-noite) e VersaoExe; senão a do
// projeto. " (Debug)" quando o segundo argumento é exatamente "design".
QString LegendaPrincipal(const QString& executavelInstalado, const QStringList& argumentos);

// Largura de cada margem para a largura da janela: (largura − 1024) / 2 por
// Arredonda com 0 casas; nunca negativa.
int LarguraMargem(int larguraJanela);

class TFrmPrincipalTCEAL : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalTCEAL(Contexto& contexto, QWidget* pai = nullptr);
    ~TFrmPrincipalTCEAL() override;

    // Falhou a conexão na primeira exibição: o programa deve terminar.
    bool encerrado() const { return encerrado_; }
    // Uma geração está em andamento na janela filha.
    bool geracaoEmAndamento() const;
    // A janela filha aberta (nula quando não há).
    QMdiSubWindow* filha() const { return filha_; }
    TFrmGerador* gerador() const;

    // ABRE: a janela criada por `criar` vira a filha maximizada, com a tela de
    // espera enquanto abre. Devolve a janela, ou nulo quando a abertura falhou
    // (a falha já foi mostrada).
    QWidget* ABRE(const std::function<QWidget*(QWidget* pai)>& criar);

    QToolButton* botao(const QString& legenda) const;
    // Botões da barra de grupos, na ordem da tela.
    QList<QToolButton*> botoesDosGrupos() const { return botoes_; }
    QToolButton* BtnSair = nullptr;
    QWidget* PLeft = nullptr;
    QWidget* PRight = nullptr;
    QWidget* PCenter = nullptr;
    QMdiArea* Area = nullptr;
    TextoRolante* Rolante = nullptr;
    QLabel* VRS = nullptr;
    QLabel* Exerc = nullptr;
    QLabel* Scliente = nullptr;

    // Fim do programa pedido por TrataErro (DEADLOCK): fecha sem perguntar, logo
    // que nenhuma geração esteja em andamento.
    void pedirEncerramento();
    // SIGTERM, SIGINT ou SIGHUP: numa geração, cancela sem aviso (o caminho de
    // "Cancelar"); numa janela de parâmetros, descarta o que estiver pendente; fecha
    // as caixas abertas e termina como "Sair", sem perguntar.
    void encerrarPorSinal();
    // Instala os tratadores de término (modo adiado) e atende cada sinal pelo
    // laço de eventos com `encerrarPorSinal`.
    void atenderSinais();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* criarCabecalho();
    QWidget* criarGrupos();
    void criarBarraDeStatus();
    void iniciar();
    void abrirGerador();
    void logDeErros();
    void sair();
    bool recusarDuranteGeracao();
    void fecharFilha();
    void semFilha();
    void erroDoBanco(const std::exception& e);
    void passoDoEncerramento();

    Contexto& ctx_;
    QPointer<QMdiSubWindow> filha_;
    QList<QToolButton*> botoes_;
    bool iniciado_ = false;
    bool encerrado_ = false;
    bool encerrar_ = false;
};

} // namespace tceal
