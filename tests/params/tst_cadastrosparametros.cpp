// Janelas editadas por registro: cadastro de vínculos, de subgrupos e das
// declarações de publicação.
#include "Janelas.h"
#include "params/Cadastros.h"
#include "params/Publicacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Returns the text the named field's control shows, through textoDoControle. Assertions therefore
// compare what the window displays, not what the data set holds. The field name is given as a
// Latin-1 C string.
QString lido(TFormRegistro& j, const char* campo) {
    return textoDoControle(j.campo(QString::fromLatin1(campo)));
}

// Posiciona na linha cujo campo tem o valor.
bool irPara(TFormRegistro& j, const QString& campo, const QString& valor) {
    // Scans the data set row by row and compares the trimmed text of the given column with the
    // value. It stops at the first match, so duplicate values always lead to the earliest row.
    // With no match it returns false, so a QVERIFY around it fails before the test acts on the
    // wrong row.
    for (int r = 0; r < j.conjunto().quantidade(); ++r)
        if (j.conjunto().texto(r, j.conjunto().indice(campo)).trimmed() == valor) {
            j.grade->setCurrentIndex(j.modelo->index(r, 0));
            // Moving the grid's current index must also move the data set's cursor. Checking
            // atual() proves the grid and the cursor are linked; otherwise the following Alterar
            // or Excluir would act on another row.
            return j.conjunto().atual() == r;
        }
    return false;
}

// Table and ORDER BY used with conteudo() to snapshot the whole table. A refused delete or a
// failed save is then shown to leave every row exactly as before.
const char* const kVinculos = "TCEAL_VINCULO";
const char* const kOrdemVinculos = "GRUPO, SUBGRUPO, DESDOBRO";

} // namespace

// Tests for the vinculo, subgroup and publication registry windows, each driving buttons and
// checking both the recorded message boxes and what the database holds.
class TstCadastros : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanelas> inst_;
    // Records every message box the windows show: caption, text and whether it was a question.
    // Questions are answered from respostas. textos() gives the boxes as "Caption|Text" strings,
    // in the order they appeared.
    MensagensGravadas msgs_;
    TDM& dm() { return inst_->dm(); }

    // Inserir um desdobro próprio com os campos dados.
    void preencherDesdobro(TFrmCadVinculo& j, const QString& grupo, const QString& sub,
                           const QString& desdobro) {
        // Starts an insert and fills every required field with valid values. Each caller then only
        // blanks or changes the field under test. TIPO is written as the full combo item text.
        j.BtnIncluir->click();
        escrever(j, "GRUPO", grupo);
        escrever(j, "SUBGRUPO", sub);
        escrever(j, "DESDOBRO", desdobro);
        escrever(j, "DESCRICAO", QStringLiteral("NOVO"));
        escrever(j, "TIPO", QStringLiteral("03 - Municipal"));
    }

private slots:
    // Runs before every slot, and cleanup drops the environment after it. Changes one slot makes
    // to the database are therefore not seen by the next.
    void init() { montarJanelas(inst_, msgs_); }
    void cleanup() { inst_.reset(); }

    // Desdobro próprio pela lista de subgrupos; depois de gravar a linha mostra
    // o VINCULO_TCE que o banco compôs.
    void incluirDesdobroPelaLista() {
        // Intercepts the modal dialogs the test opens and answers each with the next queued
        // action, in order. The slot ends by requiring that no dialog arrived without a queued
        // action.
        DialogosProgramados dialogos;
        TFrmCadVinculo j(dm(), msgs_);
        QCOMPARE(j.PnTitulo->texto(), QStringLiteral("   Cadastro de Vínculos do TCE/AL"));
        QStringList tipos;
        for (int i = 0; i < j.CbTipo->count(); ++i)
            tipos << j.CbTipo->itemText(i);
        QCOMPARE(tipos, (QStringList{"01 - Federal", "02 - Estadual", "03 - Municipal"}));
        // The subgroup lookup button is enabled only in edit mode. A new row starts with TCE set
        // to 'N' without the user typing it.
        QVERIFY(!j.BtnSubGrupo->isEnabled());
        j.BtnIncluir->click();
        QVERIFY(j.BtnSubGrupo->isEnabled());
        QCOMPARE(j.conjunto().texto(u"TCE"), QStringLiteral("N"));
        // Runs when BtnSubGrupo opens the subgroup list. It selects the row with group 0070 and
        // subgroup 01 and accepts, and the form then copies both values into its fields.
        dialogos.acoes.enqueue([](QDialog& d) {
            auto& l = static_cast<TFrmLista&>(d);
            l.selecionar([](const LinhaEscolha& r) {
                return r.value("GRUPO") == "0070" && r.value("SUBGRUPO") == "01";
            });
            return int(QDialog::Accepted);
        });
        j.BtnSubGrupo->click();
        QCOMPARE(lido(j, "GRUPO"), QStringLiteral("0070"));
        QCOMPARE(lido(j, "SUBGRUPO"), QStringLiteral("01"));
        escrever(j, "DESDOBRO", QStringLiteral("003"));
        escrever(j, "DESCRICAO", QStringLiteral("CONVÊNIO SAÚDE"));
        escrever(j, "TIPO", QStringLiteral("02 - Estadual"));
        escrever(j, "FINALIDADE", QStringLiteral("Postos."));
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QVERIFY(!j.editando());
        // VINCULO_TCE is composed by the database, not by the form. It is group, subgroup and
        // desdobro joined: 0070 + 01 + 003 gives 007001003. After saving, the form must show that
        // value in its data set and in the grid's first column.
        QCOMPARE(noBanco(dm(), "SELECT VINCULO_TCE || '|' || TCE || '|' || TIPO FROM "
                               "TCEAL_VINCULO WHERE DESDOBRO = '003'"),
                 QStringLiteral("007001003|N|02 - Estadual"));
        QCOMPARE(j.conjunto().texto(u"VINCULO_TCE"), QStringLiteral("007001003"));
        QCOMPARE(j.modelo->index(j.conjunto().atual(), 0).data().toString(), "007001003");
        // a linha recém-gravada pode ser alterada de novo (achada pelo que o banco guardou)
        j.BtnAlterar->click();
        escrever(j, "FINALIDADE", QStringLiteral("Postos de saúde."));
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QCOMPARE(noBanco(dm(), "SELECT FINALIDADE FROM TCEAL_VINCULO WHERE DESDOBRO = '003'"),
                 QStringLiteral("Postos de saúde."));
        QCOMPARE(dialogos.inesperados, 0);
    }

    // Desdobro do tribunal: aviso, só tipo e finalidade; o resto fica como estava.
    void desdobroDoTribunal() {
        // The window is shown and activated because the check that focus lands on CbTipo needs an
        // active window.
        TFrmCadVinculo j(dm(), msgs_);
        j.show();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        // Row 007001001 is the tribunal-defined row of the test data. Alterar on it warns first
        // and then restricts editing.
        QVERIFY(irPara(j, QStringLiteral("VINCULO_TCE"), QStringLiteral("007001001")));
        j.BtnAlterar->click();
        // For a tribunal row, focus goes straight to the type combo, the first of the two fields
        // still editable.
        QCOMPARE(QApplication::focusWidget(), j.CbTipo);
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral(
                                    "Erro|Vínculo definido pelo TCE/AL!!!\rSó poderá ser alterado "
                                    "o Tipo e a Finalidade!!!")});
        for (const char* c : {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO"})
            QVERIFY2(!j.campo(QString::fromLatin1(c))->isEnabled(), c);
        QVERIFY(!j.BtnSubGrupo->isEnabled());
        QVERIFY(j.CbTipo->isEnabled());
        QVERIFY(j.campo(QStringLiteral("FINALIDADE"))->isEnabled());
        escrever(j, "TIPO", QStringLiteral("01 - Federal"));
        escrever(j, "FINALIDADE", QStringLiteral("Creches."));
        j.BtnOk->click();
        // Only the warning from Alterar was recorded; saving the allowed changes adds no box.
        QCOMPARE(msgs_.caixas.size(), 1);
        // Key and description keep their stored values, while TIPO and FINALIDADE hold the new
        // ones.
        QCOMPARE(noBanco(dm(), "SELECT GRUPO || SUBGRUPO || DESDOBRO || '|' || DESCRICAO || '|' "
                               "|| TIPO || '|' || FINALIDADE FROM TCEAL_VINCULO WHERE "
                               "VINCULO_TCE = '007001001'"),
                 QStringLiteral("007001001|EDUCAÇÃO|01 - Federal|Creches."));
    }

    void excluirDesdobroDoTribunalRecusado() {
        TFrmCadVinculo j(dm(), msgs_);
        const QStringList antes = conteudo(dm(), kVinculos, kOrdemVinculos);
        QVERIFY(irPara(j, QStringLiteral("VINCULO_TCE"), QStringLiteral("007001001")));
        // A yes answer is queued but never used: the refusal comes before any confirmation, as the
        // check below shows.
        msgs_.respostas = {true};
        j.BtnExcluir->click();
        QCOMPARE(textos(msgs_),
                 QStringList{QStringLiteral(
                     "Erro|Exclusão não permitida!!!\rVínculo definido pelo TCE!!!")});
        QVERIFY(!msgs_.caixas.first().pergunta); // recusado antes de perguntar
        QCOMPARE(conteudo(dm(), kVinculos, kOrdemVinculos), antes);
    }

    // Two rows: one declines the delete question and one confirms it. excluirPublicacao reuses
    // these rows.
    void excluirPergunta_data() {
        QTest::addColumn<bool>("sim");
        QTest::newRow("não") << false;
        QTest::newRow("sim") << true;
    }

    void excluirPergunta() {
        QFETCH(bool, sim);
        TFrmCadVinculo j(dm(), msgs_);
        // 007001002 is an own row, not defined by the tribunal, so Excluir reaches the
        // confirmation question.
        QVERIFY(irPara(j, QStringLiteral("VINCULO_TCE"), QStringLiteral("007001002")));
        msgs_.respostas = {sim};
        j.BtnExcluir->click();
        QCOMPARE(textos(msgs_),
                 QStringList{QStringLiteral("Aviso|Deseja realmente excluir o Registro?")});
        QVERIFY(msgs_.caixas.first().pergunta);
        QCOMPARE(noBanco(dm(), "SELECT COUNT(*) FROM TCEAL_VINCULO WHERE DESDOBRO = '002'"),
                 sim ? QStringLiteral("0") : QStringLiteral("1"));
        // The data set starts with 4 rows. A confirmed delete leaves 3, and a declined one keeps
        // all 4.
        QCOMPARE(j.conjunto().quantidade(), sim ? 3 : 4);
        // In both cases no transaction may remain open after the question is answered.
        QVERIFY(!dm().Conexao.emTransacao());
    }

    // Subgrupo que não desdobra ou 'XX': aviso e grupo e subgrupo como estavam.
    void listaDeSubgrupos_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("subgrupo");
        QTest::addColumn<QString>("aviso");
        // 0010/00 is a subgroup that may not be split into desdobros. 0070/XX is refused for its
        // subgroup code, with a hint to create a new subgroup.
        QTest::newRow("não desdobra") << "0010"
                                      << "00"
                                      << "Atenção|Não é Permitido Desdobrar este Grupo/Subgrupo!!!";
        QTest::newRow("XX") << "0070"
                            << "XX"
                            << "Atenção|SubGrupo não Permitido!!!\rCrie um novo Subgrupo para o "
                               "Grupo selecionado!!!";
    }

    void listaDeSubgrupos() {
        QFETCH(QString, grupo);
        QFETCH(QString, subgrupo);
        QFETCH(QString, aviso);
        DialogosProgramados dialogos;
        TFrmCadVinculo j(dm(), msgs_);
        j.BtnIncluir->click();
        // Group and subgroup are filled first, so the test can show that a refused choice does not
        // overwrite them.
        escrever(j, "GRUPO", QStringLiteral("0070"));
        escrever(j, "SUBGRUPO", QStringLiteral("01"));
        // Captures by reference because the action reads the fetched values when the dialog opens,
        // while this slot is still running.
        dialogos.acoes.enqueue([&](QDialog& d) {
            auto& l = static_cast<TFrmLista&>(d);
            l.selecionar([&](const LinhaEscolha& r) {
                return r.value("GRUPO") == grupo && r.value("SUBGRUPO") == subgrupo;
            });
            return int(QDialog::Accepted);
        });
        j.BtnSubGrupo->click();
        QCOMPARE(textos(msgs_), QStringList{aviso});
        QCOMPARE(lido(j, "GRUPO"), QStringLiteral("0070"));
        QCOMPARE(lido(j, "SUBGRUPO"), QStringLiteral("01"));
    }

    // As cinco verificações, na ordem, parando na primeira.
    void verificacoes_data() {
        // vazios lists the fields to blank. Several rows blank two fields to prove that only the
        // first failing check is reported. For example, blanking GRUPO and TIPO yields only the
        // Grupo message, because TIPO is checked last.
        QTest::addColumn<QStringList>("vazios");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("grupo") << QStringList{"GRUPO", "TIPO"}
                               << "Campo \"Grupo\" não pode ser vazio!!!";
        QTest::newRow("subgrupo") << QStringList{"SUBGRUPO", "DESCRICAO"}
                                  << "Campo \"SubGrupo\" não pode ser vazio!!!";
        QTest::newRow("desdobro") << QStringList{"DESDOBRO"}
                                  << "Campo \"Desdobro\" não pode ser vazio!!!";
        QTest::newRow("descrição")
            << QStringList{"DESCRICAO", "TIPO"} << "Campo \"Descrição\" não pode ser vazio!!!";
        QTest::newRow("tipo por último")
            << QStringList{"TIPO"} << "Campo \"Tipo\" não pode ser vazio!!!";
    }

    void verificacoes() {
        QFETCH(QStringList, vazios);
        QFETCH(QString, mensagem);
        TFrmCadVinculo j(dm(), msgs_);
        preencherDesdobro(j, "0070", "01", "004");
        for (const QString& c : vazios)
            escrever(j, c.toLatin1().constData(), c == "TIPO" ? QString() : QStringLiteral("   "));
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral("Atenção|") + mensagem});
        // A failed check keeps the window in edit mode and inserts nothing.
        QVERIFY(j.editando());
        QCOMPARE(noBanco(dm(), "SELECT COUNT(*) FROM TCEAL_VINCULO WHERE DESDOBRO = '004'"), "0");
    }

    // Gravação que o banco recusa: mensagem traduzida, falha de gravação, tudo
    // desfeito, janela em edição com a mudança pendente; corrigida, grava.
    void gravacaoRecusada_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("desdobro");
        QTest::addColumn<QString>("traducao");
        // Desdobro 001 already exists under 0070/01 and hits the primary key. Group 0099 is
        // expected to be translated as a foreign-key error naming FK_TCEAL_VINCULO.
        QTest::newRow("chave primária") << "0070"
                                        << "001"
                                        << "Violação de Chave Primária";
        QTest::newRow("chave estrangeira") << "0099"
                                           << "005"
                                           << "Erro de chave estrangeira:\nFK_TCEAL_VINCULO\"";
    }

    void gravacaoRecusada() {
        QFETCH(QString, grupo);
        QFETCH(QString, desdobro);
        QFETCH(QString, traducao);
        const QStringList antes = conteudo(dm(), kVinculos, kOrdemVinculos);
        TFrmCadVinculo j(dm(), msgs_);
        preencherDesdobro(j, grupo, "01", desdobro);
        j.BtnOk->click();
        // Two boxes are expected: the translated database error first, then the generic save
        // failure with caption "Erro".
        QCOMPARE(msgs_.caixas.size(), 2);
        QVERIFY2(msgs_.caixas[0].texto.contains(traducao), qPrintable(msgs_.caixas[0].texto));
        QCOMPARE(msgs_.caixas[1].legenda, QStringLiteral("Erro"));
        QCOMPARE(msgs_.caixas[1].texto, QStringLiteral("Erro ao Gravar o Registro!!!S"));
        QVERIFY(j.editando());
        QVERIFY(j.BtnOk->isEnabled());
        // The failed insert stays as one pending change in the data set. The user can therefore
        // correct it and confirm again without retyping.
        QCOMPARE(j.conjunto().mudancasPendentes(), 1);
        // The rolled-back save leaves no transaction open, and the table snapshot is unchanged.
        QVERIFY(!dm().Conexao.emTransacao());
        QCOMPARE(conteudo(dm(), kVinculos, kOrdemVinculos), antes);
        // corrige e confirma de novo
        escrever(j, "GRUPO", QStringLiteral("0070"));
        escrever(j, "DESDOBRO", QStringLiteral("009"));
        j.BtnOk->click();
        QCOMPARE(msgs_.caixas.size(), 2);
        QVERIFY(!j.editando());
        QCOMPARE(noBanco(dm(), "SELECT VINCULO_TCE FROM TCEAL_VINCULO WHERE DESDOBRO = '009'"),
                 "007001009");
    }

    // Desdobro próprio mudado por outra conexão: falha de gravação.
    void desdobroMudadoPorOutro() {
        TFrmCadVinculo j(dm(), msgs_);
        j.show();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        QVERIFY(irPara(j, QStringLiteral("VINCULO_TCE"), QStringLiteral("007001002")));
        // A second connection changes FINALIDADE of the row the form has loaded. The form's copy
        // no longer matches the database, so its save must fail.
        dm().abrirSegundaConexao()->executar(
            QStringLiteral("UPDATE TCEAL_VINCULO SET FINALIDADE = 'OUTRA' WHERE DESDOBRO = '002'"));
        // For an own row, Alterar shows no warning and focuses DESCRICAO. The tribunal row instead
        // focused the type combo.
        j.BtnAlterar->click();
        QCOMPARE(QApplication::focusWidget(), j.campo(QStringLiteral("DESCRICAO"))); // própria
        escrever(j, "DESCRICAO", QStringLiteral("MINHA"));
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral("Erro|Erro ao Gravar o Registro!!!S")});
        QVERIFY(j.editando());
        // DESCRICAO still holds PRÓPRIO: the failed save wrote nothing, and the window stays in
        // edit mode.
        QCOMPARE(noBanco(dm(), "SELECT DESCRICAO FROM TCEAL_VINCULO WHERE DESDOBRO = '002'"),
                 QStringLiteral("PRÓPRIO"));
    }

    // Subgrupo: grupo pela lista (o que não desdobra é recusado), inclusão com
    // TCE 'N' e DESDOBRA 'S'.
    void incluirSubgrupo() {
        DialogosProgramados dialogos;
        TFrmCadSubGrupo j(dm(), msgs_);
        QCOMPARE(j.PnTitulo->texto(), QStringLiteral("   Cadastro de SubGrupo"));
        j.BtnIncluir->click();
        // Queues a choice of group 0010 for the next list dialog, which BtnGrupo opens.
        dialogos.escolher(QStringLiteral("GRUPO"), QStringLiteral("0010"));
        j.BtnGrupo->click();
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral(
                                    "Atenção|Não é permitido criar Subgrupo para este Grupo!!!")});
        // The refused group is not copied, so the field stays empty.
        QCOMPARE(lido(j, "GRUPO"), QString());
        dialogos.escolher(QStringLiteral("GRUPO"), QStringLiteral("0070"));
        j.BtnGrupo->click();
        QCOMPARE(lido(j, "GRUPO"), QStringLiteral("0070"));
        escrever(j, "SUBGRUPO", QStringLiteral("02"));
        escrever(j, "DESCRICAO", QStringLiteral("COM A UNIÃO"));
        j.BtnOk->click();
        // The only box is the refusal from the first pick; saving adds none.
        QCOMPARE(msgs_.caixas.size(), 1);
        // The leading "NS" shows that TCE 'N' and DESDOBRA 'S' were set by the window, not typed.
        QCOMPARE(noBanco(dm(), "SELECT TCE || DESDOBRA || DESCRICAO FROM TCEAL_SUBGRUPO WHERE "
                               "GRUPO = '0070' AND SUBGRUPO = '02'"),
                 QStringLiteral("NSCOM A UNIÃO"));
    }

    void subgrupoDoTribunal_data() {
        QTest::addColumn<bool>("excluir");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("alterar") << false
                                 << "Erro|Desdobro não pode ser alterado, pois foi definido pelo "
                                    "TCE/AL!!!";
        QTest::newRow("excluir") << true
                                 << "Erro|Exclusão não permitida!!!\rSubGrupo definido pelo TCE!!!";
    }

    void subgrupoDoTribunal() {
        QFETCH(bool, excluir);
        QFETCH(QString, mensagem);
        TFrmCadSubGrupo j(dm(), msgs_);
        // A yes answer is queued so that, for Excluir, the refusal must come before any question.
        // In both rows the window stays out of edit mode.
        msgs_.respostas = {true};
        (excluir ? j.BtnExcluir : j.BtnAlterar)->click();
        QCOMPARE(textos(msgs_), QStringList{mensagem});
        QVERIFY(!j.editando());
    }

    // Excluir um subgrupo próprio com desdobros: chave estrangeira traduzida e
    // "Erro ao Excluir o Registro!!!"; nada sai do banco nem da lista.
    void excluirSubgrupoComDesdobros() {
        // Own subgroup 0070/05 is inserted, plus one vinculo that references it. Deleting the
        // subgroup therefore breaks the foreign key.
        dm().Conexao.executar(QStringLiteral(
            "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
            "('0070', '05', 'PRÓPRIO', 'N', 'S')"));
        dm().Conexao.executar(QStringLiteral(
            "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, TCE) VALUES "
            "('0070', '05', '001', 'X', 'N')"));
        TFrmCadSubGrupo j(dm(), msgs_);
        QVERIFY(irPara(j, QStringLiteral("SUBGRUPO"), QStringLiteral("05")));
        msgs_.respostas = {true};
        j.BtnExcluir->click();
        // Three boxes: the confirmation question, the translated foreign-key error and the generic
        // delete failure.
        QCOMPARE(msgs_.caixas.size(), 3);
        QVERIFY(msgs_.caixas[1].texto.contains(QStringLiteral("Erro de chave estrangeira")));
        QCOMPARE(msgs_.caixas[2].texto, QStringLiteral("Erro ao Excluir o Registro!!!"));
        // The list still holds 4 subgroups, the inserted one included, and the database row
        // remains.
        QCOMPARE(j.conjunto().quantidade(), 4);
        QCOMPARE(noBanco(dm(), "SELECT COUNT(*) FROM TCEAL_SUBGRUPO WHERE SUBGRUPO = '05'"), "1");
        QVERIFY(!dm().Conexao.emTransacao());
    }

    // "&Novo" da lista de subgrupos abre o cadastro e relê a lista.
    void novoNaListaDeSubgrupos() {
        DialogosProgramados dialogos;
        TFrmLocSubGrupo lista(dm(), msgs_);
        // The outer action handles the subgroup list. It queues a second action for the registry
        // window that BtnNovo opens; that action inserts 0070/07 and closes rejected. The outer
        // action accepts only if the list gained exactly one row, which proves the list was
        // re-read.
        dialogos.acoes.enqueue([&](QDialog& d) {
            auto& l = static_cast<TFrmLista&>(d);
            const int antes = l.quantidade();
            dialogos.acoes.enqueue([](QDialog& cad) {
                auto& c = static_cast<TFrmCadSubGrupo&>(cad);
                c.BtnIncluir->click();
                escrever(c, "GRUPO", QStringLiteral("0070"));
                escrever(c, "SUBGRUPO", QStringLiteral("07"));
                escrever(c, "DESCRICAO", QStringLiteral("NOVO"));
                c.BtnOk->click();
                return int(QDialog::Rejected);
            });
            lista.BtnNovo->click();
            return l.quantidade() == antes + 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QCOMPARE(lista.escolher(), int(QDialog::Accepted));
        // abertos records each opened dialog's class name, in opening order.
        QCOMPARE(dialogos.abertos, (QStringList{QStringLiteral("tceal::TFrmLocSubGrupo"),
                                                QStringLiteral("tceal::TFrmCadSubGrupo")}));
        QCOMPARE(lista.BtnNovo->text(), QStringLiteral("&Novo"));
    }

    // Publicação: as cinco verificações na ordem.
    void verificacoesPublicacao_data() {
        // Each row blanks one field after all five were filled with valid values, so only that
        // field's message is expected.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("tipo") << "TIPO"
                              << "Campo \"Tipo\" não pode ser vazio!!!";
        QTest::newRow("bimestre") << "BIMESTRE"
                                  << "Campo \"Bimestre\" não pode ser vazio!!!";
        QTest::newRow("exercício") << "EXERCICIO"
                                   << "Campo \"Exercício\" não pode ser vazio!!!";
        // An empty DATA gets its own message, naming the dd/mm/aaaa format.
        QTest::newRow("data") << "DATA"
                              << "Informe a \"Data Publicação\" (dd/mm/aaaa)!!!";
        QTest::newRow("local") << "LOCAL"
                               << "Campo \"Local de Publicação\" não pode ser vazio!!!";
    }

    void verificacoesPublicacao() {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        TFrmPublicacao j(dm(), msgs_);
        j.BtnIncluir->click();
        escrever(j, "TIPO", QStringLiteral("RREO"));
        escrever(j, "BIMESTRE", QStringLiteral("2"));
        escrever(j, "EXERCICIO", QStringLiteral("2012"));
        escrever(j, "DATA", QStringLiteral("31/05/2012"));
        escrever(j, "LOCAL", QStringLiteral("MURAL"));
        escrever(j, campo.toLatin1().constData(), QString());
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList{QStringLiteral("Atenção|") + mensagem});
        QVERIFY(j.editando());
        // The count stays at 1, the publication already in the test data: the failed check inserts
        // nothing.
        QCOMPARE(noBanco(dm(), "SELECT COUNT(*) FROM TCEAL_PUBL"), "1");
    }

    // Inclusão sem texto, depois alteração da mesma linha (achada pelo ID que o
    // gatilho deu) e o painel do texto só em edição.
    void publicacao() {
        TFrmPublicacao j(dm(), msgs_);
        QCOMPARE(j.PnTitulo->texto(), QStringLiteral("   Declaração de Publicação RGF/RREO"));
        QStringList tipos;
        for (int i = 0; i < j.CbTipo->count(); ++i)
            tipos << j.CbTipo->itemText(i);
        QCOMPARE(tipos, (QStringList{"RGF", "RREO"}));
        // While navigating, the text and close buttons and the memo are disabled and the text
        // panel is hidden. Insert enables all three.
        QVERIFY(!j.BtnTexto->isEnabled() && !j.BtnFechar->isEnabled());
        QVERIFY(!j.MemoTexto->isEnabled());
        QVERIFY(j.PnTexto->isHidden());
        j.BtnIncluir->click();
        QVERIFY(j.BtnTexto->isEnabled() && j.BtnFechar->isEnabled());
        QVERIFY(j.MemoTexto->isEnabled());
        escrever(j, "TIPO", QStringLiteral("RREO"));
        escrever(j, "BIMESTRE", QStringLiteral("3"));
        escrever(j, "EXERCICIO", QStringLiteral("2012"));
        escrever(j, "DATA", QStringLiteral("30/07/2012"));
        escrever(j, "LOCAL", QStringLiteral("MURAL DA PREFEITURA"));
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QVERIFY(!j.BtnTexto->isEnabled());
        // Saved without opening the text panel, TEXTO is stored as null and COALESCE shows it as
        // <nulo>. The date typed as 30/07/2012 reads back as 2012-07-30.
        QCOMPARE(noBanco(dm(), "SELECT TIPO || BIMESTRE || EXERCICIO || '|' || DATA || '|' || "
                               "COALESCE(TEXTO, '<nulo>') FROM TCEAL_PUBL WHERE TIPO = 'RREO'"),
                 QStringLiteral("RREO32012|2012-07-30|<nulo>"));
        // Alterar reaches the just-inserted row. The text is typed in the panel, and Fechar hides
        // the panel before OK saves.
        j.BtnAlterar->click();
        j.BtnTexto->click();
        QVERIFY(!j.PnTexto->isHidden());
        j.MemoTexto->setPlainText(QStringLiteral("Publicado no mural."));
        j.BtnFechar->click();
        QVERIFY(j.PnTexto->isHidden());
        j.BtnOk->click();
        QCOMPARE(textos(msgs_), QStringList());
        QCOMPARE(noBanco(dm(), "SELECT TEXTO FROM TCEAL_PUBL WHERE TIPO = 'RREO'"),
                 QStringLiteral("Publicado no mural."));
    }

    // Same decline/confirm rows as excluirPergunta.
    void excluirPublicacao_data() { excluirPergunta_data(); }

    void excluirPublicacao() {
        QFETCH(bool, sim);
        TFrmPublicacao j(dm(), msgs_);
        // The table starts with one publication, so a confirmed delete empties it.
        msgs_.respostas = {sim};
        j.BtnExcluir->click();
        QCOMPARE(textos(msgs_),
                 QStringList{QStringLiteral("Aviso|Deseja realmente excluir o Registro?")});
        QCOMPARE(noBanco(dm(), "SELECT COUNT(*) FROM TCEAL_PUBL"),
                 sim ? QStringLiteral("0") : QStringLiteral("1"));
        // lista vazia: só o aviso, sem pergunta
        if (sim) {
            j.BtnExcluir->click();
            QCOMPARE(msgs_.caixas.last().texto, QStringLiteral("Não há registros para Excluir!!!"));
            QVERIFY(!msgs_.caixas.last().pergunta);
            j.BtnAlterar->click();
            QCOMPARE(msgs_.caixas.last().texto, QStringLiteral("Não há registros para Alterar!!!"));
            QVERIFY(!j.editando());
        }
    }

    // Enter e seta para baixo vão ao próximo campo, seta para cima ao anterior.
    void navegacaoPorTeclas() {
        TFrmPublicacao j(dm(), msgs_);
        // Shown and activated so that keyboard focus can be checked.
        j.show();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.BtnAlterar->click();
        QWidget* bim = j.campo(QStringLiteral("BIMESTRE"));
        QWidget* exerc = j.campo(QStringLiteral("EXERCICIO"));
        QWidget* data = j.campo(QStringLiteral("DATA"));
        // From BIMESTRE, Return moves to EXERCICIO, Down to DATA, and Up back to EXERCICIO.
        bim->setFocus();
        QTest::keyClick(bim, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), exerc);
        QTest::keyClick(exerc, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), data);
        QTest::keyClick(data, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), exerc);
        // Cancel leaves edit mode without saving anything.
        j.BtnCancel->click();
    }
};

QTEST_MAIN(TstCadastros)
#include "tst_cadastrosparametros.moc"
