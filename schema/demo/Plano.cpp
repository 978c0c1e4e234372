/*
 * Turns dotted TCE account codes into 17-digit codes and splits a 17-digit code into its ten
 * hierarchy levels. The first digit picks one of two segment-width tables. codigoConta checks each
 * dotted segment against that table, joins the segments and pads the result with zeros.
 * niveisConta walks the same widths to find the deepest non-zero segment and builds the ancestor
 * codes. ancestral returns one of those levels. Any code that breaks the rules raises
 * std::invalid_argument.
 */
#include "Plano.h"

#include <QList>
#include <stdexcept>

namespace tceal::demo {

namespace {

// Larguras dos dez segmentos: a despesa tem modalidade, elemento e desdobro de dois
// dígitos; as demais classes abrem cinco níveis de um dígito.
constexpr std::array<int, 10> kDespesa = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
// Each table adds up to kTamanhoConta: the first is 3×1 + 7×2 = 17 and this one is 5×1 + 4×2 + 4 =
// 17.
constexpr std::array<int, 10> kGeral = {1, 1, 1, 1, 1, 2, 2, 2, 2, 4};

// Only '3' selects the expense widths. Any other character, including a non-digit, gets the
// general widths.
const std::array<int, 10>& larguras(QChar classe) {
    return classe == u'3' ? kDespesa : kGeral;
}

// An empty view counts as zeroed, so callers check for emptiness or width before they call this.
bool zerado(QStringView t) {
    for (QChar c : t)
        if (c != u'0')
            return false;
    return true;
}

// Builds the exception and returns it, so call sites write `throw erro(...)`.
std::invalid_argument erro(const QString& texto) {
    return std::invalid_argument(texto.toStdString());
}

} // namespace

// Example: "3.3.1.90.11.01" has widths 1,1,1,2,2,2, which joins to "331901101" (9 digits). Padding
// brings it to "33190110100000000".
QString codigoConta(QStringView pontilhado) {
    const auto partes = pontilhado.split(u'.');
    // The first segment must be one character, because it picks the width table. More than ten
    // segments is rejected.
    if (partes.isEmpty() || partes.size() > 10 || partes[0].size() != 1)
        throw erro(QStringLiteral("Conta inválida: %1").arg(pontilhado));
    const auto& lg = larguras(partes[0][0]);
    QString codigo;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // A width mismatch or an all-zero segment throws, so "1.0" fails and "1.1.01" fails too,
        // since the fourth general segment is one digit wide.
        if (partes[i].size() != lg[size_t(i)] || zerado(partes[i]))
            throw erro(QStringLiteral("Segmento inválido em %1").arg(pontilhado));
        codigo += partes[i];
    }
    // Trailing zeros stand for the unused deeper segments.
    return codigo.leftJustified(kTamanhoConta, u'0');
}

Niveis niveisConta(const QString& balco) {
    if (balco.isEmpty())
        throw erro(QStringLiteral("Conta vazia"));
    const auto& lg = larguras(balco[0]);
    Niveis r;
    // fim[k] holds the offset just past segment k. The ancestor of level k+1 is the first fim[k]
    // characters.
    std::array<int, 10> fim{};
    int pos = 0;
    for (size_t k = 0; k < 10; ++k) {
        const QStringView seg = QStringView(balco).mid(pos, lg[k]);
        pos += lg[k];
        fim[k] = pos;
        // Empty segments, which occur when the input is shorter than 17, count as unfilled, just
        // like zero ones.
        if (!seg.isEmpty() && !zerado(seg)) {
            // nivel equals k only if every earlier segment was filled. For the general code
            // "10100000000000000", segment 1 is zero, and at k=2 nivel is still 1, so it throws.
            if (r.nivel != int(k))
                throw erro(QStringLiteral("Segmento zerado no meio de %1").arg(balco));
            r.nivel = int(k) + 1;
        }
    }
    // A code with every segment zero has no level and is rejected.
    if (r.nivel == 0)
        throw erro(QStringLiteral("Conta sem nível: %1").arg(balco));
    // For "33190110100000000" (level 6), fim starts 1,2,3,5,7,9. n[0] is "3" padded to 17 digits
    // and n[1] is "33" padded. n[5] equals the code, and n[6..9] repeat it. Padding uses the input
    // length, not kTamanhoConta.
    for (int k = 0; k < 10; ++k)
        r.n[size_t(k)] =
            k < r.nivel ? balco.left(fim[size_t(k)]).leftJustified(balco.size(), u'0') : balco;
    return r;
}

// nivel is 1-based. Any level at or below the code's own level returns the code itself.
QString ancestral(const QString& balco, int nivel) {
    return niveisConta(balco).n[size_t(nivel - 1)];
}

} // namespace tceal::demo
