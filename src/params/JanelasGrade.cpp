/*
 * Parameter windows in which one Grade edits the rows of a table. TFormGrade builds the grid from
 * the columns its subclass passes in, opens the set with the subclass's sql() in abrir(), and
 * keeps the grid's current row in step with the set's current row. A move made by the user goes
 * through conjunto().irPara; moves made in code raise sincronizando_, so linhaMudou ignores them.
 * Entering edit mode, saving and cancelling switch the grid between navigation and cell editing
 * and swap the column titles. Function keys call the subclass's teclaFuncao, which opens a picker
 * and writes the chosen code into the current row through definirNaLinha.
 */
#include "params/JanelasGrade.h"

#include "core/Mensagens.h"
#include "db/TDM.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tceal {

// The model and Grade::larguras both get the same column list: titles and fields for one, minimum
// widths for the other.
TFormGrade::TFormGrade(TDM& dm, Mensagens& mensagens, const QString& tabela, const QString& titulo,
                       std::vector<ColunaGrade> colunas, QWidget* pai)
    : TFormBase(dm, mensagens, tabela, pai), grade(new Grade(this)) {
    definirTitulo(titulo);
    mostrarAcoes(false, true, false);
    mostrarSair();
    modelo = new ModeloConjunto(conjunto(), colunas, this);
    grade->setModel(modelo);
    grade->larguras(colunas);
    // The filter lets eventFilter catch F1 to F12 before the view handles them.
    grade->installEventFilter(this);
    conteudo()->addWidget(grade);
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { linhaMudou(atual); });
}

void TFormGrade::abrir() {
    // sql() is virtual, so abrir must be called from the subclass constructor for the override to
    // be used.
    conjunto().abrir(sql());
    BloqueiaCampos(this);
    atualizarTela();
    // a janela já nasce larga para os títulos da edição, que são os mais longos
    QStringList titulos;
    // The navigation titles are saved, the edit titles are set so the window is sized with them,
    // and then the saved titles are restored. Each title change makes the grid remeasure its
    // columns.
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->coluna(c).titulo;
    titulosEdicao(true);
    // 760x480 is the least size asked for; dimensionarJanela widens the window for the columns and
    // caps it at the screen.
    dimensionarJanela(this, grade, 760, 480);
    for (int c = 0; c < modelo->columnCount(); ++c)
        modelo->definirTitulo(c, titulos[c]);
}

bool TFormGrade::haMudancas() const {
    // Text typed into an open cell counts as a change even before it is committed to the set.
    return TFormBase::haMudancas() || grade->celulaMudada();
}

void TFormGrade::linhaMudou(const QModelIndex& atual) {
    // Ignored while code is moving the grid, and when the set is already on that row, as after
    // setData has moved it.
    if (sincronizando_ || !atual.isValid() || atual.row() == conjunto().atual())
        return;
    const int anterior = conjunto().atual();
    // sair da linha posta a edição; recusada, a grade volta para ela
    if (!conjunto().irPara(atual.row())) {
        sincronizando_ = true;
        // The grid returns to the set's row, keeping the column; sincronizando_ keeps this move
        // from calling irPara again.
        grade->setCurrentIndex(modelo->index(conjunto().atual(), atual.column()));
        sincronizando_ = false;
    }
    // The previous row is repainted because irPara may have posted it, which clears its changed
    // mark.
    modelo->atualizarLinha(anterior);
}

void TFormGrade::atualizarTela() {
    // The column is saved before the reset, which clears the current index.
    const int coluna = grade->currentIndex().isValid() ? grade->currentIndex().column() : 0;
    sincronizando_ = true;
    modelo->recarregar();
    // An empty set (atual() below 0) leaves the grid with no current cell.
    if (conjunto().atual() >= 0)
        grade->setCurrentIndex(modelo->index(conjunto().atual(), coluna));
    sincronizando_ = false;
}

void TFormGrade::focarCampo(const QString& campo) {
    // Looks for the column that shows campo; an unknown field does nothing.
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (modelo->coluna(c).campo != campo)
            continue;
        const QModelIndex celula = modelo->index(conjunto().atual(), c);
        sincronizando_ = true;
        grade->setCurrentIndex(celula);
        sincronizando_ = false;
        grade->setFocus();
        grade->mostrarCelula(celula);
        return;
    }
}

void TFormGrade::aposEntrarEdicao() {
    // Titles change before the mode, so the remeasured columns already fit the longer edit titles.
    titulosEdicao(true);
    grade->modoEdicao(true);
    // a grade volta a funcionar na edição (LiberaCampos a desligou)
    grade->setEnabled(true);
    // TFrmUnidOrc turns this off and keeps its palette in edit mode.
    if (pintarNaEdicao_) {
        QPalette p = grade->palette();
        p.setColor(QPalette::Base, Qt::white);
        grade->setPalette(p);
        grade->setProperty("Cor", QColor(Qt::white));
    }
    grade->setFocus();
}

void TFormGrade::voltarNavegacao() {
    // Used by both aposGravar and aposCancelar.
    grade->modoEdicao(false);
    titulosEdicao(false);
}

void TFormGrade::aposGravar() {
    voltarNavegacao();
}

void TFormGrade::aposCancelar() {
    voltarNavegacao();
}

void TFormGrade::gravarCampos() {
    // Flushes any open cell editor into the set through the model's setData.
    grade->confirmarEdicao();
}

bool TFormGrade::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == grade && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // F1 to F12 on the grid are always consumed, even in navigation mode, so the view never
        // handles them itself.
        if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) {
            // teclas de escolha só valem em edição (Alterar desligado)
            if (!BtnAlterar->isEnabled())
                teclaFuncao(tecla);
            return true;
        }
    }
    return TFormBase::eventFilter(alvo, e);
}

void TFormGrade::definirNaLinha(const QString& campo, const QVariant& valor) {
    // The set is put into editing before the value is set; atualizarTela then reloads the grid so
    // the new value and the changed mark show.
    conjunto().editar();
    conjunto().definir(campo, valor);
    atualizarTela();
}

void TFormGrade::escolherCodigo(int tag, const QString& campo, bool numero) {
    TFrmLocIdentificador lista(tag, this);
    if (lista.escolher() != QDialog::Accepted)
        return;
    // A picker closed without accepting, or a pick with an empty IDENTIFICADOR, changes nothing.
    const QString codigo = lista.escolhida().value(QStringLiteral("IDENTIFICADOR"));
    if (codigo.isEmpty())
        return;
    // With numero set the code is stored as a 64-bit integer; text that is not a number becomes 0.
    definirNaLinha(campo, numero ? QVariant(codigo.toLongLong()) : QVariant(codigo));
}

// ---------------------------------------------------------------- TFrmUnidOrc

TFrmUnidOrc::TFrmUnidOrc(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormGrade(dm, mensagens, QStringLiteral("TABUNIDADE"),
                 QStringLiteral("   Classificação do Identificador da Unidade Executora"),
                 {{QStringLiteral("CODLO"), QStringLiteral("Unid.Exec."), 61, false},
                  {QStringLiteral("NOME"), QStringLiteral("Nome"), 321, false},
                  {QStringLiteral("CODAUDESP"), QStringLiteral("Identificador (F3)"), 96, true}},
                 pai) {
    setObjectName(QStringLiteral("TFrmUnidOrc"));
    // Keeps this window's own grid palette when editing.
    pintarNaEdicao_ = false;
    conjunto().antesDeIncluir = [] { return false; }; // só muda unidades existentes
    // A null value, or one from 1 to 12, may be saved; for example 13 shows a warning, and the
    // save is refused.
    conjunto().antesDeGravar = [this] {
        const QVariant v = conjunto().valor(u"CODAUDESP");
        if (v.isNull() || (v.toLongLong() >= 1 && v.toLongLong() <= 12))
            return true;
        mensagens_.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                           QStringLiteral("Identificador Inválido!"));
        return false;
    };
    // abrir runs last so the hooks above are already in place when the set opens.
    abrir();
}

QString TFrmUnidOrc::sql() const {
    // Only units that have a non-extra DESDIS row or a PPA_ACOES row are listed, ordered by CODLO.
    return QStringLiteral(
        "SELECT A.* FROM TABUNIDADE A WHERE (EXISTS (SELECT Z.CODLO FROM DESDIS Z WHERE Z.PODER "
        "= A.PODER               AND Z.ORGAO = A.ORGAO               AND Z.UNIDADE = A.UNIDADE "
        "AND Z.EXTRA = 'N')  or (EXISTS (SELECT Z.PODER FROM PPA_ACOES Z WHERE Z.PODER = A.PODER "
        "              AND Z.ORGAO = A.ORGAO               AND Z.UNIDADE = A.UNIDADE))) ORDER "
        "BY A.CODLO ASC ");
}

void TFrmUnidOrc::teclaFuncao(int tecla) {
    // F3 opens picker list 0 and stores the chosen code in CODAUDESP as a number.
    if (tecla == Qt::Key_F3)
        escolherCodigo(0, QStringLiteral("CODAUDESP"), true);
}

void TFrmUnidOrc::descartar() {
    // Cancelar relê as unidades do banco
    conjunto().abrir(sql());
}

// ---------------------------------------------------------- TFrmContaBancaria

TFrmContaBancaria::TFrmContaBancaria(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormGrade(dm, mensagens, QStringLiteral("DESCON"),
                 QStringLiteral("   Classificação da Conta Bancária"),
                 {{QStringLiteral("BANCO"), QStringLiteral("Banco"), 0, false},
                  {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 0, false},
                  {QStringLiteral("CONTA"), QStringLiteral("Conta"), 0, false},
                  {QStringLiteral("BALCO"), QStringLiteral("Plano QOVA"), 60, false},
                  {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano SICAP"), 0, false},
                  {QStringLiteral("EMPRESA"), QStringLiteral("Ent."), 30, false},
                  {QStringLiteral("TIPO_AL"), QStringLiteral("Tipo SICAP"), 88, true},
                  {QStringLiteral("CLASS_AL"), QStringLiteral("Class. SICAP"), 92, true}},
                 pai) {
    setObjectName(QStringLiteral("TFrmContaBancaria"));
    // The column widths given as 0 depend only on title and content.
    abrir();
}

QString TFrmContaBancaria::sql() const {
    return QStringLiteral("SELECT A.* FROM DESCON A");
}

void TFrmContaBancaria::titulosEdicao(bool edicao) {
    // Columns 6 and 7 are TIPO_AL and CLASS_AL, the editable ones; the key hints match
    // teclaFuncao.
    modelo->definirTitulo(6,
                          edicao ? QStringLiteral("Tipo Sicap(F1)") : QStringLiteral("Tipo Sicap"));
    modelo->definirTitulo(7, edicao ? QStringLiteral("Classif. Sicap(F2)")
                                    : QStringLiteral("Classif. Sicap"));
}

void TFrmContaBancaria::teclaFuncao(int tecla) {
    // Lists 1 and 2; both codes are stored as text.
    if (tecla == Qt::Key_F1)
        escolherCodigo(1, QStringLiteral("TIPO_AL"), false);
    else if (tecla == Qt::Key_F2)
        escolherCodigo(2, QStringLiteral("CLASS_AL"), false);
}

// ------------------------------------------------------------------ TFrmExtra

TFrmExtra::TFrmExtra(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormGrade(dm, mensagens, QStringLiteral("EXTRA"),
                 QStringLiteral("   Classificação da Extra"),
                 {{QStringLiteral("EMPRESA"), QStringLiteral("Ent."), 31, false},
                  {QStringLiteral("EXTRA"), QStringLiteral("Ficha"), 55, false},
                  {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano TCE"), 0, false},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 269, false},
                  {QStringLiteral("TIPO_TCE"), QStringLiteral("Tipo SICAP"), 83, true}},
                 pai) {
    setObjectName(QStringLiteral("TFrmExtra"));
    QPalette p = palette();
    // The window background takes the application's button colour.
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(p);
    abrir();
}

QString TFrmExtra::sql() const {
    return QStringLiteral("SELECT * FROM EXTRA ORDER BY EXTRA");
}

void TFrmExtra::titulosEdicao(bool edicao) {
    // Column 4 is TIPO_TCE, the only editable column here.
    modelo->definirTitulo(4,
                          edicao ? QStringLiteral("Tipo Sicap(F1)") : QStringLiteral("Tipo Sicap"));
}

void TFrmExtra::teclaFuncao(int tecla) {
    // List 3; the code is stored as a number.
    if (tecla == Qt::Key_F1)
        escolherCodigo(3, QStringLiteral("TIPO_TCE"), true);
}

// ------------------------------------------------------------ TFrmListaVinculo

TFrmListaVinculo::TFrmListaVinculo(fb::Conexao& conexao, QWidget* pai)
    : TFrmLista(pai), conexao_(conexao) {
    PnTitulo->definirTexto(QStringLiteral("   Listagem de Vinculos do TCE/AL"));
}

void TFrmListaVinculo::carregar() {
    // Reads tceal_vinculo through the given connection; the last list names the columns that order
    // the rows.
    carregarSql(conexao_, QStringLiteral("select a.* from tceal_vinculo a"),
                {{QStringLiteral("VINCULO_TCE"), QStringLiteral("Vínculo TCE"), 0},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 0},
                 {QStringLiteral("FINALIDADE"), QStringLiteral("Finalidade"), 0},
                 {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 0}},
                // pelo código do vínculo (grupo, subgrupo, desdobro), como o usuário o procura
                {QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO"), QStringLiteral("DESDOBRO")});
}

// ---------------------------------------------------------------- TFrmVinculo

TFrmVinculo::TFrmVinculo(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormGrade(dm, mensagens, QStringLiteral("VINCODIGO"),
                 QStringLiteral("   Classificação do Vínculo do TCE com o Vínculo do QOVA"),
                 {{QStringLiteral("VINGRUPO"), QStringLiteral("Vingrupo"), 0, false},
                  {QStringLiteral("VINCODIGO"), QStringLiteral("Vincodigo"), 0, false},
                  {QStringLiteral("VINCODIGONOME"), QStringLiteral("Descrição"), 423, false},
                  {QStringLiteral("VINCULO_TCE"), QStringLiteral("Vinculo TCE"), 0, true}},
                 pai) {
    setObjectName(QStringLiteral("TFrmVinculo"));
    abrir();
}

// Only codes referenced by DESDIS, RECDIS or DESCON are listed, ordered by group and code.
QString TFrmVinculo::sql() const {
    return QStringLiteral(
        "SELECT a.* FROM VINCODIGO a where ((exists (select b.vingrupo from desdis b where "
        "b.vingrupo = a.vingrupo and b.vincodigo = a.vincodigo)) or (exists (select b.vingrupo "
        "from recdis b where b.vingrupo = a.vingrupo and b.vincodigo = a.vincodigo)) or (exists "
        "(select b.vingrupo from descon b where b.vingrupo = a.vingrupo and b.vincodigo = "
        "a.vincodigo))) order by a.vingrupo, a.vincodigo ");
}

void TFrmVinculo::titulosEdicao(bool edicao) {
    // Column 3 is VINCULO_TCE.
    modelo->definirTitulo(3, edicao ? QStringLiteral("Vinculo TCE (F2)")
                                    : QStringLiteral("Vinculo TCE"));
}

void TFrmVinculo::teclaFuncao(int tecla) {
    if (tecla != Qt::Key_F2)
        return;
    // Unlike the other windows, this picker reads straight from the data module's connection.
    TFrmListaVinculo lista(dm_.Conexao, this);
    if (lista.escolher() != QDialog::Accepted)
        return;
    const LinhaEscolha escolhida = lista.escolhida();
    // A link whose DESDOBRO is "XXX" is refused with a warning, and nothing is written.
    if (escolhida.value(QStringLiteral("DESDOBRO")) == QLatin1String("XXX")) {
        mensagens_.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                           QStringLiteral("Não é permitido a utilização de vinculo com desdobro "
                                          "'XXX', efetue o desdobramento do mesmo!!!"));
        return;
    }
    // The chosen row's VINCULO_TCE is written into the current row of the grid.
    definirNaLinha(QStringLiteral("VINCULO_TCE"), escolhida.value(QStringLiteral("VINCULO_TCE")));
}

} // namespace tceal
