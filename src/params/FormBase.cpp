/*
 * Builds the base dialog shared by the parameter windows: a title bar, an action panel, a content
 * area and a confirmation panel, with the buttons wired to the public slots. The window alternates
 * between browsing and editing. Incluir and Alterar set editando_ and call LiberaCampos; Confirmar
 * and Cancelar clear it and call BloqueiaCampos, and a successful Excluir locks the fields again.
 * Writes go through gravarNaTransacao, which opens a transaction only around the apply step and
 * commits only with zero failures. Derived windows plug in through virtual hooks called in a fixed
 * order. Modal dialogs run through a replaceable executor.
 */
#include "params/FormBase.h"

#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "db/TDM.h"
#include "db/Transacao.h"
#include "db/TrataErros.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tceal {

// A function-local static, created on first use with exec as the default. Because it is returned
// by reference, assigning to it changes how every later executarModal call runs.
ExecutorModal& executorModal() {
    static ExecutorModal executor = [](QDialog& d) { return d.exec(); };
    return executor;
}

int executarModal(QDialog& dialogo) {
    return executorModal()(dialogo);
}

QString legendaJanelas() {
    return QStringLiteral("TCE/AL (Vrs. ") + VersaoExe() + QStringLiteral(")");
}

namespace {

// A control counts as bound to a field when its "Campo" property is non-empty. aplicarEstado
// clears only unbound controls.
bool ligado(const QWidget* w) {
    return !w->property("Campo").toString().isEmpty();
}

void pintar(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
    w->setProperty("Cor", cor);
}

// Partes internas de grades, listas e caixas numéricas não são controles da janela.
bool interno(QWidget* w, QWidget* janela) {
    // Walks up from the parent and stops at the window itself. For example, the line edit inside
    // an editable QComboBox is skipped, and the combo is handled on its own.
    for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

void aplicarEstado(QWidget* janela, bool edicao) {
    const QColor branco = QColor(Qt::white);
    const QColor faceBotao = janela->palette().color(QPalette::Button);
    // findChildren is recursive. The window() test skips controls belonging to other top-level
    // windows that are children of this one, such as nested dialogs.
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (interno(w, janela) || w->window() != janela)
            continue;
        // Grids work the opposite way to the input boxes: they are enabled only while browsing.
        if (auto* tv = qobject_cast<QTableView*>(w)) {
            tv->setEnabled(!edicao);
            pintar(tv, edicao ? faceBotao : cores::kGrade);
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->setEnabled(edicao);
            pintar(le, edicao ? branco : cores::kBloqueado);
            // Unbound line edits and plain-text boxes are cleared on both transitions. Unbound
            // combos are reset only when locking. Date edits are never cleared.
            if (!ligado(le))
                le->clear();
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->setEnabled(edicao);
            pintar(cb, edicao ? branco : cores::kBloqueado);
            if (!ligado(cb) && !edicao)
                cb->setCurrentIndex(-1);
        } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
            pt->setEnabled(edicao);
            pintar(pt, edicao ? branco : cores::kBloqueado);
            if (!ligado(pt))
                pt->clear();
        } else if (auto* dt = qobject_cast<QDateTimeEdit*>(w)) {
            dt->setEnabled(edicao);
            pintar(dt, edicao ? branco : cores::kBloqueado);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QToolButton*>(w)) {
            w->setEnabled(edicao);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            // The name is upper-cased, so the test ignores case. When editing, BtnOk and BtnCancel
            // are enabled and every other push button is disabled. When browsing it is the
            // reverse, which leaves Inserir, Alterar, Excluir and Sair usable.
            const QString nome = b->objectName().toUpper();
            const bool confirmacao =
                nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL");
            b->setEnabled(confirmacao == edicao);
        }
    }
}

QPushButton* botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // With autoDefault off, a focused button does not become the dialog default, so Enter in a box
    // does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void BloqueiaCampos(QWidget* janela) {
    aplicarEstado(janela, false);
}

void LiberaCampos(QWidget* janela) {
    aplicarEstado(janela, true);
}

PainelTitulo::PainelTitulo(QWidget* pai) : QWidget(pai), rotulo_(new QLabel(this)) {
    setObjectName(QStringLiteral("PnTitulo"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    f.setBold(true);
    rotulo_->setFont(f);
    rotulo_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 6, 4, 6);
    l->addWidget(rotulo_);
    l->addStretch();
}

void PainelTitulo::definirTexto(const QString& texto) {
    rotulo_->setText(texto);
}

QString PainelTitulo::texto() const {
    return rotulo_->text();
}

void PainelTitulo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Runs horizontally, from kTituloInicio at the left edge to kTituloFim at the right.
    QLinearGradient g(rect().topLeft(), rect().topRight());
    g.setColorAt(0, cores::kTituloInicio);
    g.setColorAt(1, cores::kTituloFim);
    p.fillRect(rect(), g);
}

TFormBase::TFormBase(TDM& dm, Mensagens& mensagens, const QString& tabela, QWidget* pai)
    : QDialog(pai), dm_(dm), mensagens_(mensagens),
      conjunto_(std::make_unique<ConjuntoEditavel>(dm.Conexao, tabela)) {
    setWindowTitle(legendaJanelas());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, cores::kFundo);
    setPalette(fundo);
    setAutoFillBackground(true);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PnTitulo = new PainelTitulo(this);
    raiz->addWidget(PnTitulo);

    // cada botão no seu painel, para que a janela derivada possa escondê-lo
    PnInc = new QWidget(this);
    PnInc->setObjectName(QStringLiteral("PnInc"));
    auto* acoes = new QHBoxLayout(PnInc);
    // Each button gets its own panel, named "Pn" plus the button name without its first three
    // characters. For example, "BtnIncluir" gives "PnIncluir". mostrarAcoes hides these panels,
    // not the buttons themselves.
    const auto emPainel = [&](QPushButton*& b, const char* nome, const QString& texto) {
        auto* painel = new QWidget(PnInc);
        painel->setObjectName(QStringLiteral("Pn") + QString::fromLatin1(nome).mid(3));
        auto* l = new QHBoxLayout(painel);
        l->setContentsMargins(0, 0, 0, 0);
        b = botao(QString::fromLatin1(nome), texto, painel);
        b->setMinimumSize(80, 40);
        l->addWidget(b);
        acoes->addWidget(painel);
    };
    emPainel(BtnIncluir, "BtnIncluir", QStringLiteral("&Inserir"));
    emPainel(BtnAlterar, "BtnAlterar", QStringLiteral("&Alterar"));
    emPainel(BtnExcluir, "BtnExcluir", QStringLiteral("&Excluir"));
    emPainel(BtnLocalizar, "BtnLocalizar", QStringLiteral("&Localizar"));
    emPainel(BtnImprimir, "BtnImprimir", QStringLiteral("Im&primir"));
    acoes->addStretch();
    // Localizar and Imprimir start hidden, and derived windows may show their panels.
    BtnLocalizar->parentWidget()->hide();
    BtnImprimir->parentWidget()->hide();
    raiz->addWidget(PnInc);

    conteudo_ = new QVBoxLayout;
    conteudo_->setContentsMargins(4, 0, 4, 0);
    raiz->addLayout(conteudo_, 1);

    PnConf = new QWidget(this);
    PnConf->setObjectName(QStringLiteral("PnConf"));
    auto* conf = new QHBoxLayout(PnConf);
    conf->addStretch();
    BtnOk = botao(QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"), PnConf);
    BtnCancel = botao(QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"), PnConf);
    PnSair_ = new QWidget(PnConf);
    auto* sair = new QHBoxLayout(PnSair_);
    sair->setContentsMargins(0, 0, 0, 0);
    BtnSair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"), PnSair_);
    sair->addWidget(BtnSair);
    conf->addWidget(BtnOk);
    conf->addWidget(BtnCancel);
    conf->addWidget(PnSair_);
    raiz->addWidget(PnConf);
    PnSair_->hide(); // cada janela derivada mostra o seu

    connect(BtnOk, &QPushButton::clicked, this, &TFormBase::Confirmar);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormBase::Cancelar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFormBase::Excluir);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFormBase::Alterar);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFormBase::Incluir);
    connect(BtnSair, &QPushButton::clicked, this, &TFormBase::BtnSairClick);
}

TFormBase::~TFormBase() {
    // escondida antes de o conjunto sair: ao esconder, as grades ainda o consultam
    hide();
}

// Because the panel is hidden, the layout closes the gap left by the button.
void TFormBase::mostrarAcoes(bool incluir, bool alterar, bool excluir) {
    BtnIncluir->parentWidget()->setVisible(incluir);
    BtnAlterar->parentWidget()->setVisible(alterar);
    BtnExcluir->parentWidget()->setVisible(excluir);
}

void TFormBase::mostrarSair() {
    PnSair_->show();
}

// Each error text goes to TrataErro separately, so each may produce its own message.
void TFormBase::tratarErros(const QStringList& erros) {
    for (const QString& e : erros)
        TrataErro(e, mensagens_, dm_);
}

// The transaction is scoped to this call. It is confirmed only when aplicar returns 0, and in
// every other case its destructor undoes it. A positive count means failures, and a negative value
// from aplicar is passed through unchanged; an exception when starting or confirming adds its text
// to erros and returns 1. For example, aplicar returning 2 gives no confirmation and a return of
// 2.
int TFormBase::gravarNaTransacao(const std::function<int()>& aplicar, QStringList& erros) {
    try {
        fb::Transacao transacao(dm_.Conexao);
        const int falhas = aplicar();
        if (!falhas)
            transacao.confirmar();
        return falhas; // com falhas, ou desistindo, o destrutor desfaz
    } catch (const fb::Erro& e) {
        // falha ao iniciar ou confirmar: nada foi gravado
        erros << e.texto();
        return 1;
    }
}

bool TFormBase::salvar() {
    // Moves typed text into the set first, so the apply step sees what is on screen.
    gravarCampos();
    QStringList erros;
    const int falhas = gravarNaTransacao(
        [&] {
            // gravação recusada pela regra da janela: a própria regra já avisou
            if (conjunto().editando() && !conjunto().gravar())
                return -1;
            // With nothing pending, n is 0 and an empty transaction is committed. aoAplicar runs
            // only on a clean apply, before the commit.
            const int n = conjunto().mudancasPendentes() ? conjunto().aplicar(&erros) : 0;
            if (!n && aoAplicar)
                aoAplicar();
            return n;
        },
        erros);
    if (falhas) {
        // A negative result (a refused gravar) shows no message, because the rule already warned.
        // Either way the window stays in edit with its changes pending.
        if (falhas > 0) {
            tratarErros(erros);
            mensagens_.mostrar(QStringLiteral("Erro"), Icone::Erro, textoFalhaGravar_);
        }
        atualizarTela();
        return false;
    }
    // Runs only after the commit, so the set marks its changes as done only once the database
    // holds them.
    conjunto().concluirAplicacao();
    return true;
}

// aposGravar runs after the commit and after the fields are locked. That is why TFrmCadVinculo can
// re-read the stored row there.
void TFormBase::Confirmar() {
    if (!verificarCampos())
        return;
    if (!salvar())
        return; // continua em edição, com tudo pendente
    editando_ = false;
    BloqueiaCampos(this);
    aposGravar();
    atualizarTela();
}

bool TFormBase::haMudancas() const {
    return conjunto_->alterado();
}

bool TFormBase::confirmarDescarte() {
    // uma tecla perdida não pode levar o trabalho: com mudanças, pergunta antes
    return !haMudancas() || mensagens_.perguntar(QStringLiteral("Aviso"), Icone::Pergunta,
                                                 QStringLiteral("Descartar as alterações?"));
}

void TFormBase::Cancelar() {
    if (confirmarDescarte())
        descartarEdicao();
}

// Calls QDialog::done directly instead of reject, so the overridden Esc handling, which clicks
// buttons, plays no part.
void TFormBase::fecharDescartando() {
    if (editando_)
        descartarEdicao();
    QDialog::done(QDialog::Rejected);
}

void TFormBase::descartarEdicao() {
    // The descartar hook runs first. The exit steps then match Confirmar, with aposCancelar in
    // place of aposGravar.
    descartar();
    editando_ = false;
    BloqueiaCampos(this);
    aposCancelar();
    atualizarTela();
}

void TFormBase::Excluir() {
    if (conjunto().vazio()) {
        mensagens_.mostrar(QStringLiteral("Erro"), Icone::Aviso,
                           QStringLiteral("Não há registros para Excluir!!!"));
        return;
    }
    // The deletion asks the window's rule first and the user second. Only then does it open a
    // transaction.
    if (!podeExcluir())
        return;
    if (!mensagens_.perguntar(QStringLiteral("Aviso"), Icone::Pergunta,
                              QStringLiteral("Deseja realmente excluir o Registro?")))
        return;
    QStringList erros;
    const int falhas = gravarNaTransacao(
        [&] {
            conjunto().excluir();
            return conjunto().aplicar(&erros);
        },
        erros);
    if (falhas) {
        // a linha volta à lista: a exclusão não aconteceu
        conjunto().descartarMudancas();
        tratarErros(erros);
        mensagens_.mostrar(QStringLiteral("Erro"), Icone::Erro,
                           QStringLiteral("Erro ao Excluir o Registro!!!"));
    } else {
        conjunto().concluirAplicacao();
        // Only a successful deletion locks the fields. aposCancelar and atualizarTela run in both
        // outcomes.
        BloqueiaCampos(this);
    }
    aposCancelar();
    atualizarTela();
}

void TFormBase::Alterar() {
    if (conjunto().vazio()) {
        mensagens_.mostrar(QStringLiteral("Erro"), Icone::Aviso,
                           QStringLiteral("Não há registros para Alterar!!!"));
        return;
    }
    if (!podeAlterar())
        return;
    editando_ = true;
    // LiberaCampos enables everything before the hooks run, so iniciarEdicao and aposEntrarEdicao
    // can disable or focus specific controls afterwards.
    LiberaCampos(this);
    iniciarEdicao();
    aposEntrarEdicao();
    atualizarTela();
}

void TFormBase::Incluir() {
    // Unlike Alterar, Incluir has no permission hook and works on an empty set.
    editando_ = true;
    LiberaCampos(this);
    iniciarInclusao();
    aposEntrarEdicao();
    atualizarTela();
}

bool TFormBase::irParaLinha(const QList<QPair<QString, QString>>& campos,
                            const QString& campoFoco) {
    // Values are compared with surrounding blanks trimmed, so (GRUPO, " 01") matches a row holding
    // "01 ". A column name that the set does not know makes every row fail.
    const auto igual = [&](int linha) {
        for (const auto& [nome, valor] : campos) {
            const int c = conjunto().indice(nome);
            if (c < 0 || conjunto().texto(linha, c).trimmed() != valor.trimmed())
                return false;
        }
        return true;
    };
    for (int linha = 0; linha < conjunto().quantidade(); ++linha) {
        if (!igual(linha))
            continue;
        conjunto().irPara(linha);
        atualizarTela();
        // The first matching row wins. If podeAlterar refuses, editando_ stays false and no focus
        // is set, yet the function still returns true.
        Alterar();
        if (editando_)
            focarCampo(campoFoco);
        return true;
    }
    return false;
}

void TFormBase::BtnSairClick() {
    // Calls the base reject to close the dialog. The override would click BtnSair again.
    QDialog::reject();
}

// Esc aperta o botão de cancelar que estiver ativo: fecha navegando, cancela editando.
void TFormBase::reject() {
    // If neither button is enabled, Esc does nothing.
    if (BtnCancel->isEnabled())
        BtnCancel->click();
    else if (BtnSair->isEnabled())
        BtnSair->click();
}

// Fechar em edição é cancelar: com mudanças, só depois de o usuário aceitar descartá-las.
void TFormBase::closeEvent(QCloseEvent* e) {
    // While browsing, the window closes at once. In edit, closing goes through the same question
    // and discard as Cancelar.
    if (editando_) {
        if (!confirmarDescarte()) {
            e->ignore();
            return;
        }
        descartarEdicao();
    }
    QDialog::closeEvent(e);
}

} // namespace tceal
