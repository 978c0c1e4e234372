#pragma once
// Grades das janelas de parâmetros: o modelo sobre o conjunto editável, o
// desenho das células (linhas alternadas, cor da seleção, linhas alteradas e
// ainda não gravadas) e os títulos em degradê; navegação seleciona linhas,
// edição passa a editar células. As colunas cabem no título e no conteúdo e
// ocupam a largura da grade.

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
    int largura = 0; // mínima; a coluna cresce com o título e o conteúdo
    bool editavel = false;
};

// Papéis do modelo: tamanho do campo (para o editor) e linha alterada ainda não gravada.
inline constexpr int kPapelTamanho = Qt::UserRole + 1;
inline constexpr int kPapelAlterada = Qt::UserRole + 2;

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
    // A linha mudou (valores ou marca de alterada): células e número redesenhados.
    void atualizarLinha(int linha);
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
    void setModel(QAbstractItemModel* modelo) override;
    // Navegação: linhas inteiras, sem edição. Edição: células editáveis.
    void modoEdicao(bool sim);
    // Larguras mínimas das colunas (as da janela de origem).
    void larguras(const std::vector<ColunaGrade>& colunas);
    // Cada coluna fica com a largura do título e do conteúdo (no mínimo a dada);
    // a sobra da grade se reparte entre elas na proporção das larguras.
    void ajustarColunas();
    // Largura que mostra todas as colunas sem cortar (bordas e barra de rolagem incluídas).
    int larguraNecessaria() const;
    // Célula ainda aberta entra no modelo (antes de gravar).
    void confirmarEdicao();
    // Há célula aberta com texto diferente do que está no modelo.
    bool celulaMudada() const;
    // Rola até a célula, no meio da grade; também depois de a janela aparecer,
    // quando a grade ganha o seu tamanho.
    void mostrarCelula(const QModelIndex& celula);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Larguras de título e conteúdo, medidas; distribuir() reparte a sobra da grade.
    std::vector<int> naturais() const;
    void distribuir();
    std::vector<int> minimos_;
    std::vector<int> naturais_;
    bool ajustando_ = false;
};

// Tamanho inicial de uma janela com grade: larga o bastante para as colunas
// (pelo menos `largura`), com a `altura` dada, sem passar da área livre da tela.
void dimensionarJanela(QWidget* janela, const Grade* grade, int largura, int altura);

} // namespace tceal
