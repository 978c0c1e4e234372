#pragma once
// Janelas editadas por registro (caixas de edição acima de uma grade):
// ligação das caixas aos campos da linha atual, verificação de campo vazio e
// navegação por Enter, seta para baixo e seta para cima.

#include "params/FormBase.h"
#include "params/Grade.h"

#include <QStringList>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;

namespace tceal {

class TFormRegistro : public TFormBase {
    Q_OBJECT
public:
    TFormRegistro(TDM& dm, Mensagens& mensagens, const QString& tabela, const QString& titulo,
                  std::vector<ColunaGrade> colunas, QWidget* pai = nullptr);

    Grade* grade;
    ModeloConjunto* modelo;

    void abrir();

    // Caixa ligada a um campo, pelo nome do campo (testes e janelas).
    QWidget* campo(const QString& nome) const;
    bool haMudancas() const override;

protected:
    virtual QString sql() const = 0;

    QLineEdit* caixaTexto(const QString& rotulo, const QString& campo, QWidget* junto = nullptr);
    QComboBox* caixaLista(const QString& rotulo, const QString& campo, const QStringList& itens);
    QToolButton* botaoConsulta(const QString& dica);
    void ligar(QWidget* w, const QString& campo, bool navegavel = true);
    QGridLayout* areaCampos() { return area_; }

    // Campo vazio (depois de tirar os brancos): aviso "Atenção" e foco nele.
    bool exigir(QWidget* w, const QString& mensagem);

    void carregarCampos();
    void gravarCampos() override;
    void atualizarTela() override;
    void focarCampo(const QString& campo) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    struct Ligacao {
        QWidget* widget;
        QString campo;
    };
    std::vector<Ligacao> ligacoes_;
    QGridLayout* area_;
    int linhas_ = 0;
    bool sincronizando_ = false;
};

// Texto de uma caixa de edição, lista ou memo.
QString textoDoControle(const QWidget* w);

} // namespace tceal
