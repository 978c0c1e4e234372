// Janelas de parâmetros que um contador lê numa tela de 1366×768: títulos das
// colunas inteiros, colunas do tamanho do conteúdo ocupando a largura, a lista
// de vínculos do TCE ordenada e larga, o calendário no ano do exercício, as
// linhas alteradas marcadas até a gravação e a pergunta antes de descartar.
#include "Janelas.h"
#include "Tela.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Exact text of the discard question. perguntas counts only boxes that carry this text.
const QString kDescartar = QStringLiteral("Descartar as alterações?");

// Títulos e células que não cabem na sua coluna ("janela: coluna 'título'").
QStringList cortados(const QString& janela, const QTableView* g) {
    // Reports every header title and cell whose text, plus 3 pixels on each side, is wider than
    // its column. Titles are measured with the header's font and cells with the grid's font. For
    // example, a title 80 pixels wide in an 85-pixel section needs 86 and is reported.
    QStringList r;
    const QAbstractItemModel* m = g->model();
    const QHeaderView* h = g->horizontalHeader();
    const QFontMetrics titulos(h->font());
    const QFontMetrics celulas(g->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        // o título é desenhado a 3 pixels de cada borda
        if (titulos.horizontalAdvance(titulo) + 6 > h->sectionSize(c))
            r << janela + QStringLiteral(": título '") + titulo + QLatin1Char('\'');
        for (int l = 0; l < m->rowCount(); ++l) {
            const QString texto = m->index(l, c).data().toString();
            if (celulas.horizontalAdvance(texto) + 6 > g->columnWidth(c))
                r << janela + QStringLiteral(": célula '") + texto + QLatin1Char('\'');
        }
    }
    return r;
}

// Sum of the current widths of all the model's columns.
int somaDasColunas(const QTableView* g) {
    int s = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        s += g->columnWidth(c);
    return s;
}

// Counts only question boxes with the discard text; warnings and errors are ignored. The bool adds
// 1 when both conditions hold.
int perguntas(const MensagensGravadas& m) {
    int n = 0;
    for (const Caixa& c : m.caixas)
        n += c.pergunta && c.texto == kDescartar;
    return n;
}

} // namespace

// Each test builds its own environment on the data set it needs. init resets the recorded boxes
// and cleanup drops the environment.
class TstLegibilidade : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanelas> inst_;
    MensagensGravadas msgs_;

    // Only valid once the running test has assigned inst_.
    TDM& dm() { return inst_->dm(); }

    // Grade da janela de parâmetros ou da lista.
    static Grade* gradeDe(QWidget* w) { return w->findChild<Grade*>(); }

    // Janela mostrada na tela, com os títulos cabendo e a grade usando a largura.
    static void conferirNaTela(QWidget* w, const QString& nome) {
        // Showing the window and waiting for it to be exposed lets layout, fonts and section sizes
        // settle before anything is measured.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window must be on a screen of exactly kLarguraTela by kAlturaTela.
        QCOMPARE(w->screen()->size(), QSize(kLarguraTela, kAlturaTela));
        // frameGeometry includes the window decorations, so the whole window must fit on that
        // screen.
        QVERIFY2(w->frameGeometry().width() <= kLarguraTela, qPrintable(nome));
        QVERIFY2(w->frameGeometry().height() <= kAlturaTela, qPrintable(nome));
        Grade* g = gradeDe(w);
        QVERIFY(g);
        QCOMPARE(cortados(nome, g), QStringList());
        // sem rolagem lateral, as colunas ocupam a grade inteira
        if (!g->horizontalScrollBar()->isVisible())
            QCOMPARE(somaDasColunas(g), g->viewport()->width());
    }

private slots:
    // Clears the boxes and queued answers left by the previous row.
    void init() { msgs_ = MensagensGravadas(); }
    void cleanup() { inst_.reset(); }

    // Cada janela, navegando e editando, sobre o banco da demonstração.
    void titulosInteiros_data() {
        // Every parameter window is checked twice: once browsing and once after Alterar, which
        // changes the column titles.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("edicao");
        for (const QString& n : kJanelasParametros) {
            QTest::newRow(qPrintable(n + QStringLiteral(" navegando"))) << n << false;
            QTest::newRow(qPrintable(n + QStringLiteral(" editando"))) << n << true;
        }
    }
    void titulosInteiros() {
        QFETCH(QString, nome);
        QFETCH(bool, edicao);
        // Built on the demonstration data; valida must hold before any window is created.
        inst_ = std::make_unique<AmbienteJanelas>(dadosDemonstracao);
        QVERIFY(inst_->valida());
        std::unique_ptr<TFormBase> j = criarJanela(nome, dm(), msgs_);
        if (edicao)
            j->BtnAlterar->click();
        conferirNaTela(j.get(), nome);
        // a janela nasce larga o bastante para os títulos da edição
        if (!edicao) {
            j->BtnAlterar->click();
            QCOMPARE(cortados(nome, gradeDe(j.get())), QStringList());
        }
        // Ends the editing started above before the window is destroyed.
        j->descartarEdicao();
    }

    void listasDeEscolha_data() {
        QTest::addColumn<QString>("nome");
        // Each name builds one choice list. The first four are fixed lists, told apart by their
        // position in fixas.
        for (const char* n : {"identificador", "tipo de conta", "classe de conta",
                              "tipo de ficha extra", "vínculos", "grupos", "subgrupos"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }
    void listasDeEscolha() {
        QFETCH(QString, nome);
        inst_ = std::make_unique<AmbienteJanelas>(dadosDemonstracao);
        QVERIFY(inst_->valida());
        std::unique_ptr<TFrmLista> l;
        const QStringList fixas{"identificador", "tipo de conta", "classe de conta",
                                "tipo de ficha extra"};
        // The index into fixas, 0 to 3, is passed to TFrmLocIdentificador to choose the fixed
        // list, so the order of fixas matters.
        if (fixas.contains(nome))
            l = std::make_unique<TFrmLocIdentificador>(int(fixas.indexOf(nome)));
        else if (nome == QLatin1String("vínculos"))
            l = std::make_unique<TFrmListaVinculo>(dm().Conexao);
        else if (nome == QLatin1String("grupos"))
            l = std::make_unique<TFrmLocGrupo>(dm().Conexao);
        else
            l = std::make_unique<TFrmLocSubGrupo>(dm(), msgs_);
        // Loads the rows before measuring. The list must not be empty, so cell widths are actually
        // checked.
        l->recarregar();
        QVERIFY(l->quantidade() > 0);
        conferirNaTela(l.get(), nome);
        QVERIFY(l->isSizeGripEnabled());
    }

    // A lista da F2 dos vínculos vem pelo código do TCE (a consulta não ordena) e
    // mostra as descrições inteiras; a janela se redimensiona.
    void listaDeVinculosOrdenada() {
        // Opens the F2 list and inspects it from inside the programmed dialog, then rejects it so
        // nothing is chosen.
        inst_ = std::make_unique<AmbienteJanelas>(dadosJanelas);
        QVERIFY(inst_->valida());
        TFrmVinculo j(dm(), msgs_);
        DialogosProgramados dialogos;
        QStringList codigos;
        int larguraDescricao = 0;
        int necessaria = 0;
        bool redimensionavel = false;
        // Collects the codes in display order and computes the widest description plus the same
        // 6-pixel margin that cortados uses. It also reads column 1's width and whether the dialog
        // can be resized.
        dialogos.acoes.enqueue([&](QDialog& d) {
            auto& l = static_cast<TFrmLista&>(d);
            for (int i = 0; i < l.quantidade(); ++i) {
                codigos << l.linha(i).value(QStringLiteral("VINCULO_TCE"));
                necessaria =
                    std::max(necessaria, l.grade->fontMetrics().horizontalAdvance(
                                             l.linha(i).value(QStringLiteral("DESCRICAO"))) +
                                             6);
            }
            larguraDescricao = l.grade->columnWidth(1);
            redimensionavel = l.isSizeGripEnabled() && l.minimumWidth() < l.maximumWidth();
            return int(QDialog::Rejected);
        });
        j.BtnAlterar->click();
        QTest::keyClick(j.grade, Qt::Key_F2);
        QCOMPARE(dialogos.inesperados, 0);
        // Expected in code order. "007001XXX" comes after "007001002" because 'X' sorts after
        // every digit.
        QCOMPARE(codigos, QStringList({"001000000", "007001001", "007001002", "007001XXX"}));
        QVERIFY(larguraDescricao >= necessaria);
        QVERIFY(redimensionavel);
        j.descartarEdicao();
    }

    // Linha mudada fica marcada (fundo e "*" no número) até ser gravada ou descartada.
    void linhasAlteradasMarcadas_data() {
        QTest::addColumn<bool>("gravar");
        QTest::newRow("confirmada") << true;
        QTest::newRow("cancelada") << false;
    }
    // Marks must survive a row change and clear on both ways out of editing: saving and an
    // accepted discard.
    void linhasAlteradasMarcadas() {
        QFETCH(bool, gravar);
        inst_ = std::make_unique<AmbienteJanelas>(dadosJanelas);
        QVERIFY(inst_->valida());
        TFrmContaBancaria j(dm(), msgs_);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // A row counts as marked only if column 0 reports kPapelAlterada and the vertical header
        // text ends in '*'.
        auto marcada = [&j](int linha) {
            return j.modelo->index(linha, 0).data(kPapelAlterada).toBool() &&
                   j.modelo->headerData(linha, Qt::Vertical, Qt::DisplayRole)
                       .toString()
                       .endsWith(u'*');
        };
        j.BtnAlterar->click();
        QVERIFY(!marcada(0));
        // The mark appears as soon as the cell changes, before the row is left.
        QVERIFY(j.modelo->setData(j.modelo->index(0, 6), QStringLiteral("3"), Qt::EditRole));
        QVERIFY(marcada(0));
        // passa à outra linha: a primeira continua marcada, a segunda não
        j.grade->setCurrentIndex(j.modelo->index(1, 6));
        QVERIFY(marcada(0));
        QVERIFY(!marcada(1));
        // o fundo da linha marcada é outro
        const QRect celula = j.grade->visualRect(j.modelo->index(0, 1));
        // The grab is in device pixels, so escala converts view coordinates: a 500-pixel viewport
        // grabbed as 1000 pixels gives 2. The sampled point lies 3 pixels inside the right edge of
        // the cell, at its vertical middle.
        const QImage img = j.grade->viewport()->grab().toImage();
        const qreal escala = img.width() / qreal(j.grade->viewport()->width());
        QCOMPARE(
            img.pixelColor(int((celula.right() - 3) * escala), int(celula.center().y() * escala)),
            cores::kAlterada);
        if (gravar) {
            j.BtnOk->click();
        } else {
            msgs_.respostas << true;
            j.BtnCancel->click();
        }
        QVERIFY(!j.editando());
        QVERIFY(!marcada(0));
        QVERIFY(!marcada(1));
    }

    // Esc, Cancelar ou fechar com mudanças perguntam antes de descartar; sem
    // mudanças, nenhuma pergunta.
    void perguntaAntesDeDescartar_data() {
        // Two windows times three triggers times three cases gives 18 rows. The same Extra and
        // publication values are read back in every row.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<bool>("mudanca");
        QTest::addColumn<bool>("resposta");
        for (const char* janela : {"TFrmExtra", "TFrmPublicacao"})
            for (const char* gatilho : {"Esc", "Cancelar", "fechar"}) {
                const QString base =
                    QString::fromLatin1(janela) + QLatin1Char(' ') + QString::fromLatin1(gatilho);
                QTest::newRow(qPrintable(base + QStringLiteral(" sem mudança")))
                    << janela << gatilho << false << false;
                QTest::newRow(qPrintable(base + QStringLiteral(", Não")))
                    << janela << gatilho << true << false;
                QTest::newRow(qPrintable(base + QStringLiteral(", Sim")))
                    << janela << gatilho << true << true;
            }
    }
    void perguntaAntesDeDescartar() {
        QFETCH(QString, janela);
        QFETCH(QString, gatilho);
        QFETCH(bool, mudanca);
        QFETCH(bool, resposta);
        inst_ = std::make_unique<AmbienteJanelas>(dadosJanelas);
        QVERIFY(inst_->valida());
        std::unique_ptr<TFormBase> j = criarJanela(janela, dm(), msgs_);
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        j->BtnAlterar->click();
        // Non-null only for the grid window. TFrmPublicacao takes the record-field path instead.
        auto* extra = qobject_cast<TFrmExtra*>(j.get());
        if (mudanca && extra) {
            // uma linha postada e outra ainda digitada na célula
            QVERIFY(extra->modelo->setData(extra->modelo->index(0, 4), QStringLiteral("5"),
                                           Qt::EditRole));
            extra->grade->setCurrentIndex(extra->modelo->index(1, 4));
        } else if (mudanca) {
            escrever(static_cast<TFormRegistro&>(*j), "LOCAL", QStringLiteral("JORNAL"));
        }
        // Queued in every row. In rows without a change no question is asked and the answer goes
        // unused.
        msgs_.respostas << resposta;
        if (gatilho == QLatin1String("Esc"))
            QTest::keyClick(j.get(), Qt::Key_Escape);
        else if (gatilho == QLatin1String("Cancelar"))
            j->BtnCancel->click();
        else
            j->close();

        // With no change there is nothing to discard, so the row counts as discarded. For a change
        // answered "Não", descartou is false, and the window stays editing, with changes, and
        // visible.
        const bool descartou = !mudanca || resposta;
        QCOMPARE(perguntas(msgs_), mudanca ? 1 : 0);
        QCOMPARE(j->editando(), !descartou);
        QCOMPARE(j->haMudancas(), !descartou);
        // fechar, quando descarta, fecha; Esc e Cancelar só saem da edição
        QCOMPARE(j->isVisible(), !(descartou && gatilho == QLatin1String("fechar")));
        // Neither value may be written by any trigger, whatever the answer.
        QCOMPARE(noBanco(dm(), "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 1"), "3");
        QCOMPARE(noBanco(dm(), "SELECT LOCAL FROM TCEAL_PUBL"), "DIÁRIO OFICIAL");
        if (!descartou) {
            // a mudança continua lá e pode ser gravada
            j->BtnOk->click();
            QVERIFY(!j->editando());
            if (extra)
                QCOMPARE(noBanco(dm(), "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 1"), "5");
            else
                QCOMPARE(noBanco(dm(), "SELECT LOCAL FROM TCEAL_PUBL"), "JORNAL");
        }
    }

    // Célula ainda aberta com texto digitado também conta como mudança.
    void celulaDigitadaContaComoMudanca() {
        inst_ = std::make_unique<AmbienteJanelas>(dadosJanelas);
        QVERIFY(inst_->valida());
        TFrmExtra j(dm(), msgs_);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.BtnAlterar->click();
        const QModelIndex i = j.modelo->index(1, 4);
        j.grade->setCurrentIndex(i);
        j.grade->edit(i);
        auto* editor = j.grade->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Opening the editor alone is not a change; typing one character is, even before the
        // editor commits.
        QVERIFY(!j.haMudancas());
        QTest::keyClicks(editor, QStringLiteral("7"));
        QVERIFY(j.haMudancas());
        // No answer is queued here, and the window is still editing after the question.
        j.BtnCancel->click();
        QCOMPARE(perguntas(msgs_), 1);
        QVERIFY(j.editando());
    }

    // O encerramento do programa descarta sem perguntar.
    void descarteSemPergunta() {
        // fecharDescartando closes the window without showing a box and leaves the table and the
        // transaction state untouched.
        inst_ = std::make_unique<AmbienteJanelas>(dadosJanelas);
        QVERIFY(inst_->valida());
        TFrmExtra j(dm(), msgs_);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.BtnAlterar->click();
        QVERIFY(j.modelo->setData(j.modelo->index(0, 4), QStringLiteral("5"), Qt::EditRole));
        QVERIFY(j.haMudancas());
        j.fecharDescartando();
        QCOMPARE(msgs_.caixas.size(), 0);
        QVERIFY(!j.isVisible());
        QVERIFY(!j.editando());
        QVERIFY(!dm().Conexao.emTransacao());
        QCOMPARE(noBanco(dm(), "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 1"), "3");
    }

    // Sem data, o calendário abre no ano do exercício (o digitado ou o do banco);
    // com data, nela.
    void calendarioNoExercicio_data() {
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        // With no date, the calendar is expected in the current month, so the month comes from
        // today's date while the year comes from the exercise.
        const int mesAtual = QDate::currentDate().month();
        QTest::newRow("do banco") << QString() << QString() << 2012 << mesAtual;
        QTest::newRow("digitado") << QStringLiteral("2011") << QString() << 2011 << mesAtual;
        QTest::newRow("com data") << QStringLiteral("2011") << QStringLiteral("15/04/2010") << 2010
                                  << 4;
    }
    void calendarioNoExercicio() {
        QFETCH(QString, exercicio);
        QFETCH(QString, data);
        QFETCH(int, ano);
        QFETCH(int, mes);
        inst_ = std::make_unique<AmbienteJanelas>(dadosJanelas);
        QVERIFY(inst_->valida());
        TFrmPublicacao j(dm(), msgs_);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // Incluir starts a new record, so EXERCICIO and DATA hold only what the row writes; an
        // empty string leaves the field empty.
        j.BtnIncluir->click();
        escrever(j, "EXERCICIO", exercicio);
        escrever(j, "DATA", data);
        // The button and the calendar are found by object name.
        auto* botao = j.findChild<QToolButton*>(QStringLiteral("BtnCalendario"));
        QVERIFY(botao && botao->isEnabled());
        botao->click();
        auto* c = j.findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
        QVERIFY(c);
        QCOMPARE(c->yearShown(), ano);
        QCOMPARE(c->monthShown(), mes);
        c->close();
        // The inclusion is cancelled with a queued "yes" to the discard question, so nothing is
        // written.
        msgs_.respostas << true;
        j.BtnCancel->click();
    }
};

TCEAL_TESTE_NA_TELA_DOS_USUARIOS(TstLegibilidade)
#include "tst_legibilidade.moc"
