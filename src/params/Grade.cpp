#include "params/Grade.h"

#include "params/FormBase.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

namespace tceal {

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
    const int c = conjunto_.indice(colunas_[size_t(i.column())].campo);
    if (papel == Qt::UserRole + 1) // tamanho do campo, para o editor
        return c < 0 ? 0 : conjunto_.coluna(c).tamanho;
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    return conjunto_.texto(i.row(), c);
}

bool ModeloConjunto::setData(const QModelIndex& i, const QVariant& valor, int papel) {
    if (!i.isValid() || papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    // mudar de linha posta a anterior; recusada, a edição fica onde estava
    if (i.row() != conjunto_.atual() && !conjunto_.irPara(i.row()))
        return false;
    if (!conjunto_.definirTexto(conjunto_.indice(colunas_[size_t(i.column())].campo),
                                valor.toString()))
        return false;
    emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags ModeloConjunto::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.isValid() && edicao_ && colunas_[size_t(i.column())].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloConjunto::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount())
        return colunas_[size_t(secao)].titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

void ModeloConjunto::definirTitulo(int coluna, const QString& titulo) {
    colunas_[size_t(coluna)].titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloConjunto::recarregar() {
    beginResetModel();
    endResetModel();
}

void DelegadoGrade::paint(QPainter* p, const QStyleOptionViewItem& opcao,
                          const QModelIndex& i) const {
    QStyleOptionViewItem o = opcao;
    const bool selecionada = o.state & QStyle::State_Selected;
    const bool foco = o.state & QStyle::State_HasFocus;
    // número do registro = linha + 1: ímpar nas linhas de índice par
    QColor fundo = (i.row() % 2 == 0) ? cores::kGrade : cores::kGradePar;
    if (selecionada || foco)
        fundo = cores::kSelecao;
    p->fillRect(o.rect, fundo);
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
        const int tamanho = i.data(Qt::UserRole + 1).toInt();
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
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, cores::kTituloFim);
    g.setColorAt(1, cores::kTituloInicio);
    p->fillRect(r, g);
    p->setPen(Qt::white);
    p->drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                model() ? model()->headerData(secao, Qt::Horizontal).toString() : QString());
    p->setPen(cores::kTituloInicio.darker());
    p->drawLine(r.topRight(), r.bottomRight());
    p->restore();
}

Grade::Grade(QWidget* pai) : QTableView(pai) {
    setProperty("Tag", 66);
    setHorizontalHeader(new CabecalhoGrade(this));
    setItemDelegate(new DelegadoGrade(this));
    verticalHeader()->setDefaultSectionSize(18);
    modoEdicao(false);
}

void Grade::modoEdicao(bool sim) {
    if (sim) {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (auto* m = qobject_cast<ModeloConjunto*>(model()))
        m->permitirEdicao(sim);
}

void Grade::confirmarEdicao() {
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void Grade::larguras(const std::vector<ColunaGrade>& colunas) {
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].largura > 0)
            setColumnWidth(int(i), colunas[i].largura);
}

} // namespace tceal
