// Prévia do relatório do log: A4 retrato com 6,35 mm, maximizada a 100 %, uma
// página por arquivo desenhada pela mesma rotina do PDF, e a ação de gravar PDF.

#include "Janelas.h"
#include "Tela.h"
#include "app/PreviaLog.h"
#include "app/TraducoesQt.h"
#include "core/LogValidacao.h"
#include "relatorio/RelatorioLog.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

class TstPrevia : public QObject {
    Q_OBJECT

private slots:
    // como na partida do programa: a prévia em português
    void initTestCase() { QVERIFY(carregarTraducoesQt(*qApp)); }

    // Each row lists the file names to log, one finding per entry, and the expected page count. An
    // empty log still gives one page. Repeated names share a page, so {"UNDORCAMENTARIA.XML",
    // "UNDORCAMENTARIA.XML", "EMPENHO.XML"} gives 2 pages, not 3.
    void paginasPorArquivo_data() {
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<int>("paginas");
        QTest::newRow("sem achados") << QStringList() << 1;
        QTest::newRow("um arquivo") << QStringList({"ORGAO.XML", "ORGAO.XML"}) << 1;
        QTest::newRow("dois arquivos")
            << QStringList({"UNDORCAMENTARIA.XML", "UNDORCAMENTARIA.XML", "EMPENHO.XML"}) << 2;
    }
    void paginasPorArquivo() {
        QFETCH(QStringList, arquivos);
        QFETCH(int, paginas);
        LogValidacao log;
        // Even indices are logged as "E" and odd ones as "I", so the three-entry row gets E, I, E.
        // The index placed in each text keeps every finding distinct even when the file name
        // repeats.
        for (qsizetype i = 0; i < arquivos.size(); ++i)
            log.registrar(arquivos[i], i % 2 ? "I" : "E",
                          QStringLiteral("Problema %1 do arquivo").arg(i),
                          QStringLiteral("Solução %1 do arquivo").arg(i));
        MensagensGravadas m;
        // The unique_ptr owns the dialog, so each data row builds and destroys its own preview.
        std::unique_ptr<QPrintPreviewDialog> d(criarPreviaLog(log, m));
        auto* previa = d->findChild<QPrintPreviewWidget*>();
        QVERIFY(previa);
        QVERIFY(d->windowState() & Qt::WindowMaximized);
        const QPageLayout leiaute = d->printer()->pageLayout();
        QCOMPARE(leiaute.pageSize().id(), QPageSize::A4);
        QCOMPARE(leiaute.orientation(), QPageLayout::Portrait);
        const QMarginsF margens = leiaute.margins(QPageLayout::Millimeter);
        QCOMPARE(margens.left(), 6.35);
        QCOMPARE(margens.top(), 6.35);
        QVERIFY(d->findChild<QAction*>(QStringLiteral("acaoSalvarPdf")));
        d->show();
        QCOMPARE(previa->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(previa->zoomFactor(), 1.0);
        QCOMPARE(previa->pageCount(), paginas);
        // Neither building nor showing the preview may raise any message box.
        QVERIFY(m.caixas.isEmpty());
        // Only the two-page row saves a screenshot. The maximized state is cleared first, and then
        // the dialog is resized to the fixed screen size used for captures.
        if (paginas == 2) {
            d->setWindowState(Qt::WindowNoState);
            d->resize(kLarguraTela, kAlturaTela);
            QVERIFY(capturar(d.get(), QStringLiteral("previa-log.png")));
        }
    }
};

TCEAL_TESTE_NA_TELA_DOS_USUARIOS(TstPrevia)
#include "tst_previa.moc"
