/*
 * Sets up the screens of the TCE/AL link registry: two pick lists filled by SQL (groups and
 * subgroups) and two record forms built on TFormRegistro (subgroups and links). A row whose TCE
 * column reads "S" counts as set by the tribunal. Such a row cannot be deleted on either form, and
 * it cannot be changed on the subgroup form. On the link form it stays editable, but only Tipo and
 * Finalidade are left enabled. The lookup buttons open a list modally and check the chosen row.
 * They keep what the user typed, put the row into edit, write the codes and reload the boxes. New
 * rows start with TCE = "N".
 */
#include "params/Cadastros.h"

#include "core/Mensagens.h"
#include "db/TDM.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tceal {

namespace {

// Shared title for the warnings that both lookup handlers show when they refuse a chosen row.
const QString kAtencao = QStringLiteral("Atenção");

// True only when TCE, trimmed, is exactly "S". For example "S " is true, while "N", "" or "s"
// count as user-created rows.
bool doTribunal(ConjuntoEditavel& c) {
    return c.texto(u"TCE").trimmed() == QLatin1String("S");
}

} // namespace

// --------------------------------------------------------------- TFrmLocGrupo

TFrmLocGrupo::TFrmLocGrupo(fb::Conexao& conexao, QWidget* pai) : TFrmLista(pai), conexao_(conexao) {
    PnTitulo->definirTexto(QStringLiteral("   Localiza Grupo"));
}

void TFrmLocGrupo::carregar() {
    // Each entry gives a column, its header and a width. Ordering by GRUPO makes the list read in
    // code order.
    carregarSql(conexao_, QStringLiteral("SELECT A.* FROM TCEAL_GRUPO A ORDER BY A.GRUPO"),
                {{QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 0},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 357}});
}

// ------------------------------------------------------------ TFrmLocSubGrupo

TFrmLocSubGrupo::TFrmLocSubGrupo(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFrmLista(pai), dm_(dm), mensagens_(mensagens) {
    PnTitulo->definirTexto(QStringLiteral("   Localiza SubGrupo"));
    // Parented next to BtnOk and inserted at index 0, so Novo comes before the list's other
    // confirmation buttons.
    BtnNovo = new QPushButton(QStringLiteral("&Novo"), BtnOk->parentWidget());
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    painelConfirmacao()->insertWidget(0, BtnNovo);
    // The inner block ends the subgroup form's lifetime, closing it, before carregar runs again.
    // This way a subgroup created there already shows in the reloaded list.
    connect(BtnNovo, &QPushButton::clicked, this, [this] {
        {
            TFrmCadSubGrupo cadastro(dm_, mensagens_, this);
            executarModal(cadastro);
        }
        carregar();
    });
}

void TFrmLocSubGrupo::carregar() {
    // Ordered by group and then subgroup, so the subgroups of one group sit together. The Desdobra
    // column lets the caller test the chosen row.
    carregarSql(dm_.Conexao,
                QStringLiteral("select * from tceal_subgrupo order by grupo, subgrupo"),
                {{QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 0},
                 {QStringLiteral("SUBGRUPO"), QStringLiteral("SubGrupo"), 0},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 278},
                 {QStringLiteral("DESDOBRA"), QStringLiteral("Desdobra"), 0}});
}

// ------------------------------------------------------------ TFrmCadSubGrupo

TFrmCadSubGrupo::TFrmCadSubGrupo(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormRegistro(dm, mensagens, QStringLiteral("TCEAL_SUBGRUPO"),
                    QStringLiteral("   Cadastro de SubGrupo"),
                    {{QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 39, false},
                     {QStringLiteral("SUBGRUPO"), QStringLiteral("SubGrupo"), 55, false},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 359, false},
                     {QStringLiteral("DESDOBRA"), QStringLiteral("Desdobra"), 55, false}},
                    pai) {
    setObjectName(QStringLiteral("TFrmCadSubGrupo"));
    textoFalhaGravar_ = QStringLiteral("Erro ao Gravar o Registro!!!");
    caixaTexto(QStringLiteral("Grupo"), QStringLiteral("GRUPO"));
    // Clicking this button runs escolherGrupo, which fills GRUPO from the group list. It is passed
    // along with the SubGrupo box.
    BtnGrupo = botaoConsulta(QStringLiteral("Consulta tabela de SubGrupo"));
    caixaTexto(QStringLiteral("SubGrupo"), QStringLiteral("SUBGRUPO"), BtnGrupo);
    caixaTexto(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    connect(BtnGrupo, &QToolButton::clicked, this, &TFrmCadSubGrupo::escolherGrupo);
    // Runs last, once every box and the lookup button exist.
    abrir();
}

QString TFrmCadSubGrupo::sql() const {
    return QStringLiteral("SELECT * FROM TCEAL_SUBGRUPO ORDER BY GRUPO, SUBGRUPO");
}

// Subgroups created by the user can always be changed. A tribunal row gets the warning and is
// refused, so Alterar never enters edit.
bool TFrmCadSubGrupo::podeAlterar() {
    if (!doTribunal(conjunto()))
        return true;
    mensagens_.mostrar(
        QStringLiteral("Erro"), Icone::Aviso,
        QStringLiteral("Desdobro não pode ser alterado, pois foi definido pelo TCE/AL!!!"));
    return false;
}

// Same rule as podeAlterar: only user-created subgroups can be deleted.
bool TFrmCadSubGrupo::podeExcluir() {
    if (!doTribunal(conjunto()))
        return true;
    mensagens_.mostrar(QStringLiteral("Erro"), Icone::Aviso,
                       QStringLiteral("Exclusão não permitida!!!\rSubGrupo definido pelo TCE!!!"));
    return false;
}

// TCE = "N" keeps the new subgroup editable and deletable. DESDOBRA = "S" lets links be created
// under it, because escolherSubGrupo rejects subgroups whose DESDOBRA is "N".
void TFrmCadSubGrupo::iniciarInclusao() {
    conjunto().acrescentar({{QStringLiteral("TCE"), QStringLiteral("N")},
                            {QStringLiteral("DESDOBRA"), QStringLiteral("S")}});
}

void TFrmCadSubGrupo::aposEntrarEdicao() {
    campo(QStringLiteral("GRUPO"))->setFocus();
}

// The checks short-circuit in screen order and stop at the first empty field, so at most one
// complaint appears. DESDOBRA is not checked because inclusion already sets it.
bool TFrmCadSubGrupo::verificarCampos() {
    return exigir(campo(QStringLiteral("GRUPO")),
                  QStringLiteral("Campo \"Grupo\" não pode ser vazio!!!")) &&
           exigir(campo(QStringLiteral("SUBGRUPO")),
                  QStringLiteral("Campo \"SubGrupo\" não pode ser vazio!!!")) &&
           exigir(campo(QStringLiteral("DESCRICAO")),
                  QStringLiteral("Campo \"Descrição\" não pode ser vazio!!!"));
}

// A cancelled list, or a row with an empty GRUPO, leaves the record untouched. A group whose
// DESDOBRA is "N" is refused.
void TFrmCadSubGrupo::escolherGrupo() {
    TFrmLocGrupo lista(dm_.Conexao, this);
    if (lista.escolher() != QDialog::Accepted)
        return;
    const LinhaEscolha g = lista.escolhida();
    if (g.value(QStringLiteral("GRUPO")).isEmpty())
        return;
    if (g.value(QStringLiteral("DESDOBRA")).trimmed() == QLatin1String("N")) {
        mensagens_.mostrar(kAtencao, Icone::Aviso,
                           QStringLiteral("Não é permitido criar Subgrupo para este Grupo!!!"));
        return;
    }
    // gravarCampos runs before carregarCampos. Without it, reloading the boxes from the set would
    // wipe text typed into SubGrupo or Descrição.
    gravarCampos();
    conjunto().editar();
    conjunto().definir(u"GRUPO", g.value(QStringLiteral("GRUPO")));
    carregarCampos();
}

// ------------------------------------------------------------- TFrmCadVinculo

TFrmCadVinculo::TFrmCadVinculo(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormRegistro(dm, mensagens, QStringLiteral("TCEAL_VINCULO"),
                    QStringLiteral("   Cadastro de Vínculos do TCE/AL"),
                    {{QStringLiteral("VINCULO_TCE"), QStringLiteral("Vínculo"), 0, false},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 569, false}},
                    pai) {
    setObjectName(QStringLiteral("TFrmCadVinculo"));
    // Uses the application's button colour as this window's background, replacing the kFundo
    // background that TFormBase set.
    QPalette p = palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(p);
    textoFalhaGravar_ = QStringLiteral("Erro ao Gravar o Registro!!!S");
    caixaTexto(QStringLiteral("Grupo"), QStringLiteral("GRUPO"));
    BtnSubGrupo = botaoConsulta(QStringLiteral("Consulta tabela de SubGrupo"));
    caixaTexto(QStringLiteral("SubGrupo"), QStringLiteral("SUBGRUPO"), BtnSubGrupo);
    caixaTexto(QStringLiteral("Desdobro"), QStringLiteral("DESDOBRO"));
    caixaTexto(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    // TIPO is picked from three fixed options. verificarCampos requires one of them to be chosen.
    CbTipo = caixaLista(QStringLiteral("Tipo"), QStringLiteral("TIPO"),
                        {QStringLiteral("01 - Federal"), QStringLiteral("02 - Estadual"),
                         QStringLiteral("03 - Municipal")});
    caixaTexto(QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"));
    connect(BtnSubGrupo, &QToolButton::clicked, this, &TFrmCadVinculo::escolherSubGrupo);
    abrir();
}

QString TFrmCadVinculo::sql() const {
    return QStringLiteral("select * from tceal_vinculo order by grupo, subgrupo, desdobro");
}

// Checks the current row of the set, so it must be called while that row is the one on screen.
bool TFrmCadVinculo::linhaDoTribunal() {
    return doTribunal(conjunto());
}

// Unlike the subgroup form, this form always allows the edit. The message only warns that
// aposEntrarEdicao will lock every field except Tipo and Finalidade.
bool TFrmCadVinculo::podeAlterar() {
    if (linhaDoTribunal())
        mensagens_.mostrar(QStringLiteral("Erro"), Icone::Aviso,
                           QStringLiteral("Vínculo definido pelo TCE/AL!!!\rSó poderá ser "
                                          "alterado o Tipo e a Finalidade!!!"));
    return true;
}

// Tribunal links cannot be deleted; user-created ones can.
bool TFrmCadVinculo::podeExcluir() {
    if (!linhaDoTribunal())
        return true;
    mensagens_.mostrar(QStringLiteral("Erro"), Icone::Aviso,
                       QStringLiteral("Exclusão não permitida!!!\rVínculo definido pelo TCE!!!"));
    return false;
}

// Only TCE is preset here. GRUPO and SUBGRUPO come from escolherSubGrupo or from typing.
void TFrmCadVinculo::iniciarInclusao() {
    conjunto().acrescentar({{QStringLiteral("TCE"), QStringLiteral("N")}});
}

// Alterar and Incluir call LiberaCampos before this hook, so the boxes disabled here are
// re-enabled the next time edit starts. Inserting puts the focus on GRUPO. A user row puts it on
// DESCRICAO with every field open. A tribunal row disables the four code and description boxes and
// the lookup button.
void TFrmCadVinculo::aposEntrarEdicao() {
    if (conjunto().estado() == ConjuntoEditavel::Estado::Inserindo) {
        campo(QStringLiteral("GRUPO"))->setFocus();
        return;
    }
    if (!linhaDoTribunal()) {
        campo(QStringLiteral("DESCRICAO"))->setFocus();
        return;
    }
    // do tribunal: só tipo e finalidade
    for (const char* c : {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO"})
        campo(QString::fromLatin1(c))->setEnabled(false);
    BtnSubGrupo->setEnabled(false);
    CbTipo->setFocus();
}

// Checks run in screen order and stop at the first empty field. The Tipo combo is checked last.
bool TFrmCadVinculo::verificarCampos() {
    return exigir(campo(QStringLiteral("GRUPO")),
                  QStringLiteral("Campo \"Grupo\" não pode ser vazio!!!")) &&
           exigir(campo(QStringLiteral("SUBGRUPO")),
                  QStringLiteral("Campo \"SubGrupo\" não pode ser vazio!!!")) &&
           exigir(campo(QStringLiteral("DESDOBRO")),
                  QStringLiteral("Campo \"Desdobro\" não pode ser vazio!!!")) &&
           exigir(campo(QStringLiteral("DESCRICAO")),
                  QStringLiteral("Campo \"Descrição\" não pode ser vazio!!!")) &&
           exigir(CbTipo, QStringLiteral("Campo \"Tipo\" não pode ser vazio!!!"));
}

void TFrmCadVinculo::aposGravar() {
    // o banco compõe VINCULO_TCE: a linha mostra o que ele guardou
    conjunto().relerLinha(conjunto().atual());
}

// Refuses a cancelled list, an empty GRUPO, a subgroup whose DESDOBRA is "N", and the subgroup
// code "XX". It then keeps typed text, enters edit, sets both codes and reloads the boxes, as
// escolherGrupo does.
void TFrmCadVinculo::escolherSubGrupo() {
    TFrmLocSubGrupo lista(dm_, mensagens_, this);
    if (lista.escolher() != QDialog::Accepted)
        return;
    const LinhaEscolha s = lista.escolhida();
    if (s.value(QStringLiteral("GRUPO")).isEmpty())
        return;
    if (s.value(QStringLiteral("DESDOBRA")).trimmed() == QLatin1String("N")) {
        mensagens_.mostrar(kAtencao, Icone::Aviso,
                           QStringLiteral("Não é Permitido Desdobrar este Grupo/Subgrupo!!!"));
        return;
    }
    // The comparison is exact and untrimmed: only "XX" is refused.
    if (s.value(QStringLiteral("SUBGRUPO")) == QLatin1String("XX")) {
        mensagens_.mostrar(kAtencao, Icone::Aviso,
                           QStringLiteral("SubGrupo não Permitido!!!\rCrie um novo Subgrupo para "
                                          "o Grupo selecionado!!!"));
        return;
    }
    gravarCampos();
    conjunto().editar();
    conjunto().definir(u"GRUPO", s.value(QStringLiteral("GRUPO")));
    conjunto().definir(u"SUBGRUPO", s.value(QStringLiteral("SUBGRUPO")));
    carregarCampos();
}

} // namespace tceal
