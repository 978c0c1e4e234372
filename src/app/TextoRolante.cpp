/*
 * Scrolls one line of text across the widget. A 60 ms timer runs only while the widget is shown.
 * On each tick avancar moves deslocamento_ forward by 2 px and repaints, and paintEvent turns that
 * offset into the text's x position.
 */
#include "app/TextoRolante.h"

#include <QPainter>

namespace tceal {

TextoRolante::TextoRolante(const QString& texto, QWidget* pai) : QWidget(pai), texto_(texto) {
    setObjectName(QStringLiteral("Rolante"));
    setMinimumWidth(120);
    relogio_.setInterval(60);
    connect(&relogio_, &QTimer::timeout, this, &TextoRolante::avancar);
}

QSize TextoRolante::sizeHint() const {
    return {fontMetrics().horizontalAdvance(texto_) + 20, fontMetrics().height() + 4};
}

void TextoRolante::showEvent(QShowEvent* e) {
    relogio_.start();
    QWidget::showEvent(e);
}

void TextoRolante::hideEvent(QHideEvent* e) {
    // Rola só enquanto aparece.
    relogio_.stop();
    QWidget::hideEvent(e);
}

void TextoRolante::avancar() {
    const int ciclo = width() + fontMetrics().horizontalAdvance(texto_);
    // The offset wraps at the widget width plus the text width, so it stays in [0, ciclo). A zero
    // width with empty text resets it to 0.
    deslocamento_ = ciclo > 0 ? (deslocamento_ + 2) % ciclo : 0;
    update();
}

void TextoRolante::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Começa encostado à esquerda, sai pela esquerda e volta pela direita.
    const int ciclo = qMax(1, width() + fontMetrics().horizontalAdvance(texto_));
    // Example: width 200 and text 100 give ciclo 300. Offset 0 gives x = 4, flush left. Offset 100
    // gives x = −96, just gone off the left. Offset 104 gives x = 200, entering from the right.
    const int x = width() - (deslocamento_ + width() - 4) % ciclo;
    p.drawText(QRect(x, 0, fontMetrics().horizontalAdvance(texto_) + 4, height()),
               Qt::AlignVCenter | Qt::AlignLeft, texto_);
}

} // namespace tceal
