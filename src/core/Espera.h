#pragma once
// Tela de espera ("aguarde") das operações longas sem barra de progresso. O
// motor não mostra janelas: a área de trabalho mostra a tela, a linha de
// comando escreve a legenda e os testes registram.

#include <QString>

namespace tceal {

class Espera {
public:
    virtual ~Espera() = default;
    virtual void mostrar(const QString& legenda) = 0;
    virtual void esconder() = 0;
};

// Para quem não tem tela a mostrar.
class EsperaNula : public Espera {
public:
    void mostrar(const QString&) override {}
    void esconder() override {}
};

} // namespace tceal
