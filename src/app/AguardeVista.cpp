/*
 * Implements a frameless wait window that stays on top and serves as the Espera interface. It
 * shows an icon beside a bold caption, a detail line and a hidden progress bar. mostrar sets the
 * caption, shows the window and repaints it. showEvent centres the window and pushes a busy
 * override cursor, and hideEvent pops it. The cursor_ flag keeps each push matched by exactly one
 * pop.
 */
#include "app/AguardeVista.h"

#include "app/TDMImg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace tceal {

TfrmAguardeVista::TfrmAguardeVista(const TDMImg& imagens, QWidget* pai)
    : QWidget(pai, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    setStyleSheet(QStringLiteral("#frmAguardeVista { background: #f4f7fb; border: 1px solid "
                                 "#1f6fb2; }"));
    auto* imagem = new QLabel(this);
    imagem->setPixmap(imagens.icone(Imagem::Espera).pixmap(40, 40));
    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont f = lblCaption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblCaption->setFont(f);
    lblDetalhe = new QLabel(QStringLiteral("..."), this);
    barra = new QProgressBar(this);
    barra->hide();

    auto* textos = new QVBoxLayout;
    textos->addWidget(lblCaption);
    textos->addWidget(lblDetalhe);
    textos->addWidget(barra);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(16, 10, 16, 10);
    l->addWidget(imagem);
    l->addLayout(textos, 1);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    // When the window is destroyed without being hidden first, the flag is still set. Popping here
    // keeps the application's override-cursor stack balanced.
    if (cursor_)
        QApplication::restoreOverrideCursor();
}

void TfrmAguardeVista::mostrar(const QString& legenda) {
    lblCaption->setText(legenda);
    show();
    repaint();
}

void TfrmAguardeVista::esconder() {
    hide();
}

void TfrmAguardeVista::showEvent(QShowEvent* e) {
    // screen() can be null before the window is placed on a screen; the position is then left
    // unchanged.
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    // A second show event with no hide in between must not push another cursor, because hideEvent
    // pops only once.
    if (!cursor_) {
        // Cursor de espera do banco enquanto a tela aparece.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        cursor_ = true;
    }
    QWidget::showEvent(e);
}

void TfrmAguardeVista::hideEvent(QHideEvent* e) {
    if (cursor_) {
        QApplication::restoreOverrideCursor();
        cursor_ = false;
    }
    QWidget::hideEvent(e);
}

} // namespace tceal
