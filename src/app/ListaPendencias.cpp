/*
 * Shows a list of Pendencia records in a read-only table that selects one whole row at a time,
 * with a label under it. Selecting a row puts that item's correcao in the label. Double click or
 * Enter emits consertar with the row's Pendencia. The widget keeps its own copy of the list in
 * pendencias_, so table row r maps to pendencias_[r] until mostrar runs again. IrAoConserto turns
 * a Pendencia into a parameter window opened at its line, or into a message when there is no
 * window to open. criarAchadosDoLog builds a narrower variant from a saved log and wires consertar
 * to IrAoConserto.
 */
#include "app/ListaPendencias.h"

#include "app/TDMImg.h"
#include "core/Erros.h"
#include "core/LogValidacao.h"
#include "core/Mensagens.h"
#include "db/TDM.h"
#include "params/JanelasParametros.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tceal {

namespace {

// Column indexes in display order. kColunas is the count (5) and sizes both the table and the
// per-row text array, so a new column must go before it.
enum Coluna { cArquivo, cTipo, cProblema, cJanela, cChave, kColunas };

} // namespace

// imagens_ is a reference, so the TDMImg must outlive this widget.
ListaPendencias::ListaPendencias(const TDMImg& imagens, QWidget* pai)
    : QWidget(pai), imagens_(imagens) {
    setObjectName(QStringLiteral("ListaPendencias"));
    // Starts with zero rows; mostrar sets the row count.
    lstPendencias = new QTableWidget(0, kColunas, this);
    lstPendencias->setObjectName(QStringLiteral("lstPendencias"));
    lstPendencias->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo"),
                                              QStringLiteral("Problema"), QStringLiteral("Janela"),
                                              QStringLiteral("Chave")});
    lstPendencias->verticalHeader()->hide();
    lstPendencias->verticalHeader()->setDefaultSectionSize(22);
    lstPendencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPendencias->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPendencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPendencias->setWordWrap(false);
    lstPendencias->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column sizes to its contents except Problema, which takes the leftover width, and
    // Janela, which the user can drag.
    lstPendencias->horizontalHeader()->setSectionResizeMode(cProblema, QHeaderView::Stretch);
    // um lugar da suíte é longo: a coluna fica na largura de um botão e o resto na dica
    lstPendencias->horizontalHeader()->setSectionResizeMode(cJanela, QHeaderView::Interactive);
    lstPendencias->setColumnWidth(cJanela, 150);
    // Floor for any column the user narrows.
    lstPendencias->horizontalHeader()->setMinimumSectionSize(60);
    // Key presses on the table pass through eventFilter, so Enter acts like a double click.
    lstPendencias->installEventFilter(this);

    LblSolucao = new QLabel(this);
    LblSolucao->setObjectName(QStringLiteral("LblSolucao"));
    LblSolucao->setWordWrap(true);
    LblSolucao->setTextFormat(Qt::PlainText);
    // Reserves three text lines plus 4 px. For example, a 15 px line spacing gives 49 px.
    LblSolucao->setMinimumHeight(3 * LblSolucao->fontMetrics().lineSpacing() + 4);
    LblSolucao->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the table all extra height; the label keeps its own.
    l->addWidget(lstPendencias, 1);
    l->addWidget(LblSolucao);

    // Fires for both mouse and keyboard moves, so the label follows the current row.
    connect(lstPendencias, &QTableWidget::itemSelectionChanged, this, &ListaPendencias::escolhido);
    // The column is ignored because the whole row is one pendencia.
    connect(lstPendencias, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { pedirConserto(linha); });
}

// Replaces the stored list and rebuilds every row. clearContents deletes the old items but keeps
// the rows, and setRowCount then trims or extends them. An empty list leaves zero rows and a blank
// label.
void ListaPendencias::mostrar(const QList<Pendencia>& pendencias) {
    pendencias_ = pendencias;
    lstPendencias->clearContents();
    lstPendencias->setRowCount(int(pendencias_.size()));
    for (int r = 0; r < lstPendencias->rowCount(); ++r) {
        const Pendencia& p = pendencias_[r];
        // Must follow the Coluna order.
        const QString textos[kColunas] = {p.arquivo, p.tipo, p.problema, p.janela, p.chave};
        for (int c = 0; c < kColunas; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The tooltip carries the full text, since word wrap is off and columns cut long
            // values.
            item->setToolTip(textos[c]);
            lstPendencias->setItem(r, c, item);
        }
        // The Tipo cell shows the impeditivo or the indicativo icon.
        lstPendencias->item(r, cTipo)->setIcon(
            imagens_.iconeSituacao(p.impeditivo() ? kIconeImpeditivo : kIconeIndicativo));
        // a janela do módulo em negrito: é onde o duplo clique leva
        if (p.temJanela) {
            // Copies the table font so the bold text keeps the same size.
            QFont f = lstPendencias->font();
            f.setBold(true);
            lstPendencias->item(r, cJanela)->setFont(f);
        }
    }
    // The hint appears only when there are items; choosing a row later replaces it with the
    // solution.
    LblSolucao->setText(pendencias_.isEmpty()
                            ? QString()
                            : QStringLiteral("Duplo clique num item abre a janela na linha a "
                                             "consertar."));
}

// With SelectRows and SingleSelection, all selected items share one row, so the first item's row
// picks the pendencia. An empty selection, as after clearContents, leaves the label unchanged.
void ListaPendencias::escolhido() {
    const QList<QTableWidgetItem*> itens = lstPendencias->selectedItems();
    if (itens.isEmpty())
        return;
    const Pendencia& p = pendencias_[itens.first()->row()];
    LblSolucao->setText(QStringLiteral("Solução: ") + p.correcao);
}

// The bounds check covers the -1 that currentRow gives when there is no current cell.
void ListaPendencias::pedirConserto(int linha) {
    if (linha >= 0 && linha < pendencias_.size())
        emit consertar(pendencias_[linha]);
}

// Return and Enter on the table are consumed (true) so the table does not handle them itself.
// Other keys and other objects go to the base class.
bool ListaPendencias::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == lstPendencias && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pedirConserto(lstPendencias->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

// JanelaDoBotao maps the janela text to a JanelaParametro. When temJanela is false or nothing
// maps, an information message names the place, with the chave in parentheses if it is not empty.
// For example, janela X and chave 12 end the text with "X (12)"; "\r" starts the new line.
void IrAoConserto(const Pendencia& pendencia, QWidget* pai, TDM& dm, Mensagens& mensagens) {
    const std::optional<JanelaParametro> janela =
        pendencia.temJanela ? JanelaDoBotao(pendencia.janela) : std::nullopt;
    if (!janela) {
        mensagens.mostrar(QStringLiteral("Atenção"), Icone::Informacao,
                          QStringLiteral("O acerto é feito fora do Módulo TCE/AL:\r") +
                              pendencia.janela +
                              (pendencia.chave.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" (") + pendencia.chave + QLatin1Char(')')));
        return;
    }
    // Opens the parameter window positioned at the pendencia's linha and campo.
    abrirJanelaNaLinha(*janela, pendencia.linha, pendencia.campo, pai, dm, mensagens);
}

QWidget* criarAchadosDoLog(const LogValidacao& log, TDM& dm, const TDMImg& imagens,
                           Mensagens& mensagens, QWidget* pai) {
    // The list is parented to pai and returned as a plain QWidget.
    auto* lista = new ListaPendencias(imagens, pai);
    lista->setObjectName(QStringLiteral("AchadosDoLog"));
    // o arquivo já está no relatório ao lado; o problema quebra em linhas para
    // caber na faixa estreita
    lista->lstPendencias->hideColumn(cArquivo);
    lista->lstPendencias->setWordWrap(true);
    // Rows grow to fit the wrapped text.
    lista->lstPendencias->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    try {
        // o log não guarda a entidade: a linha é procurada em todas
        lista->mostrar(PendenciasDoLog(log, 0, ConsultaDoBanco(dm)));
    } catch (const std::exception& e) {
        // A load failure shows the error and leaves the list empty; the widget is still returned.
        mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
    }
    // lista is the context, so the connection ends with the list. dm and mensagens are captured by
    // reference and must outlive it. lista->window() makes the top-level window the parent of the
    // opened window.
    QObject::connect(lista, &ListaPendencias::consertar, lista,
                     [lista, &dm, &mensagens](const Pendencia& p) {
                         IrAoConserto(p, lista->window(), dm, mensagens);
                     });
    return lista;
}

} // namespace tceal
