/*
 * Declares the pick lists and record forms of the TCE/AL link registry. The lists derive from
 * TFrmLista and only override carregar. The forms derive from TFormRegistro and override its hooks
 * for SQL, permission checks, new-row defaults, focus and validation. The link form reaches the
 * subgroup list through BtnSubGrupo. That list can open the subgroup form through Novo, and the
 * subgroup form reaches the group list through BtnGrupo.
 */
#pragma once
// Cadastro dos vínculos do TCE/AL: desdobros (TFrmCadVinculo), subgrupos
// (TFrmCadSubGrupo) e as listas de subgrupos e de grupos que os servem.

#include "params/ListaEscolha.h"
#include "params/Registro.h"

class QComboBox;
class QToolButton;

namespace tceal {

class TFrmLocGrupo : public TFrmLista {
    Q_OBJECT
public:
    explicit TFrmLocGrupo(fb::Conexao& conexao, QWidget* pai = nullptr);

protected:
    void carregar() override;

private:
    // Held by reference, so the connection must outlive the list.
    fb::Conexao& conexao_;
};

class TFrmLocSubGrupo : public TFrmLista {
    Q_OBJECT
public:
    TFrmLocSubGrupo(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);
    // Created in the constructor. A click opens TFrmCadSubGrupo modally and then reloads the list.
    QPushButton* BtnNovo;

protected:
    void carregar() override;

private:
    // Passed on to the TFrmCadSubGrupo that BtnNovo opens.
    TDM& dm_;
    Mensagens& mensagens_;
};

class TFrmCadSubGrupo : public TFormRegistro {
    Q_OBJECT
public:
    TFrmCadSubGrupo(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);
    QToolButton* BtnGrupo;

protected:
    QString sql() const override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    void iniciarInclusao() override;
    void aposEntrarEdicao() override;
    bool verificarCampos() override;

private:
    void escolherGrupo();
};

class TFrmCadVinculo : public TFormRegistro {
    Q_OBJECT
public:
    TFrmCadVinculo(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);
    // Disabled while a tribunal link is in edit, so its group and subgroup cannot change.
    QToolButton* BtnSubGrupo;
    QComboBox* CbTipo;

protected:
    QString sql() const override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    void iniciarInclusao() override;
    void aposEntrarEdicao() override;
    bool verificarCampos() override;
    void aposGravar() override;

private:
    void escolherSubGrupo();
    bool linhaDoTribunal();
};

} // namespace tceal
