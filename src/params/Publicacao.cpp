/*
 * Edits the rows of TCEAL_PUBL using the TFormRegistro machinery. The constructor links a combo
 * for the type (RGF/RREO), boxes for bimester, year and place, a date box with a calendar button,
 * and a hidden panel with a memo for TEXTO, then calls abrir() to load the rows. The text buttons
 * are enabled only while editing: aposEntrarEdicao turns them on, and aposGravar/aposCancelar turn
 * them off. verificarCampos checks the required fields and the date format before saving. The
 * calendar popup defaults to the declaration's exercise year.
 */
#include "params/Publicacao.h"

#include "core/Mensagens.h"
#include "db/TDM.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tceal {

TFrmPublicacao::TFrmPublicacao(TDM& dm, Mensagens& mensagens, QWidget* pai)
    : TFormRegistro(dm, mensagens, QStringLiteral("TCEAL_PUBL"),
                    QStringLiteral("   Declaração de Publicação RGF/RREO"),
                    {{QStringLiteral("TIPO"), QStringLiteral("Tipo"), 43, false},
                     {QStringLiteral("BIMESTRE"), QStringLiteral("Bim."), 29, false},
                     {QStringLiteral("EXERCICIO"), QStringLiteral("Exerc."), 40, false},
                     {QStringLiteral("DATA"), QStringLiteral("Dt. Publ."), 0, false},
                     {QStringLiteral("LOCAL"), QStringLiteral("Local"), 487, false}},
                    pai) {
    setObjectName(QStringLiteral("TFrmPublicacao"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(p);
    textoFalhaGravar_ = QStringLiteral("Erro ao Gravar o Registro!!!");

    CbTipo = caixaLista(QStringLiteral("Tipo"), QStringLiteral("TIPO"),
                        {QStringLiteral("RGF"), QStringLiteral("RREO")});
    caixaTexto(QStringLiteral("Bim."), QStringLiteral("BIMESTRE"));
    caixaTexto(QStringLiteral("Exerc."), QStringLiteral("EXERCICIO"));
    // data com botão de calendário
    auto* calendario = new QToolButton(this);
    calendario->setText(QStringLiteral("..."));
    calendario->setObjectName(QStringLiteral("BtnCalendario"));
    // With NoFocus, focusNextChild skips the calendar button, so Enter in the date box moves on to
    // the next field.
    calendario->setFocusPolicy(Qt::NoFocus);
    EdtData = caixaTexto(QStringLiteral("Data Publicação"), QStringLiteral("DATA"), calendario);
    EdtData->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    connect(calendario, &QToolButton::clicked, this, &TFrmPublicacao::abrirCalendario);
    caixaTexto(QStringLiteral("Local de Publicação"), QStringLiteral("LOCAL"));
    BtnTexto = new QPushButton(QStringLiteral("&Texto"), this);
    BtnTexto->setObjectName(QStringLiteral("BtnTexto"));
    areaCampos()->addWidget(BtnTexto, areaCampos()->rowCount(), 1, Qt::AlignLeft);

    // painel do texto, escondido até "&Texto"
    PnTexto = new QWidget(this);
    PnTexto->setObjectName(QStringLiteral("PnTexto"));
    auto* l = new QVBoxLayout(PnTexto);
    auto* titulo = new PainelTitulo(PnTexto);
    titulo->definirTexto(QStringLiteral("   Texto da Publicação"));
    l->addWidget(titulo);
    MemoTexto = new QPlainTextEdit(PnTexto);
    // Not navigable: the memo gets no key filter, so Enter adds a new line and the arrows move
    // inside the text instead of jumping between fields.
    ligar(MemoTexto, QStringLiteral("TEXTO"), false);
    l->addWidget(MemoTexto, 1);
    BtnFechar = new QPushButton(QStringLiteral("&Fechar"), PnTexto);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    l->addWidget(BtnFechar, 0, Qt::AlignRight);
    conteudo()->addWidget(PnTexto, 1);
    PnTexto->hide();
    connect(BtnTexto, &QPushButton::clicked, this, [this] {
        PnTexto->show();
        MemoTexto->setFocus();
    });
    connect(BtnFechar, &QPushButton::clicked, PnTexto, &QWidget::hide);
    // abrir() must come after every ligar call, because it sets maxLength only on line edits that
    // are already linked. It also runs the query, so a database failure throws out of this
    // constructor.
    abrir();
    // Runs after abrir so the window starts in navigation, with the text buttons disabled.
    botoesTexto(false);
}

int TFrmPublicacao::anoDoExercicio() {
    // o da declaração, quando já digitado; senão o do banco aberto
    bool ok = false;
    // A typed year such as "2012" is used as is. Text like "12" fails the 1900–2999 range and
    // falls through to the database value.
    const int digitado = textoDoControle(campo(QStringLiteral("EXERCICIO"))).trimmed().toInt(&ok);
    if (ok && digitado >= 1900 && digitado <= 2999)
        return digitado;
    try {
        const fb::Resultado r = dm_.Conexao.consultar(QStringLiteral("SELECT MEXER FROM CADCLI"));
        // Only a positive year from the first CADCLI row is accepted. An empty table or a zero
        // value falls back to the current year.
        if (r.linhas() > 0 && r.texto(0, 0).toInt() > 0)
            return r.texto(0, 0).toInt();
    } catch (const std::exception&) {
        // sem o ano do banco o calendário abre no ano corrente
    }
    return QDate::currentDate().year();
}

void TFrmPublicacao::abrirCalendario() {
    auto* c = new QCalendarWidget(this);
    c->setObjectName(QStringLiteral("Calendario"));
    c->setWindowFlags(Qt::Popup);
    c->setAttribute(Qt::WA_DeleteOnClose);
    // The format is strict, so partial or malformed text gives an invalid date and the default
    // below is used.
    QDate d = QDate::fromString(EdtData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        // sem data, o mês de hoje no ano do exercício: uma publicação de 2012 não
        // se procura a partir do ano corrente
        const QDate hoje = QDate::currentDate();
        const int ano = anoDoExercicio();
        // The day is clamped to the target month. For example, today 29/02/2024 with exercise year
        // 2023 gives 28/02/2023, because February 2023 has 28 days.
        d = QDate(ano, hoje.month(),
                  std::min(hoje.day(), QDate(ano, hoje.month(), 1).daysInMonth()));
    }
    c->setSelectedDate(d);
    c->setCurrentPage(d.year(), d.month());
    // Clicking a date writes it in dd/MM/yyyy and closes the popup. WA_DeleteOnClose then deletes
    // it, so every button click builds a new calendar.
    connect(c, &QCalendarWidget::clicked, this, [this, c](QDate escolhida) {
        EdtData->setText(escolhida.toString(QStringLiteral("dd/MM/yyyy")));
        c->close();
    });
    // The popup opens just below the date box, in global coordinates.
    c->move(EdtData->mapToGlobal(QPoint(0, EdtData->height())));
    c->show();
}

QString TFrmPublicacao::sql() const {
    // TIPO DESC puts RREO before RGF within the same year and bimester, since the second letters
    // compare 'R' > 'G'.
    return QStringLiteral("SELECT * FROM TCEAL_PUBL ORDER BY EXERCICIO,BIMESTRE,TIPO DESC");
}

void TFrmPublicacao::botoesTexto(bool ligados) {
    BtnTexto->setEnabled(ligados);
    BtnFechar->setEnabled(ligados);
}

void TFrmPublicacao::aposEntrarEdicao() {
    botoesTexto(true);
    CbTipo->setFocus();
}

void TFrmPublicacao::aposGravar() {
    botoesTexto(false);
}

void TFrmPublicacao::aposCancelar() {
    botoesTexto(false);
}

bool TFrmPublicacao::verificarCampos() {
    // The || chain stops at the first empty field, so the user sees exactly one warning and focus
    // lands on that field.
    if (!exigir(CbTipo, QStringLiteral("Campo \"Tipo\" não pode ser vazio!!!")) ||
        !exigir(campo(QStringLiteral("BIMESTRE")),
                QStringLiteral("Campo \"Bimestre\" não pode ser vazio!!!")) ||
        !exigir(campo(QStringLiteral("EXERCICIO")),
                QStringLiteral("Campo \"Exercício\" não pode ser vazio!!!")))
        return false;
    // data vazia ou que não é data: a gravação não teria o que guardar
    if (!QDate::fromString(EdtData->text().trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        mensagens_.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                           QStringLiteral("Informe a \"Data Publicação\" (dd/mm/aaaa)!!!"));
        EdtData->setFocus();
        return false;
    }
    // The place is checked last, after the date, so the order of warnings follows the order of the
    // boxes.
    return exigir(campo(QStringLiteral("LOCAL")),
                  QStringLiteral("Campo \"Local de Publicação\" não pode ser vazio!!!"));
}

} // namespace tceal
