#pragma once
// Verificações feitas antes de um bimestre: pagamentos sem empenho e a concordância
// dos totais de receita e de despesa do módulo contas com o diário do tribunal.

#include <QString>

namespace tceal {

class Gerador;

// As três verificações, em ordem; a primeira que falha mostra sua mensagem e
// devolve falso.
bool VerificacoesPrevias(Gerador& g);

bool VerificaPagamentosSemEmpenho(Gerador& g);
bool VerificaReceitas(Gerador& g);
bool VerificaDespesas(Gerador& g);

// Dois totais (texto da suíte, nulo = 0) iguais depois do arredondamento a centavos.
bool TotaisIguais(const QString& a, const QString& b);

} // namespace tceal
