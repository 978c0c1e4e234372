/*
 * A record form with edit boxes above a Grade that shows the dataset. Each edit widget is
 * registered through ligar as a (widget, field name) pair. That list drives loading
 * (carregarCampos), saving (gravarCampos), change detection (haMudancas) and lookup by name
 * (campo). A change of grid row moves the dataset cursor and reloads the boxes, while
 * atualizarTela goes the other way, with sincronizando_ preventing a feedback loop between the
 * two. Subclasses create their boxes in the constructor and then call abrir(), which runs their
 * sql().
 */
#include "params/Registro.h"

#include "core/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tceal {

QString textoDoControle(const QWidget* w) {
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->text();
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->currentIndex() < 0 ? QString() : cb->currentText();
    if (auto* pt = qobject_cast<const QPlainTextEdit*>(w))
        return pt->toPlainText();
    return {};
}

TFormRegistro::TFormRegistro(TDM& dm, Mensagens& mensagens, const QString& tabela,
                             const QString& titulo, std::vector<ColunaGrade> colunas, QWidget* pai)
    : TFormBase(dm, mensagens, tabela, pai), grade(new Grade(this)) {
    definirTitulo(titulo);
    mostrarAcoes(true, true, true);
    mostrarSair();
    auto* painel = new QWidget(this);
    area_ = new QGridLayout(painel);
    conteudo()->addWidget(painel);
    modelo = new ModeloConjunto(conjunto(), colunas, this);
    grade->setModel(modelo);
    grade->larguras(colunas);
    conteudo()->addWidget(grade, 1);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // This is skipped while atualizarTela is setting the row itself, which keeps the
                // cursor from being moved back and the boxes from being reloaded twice.
                if (sincronizando_ || !atual.isValid())
                    return;
                conjunto().irPara(atual.row());
                carregarCampos();
            });
    // A double-click on a row acts like the Alterar button.
    connect(grade, &QAbstractItemView::doubleClicked, BtnAlterar, &QPushButton::click);
}

void TFormRegistro::abrir() {
    BloqueiaCampos(this);
    conjunto().abrir(sql());
    for (const Ligacao& l : ligacoes_)
        if (auto* le = qobject_cast<QLineEdit*>(l.widget)) {
            const int c = conjunto().indice(l.campo);
            // The limit is applied only when the column reports a positive size, so columns with
            // no size keep the default length.
            if (c >= 0 && conjunto().coluna(c).tamanho > 0)
                le->setMaxLength(conjunto().coluna(c).tamanho);
        }
    atualizarTela();
    dimensionarJanela(this, grade, 760, 520);
}

QWidget* TFormRegistro::campo(const QString& nome) const {
    // Matching ignores case and returns the first link with that name, or nullptr when there is
    // none.
    for (const Ligacao& l : ligacoes_)
        if (l.campo.compare(nome, Qt::CaseInsensitive) == 0)
            return l.widget;
    return nullptr;
}

bool TFormRegistro::haMudancas() const {
    if (TFormBase::haMudancas())
        return true;
    // Outside editing the boxes mirror the dataset, so apart from what the base class reports
    // there is nothing pending.
    if (!editando())
        return false;
    // o que foi digitado só entra no conjunto ao confirmar
    for (const Ligacao& l : ligacoes_) {
        const QString valor = conjunto().texto(l.campo);
        if (auto* cb = qobject_cast<const QComboBox*>(l.widget)) {
            // Combos are compared by index. A stored value missing from the items gives findText
            // -1, which equals an unselected combo, so that case counts as unchanged.
            if (cb->currentIndex() != cb->findText(valor))
                return true;
        } else if (textoDoControle(l.widget) != valor) {
            return true;
        }
    }
    return false;
}

void TFormRegistro::ligar(QWidget* w, const QString& campo, bool navegavel) {
    w->setProperty("Campo", campo);
    w->setObjectName(QStringLiteral("Edt") + campo);
    if (navegavel)
        w->installEventFilter(this);
    ligacoes_.push_back({w, campo});
}

QLineEdit* TFormRegistro::caixaTexto(const QString& rotulo, const QString& campo, QWidget* junto) {
    auto* le = new QLineEdit(this);
    ligar(le, campo);
    // linhas_ is the next free grid row: the label goes in column 0, the box in column 1, and an
    // optional extra widget in column 2.
    area_->addWidget(new QLabel(rotulo, this), linhas_, 0);
    area_->addWidget(le, linhas_, 1);
    if (junto)
        area_->addWidget(junto, linhas_, 2);
    ++linhas_;
    return le;
}

QComboBox* TFormRegistro::caixaLista(const QString& rotulo, const QString& campo,
                                     const QStringList& itens) {
    auto* cb = new QComboBox(this);
    cb->addItems(itens);
    ligar(cb, campo);
    area_->addWidget(new QLabel(rotulo, this), linhas_, 0);
    area_->addWidget(cb, linhas_, 1);
    ++linhas_;
    return cb;
}

QToolButton* TFormRegistro::botaoConsulta(const QString& dica) {
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    b->setObjectName(QStringLiteral("BtnConsulta"));
    b->setFocusPolicy(Qt::NoFocus); // botão de consulta não entra na navegação
    return b;
}

bool TFormRegistro::exigir(QWidget* w, const QString& mensagem) {
    // Text is trimmed first, so a field holding only spaces counts as empty.
    if (!textoDoControle(w).trimmed().isEmpty())
        return true;
    mensagens_.mostrar(QStringLiteral("Atenção"), Icone::Aviso, mensagem);
    w->setFocus();
    return false;
}

void TFormRegistro::carregarCampos() {
    for (const Ligacao& l : ligacoes_) {
        const QString v = conjunto().texto(l.campo);
        if (auto* le = qobject_cast<QLineEdit*>(l.widget))
            le->setText(v);
        else if (auto* cb = qobject_cast<QComboBox*>(l.widget))
            cb->setCurrentIndex(cb->findText(v));
        else if (auto* pt = qobject_cast<QPlainTextEdit*>(l.widget))
            pt->setPlainText(v);
    }
}

void TFormRegistro::gravarCampos() {
    if (!editando())
        return;
    // depois de uma gravação que falhou a linha volta a ser editada: a correção
    // do usuário entra na mesma mudança pendente
    conjunto().editar();
    for (const Ligacao& l : ligacoes_) {
        const int c = conjunto().indice(l.campo);
        const QString texto = textoDoControle(l.widget);
        // texto que o campo não aceita (data inválida) fica de fora: a
        // verificação da janela é quem avisa
        if (texto != conjunto().texto(l.campo))
            conjunto().definirTexto(c, texto);
    }
}

void TFormRegistro::atualizarTela() {
    // sincronizando_ stays true while the model reloads and the grid row is set, so the
    // currentRowChanged handler does nothing. The boxes are then loaded once, explicitly.
    sincronizando_ = true;
    modelo->recarregar();
    // With an empty dataset, atual() is negative and the grid is left with no current row.
    if (conjunto().atual() >= 0)
        grade->setCurrentIndex(modelo->index(conjunto().atual(), 0));
    sincronizando_ = false;
    carregarCampos();
}

void TFormRegistro::focarCampo(const QString& nome) {
    grade->mostrarCelula(grade->currentIndex());
    // A disabled box is not focused, so focus stays where it was.
    if (QWidget* w = campo(nome); w && w->isEnabled())
        w->setFocus();
}

// Enter e seta para baixo vão ao próximo campo; seta para cima ao anterior.
bool TFormRegistro::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress && alvo->isWidgetType()) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Returning true consumes the key, so a combo never sees Down. Down moves to the next
        // field instead of changing the combo's item.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    // All other events, and keys for widgets without this filter, go to TFormBase.
    return TFormBase::eventFilter(alvo, e);
}

} // namespace tceal
