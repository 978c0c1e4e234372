#pragma once
// Pendências da janela de geração: a lista do que a geração da referência e da
// entidade escolhidas registraria no log, calculada pelo motor sem gravar nada.
// Aparece pelo botão "Pendências" e sozinha quando a referência escolhida tem
// pendências impeditivas; depois de um conserto, é calculada de novo.

#include "gerador/Observador.h"
#include "gerador/Pendencias.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tceal {

struct Contexto;
class ListaPendencias;
class TFrmGerador;

class TFrmPendencias : public QDialog, public ObservadorExecucao {
    Q_OBJECT
public:
    TFrmPendencias(Contexto& contexto, TFrmGerador& gerador);

    // Calcula para a referência e a entidade da janela de geração. `mostrar`:
    // aparece de qualquer jeito; senão só quando há pendência impeditiva. Um
    // pedido durante o cálculo o interrompe e recomeça.
    void calcular(bool mostrar);
    bool calculando() const { return calculo_.calculando(); }
    // Durante o cálculo: interrompe-o e faz `depois` quando ele tiver voltado
    // (verdadeiro). Sem cálculo, falso e nada feito.
    bool adiar(std::function<void()> depois);

    const QList<Pendencia>& pendencias() const;

    QLabel* LblResumo = nullptr;
    ListaPendencias* lista = nullptr;
    QProgressBar* barra = nullptr;
    QPushButton* BtnRecalcular = nullptr; // "&Recalcular"
    QPushButton* BtnFechar = nullptr;     // "&Fechar"

signals:
    void calculadas();

private:
    void consertar(const Pendencia& p);
    void progressoGeral(int posicao, int total) override;
    void processarMensagens() override;

    Contexto& ctx_;
    TFrmGerador& gerador_;
    CalculoPendencias calculo_;
    bool refazer_ = false;
    bool mostrarAoRefazer_ = false;
    std::function<void()> depois_;
};

} // namespace tceal
