#pragma once
// Listas de escolha (diálogo modal com uma grade somente leitura): a base, e a
// TFrmLocIdentificador com as listas fixas de códigos do tribunal por Tag.

#include "params/Grade.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QPushButton;
class QHBoxLayout;
class QStandardItemModel;

namespace tceal {

namespace fb {
class Conexao;
}
class PainelTitulo;

using LinhaEscolha = QHash<QString, QString>; // campo (maiúsculas) -> texto

class TFrmLista : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLista(QWidget* pai = nullptr);

    PainelTitulo* PnTitulo;
    Grade* grade;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    // Recarrega e mostra como diálogo modal; devolve o resultado.
    int escolher();
    void recarregar() { carregar(); }

    int quantidade() const { return int(linhas_.size()); }
    LinhaEscolha linha(int i) const;
    LinhaEscolha escolhida() const; // linha atual da grade
    // Posiciona na primeira linha que satisfaz o predicado.
    bool selecionar(const std::function<bool(const LinhaEscolha&)>& predicado);
    QString titulo() const;
    QString tituloColuna(int coluna) const;

protected:
    virtual void carregar() = 0;
    void definirLinhas(const QStringList& campos, const QList<QStringList>& linhas,
                       const std::vector<ColunaGrade>& colunas);
    // `ordem`: campos pelos quais as linhas lidas são ordenadas (a consulta não ordena).
    void carregarSql(fb::Conexao& conexao, const QString& sql,
                     const std::vector<ColunaGrade>& colunas, const QStringList& ordem = {});
    QHBoxLayout* painelConfirmacao() { return conf_; }

private:
    QStandardItemModel* modelo_;
    QHBoxLayout* conf_;
    QStringList campos_;
    QList<QStringList> linhas_;
};

// Listas fixas: Tag 0 identificador da unidade, 1 tipo e 2 classificação da
// conta bancária, 3 tipo da ficha extra; outra Tag dá lista vazia.
class TFrmLocIdentificador : public TFrmLista {
    Q_OBJECT
public:
    explicit TFrmLocIdentificador(int tag, QWidget* pai = nullptr);

protected:
    void carregar() override;
};

} // namespace tceal
