#pragma once
// Janelas editadas na grade (só o botão Alterar): tipo da unidade orçamentária,
// tipo da conta bancária, tipo da ficha extra e vínculo do TCE/AL dos vínculos
// da suíte. O molde comum é TFormGrade; cada janela só traz o que é seu.

#include "params/FormBase.h"
#include "params/Grade.h"
#include "params/ListaEscolha.h"

namespace tceal {

class TFormGrade : public TFormBase {
    Q_OBJECT
public:
    TFormGrade(TDM& dm, Mensagens& mensagens, const QString& tabela, const QString& titulo,
               std::vector<ColunaGrade> colunas, QWidget* pai = nullptr);

    Grade* grade;
    ModeloConjunto* modelo;

    // Carrega o conjunto e põe a janela em navegação.
    void abrir();
    bool haMudancas() const override;

protected:
    virtual QString sql() const = 0;
    virtual void titulosEdicao(bool) {}
    virtual void teclaFuncao(int) {}

    // Lista de códigos fixos; com OK o código vai para o campo da linha atual.
    void escolherCodigo(int tag, const QString& campo, bool numero);
    void definirNaLinha(const QString& campo, const QVariant& valor);

    void aposEntrarEdicao() override;
    void aposGravar() override;
    void aposCancelar() override;
    void gravarCampos() override;
    void atualizarTela() override;
    void focarCampo(const QString& campo) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    bool pintarNaEdicao_ = true;

private:
    void voltarNavegacao();
    void linhaMudou(const QModelIndex& atual);
    bool sincronizando_ = false;
};

class TFrmUnidOrc : public TFormGrade {
    Q_OBJECT
public:
    TFrmUnidOrc(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);

protected:
    QString sql() const override;
    void teclaFuncao(int tecla) override;
    void descartar() override;
};

class TFrmContaBancaria : public TFormGrade {
    Q_OBJECT
public:
    TFrmContaBancaria(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);

protected:
    QString sql() const override;
    void titulosEdicao(bool edicao) override;
    void teclaFuncao(int tecla) override;
};

class TFrmExtra : public TFormGrade {
    Q_OBJECT
public:
    TFrmExtra(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);

protected:
    QString sql() const override;
    void titulosEdicao(bool edicao) override;
    void teclaFuncao(int tecla) override;
};

class TFrmListaVinculo : public TFrmLista {
    Q_OBJECT
public:
    explicit TFrmListaVinculo(fb::Conexao& conexao, QWidget* pai = nullptr);

protected:
    void carregar() override;

private:
    fb::Conexao& conexao_;
};

class TFrmVinculo : public TFormGrade {
    Q_OBJECT
public:
    TFrmVinculo(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);

protected:
    QString sql() const override;
    void titulosEdicao(bool edicao) override;
    void teclaFuncao(int tecla) override;
};

} // namespace tceal
