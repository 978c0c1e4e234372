#pragma once
// Códigos do plano de contas do TCE com dez níveis. O código tem 17 dígitos;
// cada classe divide-os em segmentos (a despesa, classe 3, segue categoria,
// grupo, modalidade, elemento e desdobro). Uma conta de nível L guarda nos
// níveis 1..L-1 os ancestrais, no nível L o próprio código e repete o próprio
// código dali em diante, de modo que Nk <> Nk+1 só vale abaixo do nível k.

#include <QString>
#include <array>

namespace tceal::demo {

inline constexpr int kTamanhoConta = 17;

struct Niveis {
    int nivel = 0;
    std::array<QString, 10> n;
};

// "3.3.1.90.11.01" -> "33190110100000000". Falha (std::invalid_argument) quando um
// segmento não tem a largura da classe ou é zero.
QString codigoConta(QStringView pontilhado);

// Nível e colunas N1..N10 de um código de 17 dígitos. Falha quando um segmento
// zerado fica antes de um preenchido (o ancestral repetiria o pai).
Niveis niveisConta(const QString& balco);

// Código do ancestral do nível k (1..10) de um código.
QString ancestral(const QString& balco, int nivel);

} // namespace tceal::demo
