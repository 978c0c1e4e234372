// Janelas editadas na grade: unidade, conta bancária, ficha extra e vínculo.
#include "Janelas.h"
#include "params/JanelasGrade.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Each value is used as an index into kTabelas and kColunaEditavel and travels through the test
// data as an int, so the enum order must match the order of those arrays: UnidOrc is 0 and Vinculo
// is 3.
enum Janela { UnidOrc, Conta, Extra, Vinculo };

// Turns a Janela value into the matching concrete window, owned by the caller through the
// TFormGrade base. Any value not matched by the first three cases, including an out-of-range one,
// falls through to TFrmVinculo.
std::unique_ptr<TFormGrade> criar(int j, TDM& dm, Mensagens& m) {
    switch (j) {
    case UnidOrc:
        return std::make_unique<TFrmUnidOrc>(dm, m);
    case Conta:
        return std::make_unique<TFrmContaBancaria>(dm, m);
    case Extra:
        return std::make_unique<TFrmExtra>(dm, m);
    default:
        return std::make_unique<TFrmVinculo>(dm, m);
    }
}

// Tabela, ordem e coluna que outra pessoa muda entre a leitura e a gravação.
struct Tabela {
    // Table name used both in the conteudo snapshots and in the UPDATE run by the second
    // connection.
    const char* nome;
    // ORDER BY list passed to conteudo, so that two snapshots of the same table list rows in the
    // same order and can be compared directly.
    const char* ordem;
    // Column that the second connection overwrites with 'X'. It is not the window's editable
    // column, so the conflict comes from the row changing, not from the same field.
    const char* outraColuna;
    // WHERE condition for the record shown on grid row 1, the same record that the
    // alterarConfirmar queries read back.
    const char* chave;
};

// Indexed by Janela. The nome of each entry also names the data rows built in
// cancelarDescartaTudo_data.
const Tabela kTabelas[] = {
    {"TABUNIDADE", "PODER, ORGAO, UNIDADE", "NOME", "ORGAO = '03'"},
    {"DESCON", "CONTA", "AGENCIA", "CONTA = '0002'"},
    {"EXTRA", "EXTRA", "DESCRICAO", "EXTRA = 2"},
    {"VINCODIGO", "VINGRUPO, VINCODIGO", "VINCODIGONOME", "VINGRUPO = '002'"},
};

// Coluna editável de cada janela (a da F-tecla principal).
const int kColunaEditavel[] = {2, 6, 4, 3};

} // namespace

// Every test function, and every data row of it, runs against a fresh environment built in init
// and dropped in cleanup. msgs_ records the message boxes that were shown and supplies queued
// answers to questions.
class TstJanelasGrade : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanelas> inst_;
    // Passed to every window. Tests read the boxes back with textos or through caixas, and push
    // answers into respostas before an action that asks a question.
    MensagensGravadas msgs_;

    // Only valid between init and cleanup, while inst_ holds an environment.
    TDM& dm() { return inst_->dm(); }

    // Alterar, digitar na célula e (opcionalmente) confirmar.
    static void digitar(TFormGrade& j, int linha, int coluna, const QString& valor) {
        // Writes straight through the model as an edit of that cell, without opening an editor in
        // the view. Whether the change reaches the pending set depends on the window's row
        // handling.
        QVERIFY(j.modelo->setData(j.modelo->index(linha, coluna), valor, Qt::EditRole));
    }

private slots:
    // Rebuilds the environment before each row, so database changes made by one row never reach
    // the next.
    void init() { montarJanelas(inst_, msgs_); }
    // Drops the environment, its windows and its database after each row.
    void cleanup() { inst_.reset(); }

    // Expected panel title and the column-0 values in grid order. Comparing the whole list also
    // checks the row count; for Extra, two rows share the value "1".
    void abreNavegando_data() {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("primeiraColuna");
        QTest::newRow("unidade") << int(UnidOrc)
                                 << "   Classificação do Identificador da Unidade Executora"
                                 << QStringList{"02.02.01", "02.03.01"}; // 02.08.01 só extra
        QTest::newRow("conta") << int(Conta) << "   Classificação da Conta Bancária"
                               << QStringList{"001", "104"};
        QTest::newRow("extra") << int(Extra) << "   Classificação da Extra"
                               << QStringList{"1", "1"};
        QTest::newRow("vínculo") << int(Vinculo)
                                 << "   Classificação do Vínculo do TCE com o Vínculo do QOVA"
                                 << QStringList{"001", "002"}; // 009/009 sem uso
    }

    // Checks the browse state that a window opens in: only Alterar and Sair are usable, Ok and
    // Cancel are disabled, whole rows are selected, and the editable column is read-only.
    void abreNavegando() {
        QFETCH(int, janela);
        QFETCH(QString, titulo);
        QFETCH(QStringList, primeiraColuna);
        auto j = criar(janela, dm(), msgs_);
        QCOMPARE(j->PnTitulo->texto(), titulo);
        QVERIFY(j->windowTitle().startsWith(QStringLiteral("TCE/AL (Vrs. ")));
        QStringList lidas;
        for (int r = 0; r < j->modelo->rowCount(); ++r)
            lidas << j->modelo->index(r, 0).data().toString();
        QCOMPARE(lidas, primeiraColuna);
        // só Alterar no painel de ações; navegando só ele e Sair funcionam
        QVERIFY(j->BtnAlterar->isVisibleTo(j.get()));
        // isVisibleTo is measured against the window because the window is never shown; a plain
        // isVisible would be false for every button.
        QVERIFY(!j->BtnIncluir->isVisibleTo(j.get()));
        QVERIFY(!j->BtnExcluir->isVisibleTo(j.get()));
        QVERIFY(!j->BtnLocalizar->isVisibleTo(j.get()));
        QVERIFY(j->BtnSair->isVisibleTo(j.get()));
        QVERIFY(j->BtnAlterar->isEnabled());
        QVERIFY(j->BtnSair->isEnabled());
        QVERIFY(!j->BtnOk->isEnabled());
        QVERIFY(!j->BtnCancel->isEnabled());
        QVERIFY(j->grade->isEnabled());
        QCOMPARE(j->grade->selectionBehavior(), QAbstractItemView::SelectRows);
        // While browsing, row 1 of the editable column must not report ItemIsEditable. Editing is
        // only enabled after Alterar.
        QVERIFY(
            !(j->modelo->flags(j->modelo->index(1, kColunaEditavel[janela])) & Qt::ItemIsEditable));
    }

    // Each row gives the text typed into row 1 of the editable column, the SQL that reads it back
    // and the expected result. For Extra the query joins type and subtype, so "8/4" shows that
    // typing 8 leaves the subtype at 4.
    void alterarConfirmar_data() {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("identificador") << int(UnidOrc) << "5"
                                       << "SELECT CODAUDESP FROM TABUNIDADE WHERE ORGAO = '03'"
                                       << "5";
        QTest::newRow("tipo da conta sem conferência")
            << int(Conta) << "7"
            << "SELECT TIPO_AL FROM DESCON WHERE CONTA = '0002'"
            << "7";
        QTest::newRow("tipo da extra sem faixa")
            << int(Extra) << "8"
            << "SELECT TIPO_TCE || '/' || SUBTIPO_TCE FROM EXTRA WHERE EXTRA = 2"
            << "8/4";
        QTest::newRow("vínculo digitado") << int(Vinculo) << "ABC123456789012"
                                          << "SELECT VINCULO_TCE FROM VINCODIGO WHERE "
                                             "VINGRUPO = '002'"
                                          << "ABC123456789012";
    }

    // Covers one full edit cycle: Alterar, type into a cell, Ok. Afterwards the window must be
    // back in browse mode with no box shown and no open transaction.
    void alterarConfirmar() {
        QFETCH(int, janela);
        QFETCH(QString, digitado);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        auto j = criar(janela, dm(), msgs_);
        j->BtnAlterar->click();
        QVERIFY(j->editando());
        QVERIFY(j->BtnOk->isEnabled() && j->BtnCancel->isEnabled());
        QVERIFY(!j->BtnAlterar->isEnabled() && !j->BtnSair->isEnabled());
        QVERIFY(j->grade->isEnabled());
        // In editing, selection switches from rows to single cells so that one cell can be typed
        // into.
        QCOMPARE(j->grade->selectionBehavior(), QAbstractItemView::SelectItems);
        digitar(*j, 1, kColunaEditavel[janela], digitado);
        // Compares only the part before '/'. For Extra, "8/4" gives "8". The database value must
        // still differ from the typed one, which proves nothing was written before Ok. It also
        // requires the seed data not to hold the typed value already.
        QCOMPARE(noBanco(dm(), consulta).section(u'/', 0, 0) == esperado.section(u'/', 0, 0),
                 false); // nada gravado antes de confirmar
        j->BtnOk->click();
        // An empty list means the save raised no box of any kind.
        QCOMPARE(textos(msgs_), QStringList());
        QCOMPARE(noBanco(dm(), consulta), esperado);
        QVERIFY(!j->editando());
        QVERIFY(j->BtnAlterar->isEnabled());
        QCOMPARE(j->grade->selectionBehavior(), QAbstractItemView::SelectRows);
        // The save's transaction must be finished, not left open on the window's connection.
        QVERIFY(!dm().Conexao.emTransacao());
    }

    // Várias linhas mudadas e Cancelar: nada muda no banco nem na grade.
    void cancelarDescartaTudo_data() {
        // One row per window, named after its table. linhaMudadaPorOutro_data reuses this same set
        // of rows.
        QTest::addColumn<int>("janela");
        for (int j : {UnidOrc, Conta, Extra, Vinculo})
            QTest::newRow(kTabelas[j].nome) << j;
    }

    // Changes two rows, accepts the discard question, and checks that both the grid and the table
    // return to their state before editing.
    void cancelarDescartaTudo() {
        QFETCH(int, janela);
        const Tabela& t = kTabelas[janela];
        // Snapshot of the whole table, taken before the window opens, so that any write made
        // during the test would show up.
        const QStringList antes = conteudo(dm(), t.nome, t.ordem);
        auto j = criar(janela, dm(), msgs_);
        const int c = kColunaEditavel[janela];
        // Value shown in row 0 before editing, used to check that the grid itself reverts, not
        // only the database.
        const QString lido0 = j->modelo->index(0, c).data().toString();
        j->BtnAlterar->click();
        digitar(*j, 0, c, QStringLiteral("6"));
        digitar(*j, 1, c, QStringLiteral("4")); // muda de linha: a 0 vai para o registro
        // A pending count of 1 shows that row 0 was posted when editing moved to row 1, while row
        // 1's change is still held in the current row and not counted.
        QCOMPARE(j->conjunto().mudancasPendentes(), 1);
        // Queued answer for the "Descartar as alterações?" question that Cancel raises; true
        // accepts the discard.
        msgs_.respostas << true; // descarta
        j->BtnCancel->click();
        QCOMPARE(textos(msgs_), QStringList{"Aviso|Descartar as alterações?"});
        QVERIFY(!j->editando());
        QCOMPARE(j->conjunto().mudancasPendentes(), 0);
        QCOMPARE(j->modelo->index(0, c).data().toString(), lido0);
        QCOMPARE(conteudo(dm(), t.nome, t.ordem), antes);
        QVERIFY(!dm().Conexao.emTransacao());
        QCOMPARE(j->grade->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    // Linha mudada por outra conexão depois da leitura: a gravação falha, nada
    // entra, a janela fica em edição com a mudança pendente.
    void linhaMudadaPorOutro_data() { cancelarDescartaTudo_data(); }

    // Another connection changes the record after the window read it. The save must fail as a
    // whole and leave the edit in place so it can be retried or cancelled.
    void linhaMudadaPorOutro() {
        QFETCH(int, janela);
        const Tabela& t = kTabelas[janela];
        auto j = criar(janela, dm(), msgs_);
        {
            // The inner braces end the second connection's lifetime before the window tries to
            // write.
            auto outra = dm().abrirSegundaConexao();
            outra->executar(QStringLiteral("UPDATE %1 SET %2 = 'X' WHERE %3")
                                .arg(QLatin1String(t.nome), QLatin1String(t.outraColuna),
                                     QLatin1String(t.chave)));
        }
        // Taken after the other connection's change, so the final comparison checks only that the
        // failed save wrote nothing.
        const QStringList antes = conteudo(dm(), t.nome, t.ordem);
        j->BtnAlterar->click();
        digitar(*j, 1, kColunaEditavel[janela], QStringLiteral("6"));
        j->BtnOk->click();
        // Exactly one box, an error titled "Erro", is shown for the failed save.
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral("Erro|Erro ao Gravar")});
        QCOMPARE(msgs_.caixas.first().icone, Icone::Erro);
        QVERIFY(j->editando());
        QVERIFY(j->BtnOk->isEnabled());
        // The change stays pending and the cell still shows "6", so nothing typed is lost when the
        // save fails.
        QCOMPARE(j->conjunto().mudancasPendentes(), 1);
        QCOMPARE(j->modelo->index(1, kColunaEditavel[janela]).data().toString(), "6");
        QCOMPARE(conteudo(dm(), t.nome, t.ordem), antes);
        // The failed save must not leave a transaction open.
        QVERIFY(!dm().Conexao.emTransacao());
    }

    // F-teclas: navegando nada abrem; em edição abrem a lista certa e gravam o código.
    void teclasDeEscolha_data() {
        // Each row gives the key to press, the list's title and row count, the list field and
        // value used to pick a row, and the SQL with its expected result. For F3, choosing "05" is
        // expected to store 5 in CODAUDESP.
        QTest::addColumn<int>("janela");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("tituloLista");
        QTest::addColumn<int>("linhasLista");
        QTest::addColumn<QString>("campoLista");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("F3 unidade")
            << int(UnidOrc) << int(Qt::Key_F3) << "   Identificador da Unidade Executora" << 12
            << "IDENTIFICADOR"
            << "05"
            << "SELECT CODAUDESP FROM TABUNIDADE WHERE ORGAO = '03'"
            << "5";
        QTest::newRow("F1 tipo da conta")
            << int(Conta) << int(Qt::Key_F1) << "   Tipo de Conta Bancária" << 6 << "IDENTIFICADOR"
            << "3"
            << "SELECT TIPO_AL FROM DESCON WHERE CONTA = '0002'"
            << "3";
        QTest::newRow("F2 classe da conta")
            << int(Conta) << int(Qt::Key_F2) << "   Classificação de Conta Bancária" << 4
            << "IDENTIFICADOR"
            << "9"
            << "SELECT CLASS_AL FROM DESCON WHERE CONTA = '0002'"
            << "9";
        QTest::newRow("F1 extra depósitos")
            << int(Extra) << int(Qt::Key_F1) << "   Tipo de Ficha Extra" << 7 << "IDENTIFICADOR"
            << "3"
            << "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 2"
            << "3";
        QTest::newRow("F2 vínculo") << int(Vinculo) << int(Qt::Key_F2)
                                    << "   Listagem de Vinculos do TCE/AL" << 4 << "VINCULO_TCE"
                                    << "007001001"
                                    << "SELECT VINCULO_TCE FROM VINCODIGO WHERE VINGRUPO = '002'"
                                    << "007001001";
    }

    // Presses the key once while browsing, where no list may open, and once while editing, where
    // the list opens and the picked code is saved with Ok.
    void teclasDeEscolha() {
        QFETCH(int, janela);
        QFETCH(int, tecla);
        QFETCH(QString, tituloLista);
        QFETCH(int, linhasLista);
        QFETCH(QString, campoLista);
        QFETCH(QString, escolhido);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        // Intercepts the modal dialogs the window opens. It records their titles in abertos and
        // answers them from the acoes queue; inesperados must stay zero.
        DialogosProgramados dialogos;
        auto j = criar(janela, dm(), msgs_);
        // Puts the cursor on row 1, the record that chave and the queries point to, so the chosen
        // code lands there.
        j->grade->setCurrentIndex(j->modelo->index(1, 0));
        QTest::keyClick(j->grade, Qt::Key(tecla));
        QCOMPARE(dialogos.abertos, QStringList()); // navegando, nada
        j->BtnAlterar->click();
        QString titulo;
        int linhas = -1;
        // Runs inside the next key click, while the list is open. It captures the title and row
        // count, selects the first row whose campoLista equals escolhido, and returns Accepted as
        // if the user had confirmed.
        dialogos.acoes.enqueue([&](QDialog& d) {
            auto& l = static_cast<TFrmLista&>(d);
            titulo = l.titulo();
            linhas = l.quantidade();
            l.selecionar([&](const LinhaEscolha& r) { return r.value(campoLista) == escolhido; });
            return int(QDialog::Accepted);
        });
        QTest::keyClick(j->grade, Qt::Key(tecla));
        QCOMPARE(dialogos.abertos.size(), 1);
        QCOMPARE(titulo, tituloLista);
        QCOMPARE(linhas, linhasLista);
        j->BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QCOMPARE(noBanco(dm(), consulta), esperado);
        QCOMPARE(dialogos.inesperados, 0);
    }

    // Lista cancelada: nada muda na linha.
    void listaCanceladaNaoMuda() {
        // The programmed dialogs answer the next list by cancelling it, so F1 opens the list but
        // nothing is chosen.
        DialogosProgramados dialogos;
        TFrmExtra j(dm(), msgs_);
        j.grade->setCurrentIndex(j.modelo->index(1, 0));
        j.BtnAlterar->click();
        dialogos.cancelar();
        QTest::keyClick(j.grade, Qt::Key_F1);
        j.BtnOk->click();
        // Confirming afterwards must leave the column reading "<nulo>" through noBanco.
        QCOMPARE(noBanco(dm(), "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 2"), "<nulo>");
    }

    // The two rows probe one value just below and one just above the accepted identifiers.
    void identificadorForaDaFaixa_data() {
        QTest::addColumn<QString>("digitado");
        QTest::newRow("zero") << "0";
        QTest::newRow("treze") << "13";
    }

    // 0 ou 13: sair da linha ou confirmar avisa e não grava.
    void identificadorForaDaFaixa() {
        QFETCH(QString, digitado);
        TFrmUnidOrc j(dm(), msgs_);
        j.BtnAlterar->click();
        // The cursor is placed on row 1 before typing, so moving to row 0 afterwards is a row
        // change that triggers validation.
        j.grade->setCurrentIndex(j.modelo->index(1, 2));
        digitar(j, 1, 2, digitado);
        // Leaving the row validates it. The warning appears, and both the dataset and the grid
        // keep row 1 current.
        j.grade->setCurrentIndex(j.modelo->index(0, 2));
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral("Atenção|Identificador Inválido!")});
        QCOMPARE(j.conjunto().atual(), 1); // ficou na linha
        QCOMPARE(j.grade->currentIndex().row(), 1);
        QVERIFY(j.conjunto().editando());
        // Ok validates the same value again and shows a second box with the same text. The window
        // stays in editing and writes nothing.
        j.BtnOk->click();
        QCOMPARE(msgs_.caixas.size(), 2);
        QCOMPARE(msgs_.caixas.last().texto, QStringLiteral("Identificador Inválido!"));
        QVERIFY(j.editando());
        QCOMPARE(noBanco(dm(), "SELECT CODAUDESP FROM TABUNIDADE WHERE ORGAO = '03'"), "<nulo>");
        QVERIFY(!dm().Conexao.emTransacao());
    }

    // Identificador apagado é aceito e gravado vazio.
    void identificadorApagado() {
        // Clearing row 0 (the ORGAO '02' record) raises no warning, and the value reads back as
        // "<nulo>".
        TFrmUnidOrc j(dm(), msgs_);
        j.BtnAlterar->click();
        digitar(j, 0, 2, QString());
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QCOMPARE(noBanco(dm(), "SELECT CODAUDESP FROM TABUNIDADE WHERE ORGAO = '02'"), "<nulo>");
    }

    // Inclusão sempre recusada, e seta para baixo na última linha não inclui.
    void unidadeNaoInclui() {
        // Tries both ways of adding a row, a direct acrescentar call and Down on the last row.
        // Both the dataset and the model must stay at 2 rows.
        TFrmUnidOrc j(dm(), msgs_);
        j.BtnAlterar->click();
        j.conjunto().acrescentar();
        j.grade->setCurrentIndex(j.modelo->index(1, 2));
        QTest::keyClick(j.grade, Qt::Key_Down);
        QCOMPARE(j.conjunto().quantidade(), 2);
        QCOMPARE(j.modelo->rowCount(), 2);
    }

    // Cancelar da unidade relê do banco o que outra conexão gravou.
    void cancelarUnidadeRele() {
        // Another connection renames the ORGAO '03' record while row 1 is being edited. After the
        // discard, row 1 shows the new name and an empty identifier, so Cancel reloads the rows
        // rather than only undoing the buffer.
        TFrmUnidOrc j(dm(), msgs_);
        j.BtnAlterar->click();
        digitar(j, 1, 2, QStringLiteral("4"));
        dm().abrirSegundaConexao()->executar(
            QStringLiteral("UPDATE TABUNIDADE SET NOME = 'NOVO NOME' WHERE ORGAO = '03'"));
        msgs_.respostas << true; // descarta
        j.BtnCancel->click();
        QCOMPARE(j.modelo->index(1, 1).data().toString(), QStringLiteral("NOVO NOME"));
        QCOMPARE(j.modelo->index(1, 2).data().toString(), QString());
    }

    // Programs the next list to pick the row whose DESDOBRO is "XXX". The window must warn, leave
    // column 3 of row 1 empty, and save nothing on Ok.
    void desdobroXXXRecusado() {
        DialogosProgramados dialogos;
        TFrmVinculo j(dm(), msgs_);
        j.grade->setCurrentIndex(j.modelo->index(1, 3));
        j.BtnAlterar->click();
        dialogos.escolher(QStringLiteral("DESDOBRO"), QStringLiteral("XXX"));
        QTest::keyClick(j.grade, Qt::Key_F2);
        QCOMPARE(textos(msgs_),
                 QStringList{QStringLiteral("Atenção|Não é permitido a utilização de vinculo com "
                                            "desdobro 'XXX', efetue o desdobramento do mesmo!!!")});
        QCOMPARE(j.modelo->index(1, 3).data().toString(), QString());
        j.BtnOk->click();
        QCOMPARE(noBanco(dm(), "SELECT VINCULO_TCE FROM VINCODIGO WHERE VINGRUPO = '002'"),
                 "<nulo>");
    }

    // Only the last columns are compared, as many as inicio holds: two for Conta, one for the
    // others. Editing adds the key hint to the title, and the titles after leaving edit mode
    // differ from the ones shown at first opening.
    void titulosDasColunas_data() {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QStringList>("inicio");
        QTest::addColumn<QStringList>("edicao");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("conta") << int(Conta) << QStringList{"Tipo SICAP", "Class. SICAP"}
                               << QStringList{"Tipo Sicap(F1)", "Classif. Sicap(F2)"}
                               << QStringList{"Tipo Sicap", "Classif. Sicap"};
        QTest::newRow("extra") << int(Extra) << QStringList{"Tipo SICAP"}
                               << QStringList{"Tipo Sicap(F1)"} << QStringList{"Tipo Sicap"};
        QTest::newRow("vínculo") << int(Vinculo) << QStringList{"Vinculo TCE"}
                                 << QStringList{"Vinculo TCE (F2)"} << QStringList{"Vinculo TCE"};
    }

    // Checks the titles in all three states, and after leaving edit mode both through Cancel and
    // through Ok. No answer is queued because no change is made.
    void titulosDasColunas() {
        QFETCH(int, janela);
        QFETCH(QStringList, inicio);
        QFETCH(QStringList, edicao);
        QFETCH(QStringList, depois);
        auto j = criar(janela, dm(), msgs_);
        const auto titulos = [&] {
            QStringList t;
            const int n = j->modelo->columnCount();
            for (int c = n - int(inicio.size()); c < n; ++c)
                t << j->modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            return t;
        };
        QCOMPARE(titulos(), inicio);
        j->BtnAlterar->click();
        QCOMPARE(titulos(), edicao);
        j->BtnCancel->click();
        QCOMPARE(titulos(), depois);
        j->BtnAlterar->click();
        j->BtnOk->click();
        QCOMPARE(titulos(), depois);
    }

    // Esc navegando fecha; editando cancela (com mudanças, depois de o usuário
    // aceitar descartá-las) e a janela continua aberta.
    void escape() {
        // The rejected signal stands in for the window closing; Esc while browsing must emit it.
        TFrmContaBancaria j(dm(), msgs_);
        QSignalSpy fechou(&j, &QDialog::rejected);
        j.BtnAlterar->click();
        digitar(j, 0, 6, QStringLiteral("9"));
        msgs_.respostas << true; // descarta
        // The first Esc comes while editing with a change. It asks the question, leaves edit mode
        // and keeps the window open.
        QTest::keyClick(&j, Qt::Key_Escape);
        QCOMPARE(textos(msgs_), QStringList{"Aviso|Descartar as alterações?"});
        QCOMPARE(fechou.count(), 0);
        QVERIFY(!j.editando());
        QCOMPARE(j.conjunto().mudancasPendentes(), 0);
        // The second Esc comes while browsing and closes the window.
        QTest::keyClick(&j, Qt::Key_Escape);
        QCOMPARE(fechou.count(), 1);
        // The "9" typed into row 0 was discarded, so the database still holds "2".
        QCOMPARE(noBanco(dm(), "SELECT TIPO_AL FROM DESCON WHERE CONTA = '0001'"), "2");
    }

    // Célula ainda aberta na grade (digitada pelo teclado) entra ao confirmar.
    void celulaAbertaEntraAoConfirmar() {
        // Opens a real editor on the cell and types into it without committing. Ok must take the
        // open editor's text into the save.
        TFrmExtra j(dm(), msgs_);
        j.BtnAlterar->click();
        const QModelIndex i = j.modelo->index(1, 4);
        j.grade->setCurrentIndex(i);
        j.grade->edit(i);
        // The delegate's editor is a QLineEdit created as a child of the grid's viewport.
        auto* editor = j.grade->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QCOMPARE(noBanco(dm(), "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 2"), "7");
    }

    // Confirmar sem mudança: transação vazia, volta a navegar sem mensagem.
    void confirmarSemMudanca() {
        // Confirming without any change ends editing quietly and leaves no transaction open.
        TFrmExtra j(dm(), msgs_);
        j.BtnAlterar->click();
        j.BtnOk->click();
        QVERIFY(!j.editando());
        QCOMPARE(textos(msgs_), QStringList());
        QVERIFY(!dm().Conexao.emTransacao());
    }
};

// Creates the application and runs the private slots, with their data rows, in the order they are
// declared.
QTEST_MAIN(TstJanelasGrade)
#include "tst_janelasgrade.moc"
