#pragma once
// Tela de espera (TfrmAguardeVista): janela sem borda de 400 x 100 pixels no
// centro da tela, com a legenda lblCaption e o cursor de espera enquanto aparece.

#include "core/Espera.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tceal {

class TDMImg;

class TfrmAguardeVista : public QWidget, public Espera {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(const TDMImg& imagens, QWidget* pai = nullptr);
    ~TfrmAguardeVista() override;

    QLabel* lblCaption = nullptr;
    QLabel* lblDetalhe = nullptr;
    QProgressBar* barra = nullptr;

    // Espera: legenda, mostra e repinta já (a operação que segue não devolve o
    // controle ao laço de mensagens).
    void mostrar(const QString& legenda) override;
    void esconder() override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool cursor_ = false;
};

} // namespace tceal
