// Janela principal sobre a instalação de demonstração: legenda e painéis, os
// botões na ordem, a janela de geração como filha maximizada, "Sair", as
// margens, a recusa dos botões durante uma geração, "Log de Erros" e a falha de
// conexão. Com TCEAL_CAPTURAS grava as imagens das janelas.

#include "Janelas.h"
#include "Tela.h"
#include "app/FrmGerador.h"
#include "app/PrincipalTCEAL.h"
#include "app/TextoRolante.h"
#include "app/TraducoesQt.h"
#include "core/Erros.h"
#include "core/Funcoes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// The click goes through the event queue instead of happening now. It is delivered only when the
// event loop next runs, for example while a generation is processing events.
void cliqueNaFila(QAbstractButton* b) {
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

// Button captions in screen order, top to bottom. The first three come before the "Parâmetros"
// label and the other five after it, as botoesEmOrdem checks.
const QStringList kBotoes{"Gerador XML",      "Log de Erros",     "Publ. RGF/RREO",
                          "Tipo Unid.Orçam.", "Tipo Conta Banc.", "Tipo Ficha Extra",
                          "Cad. Vinculo",     "Vinculo TCE/AL"};

} // namespace

class TstPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoJanelas> inst_;
    std::unique_ptr<TFrmPrincipalTCEAL> janela_;

    // Assigning janela_ destroys any window left from an earlier call, so each test gets a fresh
    // window built on a new context of the same installation.
    TFrmPrincipalTCEAL& abrir(int largura = kLarguraTela, int altura = kAlturaTela) {
        janela_ = std::make_unique<TFrmPrincipalTCEAL>(inst_->novoContexto());
        janela_->resize(largura, altura);
        janela_->show();
        return *janela_;
    }

    // Abre a janela de geração e a prepara para o 3º bimestre da entidade 1.
    TFrmGerador* abrirGerador(TFrmPrincipalTCEAL& j) {
        j.botao(QStringLiteral("Gerador XML"))->click();
        // gerador() can return null when the click opened nothing, so callers check the result
        // with QVERIFY before using it.
        TFrmGerador* g = j.gerador();
        if (g) {
            g->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
            // Each call asks the installation for a new output folder.
            g->EdtLocal->setText(inst_->novaSaida());
        }
        return g;
    }

private slots:
    void initTestCase() {
        // como na partida do programa
        QVERIFY(carregarTraducoesQt(*qApp));
        inst_ = std::make_unique<InstalacaoJanelas>();
        // An empty folder means the demonstration installation could not be set up, and every
        // later test depends on it.
        QVERIFY(!inst_->pasta().isEmpty());
    }
    void cleanup() { janela_.reset(); }
    void cleanupTestCase() {
        janela_.reset();
        inst_.reset();
    }

    // The rows cover three rules. A modification time of exactly midnight prints only the date, so
    // 15/07/2012 00:00 gives "15/07/2012" while 14:30:05 is printed in full. Only the lower-case
    // argument "design" appends " (Debug)". A missing executable falls back to kLegendaProjeto,
    // still with the Debug suffix when it applies.
    void legenda_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QDateTime>("modificacao");
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<QString>("esperada");
        const QString v = VersaoExe();
        const QString base = QStringLiteral("QOVA 8.0 - MÓDULO TCE/AL - Atualizado dia ");
        const QDateTime tarde(QDate(2012, 7, 15), QTime(14, 30, 5));
        const QDateTime meiaNoite(QDate(2012, 7, 15), QTime(0, 0));
        QTest::newRow("instalado")
            << true << tarde << QString() << base + "15/07/2012 14:30:05 - Versão: " + v;
        QTest::newRow("meia-noite")
            << true << meiaNoite << QString() << base + "15/07/2012 - Versão: " + v;
        QTest::newRow("design") << true << tarde << QStringLiteral("design")
                                << base + "15/07/2012 14:30:05 - Versão: " + v + " (Debug)";
        QTest::newRow("Design não conta") << true << tarde << QStringLiteral("Design")
                                          << base + "15/07/2012 14:30:05 - Versão: " + v;
        QTest::newRow("renomeado") << false << tarde << QString() << kLegendaProjeto;
        QTest::newRow("renomeado, design")
            << false << tarde << QStringLiteral("design") << kLegendaProjeto + " (Debug)";
    }
    void legenda() {
        QFETCH(bool, existe);
        QFETCH(QDateTime, modificacao);
        QFETCH(QString, argumento);
        QFETCH(QString, esperada);
        QTemporaryDir d;
        const QString exe = d.filePath(QStringLiteral("tceal"));
        if (existe) {
            QFile f(exe);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The single byte is flushed before the time is set, so no pending write at close can
            // change the modification time again.
            f.write("x");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(modificacao, QFileDevice::FileModificationTime));
        }
        // The first argument is the executable path, as in the program's own argument list, and
        // the optional second one is the flag being tested.
        QStringList args{exe};
        if (!argumento.isEmpty())
            args << argumento;
        QCOMPARE(LegendaPrincipal(exe, args), esperada);
    }

    // The rows pin the margin at its edges: 1224 gives 100, one pixel more gives 101, and 1024 or
    // anything narrower gives no margin. The test also checks that a window opened at that width
    // applies the same value to both side panels.
    void margens_data() {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("margem");
        QTest::newRow("1224") << 1224 << 100;
        QTest::newRow("1225") << 1225 << 101;
        QTest::newRow("1024") << 1024 << 0;
        QTest::newRow("900") << 900 << 0;
    }
    void margens() {
        QFETCH(int, largura);
        QFETCH(int, margem);
        QCOMPARE(LarguraMargem(largura), margem);
        TFrmPrincipalTCEAL& j = abrir(largura, 700);
        QCOMPARE(j.width(), largura);
        QCOMPARE(j.PLeft->width(), margem);
        QCOMPARE(j.PRight->width(), margem);
    }

    void legendaEPaineis() {
        TFrmPrincipalTCEAL& j = abrir();
        // The title must equal what LegendaPrincipal computes for the running executable and its
        // real arguments.
        QCOMPARE(j.windowTitle(),
                 LegendaPrincipal(QCoreApplication::applicationDirPath() + "/tceal",
                                  QCoreApplication::arguments()));
        QVERIFY(j.windowTitle().startsWith(kLegendaProjeto));
        QVERIFY(inst_->mensagens.caixas.isEmpty());
        QCOMPARE(j.Rolante->texto(), QStringLiteral("Tribunal de Contas do Estado de Alagoas"));
        QCOMPARE(j.VRS->text(), QStringLiteral("Vrs: ") + VersaoExe());
        QCOMPARE(j.Exerc->text(), QStringLiteral("Ex: 2012"));
        QCOMPARE(j.Scliente->text(), QStringLiteral("MUNICÍPIO DE EXEMPLO/AL"));
        // Quatro painéis, da esquerda para a direita.
        const QList<QWidget*> paineis{j.Rolante, j.VRS, j.Exerc, j.Scliente};
        // Every panel must be in the status bar and visible, with x strictly increasing from one
        // panel to the next, so the order on screen is Rolante, VRS, Exerc, Scliente.
        for (qsizetype i = 0; i < paineis.size(); ++i) {
            QCOMPARE(paineis[i]->parentWidget(), j.statusBar());
            QVERIFY(paineis[i]->isVisible());
            if (i > 0)
                QVERIFY(paineis[i]->x() > paineis[i - 1]->x());
        }
        QVERIFY(j.PCenter->isVisible());
        // With no child window open, the centre panel is shown and the MDI area is hidden.
        QVERIFY(!j.Area->isVisible());
        QVERIFY(!j.encerrado());
        capturar(&j, QStringLiteral("janela-principal.png"));
    }

    // Os dois grupos com os botões na ordem da tela; "Sair" no cabeçalho, à direita.
    void botoesEmOrdem() {
        TFrmPrincipalTCEAL& j = abrir();
        QStringList legendas;
        // Starting at -1 and requiring each top to be strictly greater makes the order of
        // botoesDosGrupos match the vertical order on screen. The button's text is printed when
        // the check fails.
        int y = -1;
        for (QToolButton* b : j.botoesDosGrupos()) {
            legendas << b->text();
            const int topo = b->mapTo(&j, QPoint(0, 0)).y();
            QVERIFY2(topo > y, qPrintable(b->text()));
            y = topo;
        }
        QCOMPARE(legendas, kBotoes);
        QLabel* geracao = nullptr;
        QLabel* parametros = nullptr;
        // The two group headers are found by their text among all labels of the window.
        for (QLabel* l : j.findChildren<QLabel*>()) {
            if (l->text() == QStringLiteral("Geração"))
                geracao = l;
            if (l->text() == QStringLiteral("Parâmetros"))
                parametros = l;
        }
        QVERIFY(geracao && parametros);
        auto topo = [&](QWidget* w) { return w->mapTo(&j, QPoint(0, 0)).y(); };
        QVERIFY(topo(geracao) < topo(j.botao(QStringLiteral("Gerador XML"))));
        // "Parâmetros" must fall between the third and fourth buttons, which splits the captions
        // into the two groups.
        QVERIFY(topo(parametros) > topo(j.botao(QStringLiteral("Publ. RGF/RREO"))));
        QVERIFY(topo(parametros) < topo(j.botao(QStringLiteral("Tipo Unid.Orçam."))));
        QCOMPARE(j.BtnSair->text(), QStringLiteral("Sair"));
        // The left edge of "Sair" past half the window width places the button on the right side
        // of the header.
        QVERIFY(j.BtnSair->mapTo(&j, QPoint(0, 0)).x() > j.width() / 2);
    }

    // "Gerador XML" abre a janela de geração maximizada; de novo, troca por outra.
    void geradorXmlAbreFilhaMaximizada() {
        TFrmPrincipalTCEAL& j = abrir();
        TFrmGerador* g = abrirGerador(j);
        QVERIFY(g);
        // A QPointer becomes null when its subwindow is deleted. This lets the test prove that the
        // second click destroyed the first child instead of reusing it.
        QPointer<QMdiSubWindow> primeira = j.filha();
        QVERIFY(primeira->isMaximized());
        QCOMPARE(j.Area->subWindowList().size(), 1);
        QCOMPARE(g->windowTitle(), QStringLiteral("TCE/AL (") + VersaoExe() + QLatin1Char(')'));
        QCOMPARE(g->CbEnt->currentText(),
                 QStringLiteral("00001 - PREFEITURA MUNICIPAL DE EXEMPLO"));
        QVERIFY(!j.PCenter->isVisible());
        QVERIFY(j.Area->isVisible());
        // A second click must leave exactly one maximized subwindow.
        j.botao(QStringLiteral("Gerador XML"))->click();
        QVERIFY(primeira.isNull());
        QVERIFY(j.filha());
        QCOMPARE(j.Area->subWindowList().size(), 1);
        QVERIFY(j.filha()->isMaximized());
        QVERIFY(inst_->mensagens.caixas.isEmpty());
    }

    // Falha ao abrir uma janela: a tela de espera aparece durante a abertura e some
    // também na falha, que chega ao usuário com o seu próprio texto.
    void falhaAoAbrirJanela() {
        TFrmPrincipalTCEAL& j = abrir();
        QVERIFY(abrirGerador(j));
        bool esperaVisivel = false;
        // The factory records whether the waiting window "frmAguardeVista" is visible at that
        // moment, then throws Erro. This exercises ABRE's failure path while the waiting screen is
        // up.
        QWidget* aberta = j.ABRE([&](QWidget*) -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("frmAguardeVista") && w->isVisible())
                    esperaVisivel = true;
            throw Erro(QStringLiteral("Tabela TABEMPRESA inacessível"));
        });
        // On failure ABRE returns null. Afterwards no waiting window may remain, the override
        // cursor must be gone, and the single message must carry the exception's own text.
        QVERIFY(!aberta);
        QVERIFY(esperaVisivel);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QStringLiteral("frmAguardeVista"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->mensagens.caixas[0].texto, QStringLiteral("Tabela TABEMPRESA inacessível"));
        QVERIFY(!j.filha()); // a anterior foi fechada antes de criar a nova
        QVERIFY(j.PCenter->isVisible());
        // Screen updates must be enabled again after the failed open.
        QVERIFY(j.updatesEnabled());
    }

    // "Cancela&r" sem geração fecha a janela filha; sem filha, PCenter volta.
    void cancelarParadoFechaFilha() {
        TFrmPrincipalTCEAL& j = abrir();
        TFrmGerador* g = abrirGerador(j);
        QVERIFY(g);
        g->RzBitBtn2->click();
        // Deferred deletions are processed so the closed subwindow is actually deleted before the
        // checks run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!j.filha());
        QVERIFY(j.Area->subWindowList().isEmpty());
        QVERIFY(j.PCenter->isVisible());
        QVERIFY(inst_->mensagens.caixas.isEmpty());
    }

    // "Sair" fecha a filha sem perguntar; depois pergunta, e só "Sim" fecha.
    void sairFechaFilhaEDepoisPergunta() {
        TFrmPrincipalTCEAL& j = abrir();
        QVERIFY(abrirGerador(j));
        // The first click only closes the open child, with no question. The second click, with no
        // child left, asks whether to quit.
        j.BtnSair->click();
        QVERIFY(!j.filha());
        QVERIFY(j.PCenter->isVisible());
        QVERIFY(inst_->mensagens.caixas.isEmpty());
        j.BtnSair->click();
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        const Caixa c = inst_->mensagens.caixas[0];
        QVERIFY(c.pergunta);
        QCOMPARE(c.legenda, QStringLiteral("Atenção"));
        QCOMPARE(c.texto, QStringLiteral("Deseja Finalizar o Módulo TCE/AL?"));
        QVERIFY(j.isVisible()); // resposta Não
        // Queues a "yes" answer for the next question, so the third click closes the main window
        // after a second message box.
        inst_->mensagens.respostas = {true};
        j.BtnSair->click();
        QCOMPARE(inst_->mensagens.caixas.size(), 2);
        QVERIFY(!j.isVisible());
    }

    // Durante uma geração cada botão da janela principal e o fechamento das duas
    // janelas são recusados; a geração chega ao fim com as 28 linhas.
    void recusaDuranteGeracao() {
        TFrmPrincipalTCEAL& j = abrir();
        TFrmGerador* g = abrirGerador(j);
        QVERIFY(g);
        QPointer<QMdiSubWindow> filha = j.filha();
        bool pedido = false;
        // When the inserted rows first reach index 5, the sixth row, the handler queues clicks on
        // all eight group buttons and on "Sair", plus close requests for the main window and the
        // child. The pedido flag makes this happen only once. All of these are delivered during
        // the running generation.
        connect(g->lstArqs->model(), &QAbstractItemModel::rowsInserted, g,
                [&](const QModelIndex&, int, int ultima) {
                    if (ultima != 5 || pedido)
                        return;
                    pedido = true;
                    for (QToolButton* b : j.botoesDosGrupos())
                        cliqueNaFila(b);
                    cliqueNaFila(j.BtnSair);
                    QMetaObject::invokeMethod(&j, &QWidget::close, Qt::QueuedConnection);
                    QMetaObject::invokeMethod(filha.data(), &QWidget::close, Qt::QueuedConnection);
                });
        g->RzBitBtn1->click();
        QVERIFY(pedido);
        // Every queued request must be refused with the kAguarde message: eight group buttons,
        // plus "Sair" and the two close requests, 8 + 3 = 11.
        QCOMPARE(inst_->contar(kAguarde), 8 + 3);
        for (const Caixa& c : inst_->mensagens.caixas)
            if (c.texto == kAguarde)
                QCOMPARE(c.legenda, QStringLiteral("Atenção"));
        QVERIFY(!inst_->mensagens.caixas.isEmpty());
        // The generation still finishes, and its last message is the final result, with all 28
        // rows listed and the same child window still open.
        QCOMPARE(inst_->mensagens.caixas.last().texto,
                 QStringLiteral("Arquivos gerados com erros Impeditivos!"));
        QCOMPARE(g->lstArqs->rowCount(), 28);
        QCOMPARE(j.filha(), filha.data());
        QVERIFY(j.isVisible());
        QCOMPARE(inst_->previas.size(), 1); // só a do fim da geração
        capturar(&j, QStringLiteral("janela-gerador.png"));

        // Terminada a geração, os botões voltam a agir.
        inst_->mensagens.caixas.clear();
        // With the message list cleared, "Sair" now just closes the child and raises no message,
        // which shows that the refusal ended with the generation.
        j.BtnSair->click();
        QVERIFY(!j.filha());
        QVERIFY(inst_->mensagens.caixas.isEmpty());
    }

    // "Log de Erros": sem arquivo, a mensagem; com ele, a prévia com os achados.
    void logDeErros() {
        // The log file is removed first, so the first click finds no log and shows only the
        // informational message.
        QFile::remove(PastaPrograma() + kArquivoLog);
        TFrmPrincipalTCEAL& j = abrir();
        j.botao(QStringLiteral("Log de Erros"))->click();
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->mensagens.caixas[0].legenda, QStringLiteral("Atenção"));
        QCOMPARE(inst_->mensagens.caixas[0].icone, Icone::Informacao);
        QCOMPARE(inst_->mensagens.caixas[0].texto, QStringLiteral("Não há registros de Log!"));
        QVERIFY(inst_->previas.isEmpty());

        LogValidacao gravado;
        gravado.registrar("ORGAO.XML", "E", "problema 1", "correção 1");
        gravado.registrar("EMPENHO.XML", "I", "problema 2", "correção 2");
        // Two findings in two files are saved to the program folder. The preview must report 2
        // findings and list the files in the order they were logged, and no new message box may
        // appear.
        gravado.salvarNaPasta(PastaPrograma());
        j.botao(QStringLiteral("Log de Erros"))->click();
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->previas.size(), 1);
        QCOMPARE(inst_->previas[0].achados, qsizetype(2));
        QCOMPARE(inst_->previas[0].arquivos, QStringList({"ORGAO.XML", "EMPENHO.XML"}));
        // The log is removed again so later tests start without one.
        QFile::remove(PastaPrograma() + kArquivoLog);
    }

    // Pedido de fim (DEADLOCK em TrataErro): fecha sem perguntar.
    void encerramentoPedido() {
        TFrmPrincipalTCEAL& j = abrir();
        // The window must have set the end-request callback. Calling it and letting the event loop
        // run hides the window without asking anything.
        QVERIFY(inst_->dm().aoPedirEncerramento);
        inst_->dm().aoPedirEncerramento();
        QCoreApplication::processEvents();
        QVERIFY(!j.isVisible());
        QVERIFY(inst_->mensagens.caixas.isEmpty());
    }

    // Pedido de fim no meio de uma geração: espera o fim dela e fecha sem perguntar.
    void encerramentoPedidoDuranteGeracao() {
        TFrmPrincipalTCEAL& j = abrir();
        TFrmGerador* g = abrirGerador(j);
        QVERIFY(g);
        bool pedido = false;
        bool visivelAoFim = false;
        // At the third row (index 2) the end is requested once. The execucaoTerminada handler
        // records whether the window was still visible at that point, which proves the request
        // waited for the generation to finish all 28 rows.
        connect(g->lstArqs->model(), &QAbstractItemModel::rowsInserted, g,
                [&](const QModelIndex&, int, int ultima) {
                    if (ultima == 2 && !pedido) {
                        pedido = true;
                        inst_->dm().aoPedirEncerramento();
                    }
                });
        connect(g, &TFrmGerador::execucaoTerminada, g, [&] { visivelAoFim = j.isVisible(); });
        g->RzBitBtn1->click();
        QVERIFY(pedido);
        QVERIFY(visivelAoFim);
        QCOMPARE(g->lstArqs->rowCount(), 28);
        // The window is expected to close only after the event loop runs, and two passes are
        // processed before checking. The quit question must never have been asked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!j.isVisible());
        QCOMPARE(inst_->contar(QStringLiteral("Deseja Finalizar o Módulo TCE/AL?")), 0);
    }

    // Sem banco: a mensagem de erro e o fim do programa, sem consultar nada.
    void falhaDeConexao() {
        // An empty temporary folder gets a Qova.ini with CRLF line endings whose database path
        // points to a nonexistent "nada" inside that folder.
        QTemporaryDir vazia;
        QFile ini(vazia.filePath(QStringLiteral("Qova.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[QOVA]\r\nAno=2012\r\nCaminho_Base_Dados=" + vazia.path().toLocal8Bit() +
                  "/nada\r\n");
        ini.close();
        // The program folder is redirected only while the window is built, then restored at once
        // so later tests use the installation again.
        DefinePastaPrograma(vazia.path());
        TFrmPrincipalTCEAL& j = abrir();
        DefinePastaPrograma(inst_->pasta());
        // The window is marked as ended right after construction, with one error box. Exerc stays
        // empty because nothing was queried, and the window is hidden once events run.
        QVERIFY(j.encerrado());
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->mensagens.caixas[0].legenda, QStringLiteral("Erro"));
        QCOMPARE(inst_->mensagens.caixas[0].icone, Icone::Erro);
        QCOMPARE(
            inst_->mensagens.caixas[0].texto,
            QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!"));
        QCOMPARE(j.Exerc->text(), QString());
        QCoreApplication::processEvents();
        QVERIFY(!j.isVisible());
    }
};

TCEAL_TESTE_NA_TELA_DOS_USUARIOS(TstPrincipal)
#include "tst_principal.moc"
