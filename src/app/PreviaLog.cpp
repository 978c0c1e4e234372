#include "app/PreviaLog.h"

#include "core/Erros.h"
#include "core/Mensagens.h"
#include "relatorio/RelatorioLog.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace tceal {

namespace {} // namespace

QPrintPreviewDialog* criarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai) {
    auto* dialogo = new QPrintPreviewDialog(pai);
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo->setWindowTitle(kTituloRelatorioLog);
    QPrinter* impressora = dialogo->printer();
    impressora->setPageLayout(LeiauteRelatorioLog());
    impressora->setDocName(kTituloRelatorioLog);
    // A falha de desenho chega como texto; a prévia fica em branco.
    QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo,
                     [&log, &mensagens](QPrinter* p) {
                         try {
                             desenharRelatorioLog(log, *p);
                         } catch (const std::exception& e) {
                             mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
                         }
                     });
    if (auto* previa = dialogo->findChild<QPrintPreviewWidget*>()) {
        previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
        previa->setZoomFactor(1.0);
    }
    // Gravar em PDF direto da prévia (o padrão do botão de salvar).
    if (auto* barra = dialogo->findChild<QToolBar*>()) {
        QAction* salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        salvar->setObjectName(QStringLiteral("acaoSalvarPdf"));
        QObject::connect(salvar, &QAction::triggered, dialogo, [dialogo, &log, &mensagens] {
            QString arquivo = QFileDialog::getSaveFileName(
                dialogo, QStringLiteral("Salvar o relatório"), QStringLiteral("LOG_TCEAL.pdf"),
                QStringLiteral("PDF (*.pdf)"));
            if (arquivo.isEmpty())
                return;
            if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                arquivo += QStringLiteral(".pdf");
            try {
                gravarRelatorioLog(log, arquivo);
            } catch (const std::exception& e) {
                mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
            }
        });
    }
    dialogo->setWindowState(dialogo->windowState() | Qt::WindowMaximized);
    return dialogo;
}

void mostrarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai) {
    QPrintPreviewDialog* dialogo = criarPreviaLog(log, mensagens, pai);
    dialogo->exec();
    delete dialogo;
}

} // namespace tceal
