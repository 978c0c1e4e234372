/*
 * Parses values written in the tribunal's fixed text formats into exact values. Money becomes a
 * count of ten-thousandths in a 64-bit integer, built digit by digit and checked for overflow at
 * each step. Dates must be exactly dd/mm/aaaa. Both parsers clear their output first, so a failed
 * read leaves zero or a null date.
 */
#include "conferencia/Valores.h"

#include "core/Funcoes.h"

#include <limits>

namespace tceal::conferencia {

bool lerDinheiro(QByteArrayView t, Dinheiro& valor) {
    valor = 0;
    qsizetype i = 0;
    const bool negativo = !t.isEmpty() && t[0] == '-';
    if (negativo)
        ++i;
    qint64 v = 0;
    int digitos = 0, casas = -1;
    constexpr qint64 limite = std::numeric_limits<qint64>::max() / 10;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.' && casas < 0 && digitos > 0) {
            casas = 0;
            continue;
        }
        // A second point, a point before any digit, or a fifth decimal place falls through to this
        // test and fails.
        if (c < '0' || c > '9' || v > limite || casas == 4)
            return false;
        v = v * 10 + (c - '0');
        ++digitos;
        if (casas >= 0)
            ++casas;
    }
    if (digitos == 0 || casas == 0)
        return false;
    // Pads to four decimal places: "12.5" reads as 125 with one place, and three more
    // multiplications by 10 give 125000.
    for (int k = casas < 0 ? 0 : casas; k < 4; ++k) {
        if (v > limite)
            return false;
        v *= 10;
    }
    valor = negativo ? -v : v;
    return true;
}

QString textoDinheiro(Dinheiro valor) {
    return FormataMoedaBR(valor);
}

bool lerData(QByteArrayView t, QDate& data) {
    data = QDate();
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return false;
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 3, 6}, tamanho[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < tamanho[p]; ++k) {
            const char c = t[inicio[p] + k];
            if (c < '0' || c > '9')
                return false;
            partes[p] = partes[p] * 10 + (c - '0');
        }
    if (partes[0] == 0 && partes[1] == 0 && partes[2] == 0)
        return true;
    data = QDate(partes[2], partes[1], partes[0]);
    return data.isValid();
}

} // namespace tceal::conferencia
