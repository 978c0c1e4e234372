#include "core/Win1252.h"

#include <array>

namespace tceal {

namespace {

// Bytes 0x80..0x9F da página; os cinco indefinidos ficam com o próprio código.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

int byteWin1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c)
            return 0x80 + i;
    return -1;
}

QByteArray paraWin1252(QStringView texto) {
    // Escrita direta num bloco do tamanho máximo: roda para cada campo de cada
    // registro, e o append byte a byte custava mais que a própria conversão.
    QByteArray saida(texto.size(), Qt::Uninitialized);
    char* p = saida.data();
    char* const inicio = p;
    const char16_t* c = texto.utf16();
    const char16_t* const fim = c + texto.size();
    for (; c < fim; ++c) {
        if (*c < 0x80) {
            *p++ = static_cast<char>(*c);
            continue;
        }
        // par substituto (caractere fora do plano básico) conta como um só caractere
        const char16_t u = *c;
        if (QChar::isHighSurrogate(u) && c + 1 < fim && QChar::isLowSurrogate(c[1]))
            ++c;
        const int b = byteWin1252(u);
        *p++ = static_cast<char>(b < 0 ? '?' : b);
    }
    saida.truncate(p - inicio);
    return saida;
}

QString deWin1252(QByteArrayView bytes) {
    QString saida(bytes.size(), Qt::Uninitialized);
    QChar* p = saida.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        p[i] = QChar(b >= 0x80 && b < 0xA0 ? kAltos[b - 0x80] : char16_t(b));
    }
    return saida;
}

} // namespace tceal
