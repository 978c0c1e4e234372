// Traduções do próprio Qt carregadas na partida: botões padrão, o diálogo de
// pasta e a prévia do relatório em português.

#include "app/TraducoesQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace tceal;

namespace {

// Collects the text of every QLabel under the widget; findChildren searches recursively by
// default, so labels nested inside the dialog's layouts are found too.
QStringList textosDosRotulos(const QWidget& w) {
    QStringList t;
    for (const QLabel* l : w.findChildren<QLabel*>())
        t << l->text();
    return t;
}

// Gathers the text of each action on every toolbar of the widget, because the print preview dialog
// exposes its commands as toolbar actions rather than as labelled buttons.
QStringList dicasDaBarra(const QWidget& w) {
    QStringList t;
    for (const QToolBar* b : w.findChildren<QToolBar*>())
        for (const QAction* a : b->actions())
            t << a->text();
    return t;
}

} // namespace

class TstTraducoes : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test function; if the Qt translations fail to load, the whole case
    // stops, since each later check expects Portuguese text.
    void initTestCase() { QVERIFY(carregarTraducoesQt(*qApp)); }

    void botoesPadrao_data() {
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancelar");
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Salvar");
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Fechar");
        // The expected texts keep the '&' mnemonic markers exactly as the translated button text
        // carries them.
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("&Sim");
        QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("&Não");
    }
    void botoesPadrao() {
        QFETCH(int, botao);
        QFETCH(QString, texto);
        const auto b = QDialogButtonBox::StandardButton(botao);
        // Building the box from a single standard button creates that button, so button(b) returns
        // it for the comparison.
        QDialogButtonBox caixa(b);
        QCOMPARE(caixa.button(b)->text(), texto);
    }

    // O diálogo de pasta do próprio Qt (o que aparece sem diálogo nativo).
    void dialogoDePasta() {
        QFileDialog d;
        // The option makes Qt build its own widget dialog, and those widgets are the ones whose
        // labels are inspected.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::Directory);
        const QStringList rotulos = textosDosRotulos(d);
        // The positive and negative checks together show the translation replaced the English
        // label; on failure all labels are printed joined by '|'.
        QVERIFY2(rotulos.contains(QStringLiteral("Procurar em:")), qPrintable(rotulos.join('|')));
        QVERIFY2(!rotulos.contains(QStringLiteral("Look in:")), qPrintable(rotulos.join('|')));
    }

    void previaDoRelatorio() {
        QPrintPreviewDialog d;
        const QStringList acoes = dicasDaBarra(d);
        QVERIFY2(acoes.contains(QStringLiteral("Imprimir")), qPrintable(acoes.join('|')));
        QVERIFY2(!acoes.contains(QStringLiteral("Print")), qPrintable(acoes.join('|')));
    }
};

QTEST_MAIN(TstTraducoes)
#include "tst_traducoes.moc"
