/*
 * Shows a ConjuntoEditavel as an editable table. ModeloConjunto finds each grid column's field by
 * name through conjunto_.indice and reads text, field size and the changed-row mark live from the
 * set. Its setData first moves the set to the edited row, so the set decides whether leaving the
 * previous row is allowed. DelegadoGrade paints cell backgrounds and caps line editors at the
 * field size. Grade measures a natural width per column into naturais_ whenever model signals
 * arrive, and distribuir spreads any spare viewport width over them; a resize only redistributes.
 * modoEdicao switches the view between row navigation and cell editing and tells the model whether
 * cells may be edited.
 */
#include "params/Grade.h"

#include "params/FormBase.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace tceal {

namespace {

// Shared by the cell tooltip and the row-header tooltip of a changed row.
const QString kDicaAlterada = QStringLiteral("Linha alterada, ainda não gravada");

// Folga do título: o texto é desenhado a 3 pixels de cada borda, mais o traço.
constexpr int kFolgaTitulo = 10;
// Conteúdo muito longo (finalidades, textos) não alarga a coluna além disso.
constexpr int kMaximoConteudo = 420;
// Linhas medidas para a largura do conteúdo.
constexpr int kLinhasMedidas = 1000;

} // namespace

ModeloConjunto::ModeloConjunto(ConjuntoEditavel& conjunto, std::vector<ColunaGrade> colunas,
                               QObject* pai)
    : QAbstractTableModel(pai), conjunto_(conjunto), colunas_(std::move(colunas)) {}

int ModeloConjunto::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : conjunto_.quantidade();
}

int ModeloConjunto::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(colunas_.size());
}

QVariant ModeloConjunto::data(const QModelIndex& i, int papel) const {
    if (!i.isValid())
        return {};
    // c is -1 when the column's field is not in the set; the size role then answers 0, which
    // leaves the editor without a length limit.
    const int c = conjunto_.indice(colunas_[size_t(i.column())].campo);
    switch (papel) {
    case kPapelTamanho:
        return c < 0 ? 0 : conjunto_.coluna(c).tamanho;
    case kPapelAlterada:
        return conjunto_.linhaAlterada(i.row());
    case Qt::ToolTipRole:
        return conjunto_.linhaAlterada(i.row()) ? kDicaAlterada : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
        return conjunto_.texto(i.row(), c);
    default:
        return {};
    }
}

bool ModeloConjunto::setData(const QModelIndex& i, const QVariant& valor, int papel) {
    // Only EditRole on a cell that flags marks editable gets through, so nothing is written in
    // navigation mode or into read-only columns.
    if (!i.isValid() || papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    // mudar de linha posta a anterior; recusada, a edição fica onde estava
    if (i.row() != conjunto_.atual() && !conjunto_.irPara(i.row()))
        return false;
    if (!conjunto_.definirTexto(conjunto_.indice(colunas_[size_t(i.column())].campo),
                                valor.toString()))
        return false;
    // Repaints the row's cells and header so the changed colour and the "*" appear at once.
    atualizarLinha(i.row());
    return true;
}

Qt::ItemFlags ModeloConjunto::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // edicao_ is set by Grade::modoEdicao through permitirEdicao; a column's editavel flag counts
    // only while that is on.
    if (i.isValid() && edicao_ && colunas_[size_t(i.column())].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloConjunto::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount())
        return colunas_[size_t(secao)].titulo;
    // número da linha com "*" enquanto a mudança não é gravada
    if (o == Qt::Vertical && conjunto_.linhaAlterada(secao)) {
        if (papel == Qt::DisplayRole)
            return QString::number(secao + 1) + QLatin1Char('*');
        if (papel == Qt::ToolTipRole)
            return kDicaAlterada;
    }
    // Unchanged rows and every other role fall back to Qt's default numbering.
    return QAbstractTableModel::headerData(secao, o, papel);
}

void ModeloConjunto::atualizarLinha(int linha) {
    // Guards against indexes outside the model, such as -1 passed by linhaMudou when no row was
    // current.
    if (linha < 0 || linha >= rowCount())
        return;
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    // The vertical header is refreshed too, so the "*" is added or removed together with the cell
    // colours.
    emit headerDataChanged(Qt::Vertical, linha, linha);
}

// coluna must be a valid index into colunas_. The horizontal signal makes Grade remeasure, because
// a longer title can widen the column.
void ModeloConjunto::definirTitulo(int coluna, const QString& titulo) {
    colunas_[size_t(coluna)].titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloConjunto::recarregar() {
    // The reset carries no data, because data() always reads conjunto_ directly; it only tells
    // views to drop their rows and current index and ask again.
    beginResetModel();
    endResetModel();
}

void DelegadoGrade::paint(QPainter* p, const QStyleOptionViewItem& opcao,
                          const QModelIndex& i) const {
    // A copy is needed because the state and the palette are changed before the base painting.
    QStyleOptionViewItem o = opcao;
    const bool selecionada = o.state & QStyle::State_Selected;
    const bool foco = o.state & QStyle::State_HasFocus;
    // número do registro = linha + 1: ímpar nas linhas de índice par
    QColor fundo = (i.row() % 2 == 0) ? cores::kGrade : cores::kGradePar;
    // Precedence: selection or focus beats the changed mark, and the changed mark beats row
    // parity.
    if (i.data(kPapelAlterada).toBool())
        fundo = cores::kAlterada;
    if (selecionada || foco)
        fundo = cores::kSelecao;
    p->fillRect(o.rect, fundo);
    // Clearing these flags stops the base class from drawing its own highlight over the chosen
    // fill; black text stays readable on every background.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    o.palette.setColor(QPalette::Text, Qt::black);
    o.backgroundBrush = fundo;
    QStyledItemDelegate::paint(p, o, i);
}

QWidget* DelegadoGrade::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                     const QModelIndex& i) const {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, i);
    // o tamanho da coluna limita o que se digita, como no campo do conjunto
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        const int tamanho = i.data(kPapelTamanho).toInt();
        // A size of 0, from an unknown field or a field without size, leaves the editor unlimited.
        if (tamanho > 0)
            le->setMaxLength(tamanho);
    }
    return w;
}

CabecalhoGrade::CabecalhoGrade(QWidget* pai) : QHeaderView(Qt::Horizontal, pai) {
    setSectionsClickable(true);
    setHighlightSections(false);
}

void CabecalhoGrade::paintSection(QPainter* p, const QRect& r, int secao) const {
    p->save();
    // Vertical gradient: kTituloFim at the top edge, kTituloInicio at the bottom.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, cores::kTituloFim);
    g.setColorAt(1, cores::kTituloInicio);
    p->fillRect(r, g);
    p->setPen(Qt::white);
    // The 3-pixel inset on each side is part of what kFolgaTitulo reserves when widths are
    // measured.
    p->drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                model() ? model()->headerData(secao, Qt::Horizontal).toString() : QString());
    p->setPen(cores::kTituloInicio.darker());
    // The darker right edge separates adjacent titles.
    p->drawLine(r.topRight(), r.bottomRight());
    p->restore();
}

Grade::Grade(QWidget* pai) : QTableView(pai) {
    setHorizontalHeader(new CabecalhoGrade(this));
    setItemDelegate(new DelegadoGrade(this));
    verticalHeader()->setDefaultSectionSize(18);
    // Starts in navigation; no model is set yet, so only the view's selection and trigger settings
    // apply here.
    modoEdicao(false);
}

void Grade::setModel(QAbstractItemModel* modelo) {
    QTableView::setModel(modelo);
    if (!modelo)
        return;
    // títulos trocados na edição, linhas recarregadas e células mudadas mudam o
    // que cada coluna precisa
    connect(modelo, &QAbstractItemModel::modelReset, this, &Grade::ajustarColunas);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, &Grade::ajustarColunas);
    connect(modelo, &QAbstractItemModel::dataChanged, this, &Grade::ajustarColunas);
    connect(modelo, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Horizontal)
            ajustarColunas();
    });
}

std::vector<int> Grade::naturais() const {
    std::vector<int> w;
    QAbstractItemModel* m = model();
    if (!m)
        return w;
    const QFontMetrics titulos(horizontalHeader()->font());
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    // Only the first kLinhasMedidas rows are measured, which bounds the cost on large sets.
    const int linhas = std::min(m->rowCount(), kLinhasMedidas);
    for (int c = 0; c < m->columnCount(); ++c) {
        int conteudo = 0;
        for (int r = 0; r < linhas; ++r) {
            const QModelIndex i = m->index(r, c);
            conteudo = std::max(conteudo, itemDelegateForIndex(i)->sizeHint(opcao, i).width());
        }
        const int titulo =
            titulos.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + kFolgaTitulo;
        // minimos_ comes from larguras() and may be shorter than the column count; a missing
        // minimum counts as 0.
        const int minimo = size_t(c) < minimos_.size() ? minimos_[size_t(c)] : 0;
        // Example: a title of 60 px becomes 70; content of 500 px is capped at 420; with a minimum
        // of 96 the width is 420. A title of 90 px becomes 100; content of 40 px becomes 42; with
        // a minimum of 61 the width is 100.
        w.push_back(std::max({titulo, std::min(conteudo + 2, kMaximoConteudo), minimo}));
    }
    return w;
}

void Grade::ajustarColunas() {
    // Cached so that resizeEvent can redistribute without measuring the rows again.
    naturais_ = naturais();
    distribuir();
}

void Grade::distribuir() {
    // ajustando_ keeps a call made while widths are being set from starting a second distribution.
    if (ajustando_)
        return;
    ajustando_ = true;
    std::vector<int> w = naturais_;
    int total = 0;
    for (int x : w)
        total += x;
    // a sobra vai para as colunas na proporção das larguras; o resto, para a última
    const int sobra = viewport()->width() - total;
    // With no spare width the natural widths stay as they are, and the view scrolls horizontally.
    if (sobra > 0 && !w.empty()) {
        int dada = 0;
        for (int& x : w) {
            // The qint64 product avoids int overflow before the division.
            const int parte = int(qint64(sobra) * x / total);
            x += parte;
            dada += parte;
        }
        w.back() += sobra - dada;
    }
    for (size_t c = 0; c < w.size(); ++c)
        setColumnWidth(int(c), w[c]);
    ajustando_ = false;
}

int Grade::larguraNecessaria() const {
    // antes de a janela aparecer nada está visível: vale o que não foi escondido
    int total = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() +
                (verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width());
    // Natural widths are summed, not the distributed ones, so the result does not depend on the
    // current window width.
    for (int x : naturais_)
        total += x;
    return total;
}

void Grade::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    // o conteúdo é o mesmo: só a sobra muda
    distribuir();
}

bool Grade::celulaMudada() const {
    const QModelIndex i = currentIndex();
    // Every open QLineEdit in the viewport is compared with the current cell's model text; with no
    // current cell the answer is false.
    for (const QLineEdit* editor : viewport()->findChildren<QLineEdit*>())
        if (i.isValid() && editor->text() != i.data(Qt::EditRole).toString())
            return true;
    return false;
}

void dimensionarJanela(QWidget* janela, const Grade* grade, int largura, int altura) {
    // Falls back to the primary screen, and to a fixed 1024x768 area when there is no screen at
    // all.
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    // bordas e margens da janela em volta da grade
    constexpr int kMargens = 24;
    // Example: with largura 760 and columns that need 900, the request is 924, cut down to the
    // screen's free width if that is smaller.
    largura = std::max(largura, grade->larguraNecessaria() + kMargens);
    janela->resize(std::min(largura, livre.width()), std::min(altura, livre.height()));
}

void Grade::mostrarCelula(const QModelIndex& celula) {
    // Scrolls once now, and again on the next event-loop pass, after layout has given the grid its
    // final size.
    scrollTo(celula, QAbstractItemView::PositionAtCenter);
    QTimer::singleShot(0, this,
                       [this, celula] { scrollTo(celula, QAbstractItemView::PositionAtCenter); });
}

void Grade::modoEdicao(bool sim) {
    if (sim) {
        // Edit mode works on single cells; editing starts by double click, the edit key, any typed
        // key, or a click on the selected cell.
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    } else {
        // Navigation selects whole rows and never opens an editor.
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Only a ModeloConjunto learns the mode; any other model gets just the view settings.
    if (auto* m = qobject_cast<ModeloConjunto*>(model()))
        m->permitirEdicao(sim);
}

void Grade::confirmarEdicao() {
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
        // commitData goes through setData, which can refuse the value; the editor is closed either
        // way.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void Grade::larguras(const std::vector<ColunaGrade>& colunas) {
    // Minimums are kept in the order of the given columns and applied at once by remeasuring.
    minimos_.clear();
    for (const ColunaGrade& c : colunas)
        minimos_.push_back(c.largura);
    ajustarColunas();
}

} // namespace tceal
