#pragma once
// Pedido de cancelamento de uma execução. Cada geração tem o seu e o passa a
// quem trabalha por ela (o gravador de XML); quem cancela pede por quem a
// conduz. Tudo roda na linha da janela, por isso basta um bool.

namespace tceal {

class Cancelamento {
public:
    void pedir() noexcept { pedido_ = true; }
    bool pedido() const noexcept { return pedido_; }

private:
    bool pedido_ = false;
};

} // namespace tceal
