/*
 * Builds the generation window and acts as the execution observer of the Gerador engine it owns.
 * The engine runs synchronously inside the Gerar click and calls back to clear the list, open,
 * close and cancel rows, move the per-file and overall bars, toggle the inputs and pump events.
 * Per-file progress is stored as a QPoint in the kPapelBarra role of the Status cell, and
 * DelegadoBarra paints it from there. The pending-issues dialog reads the same combo selections; a
 * running calculation is stopped through adiar before generating or closing goes on. Reference,
 * entity and folder are saved per installation when a run starts and restored when the window is
 * shown.
 */
#include "app/FrmGerador.h"

#include "app/FrmPendencias.h"
#include "app/PainelConferencia.h"
#include "app/TDMImg.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "db/TDM.h"
#include "files/Remessa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

namespace tceal {

namespace {

const QString kTitulo =
    QStringLiteral("   GERADOR XML (LAYOUT SICAP 2011 VRS. 1.3.3.1 - 10/05/2011)");
const QString kTituloPasta = QStringLiteral("Selecione onde o Arquivo será Gerado");

// Colunas da lista de arquivos, na ordem da tela: título, largura, o texto da
// linha que mostram e se alinham à direita.
struct ColunaLista {
    const char* titulo;
    int largura;
    // Pointer to the LinhaLista member shown in this column; preencherLinha reads it with
    // l.*texto.
    QString LinhaLista::*texto;
    bool aDireita;
};
const ColunaLista kColunasLista[] = {
    {"Arquivo", 300, &LinhaLista::arquivo, false},
    {"Status", 180, &LinhaLista::status, false},
    {"Tipo de Arquivo", 90, &LinhaLista::tipo, false},
    {"Registros", 70, &LinhaLista::registros, true},
    {"Data", 90, &LinhaLista::data, true},
    {"Tamanho", 96, &LinhaLista::tamanho, true},
};
// Six columns; the table is created with exactly this many.
constexpr int kColunas = int(std::size(kColunasLista));
// Colunas que a janela trata à parte: o ícone da situação e a barra do arquivo.
constexpr int cArquivo = 0;
// Must match the index of "Status" in kColunasLista, since the delegate and the per-file bar are
// attached by index.
constexpr int cStatus = 1;

// Barra do arquivo em curso desenhada sobre a célula "Status", com o percentual.
class DelegadoBarra : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        // No value in the role means no bar, so the cell is drawn as ordinary text.
        const QVariant barra = indice.data(kPapelBarra);
        if (!barra.isValid()) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        const QPoint v = barra.toPoint();
        QStyleOptionProgressBar b;
        b.rect = opcao.rect.adjusted(1, 1, -1, -1);
        b.minimum = 0;
        // x is the position and y is the total. The total is clamped to at least 1 so the
        // percentage never divides by zero, and the position is capped at it. For example,
        // QPoint(30, 120) shows 30*100/120 = 25%, and QPoint(5, 0) gives maximum 1 and progress 1,
        // which shows 100%.
        b.maximum = qMax(1, v.y());
        b.progress = qMin(v.x(), b.maximum);
        b.text = QString::number(b.progress * 100 / b.maximum) + QLatin1Char('%');
        b.textVisible = true;
        b.textAlignment = Qt::AlignCenter;
        b.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &b, p);
    }
};

// Preferências do usuário numa seção por instalação (a pasta do programa): duas
// instalações na mesma máquina não trocam referência nem pasta.
std::unique_ptr<QSettings> preferencias() {
    // The key is an INI file in user scope. The group is named after the percent-encoded program
    // folder, so path separators cannot split it into nested groups.
    auto p = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QStringLiteral("tceal"), QStringLiteral("tceal"));
    p->beginGroup(QStringLiteral("Instalacoes/") +
                  QString::fromLatin1(QUrl::toPercentEncoding(PastaPrograma())));
    return p;
}

// Código da entidade no texto da lista ("00001 - PREFEITURA" dá 1).
qint64 codigoEntidade(const QString& item) {
    // Parses the five zero-padded digits that aoMostrar writes; text with no number there yields
    // 0.
    return item.left(5).toLongLong();
}

QLabel* rotulo(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFrmGerador::TFrmGerador(Contexto& contexto, QWidget* pai)
    : QWidget(pai), ctx_(contexto),
      gerador_(contexto.dm, contexto.log, contexto.mensagens, *this, OrdemArquivos()) {
    setObjectName(QStringLiteral("FrmGerador"));
    // abre na pasta que já está na caixa (a lembrada da última geração)
    escolherPastaDialogo = [this](QWidget* dono, const QString& titulo) {
        // Reads EdtLocal when the dialog is opened, so it starts at whatever folder the box holds
        // at that moment.
        return QFileDialog::getExistingDirectory(dono, titulo, EdtLocal->text());
    };

    PnTitulo = new QLabel(kTitulo, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setTextFormat(Qt::PlainText);
    PnTitulo->setMinimumHeight(34);
    // The Ignored horizontal policy lets the long title be clipped instead of forcing the window
    // wider.
    PnTitulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PnTitulo->setStyleSheet(QStringLiteral(
        "#PnTitulo { color: white; font-weight: bold; font-size: 13pt; background: "
        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0d3b66, stop:1 #3a7cbd); }"));

    CbRef = new QComboBox(this);
    CbRef->setObjectName(QStringLiteral("CbRef"));
    CbRef->addItems({QStringLiteral("00 - ORÇAMENTO"), QStringLiteral("01 - BIMESTRE"),
                     QStringLiteral("02 - BIMESTRE"), QStringLiteral("03 - BIMESTRE"),
                     QStringLiteral("04 - BIMESTRE"), QStringLiteral("05 - BIMESTRE"),
                     QStringLiteral("06 - BIMESTRE")});
    // Starts with no reference; the pending-issues calculation refuses to run until one is chosen
    // or reporEntradas restores one.
    CbRef->setCurrentIndex(-1);
    CbEnt = new QComboBox(this);
    CbEnt->setObjectName(QStringLiteral("CbEnt"));
    CbEnt->setMinimumWidth(320);
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(QStringLiteral("EdtLocal"));
    // Mostra em maiúsculas sem mudar o texto: num sistema de arquivos que
    // distingue a caixa, a pasta convertida seria outra.
    QFont maiusculas = EdtLocal->font();
    maiusculas.setCapitalization(QFont::AllUppercase);
    EdtLocal->setFont(maiusculas);
    sb = new QToolButton(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setIcon(ctx_.imagens.icone(Imagem::Pasta));
    sb->setToolTip(kTituloPasta);
    setWindowIcon(ctx_.imagens.icone(Imagem::GeradorXml));

    auto* entradas = new QGridLayout;
    entradas->addWidget(rotulo(QStringLiteral("Referência"), this), 0, 0);
    entradas->addWidget(rotulo(QStringLiteral("Entidade"), this), 0, 1);
    entradas->addWidget(CbRef, 1, 0);
    entradas->addWidget(CbEnt, 1, 1);
    entradas->addWidget(rotulo(QStringLiteral("Caminho onde os Arquivos serão Gerados"), this), 2,
                        0, 1, 2);
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(EdtLocal, 1);
    pasta->addWidget(sb);
    entradas->addLayout(pasta, 3, 0, 1, 2);
    entradas->setColumnStretch(1, 1);

    lstArqs = new QTableWidget(0, kColunas, this);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    for (int c = 0; c < kColunas; ++c) {
        lstArqs->setHorizontalHeaderItem(
            c, new QTableWidgetItem(QString::fromUtf8(kColunasLista[c].titulo)));
        lstArqs->setColumnWidth(c, kColunasLista[c].largura);
    }
    lstArqs->setShowGrid(true);
    lstArqs->verticalHeader()->hide();
    lstArqs->verticalHeader()->setDefaultSectionSize(22);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->setIconSize(QSize(16, 16));
    // Letra menor: os textos de situação cabem nos 180 pixels da coluna.
    QFont letra = lstArqs->font();
    letra.setPointSizeF(8.5);
    lstArqs->setFont(letra);
    lstArqs->horizontalHeader()->setFont(letra);
    // Only the Status column gets the bar delegate; the other columns draw normally.
    lstArqs->setItemDelegateForColumn(cStatus, new DelegadoBarra(lstArqs));

    p3 = new QProgressBar(this);
    p3->setObjectName(QStringLiteral("p3"));
    // An empty bar (value 0 of 1) before any run.
    p3->setRange(0, 1);
    p3->setValue(0);

    RzBitBtn1 = new QPushButton(ctx_.imagens.icone(Imagem::Gerar), QStringLiteral("&Gerar"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn2 =
        new QPushButton(ctx_.imagens.icone(Imagem::Cancelar), QStringLiteral("Cancela&r"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    BtnPendencias = new QPushButton(ctx_.imagens.iconeSituacao(kIconeImpeditivo),
                                    QStringLiteral("&Pendências"), this);
    BtnPendencias->setObjectName(QStringLiteral("BtnPendencias"));
    BtnPendencias->setToolTip(QStringLiteral("O que a geração registraria no log, com a janela "
                                             "que conserta cada item"));
    for (QPushButton* b : {BtnPendencias, RzBitBtn1, RzBitBtn2}) {
        b->setMinimumSize(110, 32);
        b->setAutoDefault(false);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnPendencias);
    botoes->addWidget(RzBitBtn1);
    botoes->addWidget(RzBitBtn2);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(PnTitulo);
    l->addLayout(entradas);
    l->addWidget(lstArqs, 1);
    l->addWidget(criarLegenda());
    l->addWidget(rotulo(QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao "
                                       "Tribunal de Contas"),
                        this));
    l->addWidget(p3);
    l->addLayout(botoes);

    conferencia = anexarConferencia(*this, ctx_);
    // The dialog is a child of this window and reads CbRef and CbEnt from it each time it
    // calculates.
    pendencias = new TFrmPendencias(ctx_, *this);

    connect(BtnPendencias, &QPushButton::clicked, pendencias,
            [this] { pendencias->calcular(true); });
    // Escolhida uma referência ou entidade, as pendências são calculadas (depois de a
    // lista fechar) e aparecem sozinhas quando há impeditivas.
    for (QComboBox* cb : {CbRef, CbEnt})
        connect(cb, &QComboBox::activated, pendencias, [this] {
            // The timer is tied to pendencias, so a queued calculation is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, pendencias, [this] { pendencias->calcular(false); });
        });

    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmGerador::gerar);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TFrmGerador::cancelar);
    connect(sb, &QToolButton::clicked, this, &TFrmGerador::escolherPastaClicado);
}

// Lays out the four situation icons with their captions below the file list.
QWidget* TFrmGerador::criarLegenda() {
    auto* legenda = new QWidget(this);
    legenda->setObjectName(QStringLiteral("Legenda"));
    // Duas colunas: a janela filha cabe na faixa central de 1024 pixels.
    auto* l = new QGridLayout(legenda);
    l->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char*> itens[] = {
        {kIconeSucesso, "Arquivo Gerado com Sucesso"},
        {kIconeIndicativo, "Arquivo Criado com Erros Indicativos"},
        {kIconeImpeditivo, "Arquivo Criado com Erros Impeditivos"},
        {kIconeSemRegistros, "Arquivo sem Registros"}};
    int i = 0;
    for (const auto& [icone, texto] : itens) {
        auto* imagem = new QLabel(legenda);
        imagem->setPixmap(ctx_.imagens.iconeSituacao(icone).pixmap(16, 16));
        // Item i goes to row i/2. Its icon goes in column (i%2)*2 and its text in the next column.
        // For example, i = 3 lands in row 1, with the icon in column 2 and the text in column 3.
        l->addWidget(imagem, i / 2, (i % 2) * 2);
        l->addWidget(new QLabel(QString::fromUtf8(texto), legenda), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Only the two text columns stretch, in a 1:2 ratio.
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 2);
    return legenda;
}

void TFrmGerador::aoMostrar() {
    setWindowTitle(QStringLiteral("TCE/AL (") + VersaoExe() + QLatin1Char(')'));
    ConjuntoConsulta& aux = ctx_.dm.CdsAux;
    aux.fechar();
    // The EMPRESA value read here becomes the default entity when no remembered one applies.
    aux.abrir(QStringLiteral("SELECT EMPRESA FROM CADCLI "));
    const QString atual = aux.campo(QStringLiteral("EMPRESA"));
    aux.fechar();
    aux.abrir(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY  NOME ASC"));
    CbEnt->clear();
    int escolhida = -1;
    for (aux.primeiro(); !aux.fim(); aux.proximo()) {
        const qint64 empresa = aux.inteiro(QStringLiteral("EMPRESA"));
        // Compares numerically, so "007" matches company 7; only the first matching entity is
        // taken.
        if (escolhida < 0 && !atual.isEmpty() && atual.toLongLong() == empresa)
            escolhida = CbEnt->count();
        // Writes the code zero-padded to five digits, so 1 becomes "00001 - NOME". This is the
        // format codigoEntidade parses back.
        CbEnt->addItem(QStringLiteral("%1").arg(empresa, 5, 10, QLatin1Char('0')) +
                       QStringLiteral(" - ") + aux.campo(QStringLiteral("NOME")));
    }
    aux.fechar();
    // Without a match the first entity is chosen, or none when the table is empty.
    CbEnt->setCurrentIndex(escolhida >= 0 ? escolhida : (CbEnt->count() > 0 ? 0 : -1));
    // Runs last, so a remembered entity overrides the one from CADCLI.
    reporEntradas();
}

void TFrmGerador::lembrarEntradas() {
    const auto p = preferencias();
    p->setValue(QStringLiteral("Referencia"), CbRef->currentText());
    // Stores the numeric code rather than the whole text, so the entity is still found if its name
    // changes.
    p->setValue(QStringLiteral("Entidade"), codigoEntidade(CbEnt->currentText()));
    p->setValue(QStringLiteral("Pasta"), EdtLocal->text());
}

void TFrmGerador::reporEntradas() {
    const auto p = preferencias();
    // A remembered reference that is no longer in the list leaves the combo unchanged.
    const int referencia = CbRef->findText(p->value(QStringLiteral("Referencia")).toString());
    if (referencia >= 0)
        CbRef->setCurrentIndex(referencia);
    if (p->contains(QStringLiteral("Entidade"))) {
        const qint64 entidade = p->value(QStringLiteral("Entidade")).toLongLong();
        // The loop does not stop at a match, so when two entries share a code the last one is
        // selected.
        for (int i = 0; i < CbEnt->count(); ++i)
            if (codigoEntidade(CbEnt->itemText(i)) == entidade)
                CbEnt->setCurrentIndex(i);
    }
    // A stored empty folder still clears the box.
    if (p->contains(QStringLiteral("Pasta")))
        EdtLocal->setText(p->value(QStringLiteral("Pasta")).toString());
}

bool TFrmGerador::emExecucao() const {
    // The window also counts as busy while the pending-issues calculation runs, because that runs
    // synchronously in the same event loop.
    return gerador_.emExecucao() || pendencias->calculando();
}

void TFrmGerador::interromper() {
    if (gerador_.emExecucao())
        gerador_.Cancelar(false);
    else
        pendencias->adiar([] {});
}

void TFrmGerador::gerar() {
    // Um segundo "&Gerar" entre o cancelamento e o fim da execução cancelada
    // chega aqui aninhado nela: o motor o ignora.
    if (gerador_.emExecucao())
        return;
    // Durante o cálculo das pendências: ele para e a geração vem logo depois.
    if (pendencias->adiar([this] { gerar(); }))
        return;
    // Returns only when the whole run has ended, so execucaoTerminada signals completion, not the
    // start of the run.
    gerador_.Gerar({CbRef->currentText(), CbEnt->currentText(), EdtLocal->text()});
    emit execucaoTerminada();
}

void TFrmGerador::cancelar() {
    if (gerador_.emExecucao()) {
        gerador_.Cancelar();
        return;
    }
    // cálculo das pendências: só para
    if (pendencias->adiar([] {}))
        return;
    // Parado: o botão fecha a janela (a subjanela que a hospeda, quando há).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TFrmGerador::escolherPastaClicado() {
    const QString pasta = escolherPastaDialogo(this, kTituloPasta);
    // Ensures the folder always ends with the separator. For example, with "/" as SeparadorLocal,
    // "/dados" becomes "/dados/", while "/dados/" is kept as it is.
    if (!pasta.isEmpty())
        EdtLocal->setText(pasta.endsWith(SeparadorLocal) ? pasta : pasta + SeparadorLocal);
}

void TFrmGerador::closeEvent(QCloseEvent* e) {
    // Fechar agora destruiria a janela cuja execução ainda está na pilha.
    if (emExecucao()) {
        e->ignore();
        // The close is ignored and the user is told to wait; closing is allowed again once
        // emExecucao turns false.
        ctx_.mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso, kAguardeGeracao);
        return;
    }
    QWidget::closeEvent(e);
}

void TFrmGerador::listaEsvaziada() {
    lstArqs->setRowCount(0);
    // With no current row, progressoArquivo ignores progress until linhaAberta sets a new one.
    linhaBarra_ = -1;
}

void TFrmGerador::preencherLinha(int linha, const LinhaLista& l) {
    for (int c = 0; c < kColunas; ++c) {
        QTableWidgetItem* item = lstArqs->item(linha, c);
        // Items are created on the first fill of a row and reused when the row is filled again.
        if (!item) {
            item = new QTableWidgetItem;
            lstArqs->setItem(linha, c, item);
        }
        item->setText(l.*kColunasLista[c].texto);
        if (kColunasLista[c].aDireita)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QTableWidgetItem* primeiro = lstArqs->item(linha, cArquivo);
    // The situation code is also kept in UserRole of the first cell, beside the icon drawn from
    // it.
    primeiro->setData(Qt::UserRole, l.icone);
    primeiro->setIcon(ctx_.imagens.iconeSituacao(l.icone));
}

void TFrmGerador::linhaAberta(int linha, const LinhaLista& l) {
    // The table grows when the engine opens a row past its end; it never shrinks here.
    if (lstArqs->rowCount() <= linha)
        lstArqs->setRowCount(linha + 1);
    preencherLinha(linha, l);
    // This row receives the per-file progress from now on.
    linhaBarra_ = linha;
    lstArqs->scrollToItem(lstArqs->item(linha, cArquivo));
    lstArqs->setFocus();
}

void TFrmGerador::linhaFechada(int linha, const LinhaLista& l) {
    preencherLinha(linha, l);
}

void TFrmGerador::linhaCancelada(int linha) {
    QTableWidgetItem* status = lstArqs->item(linha, cStatus);
    // The row may not exist yet; then there is nothing to mark.
    if (!status)
        return;
    status->setText(QStringLiteral("Cancelado"));
    // Clearing the role makes the delegate draw the "Cancelado" text instead of a bar.
    status->setData(kPapelBarra, QVariant());
}

void TFrmGerador::progressoArquivo(qsizetype posicao, qsizetype total, bool visivel) {
    if (linhaBarra_ < 0)
        return;
    QTableWidgetItem* item = lstArqs->item(linhaBarra_, cStatus);
    if (!item)
        return;
    // Both sizes are narrowed to int to fit the QPoint. When visivel is false the role is cleared,
    // which hides the bar.
    item->setData(kPapelBarra, visivel ? QVariant(QPoint(int(posicao), int(total))) : QVariant());
}

void TFrmGerador::progressoGeral(int posicao, int total) {
    // Same clamp as the delegate: a total of 0 gives range 0 to 1, so the bar never gets an empty
    // range.
    p3->setRange(0, qMax(1, total));
    p3->setValue(posicao);
}

void TFrmGerador::entradasHabilitadas(bool sim) {
    // desligadas: as entradas foram aceitas e a execução começa com elas
    if (!sim)
        lembrarEntradas();
    // RzBitBtn2 is left out, so Cancel stays usable while the inputs are off.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CbRef, CbEnt, EdtLocal, sb, BtnPendencias, RzBitBtn1})
        w->setEnabled(sim);
}

void TFrmGerador::escolherPasta() {
    escolherPastaClicado();
}

void TFrmGerador::focar(const QString& campo) {
    // Any other field name is ignored.
    if (campo == QLatin1String("referencia"))
        CbRef->setFocus();
    else if (campo == QLatin1String("pasta"))
        EdtLocal->setFocus();
}

void TFrmGerador::imprimirLog() {
    // Does nothing when no preview function was supplied.
    if (ctx_.previaLog)
        ctx_.previaLog(ctx_.log, this);
}

void TFrmGerador::processarMensagens() {
    // The synchronous run stays responsive through these calls. Clicks such as Cancel are
    // delivered, nested inside the run, from here.
    QCoreApplication::processEvents();
}

} // namespace tceal
