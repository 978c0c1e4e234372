/*
 * Builds print-preview dialogs for the log report and the conferência report. criarPrevia sets up
 * a maximised dialog with the report page layout, a paint callback, 100 % zoom and an extra
 * "Salvar PDF" action. criarPreviaLog can also replace the preview's central widget with a
 * splitter holding the pages and a side panel made by lado. The criar functions return dialogs
 * that are not yet shown and that the caller owns; the mostrar functions exec them and then delete
 * them. The lambdas hold the report data by reference, so it must outlive the dialog.
 */
#include "app/PreviaLog.h"

#include "core/Erros.h"
#include "core/Mensagens.h"
#include "relatorio/Relatorio.h"
#include "relatorio/RelatorioConferencia.h"
#include "relatorio/RelatorioLog.h"

#include <QAction>
#include <QFileDialog>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QToolBar>
#include <functional>

namespace tceal {

namespace {

// A prévia de um relatório: `desenhar` pinta na impressora da prévia, `gravar`
// grava o PDF que o usuário escolhe (com `arquivoPadrao` sugerido).
QPrintPreviewDialog* criarPrevia(const QString& titulo, const QString& arquivoPadrao,
                                 std::function<void(QPrinter&)> desenhar,
                                 std::function<void(const QString&)> gravar, Mensagens& mensagens,
                                 QWidget* pai) {
    auto* dialogo = new QPrintPreviewDialog(pai);
    // Closing does not delete the dialog; exibir, or whoever called the criar function, deletes
    // it.
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo->setWindowTitle(titulo);
    QPrinter* impressora = dialogo->printer();
    impressora->setPageLayout(LeiauteRelatorio());
    impressora->setDocName(titulo);
    // A falha de desenho chega como texto; a prévia fica em branco.
    QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo,
                     [desenhar, &mensagens](QPrinter* p) {
                         try {
                             desenhar(*p);
                         } catch (const std::exception& e) {
                             mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
                         }
                     });
    // The zoom and the save action rely on the dialog's internal children; if these are not found,
    // that step is skipped.
    if (auto* previa = dialogo->findChild<QPrintPreviewWidget*>()) {
        previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
        previa->setZoomFactor(1.0);
    }
    // Gravar em PDF direto da prévia (o padrão do botão de salvar).
    if (auto* barra = dialogo->findChild<QToolBar*>()) {
        QAction* salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        salvar->setObjectName(QStringLiteral("acaoSalvarPdf"));
        QObject::connect(
            salvar, &QAction::triggered, dialogo, [dialogo, gravar, arquivoPadrao, &mensagens] {
                QString arquivo =
                    QFileDialog::getSaveFileName(dialogo, QStringLiteral("Salvar o relatório"),
                                                 arquivoPadrao, QStringLiteral("PDF (*.pdf)"));
                if (arquivo.isEmpty())
                    return;
                // Adds .pdf when it is missing, ignoring case: "rel.PDF" is kept, and "rel"
                // becomes "rel.pdf".
                if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                    arquivo += QStringLiteral(".pdf");
                try {
                    gravar(arquivo);
                } catch (const std::exception& e) {
                    mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
                }
            });
    }
    dialogo->setWindowState(dialogo->windowState() | Qt::WindowMaximized);
    return dialogo;
}

// exec blocks until the dialog closes; the delete follows because delete-on-close is off.
void exibir(QPrintPreviewDialog* dialogo) {
    dialogo->exec();
    delete dialogo;
}

} // namespace

QPrintPreviewDialog* criarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai,
                                    const PainelDaPrevia& lado) {
    QPrintPreviewDialog* dialogo = criarPrevia(
        kTituloRelatorioLog, QStringLiteral("LOG_TCEAL.pdf"),
        [&log](QPrinter& p) { desenharRelatorioLog(log, p); },
        [&log](const QString& arquivo) { gravarRelatorioLog(log, arquivo); }, mensagens, pai);
    // O relatório fica com os textos do log; a janela que conserta vem ao lado. As
    // páginas são o centro de uma janela interna do diálogo.
    auto* previa = dialogo->findChild<QPrintPreviewWidget*>();
    // The pages are expected to be the central widget of a QMainWindow. Otherwise, or when lado is
    // empty, the dialog keeps its standard layout.
    auto* centro = previa ? qobject_cast<QMainWindow*>(previa->parentWidget()) : nullptr;
    if (lado && centro && centro->centralWidget() == previa) {
        // takeCentralWidget detaches the preview without deleting it, so it can move into the
        // splitter.
        centro->takeCentralWidget();
        auto* divisor = new QSplitter(Qt::Horizontal, centro);
        divisor->setObjectName(QStringLiteral("DivisorAchados"));
        divisor->addWidget(previa);
        // lado builds the side panel with the splitter as its parent.
        divisor->addWidget(lado(divisor));
        // Equal stretch shares later resizes evenly; setSizes below sets only the starting split.
        divisor->setStretchFactor(0, 1);
        divisor->setStretchFactor(1, 1);
        // a página inteira (A4 a 100 %) e a lista com o problema legível
        divisor->setSizes({830, 530});
        centro->setCentralWidget(divisor);
    }
    return dialogo;
}

void mostrarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai,
                      const PainelDaPrevia& lado) {
    exibir(criarPreviaLog(log, mensagens, pai, lado));
}

QPrintPreviewDialog* criarPreviaConferencia(const conferencia::Resultado& resultado,
                                            Mensagens& mensagens, QWidget* pai) {
    return criarPrevia(
        tituloRelatorioConferencia(resultado),
        QStringLiteral("CONFERENCIA_") + resultado.pasta + QStringLiteral(".pdf"),
        [&resultado](QPrinter& p) { desenharRelatorioConferencia(resultado, p); },
        [&resultado](const QString& arquivo) { gravarRelatorioConferencia(resultado, arquivo); },
        mensagens, pai);
}

void mostrarPreviaConferencia(const conferencia::Resultado& resultado, Mensagens& mensagens,
                              QWidget* pai) {
    exibir(criarPreviaConferencia(resultado, mensagens, pai));
}

} // namespace tceal
