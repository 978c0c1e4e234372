#pragma once
// Pedido de cancelamento da geração, de todo o programa. A execução o limpa ao
// começar e o liga quando o usuário cancela; o gravador de XML e os geradores o
// consultam. Tudo roda na linha da janela, por isso basta um bool.

namespace tceal {

inline bool Cancelado = false;

} // namespace tceal
