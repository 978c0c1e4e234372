// Peças das janelas: as caixas de mensagem (quebras "\r", texto simples, botões
// Sim e Não com o padrão pedido) e a tela de espera (tamanho, legenda e cursor).

#include "app/AguardeVista.h"
#include "app/MensagensCaixa.h"
#include "app/TDMImg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tceal;

namespace {

// Age sobre a caixa modal assim que ela entra no seu laço de mensagens.
void naCaixa(const std::function<void(QMessageBox*)>& agir) {
    // The box's call blocks until the box closes, so this must be scheduled before that call. A
    // zero timer runs once the modal box's event loop is processing events.
    QTimer::singleShot(0, [agir] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // On failure QVERIFY returns from this lambda only, not from the test slot.
        QVERIFY(caixa);
        agir(caixa);
    });
}

} // namespace

class TstComponentes : public QObject {
    Q_OBJECT

private slots:
    // A CRLF becomes a single line break, two CRs give an empty line between, and text without
    // breaks, markup included, stays unchanged.
    void textoDaCaixa_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("CR") << "Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!"
                            << "Erro ao Conectar com a Base de Dados!\nO Módulo será Finalizado!!";
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb";
        QTest::newRow("dois CR") << "a\r\rb"
                                 << "a\n\nb";
        QTest::newRow("sem quebra") << "<b>texto</b>"
                                    << "<b>texto</b>";
    }
    void textoDaCaixa() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TextoDaCaixa(texto), esperado);
    }

    // Texto do banco com marcas não vira texto formatado; a legenda e o ícone vêm
    // da chamada.
    void caixaDeAviso() {
        MensagensCaixa m;
        QString titulo, texto;
        Qt::TextFormat formato = Qt::AutoText;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        // Values are read while the box exists; clicking Ok closes it and lets mostrar return.
        naCaixa([&](QMessageBox* c) {
            titulo = c->windowTitle();
            texto = c->text();
            formato = c->textFormat();
            icone = c->icon();
            c->button(QMessageBox::Ok)->click();
        });
        // Markup in the text must stay literal, because the box shows plain text; the CR becomes a
        // line break.
        m.mostrar(QStringLiteral("Atenção"), Icone::Aviso, QStringLiteral("<i>um</i>\rdois"));
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("<i>um</i>\ndois"));
        QCOMPARE(formato, Qt::PlainText);
        QCOMPARE(icone, QMessageBox::Warning);
    }

    void pergunta_data() {
        QTest::addColumn<bool>("padraoNao");
        QTest::addColumn<bool>("clicarSim");
        QTest::newRow("padrão Não, responde Sim") << true << true;
        QTest::newRow("padrão Não, responde Não") << true << false;
        QTest::newRow("padrão Sim, responde Não") << false << false;
    }
    void pergunta() {
        QFETCH(bool, padraoNao);
        QFETCH(bool, clicarSim);
        MensagensCaixa m;
        QAbstractButton* padrao = nullptr;
        QAbstractButton* sim = nullptr;
        QAbstractButton* nao = nullptr;
        QString textoSim, textoNao;
        // The default button must follow padraoNao, and the labels carry & accelerators; the
        // answer must match the button clicked.
        naCaixa([&](QMessageBox* c) {
            padrao = c->defaultButton();
            sim = c->button(QMessageBox::Yes);
            nao = c->button(QMessageBox::No);
            textoSim = sim->text();
            textoNao = nao->text();
            (clicarSim ? sim : nao)->click();
        });
        const bool resposta =
            m.perguntar(QStringLiteral("Atenção"), Icone::Pergunta,
                        QStringLiteral("Deseja Finalizar o Módulo TCE/AL?"), padraoNao);
        QCOMPARE(resposta, clicarSim);
        QCOMPARE(padrao, padraoNao ? nao : sim);
        QCOMPARE(textoSim, QStringLiteral("&Sim"));
        QCOMPARE(textoNao, QStringLiteral("&Não"));
    }

    // The busy cursor must be set on showing and removed on hiding. It is then shown again and the
    // widget is destroyed without hiding, to check that destruction also restores the cursor. With
    // only a caption, the progress bar stays hidden.
    void telaDeEspera() {
        TDMImg imagens;
        {
            TfrmAguardeVista espera(imagens);
            QCOMPARE(espera.size(), QSize(400, 100));
            QCOMPARE(espera.lblCaption->text(), QStringLiteral("Aguarde..."));
            QVERIFY(!QApplication::overrideCursor());
            espera.mostrar(QStringLiteral("Importando Vínculo do TCE/AL"));
            QVERIFY(espera.isVisible());
            QCOMPARE(espera.lblCaption->text(), QStringLiteral("Importando Vínculo do TCE/AL"));
            QVERIFY(!espera.barra->isVisible());
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            espera.esconder();
            QVERIFY(!espera.isVisible());
            QVERIFY(!QApplication::overrideCursor());
            espera.mostrar(QStringLiteral("Aguarde..."));
            QVERIFY(QApplication::overrideCursor());
        }
        // Destruída sem esconder: o cursor volta ao normal.
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The tests open widgets, so the test main must create a QApplication before running them.
QTEST_MAIN(TstComponentes)
#include "tst_componentes.moc"
