#pragma once
// Caixas de mensagem da área de trabalho: QMessageBox modal, com "\r" como
// quebra de linha.

#include "core/Mensagens.h"

#include <QPointer>
#include <QWidget>

namespace tceal {

// Texto da suíte ("\r" e "\r\n" quebram a linha) no texto da caixa.
QString TextoDaCaixa(const QString& texto);

class MensagensCaixa : public Mensagens {
public:
    // Janela dona das caixas; sem dona a caixa fica centrada na tela.
    void definirDona(QWidget* dona) { dona_ = dona; }

    void mostrar(const QString& legenda, Icone icone, const QString& texto) override;
    bool perguntar(const QString& legenda, Icone icone, const QString& texto,
                   bool padraoNao = true) override;

private:
    QPointer<QWidget> dona_;
};

} // namespace tceal
