#pragma once
// Painel de status com texto que rola da direita para a esquerda.

#include <QString>
#include <QTimer>
#include <QWidget>

namespace tceal {

class TextoRolante : public QWidget {
    Q_OBJECT
public:
    explicit TextoRolante(const QString& texto, QWidget* pai = nullptr);
    const QString& texto() const { return texto_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void avancar();

    QString texto_;
    QTimer relogio_;
    int deslocamento_ = 0;
};

} // namespace tceal
