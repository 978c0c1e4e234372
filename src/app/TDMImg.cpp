/*
 * Draws every icon at run time into small pixmaps instead of loading image files. desenhoDe maps
 * each Imagem to a colour, a short mark and a round or square shape; desenhar paints that into a
 * 32 px pixmap; icone wraps the result in a QIcon. iconeSituacao uses the same painter with fixed
 * colour and mark pairs for the four list-status indices, and faixa paints the header banner at
 * whatever size it is asked for. No state is kept, so each call paints a new pixmap.
 */
#include "app/TDMImg.h"

#include "gerador/Observador.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tceal {

namespace {

// Side in pixels of every icon pixmap drawn by desenhar.
constexpr int kLado = 32;

struct Desenho {
    QColor cor;
    QString marca; // texto curto desenhado no ícone
    bool redondo = false;
};

// Quadrado arredondado (ou círculo) com degradê e uma marca curta em branco.
QPixmap desenhar(const Desenho& d) {
    QPixmap px(kLado, kLado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kLado);
    g.setColorAt(0, d.cor.lighter(135));
    g.setColorAt(1, d.cor.darker(115));
    p.setBrush(g);
    p.setPen(QPen(d.cor.darker(150), 1));
    // Inset by 1.5 px so the 1 px border, which is centred on the shape's edge, stays inside the
    // 32×32 pixmap and is not clipped.
    const QRectF r(1.5, 1.5, kLado - 3, kLado - 3);
    if (d.redondo)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 6, 6);
    QFont f = p.font();
    f.setBold(true);
    // Three-character marks such as "XML", "LOG" or "RGF" get 10 px text so they fit inside the
    // shape; one- or two-character marks such as "UO" or "$" get 16 px.
    f.setPixelSize(d.marca.size() > 2 ? 10 : 16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, d.marca);
    return px;
}

Desenho desenhoDe(Imagem imagem) {
    switch (imagem) {
    case Imagem::GeradorXml:
        return {QColor(0x1f, 0x6f, 0xb2), QStringLiteral("XML")};
    case Imagem::LogErros:
        return {QColor(0xc0, 0x39, 0x2b), QStringLiteral("LOG")};
    case Imagem::Publicacao:
        return {QColor(0x6c, 0x4f, 0xa3), QStringLiteral("RGF")};
    case Imagem::UnidOrc:
        return {QColor(0x2e, 0x8b, 0x57), QStringLiteral("UO")};
    case Imagem::ContaBancaria:
        return {QColor(0x1a, 0x86, 0x8a), QStringLiteral("$")};
    case Imagem::Extra:
        return {QColor(0x8a, 0x6d, 0x1a), QStringLiteral("EX")};
    case Imagem::CadVinculo:
        return {QColor(0x44, 0x55, 0x88), QStringLiteral("CV")};
    case Imagem::Vinculo:
        return {QColor(0x33, 0x66, 0x99), QStringLiteral("VT")};
    case Imagem::Sair:
        return {QColor(0x99, 0x22, 0x22), QStringLiteral("×"), true};
    case Imagem::Gerar:
        return {QColor(0x2e, 0x8b, 0x57), QStringLiteral("▶"), true};
    case Imagem::Cancelar:
        return {QColor(0xb0, 0x3a, 0x2e), QStringLiteral("■"), true};
    case Imagem::Pasta:
        return {QColor(0xd4, 0xa0, 0x17), QStringLiteral("…")};
    case Imagem::Espera:
        return {QColor(0x1f, 0x6f, 0xb2), QStringLiteral("⌛"), true};
    }
    // Reached only for a value outside the listed cases; it yields a grey square with no mark.
    return {Qt::gray, QString()};
}

} // namespace

QIcon TDMImg::icone(Imagem imagem) const {
    return QIcon(desenhar(desenhoDe(imagem)));
}

// Only the four kIcone constants produce an icon; any other index returns a null QIcon, so that
// list row shows no icon.
QIcon TDMImg::iconeSituacao(int indice) const {
    switch (indice) {
    case kIconeIndicativo:
        return QIcon(desenhar({QColor(0xe6, 0x9b, 0x00), QStringLiteral("!"), true}));
    case kIconeSucesso:
        return QIcon(desenhar({QColor(0x2e, 0x8b, 0x57), QStringLiteral("✓"), true}));
    case kIconeSemRegistros:
        return QIcon(desenhar({QColor(0x80, 0x80, 0x80), QStringLiteral("0"), true}));
    case kIconeImpeditivo:
        return QIcon(desenhar({QColor(0xc0, 0x20, 0x20), QStringLiteral("×"), true}));
    default:
        return {};
    }
}

QPixmap TDMImg::faixa(int largura, int altura) const {
    // qMax(1, …) keeps the pixmap non-empty when the header reports a zero or negative size; no
    // transparent fill is needed because fillRect covers the whole area.
    QPixmap px(qMax(1, largura), qMax(1, altura));
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, px.width(), 0);
    g.setColorAt(0, QColor(0x0d, 0x3b, 0x66));
    g.setColorAt(1, QColor(0x3a, 0x7c, 0xbd));
    p.fillRect(px.rect(), g);
    QFont f = p.font();
    f.setBold(true);
    // The text is two-fifths of the banner height, with a floor of 10 px: a 50 px banner gives 20
    // px text, and a 20 px banner gives 10 px.
    f.setPixelSize(qMax(10, altura * 2 / 5));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(px.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("QOVA 8.0  ·  Módulo TCE/AL"));
    return px;
}

} // namespace tceal
