// Reparo das lacunas da demonstração pelas janelas: unidade sem identificador,
// conta sem tipo e classe, ficha extra sem tipo e vínculo sem código do TCE.
// Depois do reparo, a remessa do bimestre não aponta mais esses achados.
#include "Demonstracao.h"
#include "Janelas.h"
#include "demo/Demo.h"
#include "files/Remessa.h"
#include "params/Cadastros.h"
#include "params/JanelasGrade.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Achados (ARQUIVO|PROBLEMA) de uma remessa do 3º bimestre da prefeitura; em
// *arquivos, o conteúdo de todos os arquivos gerados.
QStringList achados(TDM& dm, QByteArray* arquivos) {
    // Every call builds its own log, messages and observer, so the findings come from this
    // generation alone; the output goes to a temporary directory that is deleted when saida leaves
    // scope, after its files have been read.
    MensagensGravadas msgs;
    LogValidacao log;
    ObservadorExecucao obs;
    Gerador g(dm, log, msgs, obs, OrdemArquivos());
    QTemporaryDir saida;
    gerarEntidade1(g, QStringLiteral("03 - BIMESTRE"), saida.path());
    // The walk includes subdirectories, so files written in nested folders are read too; a file
    // that cannot be opened is skipped without failing the test.
    QDirIterator it(saida.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            *arquivos += f.readAll();
    }
    QStringList a;
    // Each finding becomes "ARQUIVO|PROBLEMA", so a later substring search can match the file name
    // or the problem text; arquivos is appended to, never replaced, so the caller must clear it
    // between runs.
    for (qsizetype i = 0; i < log.quantidade(); ++i)
        a << log.campo(i, "ARQUIVO") + QLatin1Char('|') + log.campo(i, "PROBLEMA");
    return a;
}

// Keeps, in their original order, the entries that contain trecho as a case-sensitive substring;
// an empty result means no finding mentions the text.
QStringList comTexto(const QStringList& lista, const QString& trecho) {
    QStringList r;
    for (const QString& s : lista)
        if (s.contains(trecho))
            r << s;
    return r;
}

// Posiciona a grade na linha em que a coluna mostra o texto.
bool linha(TFormGrade& j, int coluna, const QString& texto) {
    // Selects the first row whose cell matches exactly; the result is true only if the window's
    // record set followed the selection to that row, so false means no match or a set that did not
    // move. With an empty texto it finds rows whose column is blank.
    for (int r = 0; r < j.modelo->rowCount(); ++r)
        if (j.modelo->index(r, coluna).data().toString() == texto) {
            j.grade->setCurrentIndex(j.modelo->index(r, coluna));
            return j.conjunto().atual() == r;
        }
    return false;
}

} // namespace

class TstReparo : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TDM> dm_;
    MensagensGravadas msgsDm_;

private slots:
    // Runs once for all test functions: the demonstration is installed in dir_ before the data
    // module is created and connected, and that one module is shared by every window opened below.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        instalarDemonstracao(dir_);
        dm_ = std::make_unique<TDM>(msgsDm_);
        dm_->conectar();
    }
    void cleanupTestCase() {
        // The data module is released before the program folder is reset, the reverse of the setup
        // order.
        dm_.reset();
        DefinePastaPrograma(QString());
    }

    void lacunasReparadas() {
        const QString unidade = QStringLiteral("Identificador da Unidade Executora 020601");
        const QString conta = QStringLiteral("(Conta: 00600056-7)");
        const QString extra = QStringLiteral("Classificação (TCE) da Ficha Extra não Informado");
        const QString finalidade = QStringLiteral("Finalidade do Vinculo do TCE/AL (007001001)");
        const QString vinculo =
            QStringLiteral("Vinculo 009.009 sem informação do vinculo do TCE/AL!!!");
        QByteArray arquivos;
        // Baseline: all five texts must be reported before any window is touched, and 007001003
        // must not yet appear in any generated file, or the final checks would prove nothing.
        const QStringList antes = achados(*dm_, &arquivos);
        for (const QString& t : {unidade, conta, extra, finalidade, vinculo})
            QVERIFY2(!comTexto(antes, t).isEmpty(), qPrintable(t));
        QVERIFY(!arquivos.contains("007001003"));

        MensagensGravadas msgs;
        // Each escolher call comes right before the key that opens a chooser, so the queued answer
        // is the one that chooser receives.
        DialogosProgramados dialogos;
        {
            TFrmUnidOrc j(*dm_, msgs);
            // The grid shows the unit as 02.06.01 while the finding names it 020601.
            QVERIFY(linha(j, 0, QStringLiteral("02.06.01")));
            j.BtnAlterar->click();
            dialogos.escolher(QStringLiteral("IDENTIFICADOR"), QStringLiteral("01"));
            QTest::keyClick(j.grade, Qt::Key_F3);
            j.BtnOk->click();
        }
        {
            TFrmContaBancaria j(*dm_, msgs);
            // The account is found by column 2; F1 and F2 each open a chooser, answered with 2 and
            // then 1, and Ok saves both.
            QVERIFY(linha(j, 2, QStringLiteral("0008")));
            j.BtnAlterar->click();
            dialogos.escolher(QStringLiteral("IDENTIFICADOR"), QStringLiteral("2"));
            QTest::keyClick(j.grade, Qt::Key_F1);
            dialogos.escolher(QStringLiteral("IDENTIFICADOR"), QStringLiteral("1"));
            QTest::keyClick(j.grade, Qt::Key_F2);
            j.BtnOk->click();
        }
        {
            TFrmExtra j(*dm_, msgs);
            j.BtnAlterar->click();
            int sem = 0;
            // Repeats until no row has an empty column 4; each pass answers F1 with 3, which must
            // fill that column on the current row or the loop never ends. sem must be positive to
            // show at least one row was fixed.
            while (linha(j, 4, QString())) {
                dialogos.escolher(QStringLiteral("IDENTIFICADOR"), QStringLiteral("3"));
                QTest::keyClick(j.grade, Qt::Key_F1);
                ++sem;
            }
            QVERIFY(sem > 0);
            j.BtnOk->click();
        }
        {
            // finalidade do desdobro do tribunal e um desdobro próprio para o vínculo 009/009
            TFrmCadVinculo j(*dm_, msgs);
            // There is no break, so the last row with VINCULO_TCE 007001001 becomes current; only
            // its FINALIDADE is changed before saving.
            for (int r = 0; r < j.conjunto().quantidade(); ++r)
                if (j.conjunto().texto(r, j.conjunto().indice(u"VINCULO_TCE")) == "007001001")
                    j.grade->setCurrentIndex(j.modelo->index(r, 0));
            j.BtnAlterar->click();
            qobject_cast<QLineEdit*>(j.campo(QStringLiteral("FINALIDADE")))
                ->setText(QStringLiteral("Escolas da rede estadual."));
            j.BtnOk->click();
            j.BtnIncluir->click();
            // The action is queued before BtnSubGrupo is clicked, so the list that button opens
            // picks group 0070, subgroup 01 and closes as accepted.
            dialogos.acoes.enqueue([](QDialog& d) {
                static_cast<TFrmLista&>(d).selecionar([](const LinhaEscolha& r) {
                    return r.value("GRUPO") == "0070" && r.value("SUBGRUPO") == "01";
                });
                return int(QDialog::Accepted);
            });
            j.BtnSubGrupo->click();
            qobject_cast<QLineEdit*>(j.campo(QStringLiteral("DESDOBRO")))
                ->setText(QStringLiteral("003"));
            qobject_cast<QLineEdit*>(j.campo(QStringLiteral("DESCRICAO")))
                ->setText(QStringLiteral("OUTROS RECURSOS VINCULADOS"));
            j.CbTipo->setCurrentIndex(j.CbTipo->findText(QStringLiteral("02 - Estadual")));
            qobject_cast<QLineEdit*>(j.campo(QStringLiteral("FINALIDADE")))
                ->setText(QStringLiteral("Obras de infraestrutura."));
            j.BtnOk->click();
            // The new record's code is read back after saving; it is the value given to vínculo
            // 009 below.
            QCOMPARE(j.conjunto().texto(u"VINCULO_TCE"), QStringLiteral("007001003"));
        }
        {
            TFrmVinculo j(*dm_, msgs);
            QVERIFY(linha(j, 0, QStringLiteral("009")));
            // Before the change, column 3 of vínculo 009 is blank, which is the finding being
            // repaired.
            QCOMPARE(j.modelo->index(j.conjunto().atual(), 3).data().toString(), QString());
            j.BtnAlterar->click();
            dialogos.escolher(QStringLiteral("VINCULO_TCE"), QStringLiteral("007001003"));
            QTest::keyClick(j.grade, Qt::Key_F2);
            j.BtnOk->click();
        }
        // só o aviso de que o desdobro do tribunal muda apenas tipo e finalidade
        QCOMPARE(textos(msgs), QStringList{QStringLiteral(
                                   "Erro|Vínculo definido pelo TCE/AL!!!\rSó poderá ser alterado "
                                   "o Tipo e a Finalidade!!!")});
        QCOMPARE(dialogos.inesperados, 0);

        // achados appends to arquivos, so the first run's content is dropped first.
        arquivos.clear();
        const QStringList depois = achados(*dm_, &arquivos);
        // On failure the message lists the findings that still contain the text.
        for (const QString& t : {unidade, conta, extra, finalidade, vinculo})
            QVERIFY2(comTexto(depois, t).isEmpty(), qPrintable(comTexto(depois, t).join('\n')));
        // o vínculo 009/009 sai com o código escolhido, sem achado novo
        QVERIFY(arquivos.contains("007001003"));
        QCOMPARE(comTexto(depois, QStringLiteral("007001003")), QStringList());
        // The total must drop, not merely move to other texts.
        QVERIFY(depois.size() < antes.size());
    }
};

QTEST_MAIN(TstReparo)
#include "tst_reparo.moc"
