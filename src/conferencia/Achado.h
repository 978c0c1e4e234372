#pragma once
// Um achado da conferência: a regra que falhou, onde e por quê.

#include <QString>

namespace tceal::conferencia {

enum class Severidade { Impeditivo, Indicativo };

// "Impeditivo" ou "Indicativo", como no log da geração.
QString textoSeveridade(Severidade s);

struct Achado {
    QString regra; // identificador do catálogo, ex. "C01"
    Severidade severidade = Severidade::Impeditivo;
    QString arquivo;  // nome do arquivo como está na pasta
    QString registro; // campos-chave do registro unidos por "/", ou a célula do saldo
    QString mensagem; // valores comparados, diferença e a causa usual
};

} // namespace tceal::conferencia
