#pragma once
// Janela de geração (TFrmGerador): referência, entidade e pasta, a lista de
// arquivos com a barra de cada arquivo sobre a célula "Status", a barra geral,
// "&Gerar" e "Cancela&r". A execução roda dentro do clique e atende a janela
// a cada linha; enquanto ela dura a janela não se fecha.

#include "app/Contexto.h"
#include "gerador/Gerador.h"
#include "gerador/Observador.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tceal {

class PainelConferencia;
class TFrmPendencias;

inline const QString kAguardeGeracao = QStringLiteral("Aguarde o término da geração em andamento.");

// Papel do item "Status" com a barra do arquivo: QPoint(posição, total), ou nada
// quando a barra está escondida.
inline constexpr int kPapelBarra = Qt::UserRole + 1;

class TFrmGerador : public QWidget, public ObservadorExecucao {
    Q_OBJECT
public:
    explicit TFrmGerador(Contexto& contexto, QWidget* pai = nullptr);

    // Passos de quando a janela é mostrada: legenda e lista de entidades com a
    // entidade atual escolhida. Erros do banco sobem a quem abriu a janela.
    void aoMostrar();
    // Geração ou cálculo das pendências em andamento: a janela não se fecha.
    bool emExecucao() const;
    // O programa vai terminar (um sinal): a geração cancela sem aviso e o cálculo
    // das pendências para; a execução volta sozinha.
    void interromper();
    Gerador& gerador() { return gerador_; }

    QLabel* PnTitulo = nullptr;
    QComboBox* CbRef = nullptr;
    QComboBox* CbEnt = nullptr;
    QLineEdit* EdtLocal = nullptr;
    QToolButton* sb = nullptr;
    QTableWidget* lstArqs = nullptr;
    QProgressBar* p3 = nullptr;
    QPushButton* BtnPendencias = nullptr;     // "&Pendências"
    QPushButton* RzBitBtn1 = nullptr;         // "&Gerar"
    QPushButton* RzBitBtn2 = nullptr;         // "Cancela&r"
    PainelConferencia* conferencia = nullptr; // achados da conferência, ao lado da lista
    TFrmPendencias* pendencias = nullptr;     // o que a geração escolhida registraria

    // Escolha de pasta (título dado); vazio quando o usuário desiste. Os testes
    // a trocam para não abrir o diálogo.
    std::function<QString(QWidget* pai, const QString& titulo)> escolherPastaDialogo;

signals:
    void execucaoTerminada();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void gerar();
    void cancelar();
    void escolherPastaClicado();
    QWidget* criarLegenda();

    // ObservadorExecucao
    void listaEsvaziada() override;
    void linhaAberta(int linha, const LinhaLista& l) override;
    void linhaFechada(int linha, const LinhaLista& l) override;
    void linhaCancelada(int linha) override;
    void progressoArquivo(qsizetype posicao, qsizetype total, bool visivel) override;
    void progressoGeral(int posicao, int total) override;
    void entradasHabilitadas(bool sim) override;
    void escolherPasta() override;
    void focar(const QString& campo) override;
    void imprimirLog() override;
    void processarMensagens() override;

    void preencherLinha(int linha, const LinhaLista& l);
    // Última referência, entidade e pasta desta instalação: lembradas quando uma
    // execução começa, repostas quando a janela é mostrada.
    void lembrarEntradas();
    void reporEntradas();

    Contexto& ctx_;
    Gerador gerador_;
    int linhaBarra_ = -1;
};

} // namespace tceal
