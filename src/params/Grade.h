#pragma once
// Grades das janelas de parâmetros: o modelo sobre o conjunto editável, o
// desenho das células (linhas alternadas, cor da seleção) e os títulos em
// degradê; navegação seleciona linhas, edição passa a editar células.

#include "db/ConjuntoEditavel.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

namespace tceal {

struct ColunaGrade {
    QString campo;
    QString titulo;
    int largura = 0; // 0: largura padrão
    bool editavel = false;
};

class ModeloConjunto : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloConjunto(ConjuntoEditavel& conjunto, std::vector<ColunaGrade> colunas,
                   QObject* pai = nullptr);

    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

    void definirTitulo(int coluna, const QString& titulo);
    void permitirEdicao(bool sim) { edicao_ = sim; }
    void recarregar();
    const ColunaGrade& coluna(int i) const { return colunas_[size_t(i)]; }

private:
    ConjuntoEditavel& conjunto_;
    std::vector<ColunaGrade> colunas_;
    bool edicao_ = false;
};

// Fundo das células: registro ímpar, par e célula selecionada ou em foco.
class DelegadoGrade : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& i) const override;
};

class CabecalhoGrade : public QHeaderView {
public:
    explicit CabecalhoGrade(QWidget* pai = nullptr);

protected:
    void paintSection(QPainter* p, const QRect& r, int secao) const override;
};

class Grade : public QTableView {
    Q_OBJECT
public:
    explicit Grade(QWidget* pai = nullptr);
    // Navegação: linhas inteiras, sem edição. Edição: células editáveis.
    void modoEdicao(bool sim);
    void larguras(const std::vector<ColunaGrade>& colunas);
    // Célula ainda aberta entra no modelo (antes de gravar).
    void confirmarEdicao();
};

} // namespace tceal
