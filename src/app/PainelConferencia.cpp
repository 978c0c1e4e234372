/*
 * Runs conferencia::conferir on a remessa folder and lists the resulting achados in a table. Below
 * the table, it shows the chosen achado in full, a summary label, and a button that opens the
 * report preview through the context. The result is kept in resultado_. Table row r maps to
 * resultado_.achados[r], because conferir rebuilds the table from it and limpar clears both
 * together. anexarConferencia puts this panel beside the generator window's file list. After a
 * generation whose lines all have a status, it checks the written folder, and choosing an achado
 * selects that file's row.
 */
#include "app/PainelConferencia.h"

#include "app/Contexto.h"
#include "app/FrmGerador.h"
#include "app/TDMImg.h"
#include "conferencia/DaGeracao.h"
#include "core/Erros.h"
#include "core/Mensagens.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tceal {

namespace {

// kColunas (4) sizes both larguras and the per-row text array.
enum Coluna { cRegra, cArquivo, cRegistro, cMensagem, kColunas };

const QString kTituloPasta = QStringLiteral("Selecione a Pasta da Remessa a Conferir");

// A execução foi até o fim: toda linha da lista tem situação (uma cancelada ou
// interrompida deixa a sua sem).
bool geracaoCompleta(const Gerador& g) {
    // An empty list counts as incomplete, so a generation that listed nothing triggers no check.
    if (g.lista().isEmpty())
        return false;
    for (const LinhaLista& l : g.lista())
        if (l.status.isEmpty())
            return false;
    return true;
}

} // namespace

PainelConferencia::PainelConferencia(Contexto& contexto, QWidget* pai)
    : QWidget(pai), ctx_(contexto) {
    setObjectName(QStringLiteral("PainelConferencia"));
    // Default folder chooser; it returns an empty string when the user cancels.
    escolherPastaDialogo = [](QWidget* dono, const QString& titulo) {
        return QFileDialog::getExistingDirectory(dono, titulo);
    };
    auto* titulo = new QLabel(QStringLiteral("Conferência da Remessa"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    LblResumo = new QLabel(this);
    LblResumo->setObjectName(QStringLiteral("LblResumo"));
    LblResumo->setWordWrap(true);
    // Três linhas: o resumo não se corta quando o painel é estreito.
    LblResumo->setMinimumHeight(3 * LblResumo->fontMetrics().lineSpacing() + 4);
    LblResumo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblResumo->setText(QStringLiteral("Gere uma remessa ou escolha uma pasta para conferir."));

    lstAchados = new QTableWidget(0, kColunas, this);
    lstAchados->setObjectName(QStringLiteral("lstAchados"));
    lstAchados->setHorizontalHeaderLabels({QStringLiteral("Regra"), QStringLiteral("Arquivo"),
                                           QStringLiteral("Registro"), QStringLiteral("Mensagem")});
    // Starting widths in pixels, in Coluna order.
    const int larguras[kColunas] = {62, 150, 150, 400};
    for (int c = 0; c < kColunas; ++c)
        lstAchados->setColumnWidth(c, larguras[c]);
    lstAchados->verticalHeader()->hide();
    lstAchados->verticalHeader()->setDefaultSectionSize(22);
    lstAchados->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstAchados->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAchados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstAchados->setWordWrap(false);
    QFont letra = lstAchados->font();
    // The 8.5 pt font is shared by the table, its header and the detail box.
    letra.setPointSizeF(8.5);
    lstAchados->setFont(letra);
    lstAchados->horizontalHeader()->setFont(letra);

    TxtDetalhe = new QPlainTextEdit(this);
    TxtDetalhe->setObjectName(QStringLiteral("TxtDetalhe"));
    TxtDetalhe->setReadOnly(true);
    TxtDetalhe->setFont(letra);
    // Fixed to six lines plus 8 px.
    TxtDetalhe->setFixedHeight(6 * TxtDetalhe->fontMetrics().lineSpacing() + 8);

    BtnConferir = new QPushButton(QStringLiteral("Conferir..."), this);
    BtnConferir->setObjectName(QStringLiteral("BtnConferir"));
    BtnRelatorio = new QPushButton(QStringLiteral("Relatório"), this);
    BtnRelatorio->setObjectName(QStringLiteral("BtnRelatorio"));
    // Stays disabled until a successful conferir fills the table.
    BtnRelatorio->setEnabled(false);
    for (QPushButton* b : {BtnConferir, BtnRelatorio})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConferir);
    botoes->addWidget(BtnRelatorio);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(titulo);
    l->addWidget(LblResumo);
    l->addWidget(lstAchados, 1);
    l->addWidget(TxtDetalhe);
    l->addLayout(botoes);

    connect(BtnConferir, &QPushButton::clicked, this, &PainelConferencia::escolherPasta);
    // previaConferencia is optional; when it is unset, the button does nothing. The preview reads
    // resultado_ as it is at click time.
    connect(BtnRelatorio, &QPushButton::clicked, this, [this] {
        if (ctx_.previaConferencia)
            ctx_.previaConferencia(resultado_, this);
    });
    connect(lstAchados, &QTableWidget::itemSelectionChanged, this,
            &PainelConferencia::achadoEscolhido);
}

// Resets the result, rows, detail and button. LblResumo is left for the caller to set.
void PainelConferencia::limpar() {
    resultado_ = conferencia::Resultado();
    lstAchados->setRowCount(0);
    TxtDetalhe->clear();
    BtnRelatorio->setEnabled(false);
}

// Every run starts from limpar, so a failure leaves an empty table and a disabled Relatório
// button.
void PainelConferencia::conferir(const QString& pasta) {
    limpar();
    try {
        resultado_ = conferencia::conferir(pasta, conferencia::LeiautesDaGeracao());
    } catch (const std::exception& e) {
        LblResumo->setText(QStringLiteral("Conferência não feita."));
        ctx_.mensagens.mostrar(QStringLiteral("Erro"), Icone::Erro, TextoDoErro(e));
        return;
    }
    LblResumo->setText(resultado_.resumo());
    // Not a remessa folder: the summary goes both to the label and to a warning box, and the table
    // stays empty with Relatório disabled.
    if (!resultado_.pastaDeRemessa) {
        ctx_.mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso, resultado_.resumo());
        return;
    }
    lstAchados->setRowCount(int(resultado_.achados.size()));
    for (int r = 0; r < lstAchados->rowCount(); ++r) {
        const conferencia::Achado& a = resultado_.achados[size_t(r)];
        const QString textos[kColunas] = {a.regra, a.arquivo, a.registro, a.mensagem};
        for (int c = 0; c < kColunas; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setToolTip(textos[c]);
            lstAchados->setItem(r, c, item);
        }
        QTableWidgetItem* regra = lstAchados->item(r, cRegra);
        // Any severity other than Impeditivo gets the indicative icon.
        regra->setIcon(ctx_.imagens.iconeSituacao(
            a.severidade == conferencia::Severidade::Impeditivo ? kIconeImpeditivo
                                                                : kIconeIndicativo));
        // The severity text is stored under Qt::UserRole on the Regra cell, beside the icon.
        regra->setData(Qt::UserRole, conferencia::textoSeveridade(a.severidade));
    }
    BtnRelatorio->setEnabled(true);
}

// An empty path means the dialog was cancelled, and nothing changes.
void PainelConferencia::escolherPasta() {
    const QString pasta = escolherPastaDialogo(this, kTituloPasta);
    if (!pasta.isEmpty())
        conferir(pasta);
}

void PainelConferencia::achadoEscolhido() {
    const QList<QTableWidgetItem*> itens = lstAchados->selectedItems();
    if (itens.isEmpty())
        return;
    // Keeps the chosen row visible when the selection moves by keyboard.
    lstAchados->scrollToItem(itens.first());
    const conferencia::Achado& a = resultado_.achados[size_t(itens.first()->row())];
    // For example, regra R1, arquivo A.XML and an empty registro give "R1 (severity) A.XML", then
    // the message on a new line. A non-empty registro is added after a space.
    TxtDetalhe->setPlainText(a.regra + QStringLiteral(" (") +
                             conferencia::textoSeveridade(a.severidade) + QStringLiteral(") ") +
                             a.arquivo +
                             (a.registro.isEmpty() ? QString() : QStringLiteral(" ") + a.registro) +
                             QStringLiteral("\n") + a.mensagem);
    // Emitted on every selection change that lands on a row.
    emit arquivoEscolhido(a.arquivo);
}

PainelConferencia* anexarConferencia(TFrmGerador& janela, Contexto& contexto) {
    auto* divisor = new QSplitter(Qt::Horizontal, &janela);
    divisor->setObjectName(QStringLiteral("DivisorConferencia"));
    // replaceWidget returns the layout item that held lstArqs; deleting it frees only that item.
    // addWidget then moves lstArqs into the splitter.
    delete janela.layout()->replaceWidget(janela.lstArqs, divisor);
    auto* painel = new PainelConferencia(contexto, divisor);
    divisor->addWidget(janela.lstArqs);
    divisor->addWidget(painel);
    // Extra width is split 3:2 between the list and the panel.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 2);
    // Only complete generations are checked. cleanPath normalises Caminho before it is used as the
    // folder. The panel is the context, so the connection ends with it.
    QObject::connect(&janela, &TFrmGerador::execucaoTerminada, painel, [&janela, painel] {
        if (geracaoCompleta(janela.gerador()))
            painel->conferir(QDir::cleanPath(janela.gerador().Caminho));
    });
    // O arquivo do achado escolhido: a sua linha na lista (o nome da lista é o do
    // arquivo em maiúsculas).
    QObject::connect(
        painel, &PainelConferencia::arquivoEscolhido, &janela, [&janela](const QString& arquivo) {
            // Linear, case-insensitive search on column 0. The first match is selected, and no
            // match leaves the selection as it was.
            for (int r = 0; r < janela.lstArqs->rowCount(); ++r)
                if (janela.lstArqs->item(r, 0) &&
                    janela.lstArqs->item(r, 0)->text().compare(arquivo, Qt::CaseInsensitive) == 0) {
                    janela.lstArqs->selectRow(r);
                    return;
                }
        });
    return painel;
}

} // namespace tceal
