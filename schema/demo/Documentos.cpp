/*
 * Builds CPF and CNPJ numbers with modulo-11 check digits, punctuates them, validates them, and
 * supplies a seeded pseudorandom generator. The builders append the two check digits one at a
 * time, and the second is computed over the base plus the first, so each validator just rebuilds
 * from the base and compares. Sorteio keeps one 64-bit state that every draw advances, so one seed
 * and one call order give one sequence.
 */
#include "Documentos.h"

#include <array>

namespace tceal::demo {

namespace {

// Each digit is multiplied by the weight at the same position, so pesos must hold at least
// numeros.size() entries.
int digitoModulo11(const QString& numeros, const int* pesos) {
    int soma = 0;
    for (qsizetype i = 0; i < numeros.size(); ++i)
        soma += numeros[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives 0, and a remainder of 7 gives 4.
    return resto < 2 ? 0 : 11 - resto;
}

// An empty string returns false, because the second loop never runs.
bool soDigitosDiferentes(const QString& t) {
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    for (QChar c : t)
        if (c != t[0])
            return true;
    return false;
}

constexpr std::array<int, 10> kPesosCpf2 = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 13> kPesosCnpj2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

} // namespace

QString cpfCompleto(const QString& base9) {
    QString t = base9;
    // The first digit starts one weight into the table to cover the shorter base. The second uses
    // the whole table over the base plus the first digit.
    t += QString::number(digitoModulo11(t, kPesosCpf2.data() + 1));
    t += QString::number(digitoModulo11(t, kPesosCpf2.data()));
    return t;
}

QString cnpjCompleto(const QString& base12) {
    QString t = base12;
    t += QString::number(digitoModulo11(t, kPesosCnpj2.data() + 1));
    t += QString::number(digitoModulo11(t, kPesosCnpj2.data()));
    return t;
}

QString formataCpf(const QString& d) {
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString formataCnpj(const QString& d) {
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' +
           d.mid(12, 2);
}

bool cpfValido(const QString& d) {
    // The size test runs first, so left(9) always cuts a full base.
    return d.size() == 11 && soDigitosDiferentes(d) && cpfCompleto(d.left(9)) == d;
}

bool cnpjValido(const QString& d) {
    return d.size() == 14 && soDigitosDiferentes(d) && cnpjCompleto(d.left(12)) == d;
}

std::uint64_t Sorteio::proximo() {
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Sorteio::entre(int minimo, int maximo) {
    // Requires minimo <= maximo. For entre(1, 9) faixa is 9, so the result is 1 plus a draw modulo
    // 9.
    const auto faixa = std::uint64_t(maximo - minimo + 1);
    return minimo + int(proximo() % faixa);
}

qint64 Sorteio::centavos(qint64 minimo, qint64 maximo) {
    const auto faixa = std::uint64_t(maximo - minimo + 1);
    return minimo + qint64(proximo() % faixa);
}

QString Sorteio::digitos(int quantidade) {
    QString t;
    t.reserve(quantidade);
    for (int i = 0; i < quantidade; ++i)
        t += QChar(u'0' + (i == 0 ? entre(1, 9) : entre(0, 9)));
    return t;
}

} // namespace tceal::demo
