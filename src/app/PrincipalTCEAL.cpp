/*
 * Main window with a header holding Sair, a left bar of grouped tool buttons, and a status bar.
 * The centre shows either a welcome label or an MDI area holding one child window. ABRE is the
 * path for opening a child: it closes a visible previous child, adds the new one maximised and
 * tracks it in filha_; semFilha brings the welcome label back when the subwindow is destroyed.
 * While the generator child is running, recusarDuranteGeracao blocks other windows, Sair and
 * closing. Shutdown requests set encerrar_ and wait for the run to end. The signal path closes
 * modal dialogs one per event-loop step. Connection and first reads happen once, on first show.
 */
#include "app/PrincipalTCEAL.h"

#include "app/AguardeVista.h"
#include "app/FrmGerador.h"
#include "app/MensagensCaixa.h"
#include "app/TDMImg.h"
#include "app/TextoRolante.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/LogValidacao.h"
#include "core/Sinais.h"
#include "db/ImportacaoVinculos.h"
#include "db/TDM.h"
#include "db/TrataErros.h"
#include "params/FormBase.h"
#include "params/JanelasParametros.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

namespace tceal {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Nome do executável instalado na pasta do programa.
#ifdef Q_OS_WIN
const QString kExecutavel = QStringLiteral("tceal.exe");
#else
// Used to build the installed executable's path for the caption.
const QString kExecutavel = QStringLiteral("tceal");
#endif

// O que um botão da barra de grupos abre.
enum class Acao { Gerador, LogDeErros, Parametro };

// One entry of the button tables; janela is read only for Acao::Parametro.
struct Botao {
    const char* legenda;
    Imagem imagem;
    Acao acao;
    JanelaParametro janela; // só para Acao::Parametro
};

// Botões da barra de grupos, na ordem da tela.
const Botao kGeracao[] = {
    {"Gerador XML", Imagem::GeradorXml, Acao::Gerador, {}},
    {"Log de Erros", Imagem::LogErros, Acao::LogDeErros, {}},
    {"Publ. RGF/RREO", Imagem::Publicacao, Acao::Parametro, JanelaParametro::Publicacao}};
const Botao kParametros[] = {
    {"Tipo Unid.Orçam.", Imagem::UnidOrc, Acao::Parametro, JanelaParametro::UnidOrc},
    {"Tipo Conta Banc.", Imagem::ContaBancaria, Acao::Parametro, JanelaParametro::ContaBancaria},
    {"Tipo Ficha Extra", Imagem::Extra, Acao::Parametro, JanelaParametro::Extra},
    {"Cad. Vinculo", Imagem::CadVinculo, Acao::Parametro, JanelaParametro::CadVinculo},
    {"Vinculo TCE/AL", Imagem::Vinculo, Acao::Parametro, JanelaParametro::Vinculo}};

// Sunken status-bar panel, at least 110 px wide.
QLabel* painel(const QString& nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

} // namespace

// The caption keeps the project default unless the installed executable exists. In that case it
// uses the file's modification date through DataSuite, plus the time when that is not exactly
// midnight, and VersaoExe. value(1) gives an empty string when there is no second argument, so
// "design" is checked without a bounds risk.
QString LegendaPrincipal(const QString& executavelInstalado, const QStringList& argumentos) {
    QString legenda = kLegendaProjeto;
    const QFileInfo exe(executavelInstalado);
    if (exe.isFile()) {
        const QDateTime quando = exe.lastModified();
        QString data = DataSuite(quando.date());
        // For example, a 00:00:00 modification shows only the date, while 14:05:09 appends "
        // 14:05:09".
        if (quando.time() != QTime(0, 0))
            data += QLatin1Char(' ') + quando.time().toString(QStringLiteral("HH:mm:ss"));
        legenda = QStringLiteral("QOVA 8.0 - MÓDULO TCE/AL - Atualizado dia ") + data +
                  QStringLiteral(" - Versão: ") + VersaoExe();
    }
    if (argumentos.value(1) == QLatin1String("design"))
        legenda += QStringLiteral(" (Debug)");
    return legenda;
}

// Side margin that centres 1024 px of content. Width 1280 gives (1280 - 1024) / 2 = 128, and width
// 1025 gives 0.5 rounded by Arredonda to no decimals. Widths under 1024 give 0 through qMax.
int LarguraMargem(int larguraJanela) {
    return qMax(0, int(Arredonda((larguraJanela - 1024) / 2.0, 0)));
}

TFrmPrincipalTCEAL::TFrmPrincipalTCEAL(Contexto& contexto, QWidget* pai)
    : QMainWindow(pai), ctx_(contexto) {
    setObjectName(QStringLiteral("FrmPrincipalTCEAL"));
    setWindowTitle(
        LegendaPrincipal(QCoreApplication::applicationDirPath() + QLatin1Char('/') + kExecutavel,
                         QCoreApplication::arguments()));
    setMinimumSize(800, 560);

    PLeft = new QWidget(this);
    PLeft->setObjectName(QStringLiteral("PLeft"));
    PRight = new QWidget(this);
    PRight->setObjectName(QStringLiteral("PRight"));
    PCenter = new QLabel(this);
    PCenter->setObjectName(QStringLiteral("PCenter"));
    static_cast<QLabel*>(PCenter)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(PCenter)->setText(
        QStringLiteral("<div style='color:#0d3b66'><p style='font-size:22pt;font-weight:bold'>"
                       "Remessa SICAP ao TCE/AL</p><p style='font-size:11pt'>Escolha uma opção "
                       "na barra à esquerda.</p></div>"));
    // autoFillBackground lets the palette and stylesheet backgrounds actually paint.
    for (QWidget* m : {PLeft, PRight, PCenter})
        m->setAutoFillBackground(true);
    PCenter->setStyleSheet(QStringLiteral("#PCenter { background: #eef3f9; }"));
    // Hidden until a child opens. PCenter and Area both stretch, but only one is visible at a
    // time.
    Area = new QMdiArea(this);
    Area->setObjectName(QStringLiteral("Area"));
    Area->hide();

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(criarGrupos());
    corpo->addWidget(PLeft);
    corpo->addWidget(PCenter, 1);
    corpo->addWidget(Area, 1);
    corpo->addWidget(PRight);

    auto* central = new QWidget(this);
    auto* l = new QVBoxLayout(central);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(criarCabecalho());
    l->addLayout(corpo, 1);
    setCentralWidget(central);
    criarBarraDeStatus();

    // The database module asks for shutdown through this callback; the destructor clears it so it
    // never reaches a destroyed window.
    ctx_.dm.aoPedirEncerramento = [this] { pedirEncerramento(); };
}

TFrmPrincipalTCEAL::~TFrmPrincipalTCEAL() {
    ctx_.dm.aoPedirEncerramento = nullptr;
    // A filha sai antes dos painéis que o aviso de destruição mexe.
    if (filha_) {
        // Disconnecting first stops destroyed from running semFilha while this window is being
        // torn down.
        disconnect(filha_, nullptr, this, nullptr);
        delete filha_.data();
    }
}

QWidget* TFrmPrincipalTCEAL::criarCabecalho() {
    auto* cabecalho = new QLabel(this);
    cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    cabecalho->setFixedHeight(56);
    cabecalho->setPixmap(ctx_.imagens.faixa(1600, 56));
    cabecalho->setScaledContents(false);
    BtnSair = new QToolButton(cabecalho);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    BtnSair->setText(QStringLiteral("Sair"));
    BtnSair->setIcon(ctx_.imagens.icone(Imagem::Sair));
    BtnSair->setIconSize(QSize(24, 24));
    BtnSair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnSair->setMinimumHeight(40);
    auto* l = new QHBoxLayout(cabecalho);
    l->setContentsMargins(8, 8, 12, 8);
    l->addStretch(1);
    l->addWidget(BtnSair);
    connect(BtnSair, &QToolButton::clicked, this, &TFrmPrincipalTCEAL::sair);
    return cabecalho;
}

QWidget* TFrmPrincipalTCEAL::criarGrupos() {
    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("BarraGrupos"));
    barra->setFixedWidth(150);
    barra->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    barra->setStyleSheet(QStringLiteral(
        "#BarraGrupos { background: #dfe8f3; } "
        "QLabel[grupo=\"true\"] { background: #0d3b66; color: white; font-weight: bold; "
        "padding: 4px; }"));
    auto* l = new QVBoxLayout(barra);
    l->setContentsMargins(4, 4, 4, 4);
    // Adds a title label, styled through its grupo property, and then one button per entry.
    // botoes_ keeps the buttons for lookup by botao().
    auto grupo = [&](const QString& titulo, std::span<const Botao> botoes) {
        auto* cabeca = new QLabel(titulo, barra);
        cabeca->setProperty("grupo", true);
        l->addWidget(cabeca);
        for (const Botao& b : botoes) {
            auto* tb = new QToolButton(barra);
            const QString legenda = QString::fromUtf8(b.legenda);
            // The object name is "Btn " followed by the legend.
            tb->setObjectName(QStringLiteral("Btn ") + legenda);
            tb->setText(legenda);
            tb->setIcon(ctx_.imagens.icone(b.imagem));
            tb->setIconSize(QSize(32, 32));
            tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            tb->setAutoRaise(true);
            tb->setMinimumWidth(136);
            l->addWidget(tb, 0, Qt::AlignHCenter);
            botoes_.append(tb);
            switch (b.acao) {
            case Acao::Gerador:
                connect(tb, &QToolButton::clicked, this, &TFrmPrincipalTCEAL::abrirGerador);
                break;
            case Acao::LogDeErros:
                connect(tb, &QToolButton::clicked, this, &TFrmPrincipalTCEAL::logDeErros);
                break;
            case Acao::Parametro:
                // Each button captures its own janela by value. Every click re-checks the
                // generation, and exceptions go to erroDoBanco.
                connect(tb, &QToolButton::clicked, this, [this, janela = b.janela] {
                    if (recusarDuranteGeracao())
                        return;
                    try {
                        abrirJanelaParametro(janela, this, ctx_.dm, ctx_.mensagens);
                    } catch (const std::exception& e) {
                        erroDoBanco(e);
                    }
                });
                break;
            }
        }
        l->addSpacing(8);
    };
    grupo(QStringLiteral("Geração"), kGeracao);
    grupo(QStringLiteral("Parâmetros"), kParametros);
    l->addStretch(1);
    return barra;
}

void TFrmPrincipalTCEAL::criarBarraDeStatus() {
    Rolante = new TextoRolante(QStringLiteral("Tribunal de Contas do Estado de Alagoas"), this);
    VRS = painel(QStringLiteral("VRS"), this);
    VRS->setText(QStringLiteral("Vrs: ") + VersaoExe());
    Exerc = painel(QStringLiteral("Exerc"), this);
    Scliente = painel(QStringLiteral("Scliente"), this);
    Scliente->setMinimumWidth(260);
    statusBar()->addWidget(Rolante, 1);
    statusBar()->addPermanentWidget(VRS);
    statusBar()->addPermanentWidget(Exerc);
    statusBar()->addPermanentWidget(Scliente);
}

// Looks up by visible text: Sair first, then the group buttons in screen order. Returns nullptr
// when none matches.
QToolButton* TFrmPrincipalTCEAL::botao(const QString& legenda) const {
    if (BtnSair && BtnSair->text() == legenda)
        return BtnSair;
    for (QToolButton* b : botoes_)
        if (b->text() == legenda)
            return b;
    return nullptr;
}

TFrmGerador* TFrmPrincipalTCEAL::gerador() const {
    // filha_ is a QPointer and becomes null once the subwindow is destroyed; qobject_cast also
    // gives null when the child is not a TFrmGerador.
    return filha_ ? qobject_cast<TFrmGerador*>(filha_->widget()) : nullptr;
}

bool TFrmPrincipalTCEAL::geracaoEmAndamento() const {
    const TFrmGerador* g = gerador();
    return g && g->emExecucao();
}

bool TFrmPrincipalTCEAL::recusarDuranteGeracao() {
    // A execução segura a transação da conexão única e roda dentro da janela
    // filha: nem outra janela nem o fechamento podem entrar no meio dela.
    if (!geracaoEmAndamento())
        return false;
    ctx_.mensagens.mostrar(kAtencao, Icone::Aviso, kAguardeGeracao);
    return true;
}

void TFrmPrincipalTCEAL::erroDoBanco(const std::exception& e) {
    // fb::Erro goes to TrataErro together with dm; any other exception becomes a plain error box.
    if (dynamic_cast<const fb::Erro*>(&e))
        TrataErro(TextoDoErro(e), ctx_.mensagens, ctx_.dm);
    else
        ctx_.mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
}

void TFrmPrincipalTCEAL::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // iniciado_ makes iniciar run only on the first show, not on later re-shows.
    if (iniciado_)
        return;
    iniciado_ = true;
    iniciar();
}

void TFrmPrincipalTCEAL::iniciar() {
    try {
        ctx_.dm.conectar();
    } catch (const std::exception&) {
        ctx_.mensagens.mostrar(
            QStringLiteral("Erro"), Icone::Erro,
            QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!"));
        encerrado_ = true;
        // Queued, so close runs after showEvent has returned; encerrado_ records that the module
        // is ending.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    try {
        ConjuntoConsulta& aux = ctx_.dm.CdsAux;
        // CdsAux is closed before and after the read, and again in the catch, so other users
        // always find it closed. Only the current row is read.
        aux.fechar();
        aux.abrir(QStringLiteral("select clnt1,mexer from cadcli"));
        Exerc->setText(QStringLiteral("Ex: ") + aux.campo(QStringLiteral("MEXER")));
        Scliente->setText(aux.campo(QStringLiteral("CLNT1")));
        aux.fechar();
        TfrmAguardeVista espera(ctx_.imagens);
        // The wait view is local and is handed to the import to show while it works.
        ImportarVinculosSeNecessario(ctx_.dm, ctx_.mensagens, espera);
    } catch (const std::exception& e) {
        ctx_.dm.CdsAux.fechar();
        erroDoBanco(e);
    }
}

QWidget* TFrmPrincipalTCEAL::ABRE(const std::function<QWidget*(QWidget*)>& criar) {
    // criar receives nullptr as parent, and addSubWindow then reparents the widget. The function
    // returns the created widget, or nullptr after showing the error.
    TfrmAguardeVista espera(ctx_.imagens); // destruída também quando algo falha
    espera.show();
    espera.repaint();
    if (filha_ && filha_->isVisible())
        fecharFilha();
    // Painting stays off while the child is swapped in; both paths turn it back on.
    setUpdatesEnabled(false);
    QWidget* janela = nullptr;
    try {
        janela = criar(nullptr);
        QMdiSubWindow* sub = Area->addSubWindow(janela);
        // With delete-on-close, closing the subwindow destroys it, which fires destroyed and so
        // semFilha.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        connect(sub, &QObject::destroyed, this, &TFrmPrincipalTCEAL::semFilha);
        filha_ = sub;
        PCenter->hide();
        Area->show();
        sub->showMaximized();
    } catch (const std::exception& e) {
        delete janela;
        janela = nullptr;
        setUpdatesEnabled(true);
        espera.esconder();
        ctx_.mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
        return nullptr;
    }
    setUpdatesEnabled(true);
    return janela;
}

void TFrmPrincipalTCEAL::abrirGerador() {
    if (recusarDuranteGeracao())
        return;
    QWidget* janela = ABRE([this](QWidget* pai) {
        auto* g = new TFrmGerador(ctx_, pai);
        try {
            // If aoMostrar throws, the generator is deleted here before rethrowing, because ABRE's
            // janela is still null at that point.
            g->aoMostrar();
        } catch (...) {
            delete g;
            throw;
        }
        return g;
    });
    if (auto* g = qobject_cast<TFrmGerador*>(janela))
        connect(g, &TFrmGerador::execucaoTerminada, this, [this] {
            if (encerrar_)
                QMetaObject::invokeMethod(this, &TFrmPrincipalTCEAL::pedirEncerramento,
                                          Qt::QueuedConnection);
        });
}

void TFrmPrincipalTCEAL::logDeErros() {
    if (recusarDuranteGeracao())
        return;
    try {
        // false means there is no log to load, which gives an information message. previaLog is
        // optional.
        if (!ctx_.log.carregarDaPasta(PastaPrograma())) {
            ctx_.mensagens.mostrar(kAtencao, Icone::Informacao,
                                   QStringLiteral("Não há registros de Log!"));
            return;
        }
    } catch (const std::exception& e) {
        ctx_.mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
        return;
    }
    if (ctx_.previaLog)
        ctx_.previaLog(ctx_.log, this);
}

void TFrmPrincipalTCEAL::sair() {
    if (recusarDuranteGeracao())
        return;
    // Each press does one level: a visible child is closed first, and only with no child does Sair
    // ask, with No as the default.
    if (filha_ && filha_->isVisible()) {
        fecharFilha();
        return;
    }
    if (ctx_.mensagens.perguntar(kAtencao, Icone::Pergunta,
                                 QStringLiteral("Deseja Finalizar o Módulo TCE/AL?"), true)) {
        close();
    }
}

void TFrmPrincipalTCEAL::fecharFilha() {
    QMdiSubWindow* sub = filha_;
    // The child may refuse close, and then it stays. Otherwise the delete destroys it at once
    // instead of waiting for the deferred delete-on-close, so filha_ is null and semFilha has run
    // before returning.
    if (!sub || !sub->close())
        return;
    delete sub;
}

void TFrmPrincipalTCEAL::semFilha() {
    Area->hide();
    PCenter->show();
}

void TFrmPrincipalTCEAL::pedirEncerramento() {
    encerrar_ = true;
    // encerrar_ stays set, so the end of the run repeats this call.
    if (geracaoEmAndamento())
        return; // o fim da execução chama de novo
    // Queued, so close runs after the caller returns.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmPrincipalTCEAL::atenderSinais() {
    InstalarSinais(ModoSinais::Adiado);
    // AvisoDeSinal is parented to this window; its recebido signal starts encerrarPorSinal.
    connect(new AvisoDeSinal(this), &AvisoDeSinal::recebido, this,
            &TFrmPrincipalTCEAL::encerrarPorSinal);
}

void TFrmPrincipalTCEAL::encerrarPorSinal() {
    encerrar_ = true;
    // Interrupts a running generation first, then starts the steps from the event loop.
    if (TFrmGerador* g = gerador(); g && g->emExecucao())
        g->interromper();
    QTimer::singleShot(0, this, &TFrmPrincipalTCEAL::passoDoEncerramento);
}

// Um passo por volta do laço: cada diálogo modal só sai do seu exec() depois que
// este passo devolve o controle.
void TFrmPrincipalTCEAL::passoDoEncerramento() {
    const auto proximo = [this] {
        // Waits 10 ms between steps.
        QTimer::singleShot(10, this, &TFrmPrincipalTCEAL::passoDoEncerramento);
    };
    // primeiro as caixas abertas: a execução pode estar parada numa delas
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A TFormBase closes discarding its edits, a QDialog is rejected, and any other modal
        // widget is closed.
        if (auto* janela = qobject_cast<TFormBase*>(modal))
            janela->fecharDescartando();
        else if (auto* dialogo = qobject_cast<QDialog*>(modal))
            dialogo->reject();
        else
            modal->close();
        proximo();
        return;
    }
    if (geracaoEmAndamento()) {
        // a execução cancelada volta no próximo passo dela
        proximo();
        return;
    }
    // No generation is running here, so closeEvent no longer refuses. quit ends the event loop
    // either way.
    fecharFilha();
    close();
    QCoreApplication::quit();
}

void TFrmPrincipalTCEAL::resizeEvent(QResizeEvent* e) {
    // Margins are set before the base resize, so the layout uses the new widths.
    const int margem = LarguraMargem(width());
    PLeft->setFixedWidth(margem);
    PRight->setFixedWidth(margem);
    QMainWindow::resizeEvent(e);
}

void TFrmPrincipalTCEAL::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps the window open; the signal path closes it only after the run ends.
    if (recusarDuranteGeracao()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

} // namespace tceal
