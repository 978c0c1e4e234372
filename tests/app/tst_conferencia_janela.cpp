// O painel da conferência na janela de geração: depois de uma geração completa, os
// achados da pasta gravada (os mesmos da conferência pela biblioteca), o detalhe e a
// linha do arquivo do achado escolhido, a prévia do relatório; "Conferir..." numa
// pasta escolhida; nada depois de uma geração cancelada.

#include "Janelas.h"
#include "Tela.h"
#include "app/FrmGerador.h"
#include "app/PainelConferencia.h"
#include "app/PrincipalTCEAL.h"
#include "conferencia/DaGeracao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// As linhas do painel: regra, arquivo, registro e mensagem.
QStringList linhasDoPainel(const QTableWidget* t) {
    // Builds one tab-joined string per row from the rule, file, record and message columns, and
    // assumes every cell in those four columns holds an item.
    QStringList v;
    for (int r = 0; r < t->rowCount(); ++r)
        v << t->item(r, 0)->text() + u'\t' + t->item(r, 1)->text() + u'\t' + t->item(r, 2)->text() +
                 u'\t' + t->item(r, 3)->text();
    return v;
}

// Joins each finding's fields in the same order and with the same separator as linhasDoPainel, so
// the two lists compare equal only when the panel shows the same findings in the same order.
QStringList linhasDaConferencia(const conferencia::Resultado& r) {
    QStringList v;
    for (const conferencia::Achado& a : r.achados)
        v << a.regra + u'\t' + a.arquivo + u'\t' + a.registro + u'\t' + a.mensagem;
    return v;
}

// Queues the click instead of clicking at once, so it is delivered only when the running
// generation next processes events, not inside the rowsInserted handler that asked for it.
void cliqueNaFila(QAbstractButton* b) {
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace

// All test functions share one installation, and botaoConferir needs the saida_ left by
// aposGeracao, so aposGeracao must run first.
class TstConferenciaJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoJanelas> inst_;
    std::unique_ptr<TFrmGerador> janela_;
    QString saida_; // pasta da primeira geração completa

    // Replaces any window from an earlier test, calls aoMostrar before showing it, and points the
    // run at the 3rd bimester and a fresh output folder from the installation.
    TFrmGerador& preparar() {
        janela_ = std::make_unique<TFrmGerador>(inst_->contexto());
        janela_->aoMostrar();
        janela_->resize(1200, 700);
        janela_->show();
        janela_->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
        janela_->EdtLocal->setText(inst_->novaSaida());
        return *janela_;
    }

private slots:
    // The installation is created once for the whole class, and its database is connected before
    // any window is built from its context.
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoJanelas>();
        QVERIFY(!inst_->pasta().isEmpty());
        inst_->dm().conectar();
    }
    // Clears recorded message boxes and report previews so each test counts only its own.
    void init() {
        inst_->mensagens.caixas.clear();
        inst_->previasConferencia.clear();
    }
    void cleanup() { janela_.reset(); }
    // The window goes before the installation whose context it was built with.
    void cleanupTestCase() {
        janela_.reset();
        inst_.reset();
    }

    // The click returns only after the whole generation, since the panel is checked right after
    // it.
    void aposGeracao() {
        TFrmGerador& j = preparar();
        PainelConferencia* p = j.conferencia;
        QVERIFY(p);
        QCOMPARE(p->lstAchados->rowCount(), 0);
        QVERIFY(!p->BtnRelatorio->isEnabled());
        j.RzBitBtn1->click();
        // The conference reads the remittance folder the run wrote inside the chosen location,
        // here BIM032012 for the 3rd bimester.
        saida_ = j.EdtLocal->text() + QStringLiteral("BIM032012");

        // Runs the library's conference on that same folder, giving the reference the panel must
        // match row by row.
        const conferencia::Resultado r =
            conferencia::conferir(saida_, conferencia::LeiautesDaGeracao());
        QVERIFY(!r.achados.empty());
        QCOMPARE(linhasDoPainel(p->lstAchados), linhasDaConferencia(r));
        QCOMPARE(p->LblResumo->text(), r.resumo());
        QVERIFY(p->BtnRelatorio->isEnabled());
        // Só a mensagem final da geração: a conferência não abre caixa.
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        // The first cell of each row carries the severity text under Qt::UserRole.
        QCOMPARE(p->lstAchados->item(0, 0)->data(Qt::UserRole).toString(),
                 conferencia::textoSeveridade(r.achados.front().severidade));

        // Escolher um achado: o detalhe e a linha do seu arquivo na lista.
        int linha = -1;
        // The loop keeps overwriting linha, so the last row for Liquidacao.xml is chosen.
        for (int i = 0; i < p->lstAchados->rowCount(); ++i)
            if (p->lstAchados->item(i, 1)->text() == QLatin1String("Liquidacao.xml"))
                linha = i;
        QVERIFY(linha >= 0);
        p->lstAchados->selectRow(linha);
        // Indexing r.achados by the panel row holds because the rows were shown equal to the
        // findings, in the same order.
        QVERIFY(p->TxtDetalhe->toPlainText().contains(r.achados[size_t(linha)].mensagem));
        const QList<QTableWidgetItem*> sel = j.lstArqs->selectedItems();
        QVERIFY(!sel.isEmpty());
        QCOMPARE(j.lstArqs->item(sel.first()->row(), 0)->text(), QStringLiteral("LIQUIDACAO.XML"));

        // One preview is recorded, and its findings count must equal the conference's.
        p->BtnRelatorio->click();
        QCOMPARE(inst_->previasConferencia.size(), 1);
        QCOMPARE(inst_->previasConferencia[0].achados, qsizetype(r.achados.size()));
    }

    // A choice of "-" makes the stubbed dialog return an empty string, which counts as giving up.
    void botaoConferir_data() {
        QTest::addColumn<QString>("escolha"); // relativo à pasta da geração; "-" desiste
        QTest::addColumn<bool>("achados");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("pasta da remessa") << "BIM032012" << true << QString();
        QTest::newRow("pasta que não é de remessa")
            << "." << false << "não é de uma pasta de remessa";
        QTest::newRow("pasta que não existe") << "BIM052012" << false << "não existe";
        QTest::newRow("desistência") << "-" << false << QString();
    }

    void botaoConferir() {
        QFETCH(QString, escolha);
        QFETCH(bool, achados);
        QFETCH(QString, mensagem);
        QVERIFY2(!saida_.isEmpty(), "aposGeracao roda antes");
        TFrmGerador& j = preparar();
        PainelConferencia* p = j.conferencia;
        // base is the location that holds the generated folder: BIM032012 resolves to the
        // remittance, "." to the location itself, and BIM052012 to a folder that was never
        // written.
        const QString base = QFileInfo(saida_).absolutePath();
        QStringList titulos;
        // Stubs the folder dialog and records each title, so the check below proves it opened
        // exactly once.
        p->escolherPastaDialogo = [&](QWidget*, const QString& titulo) {
            titulos << titulo;
            return escolha == QLatin1String("-") ? QString() : QDir(base).filePath(escolha);
        };
        p->BtnConferir->click();
        QCOMPARE(titulos, QStringList{QStringLiteral("Selecione a Pasta da Remessa a Conferir")});
        QCOMPARE(p->lstAchados->rowCount() > 0, achados);
        QCOMPARE(p->BtnRelatorio->isEnabled(), achados);
        // An empty expected message means no box at all, whether the check succeeded or the user
        // gave up.
        if (mensagem.isEmpty()) {
            QVERIFY(inst_->mensagens.caixas.isEmpty());
        } else {
            QCOMPARE(inst_->mensagens.caixas.size(), 1);
            QCOMPARE(inst_->mensagens.caixas[0].legenda, QStringLiteral("Atenção"));
            QVERIFY(inst_->mensagens.caixas[0].texto.contains(mensagem));
        }
    }

    // Uma geração cancelada não é conferida: a pasta está pela metade.
    void geracaoCancelada() {
        TFrmGerador& j = preparar();
        // When the 12th row (index 11) is inserted, a Cancel click is queued, so the run stops
        // partway.
        connect(j.lstArqs->model(), &QAbstractItemModel::rowsInserted, &j,
                [&](const QModelIndex&, int, int ultima) {
                    if (ultima == 11)
                        cliqueNaFila(j.RzBitBtn2);
                });
        j.RzBitBtn1->click();
        // A complete run lists 28 files, so fewer rows proves the cancel took effect.
        QVERIFY(j.lstArqs->rowCount() < 28);
        QCOMPARE(j.conferencia->lstAchados->rowCount(), 0);
        QVERIFY(!j.conferencia->BtnRelatorio->isEnabled());
    }

    // A janela principal na tela de 1366 × 768 depois da geração do 3º bimestre, com o
    // achado da liquidação do reforço escolhido (docs/janela-conferencia.png com
    // TCEAL_CAPTURAS).
    void captura() {
        // Builds the whole main window at the users' screen size and opens the generator through
        // its button, so the capture shows the real layout.
        TFrmPrincipalTCEAL j(inst_->novoContexto());
        j.resize(kLarguraTela, kAlturaTela);
        j.show();
        j.botao(QStringLiteral("Gerador XML"))->click();
        TFrmGerador* g = j.gerador();
        QVERIFY(g);
        g->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
        g->EdtLocal->setText(inst_->novaSaida());
        g->RzBitBtn1->click();
        QTableWidget* achados = g->conferencia->lstAchados;
        // Selects the last row whose rule is C01, and then requires that some row was selected.
        for (int r = 0; r < achados->rowCount(); ++r)
            if (achados->item(r, 0)->text() == QLatin1String("C01"))
                achados->selectRow(r);
        QVERIFY(!achados->selectedItems().isEmpty());
        QVERIFY(capturar(&j, QStringLiteral("janela-conferencia.png")));
    }
};

TCEAL_TESTE_NA_TELA_DOS_USUARIOS(TstConferenciaJanela)
#include "tst_conferencia_janela.moc"
