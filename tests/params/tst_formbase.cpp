// Molde das janelas de parâmetros: estados por tipo de controle, aparência
// da grade, conjunto editável e a porta de entrada da janela principal.
#include "Janelas.h"
#include "core/Funcoes.h"
#include "params/Grade.h"
#include "params/JanelasParametros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Creates a named child control of the given type. With ligado it gets a "Campo" property, marking
// it as bound to a field. The rows below show bound and unbound text controls differ only in
// whether locking clears their text.
template <typename T> T* controle(QWidget* pai, const char* nome, bool ligado = false) {
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    if (ligado)
        w->setProperty("Campo", QStringLiteral("X"));
    return w;
}

// Reads the colour BloqueiaCampos and LiberaCampos store in the "Cor" property. The test can then
// check the colour without painting the control.
QColor cor(QWidget* w) {
    return w->property("Cor").value<QColor>();
}

} // namespace

// Unlike the registry tests, one environment is built for the whole class, in initTestCase, and
// shared by every slot.
class TstFormBase : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanelas> inst_;
    MensagensGravadas msgs_;

private slots:
    void initTestCase() { montarJanelas(inst_, msgs_); }
    void cleanupTestCase() { inst_.reset(); }

    // For each control: whether it is enabled when locked (navigating) and when freed (editing),
    // whether locking empties it, and its colour in each state. An invalid colour skips that
    // check.
    void estados_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("ligadoNavegando");
        QTest::addColumn<bool>("ligadoEditando");
        QTest::addColumn<bool>("esvazia");
        QTest::addColumn<QColor>("corNavegando"); // inválida: não se confere
        QTest::addColumn<QColor>("corEditando");
        // Input controls are grey when locked and white when editing. The grid is the reverse:
        // enabled with the grid colour while navigating, and disabled with the button face colour
        // while editing.
        const QColor cinza = cores::kBloqueado, branco = Qt::white, grade = cores::kGrade;
        const QColor face = QApplication::palette().color(QPalette::Button);
        QTest::newRow("caixa ligada") << "EdtLigada" << false << true << false << cinza << branco;
        QTest::newRow("caixa simples") << "EdtSimples" << false << true << true << cinza << branco;
        QTest::newRow("data") << "DtData" << false << true << false << cinza << branco;
        QTest::newRow("lista ligada") << "CbLigada" << false << true << false << cinza << branco;
        QTest::newRow("lista simples") << "CbSimples" << false << true << true << cinza << branco;
        QTest::newRow("memo ligado") << "MemoLigado" << false << true << false << cinza << branco;
        QTest::newRow("memo simples") << "MemoSimples" << false << true << true << cinza << branco;
        QTest::newRow("marcação") << "ChkMarca" << false << true << false << QColor() << QColor();
        QTest::newRow("botão rápido")
            << "SpbConsulta" << false << true << false << QColor() << QColor();
        QTest::newRow("grade") << "Grade" << true << false << false << grade << face;
        QTest::newRow("BtnOk") << "BtnOk" << false << true << false << QColor() << QColor();
        // Selects the control named btnCancel, with a lowercase b, to show it is treated like
        // BtnOk: disabled while navigating, enabled while editing.
        QTest::newRow("btnCancel em minúsculas")
            << "btnCancelX" << false << true << false << QColor() << QColor();
        QTest::newRow("Alterar") << "BtnAlterar" << true << false << false << QColor() << QColor();
    }

    // BloqueiaCampos e LiberaCampos pelo tipo do controle.
    void estados() {
        QFETCH(QString, nome);
        QFETCH(bool, ligadoNavegando);
        QFETCH(bool, ligadoEditando);
        QFETCH(bool, esvazia);
        QFETCH(QColor, corNavegando);
        QFETCH(QColor, corEditando);
        // A bare TFormBase over DESCON gets one control of every kind. Every row therefore locks
        // and frees the same full set.
        TFormBase j(inst_->dm(), msgs_, QStringLiteral("DESCON"));
        controle<QLineEdit>(&j, "EdtLigada", true)->setText("a");
        controle<QLineEdit>(&j, "EdtSimples")->setText("a");
        controle<QDateEdit>(&j, "DtData");
        auto* cb = controle<QComboBox>(&j, "CbLigada", true);
        cb->addItems({"A", "B"});
        cb->setCurrentIndex(1);
        auto* cs = controle<QComboBox>(&j, "CbSimples");
        cs->addItems({"A", "B"});
        cs->setCurrentIndex(1);
        controle<QPlainTextEdit>(&j, "MemoLigado", true)->setPlainText("a");
        controle<QPlainTextEdit>(&j, "MemoSimples")->setPlainText("a");
        controle<QCheckBox>(&j, "ChkMarca");
        controle<QToolButton>(&j, "SpbConsulta");
        controle<Grade>(&j, "Grade");
        auto* cancelar = controle<QPushButton>(&j, "btnCancel");
        // BtnOk belongs to the form itself; the cancel button is the one made here, and the rest
        // are found by name.
        QWidget* w = nome == "BtnOk"        ? j.BtnOk
                     : nome == "btnCancelX" ? cancelar
                                            : j.findChild<QWidget*>(nome);
        QVERIFY(w);
        // Reads the text of line edits, combos and memos. Other kinds give "-", which is never
        // empty, so esvazia is false for them.
        const auto texto = [&] {
            if (auto* le = qobject_cast<QLineEdit*>(w))
                return le->text();
            if (auto* c = qobject_cast<QComboBox*>(w))
                return c->currentText();
            if (auto* m = qobject_cast<QPlainTextEdit*>(w))
                return m->toPlainText();
            return QStringLiteral("-");
        };
        const QString antes = texto();
        BloqueiaCampos(&j);
        QCOMPARE(w->isEnabled(), ligadoNavegando);
        if (corNavegando.isValid())
            QCOMPARE(cor(w), corNavegando);
        // esvazia holds only when locking turned non-empty text into empty text.
        QCOMPARE(texto().isEmpty() && !antes.isEmpty(), esvazia);
        // Writes "b" before freeing, so the next check can show a simple box is cleared again when
        // freed.
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->setText("b");
        LiberaCampos(&j);
        QCOMPARE(w->isEnabled(), ligadoEditando);
        if (corEditando.isValid())
            QCOMPARE(cor(w), corEditando);
        if (esvazia && qobject_cast<QLineEdit*>(w))
            QCOMPARE(texto(), QString()); // a caixa simples também se esvazia ao liberar
    }

    // Células: ímpar, par e selecionada; títulos em degradê.
    void aparenciaDaGrade() {
        // A 3×2 model with empty cells, so only background colours appear in the image.
        QStandardItemModel m(3, 2);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                m.setItem(r, c, new QStandardItem(QString()));
        m.setHorizontalHeaderLabels({"A", "B"});
        Grade g;
        g.setModel(&m);
        g.resize(300, 200);
        // Row 2 is selected. Rows 0 and 1 must show the odd and even colours, with row 0 counted
        // as odd.
        g.selectRow(2);
        const QImage img = g.grab().toImage();
        const auto meioDaLinha = [&](int r) {
            const QRect rect = g.visualRect(m.index(r, 1));
            // visualRect is in viewport coordinates. It is mapped to the table widget and scaled
            // by devicePixelRatio to index the grabbed image.
            return img.pixelColor(g.viewport()->mapTo(&g, rect.center()) * img.devicePixelRatio());
        };
        QCOMPARE(meioDaLinha(0), cores::kGrade);
        QCOMPARE(meioDaLinha(1), cores::kGradePar);
        QCOMPARE(meioDaLinha(2), cores::kSelecao);
        const int h = g.horizontalHeader()->height();
        // The header is sampled 80 pixels right of the row header, at its top and bottom edges.
        // The green channel must be within 12 of the gradient's end colour at the top and its
        // start colour at the bottom.
        const QColor topo = img.pixelColor(QPoint(g.verticalHeader()->width() + 80, 1));
        const QColor base = img.pixelColor(QPoint(g.verticalHeader()->width() + 80, h - 2));
        QVERIFY2(qAbs(topo.green() - cores::kTituloFim.green()) < 12, qPrintable(topo.name()));
        QVERIFY2(qAbs(base.green() - cores::kTituloInicio.green()) < 12, qPrintable(base.name()));
    }

    // Linha com colunas nulas é achada (IS NULL); excluída por outro, a exclusão falha.
    void conjuntoAchaPorTodosOsValores() {
        TDM& dm = inst_->dm();
        ConjuntoEditavel c(dm.Conexao, QStringLiteral("DESCON"));
        // DESCON has two rows in CONTA order, and the second has a null AGENCIA.
        c.abrir(QStringLiteral("SELECT A.* FROM DESCON A ORDER BY CONTA"));
        QCOMPARE(c.quantidade(), 2);
        QVERIFY(c.irPara(1));
        QVERIFY(c.valor(u"AGENCIA").isNull());
        c.definir(u"TIPO_AL", QStringLiteral("4"));
        // gravar only records the change as pending; the excluir that follows makes two.
        QVERIFY(c.gravar());
        QVERIFY(c.irPara(0));
        c.excluir();
        QCOMPARE(c.mudancasPendentes(), 2);
        // Another connection deletes 0001. Applying inside a transaction returns 1, the delete
        // that found no row, with no error text.
        dm.abrirSegundaConexao()->executar(
            QStringLiteral("DELETE FROM DESCON WHERE CONTA = '0001'"));
        dm.Conexao.iniciarTransacao();
        QStringList erros;
        QCOMPARE(c.aplicar(&erros), 1); // a exclusão: linha sumiu
        QCOMPARE(erros, QStringList());
        // After the rollback both changes are still pending.
        dm.Conexao.desfazer();
        QCOMPARE(c.mudancasPendentes(), 2);
        // inclusão desfeita antes de gravar não chega ao banco
        c.acrescentar({{QStringLiteral("CONTA"), QStringLiteral("0099")}});
        QVERIFY(c.gravar());
        QCOMPARE(c.mudancasPendentes(), 3);
        c.excluir();
        QCOMPARE(c.mudancasPendentes(), 2);
        // Discarding restores the rows as loaded: 0001 is back, and row 1's TIPO_AL is empty
        // again.
        c.descartarMudancas();
        QCOMPARE(c.quantidade(), 2);
        QCOMPARE(c.texto(0, c.indice(u"CONTA")), QStringLiteral("0001"));
        QCOMPARE(c.texto(1, c.indice(u"TIPO_AL")), QString());
        QCOMPARE(c.mudancasPendentes(), 0);
    }

    // As listas fixas por Tag; outra Tag dá lista vazia. Abre na primeira linha.
    void listasFixas_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("colunaCodigo");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("ultima");
        QTest::newRow("0") << 0 << "   Identificador da Unidade Executora"
                           << "Identificador" << QStringList{"01", "02", "03", "04", "05", "06",
                                                             "07", "08", "09", "10", "11", "12"}
                           << "Outros";
        QTest::newRow("1") << 1 << "   Tipo de Conta Bancária"
                           << "Tipo" << QStringList{"1", "2", "3", "4", "5", "9"} << "Outros";
        QTest::newRow("2") << 2 << "   Classificação de Conta Bancária"
                           << "Classif." << QStringList{"1", "2", "3", "9"} << "Outros";
        QTest::newRow("3") << 3 << "   Tipo de Ficha Extra"
                           << "Tipo" << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                           << "Interferências Financeiras";
        // Tag 7 gives a generic title and no rows. The last-row lookup must then yield an empty
        // description, and the chosen code is empty.
        QTest::newRow("outra") << 7 << "   Identificador"
                               << "Identificador" << QStringList{} << "";
    }

    void listasFixas() {
        QFETCH(int, tag);
        QFETCH(QString, titulo);
        QFETCH(QString, colunaCodigo);
        QFETCH(QStringList, codigos);
        QFETCH(QString, ultima);
        DialogosProgramados dialogos;
        TFrmLocIdentificador l(tag);
        QStringList lidos;
        // Reads every code while the dialog is open, then rejects. escolhida still reports the
        // first row, where the list opens.
        dialogos.acoes.enqueue([&](QDialog&) {
            for (int i = 0; i < l.quantidade(); ++i)
                lidos << l.linha(i).value("IDENTIFICADOR");
            return int(QDialog::Rejected);
        });
        QCOMPARE(l.escolher(), int(QDialog::Rejected));
        QCOMPARE(l.titulo(), titulo);
        QCOMPARE(l.tituloColuna(0), colunaCodigo);
        QCOMPARE(l.tituloColuna(1), QStringLiteral("Descrição"));
        QCOMPARE(lidos, codigos);
        QCOMPARE(l.linha(l.quantidade() - 1).value("DESCRICAO"), ultima);
        QCOMPARE(l.escolhida().value("IDENTIFICADOR"), codigos.value(0));
        QCOMPARE(l.windowTitle(), legendaJanelas());
    }

    void legenda() {
        // The caption is "TCE/AL (Vrs. ", then the executable's version, then ")". The fixed lists
        // use it as their window title.
        QCOMPARE(legendaJanelas(), QStringLiteral("TCE/AL (Vrs. ") + VersaoExe() + ")");
    }

    // Cada botão da janela principal abre a sua janela como diálogo modal.
    void portaDeEntrada_data() {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("classe");
        QTest::newRow("publicação") << int(JanelaParametro::Publicacao) << "tceal::TFrmPublicacao";
        QTest::newRow("unidade") << int(JanelaParametro::UnidOrc) << "tceal::TFrmUnidOrc";
        QTest::newRow("conta") << int(JanelaParametro::ContaBancaria) << "tceal::TFrmContaBancaria";
        QTest::newRow("extra") << int(JanelaParametro::Extra) << "tceal::TFrmExtra";
        QTest::newRow("cad. vínculo")
            << int(JanelaParametro::CadVinculo) << "tceal::TFrmCadVinculo";
        QTest::newRow("vínculo") << int(JanelaParametro::Vinculo) << "tceal::TFrmVinculo";
    }

    void portaDeEntrada() {
        QFETCH(int, janela);
        QFETCH(QString, classe);
        DialogosProgramados dialogos;
        // QPointer becomes null when the dialog is destroyed. This proves abrirJanelaParametro
        // deletes the window once it closes.
        QPointer<QDialog> aberta;
        dialogos.acoes.enqueue([&](QDialog& d) {
            aberta = &d;
            return int(QDialog::Rejected);
        });
        // Opened with no parent. Exactly one dialog of the expected class may open, and no message
        // box may appear.
        abrirJanelaParametro(JanelaParametro(janela), nullptr, inst_->dm(), msgs_);
        QCOMPARE(dialogos.abertos, QStringList{classe});
        QVERIFY(aberta.isNull()); // destruída ao fechar
        QCOMPARE(textos(msgs_), QStringList());
    }
};

QTEST_MAIN(TstFormBase)
#include "tst_formbase.moc"
