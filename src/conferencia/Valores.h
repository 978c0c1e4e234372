#pragma once
// Valores como o tribunal os escreve, lidos exatamente: dinheiro em décimos de
// milésimo (inteiro de 64 bits, nunca ponto flutuante) e datas dd/mm/aaaa.

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace tceal::conferencia {

// Dinheiro em décimos de milésimo (1234.56 -> 12345600), a unidade de FormataMoedaBR.
using Dinheiro = qint64;

// "-1234.56": sinal opcional, dígitos, ponto e até quatro casas. Falso para
// qualquer outra forma (vírgula, separador de milhar, branco, vazio).
bool lerDinheiro(QByteArrayView texto, Dinheiro& valor);

// "1.234,56" para as mensagens.
QString textoDinheiro(Dinheiro valor);

// "dd/mm/aaaa" válida; "00/00/0000" (data vazia do leiaute) dá data nula e verdadeiro.
bool lerData(QByteArrayView texto, QDate& data);

} // namespace tceal::conferencia
