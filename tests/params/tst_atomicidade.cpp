// Gravações atômicas das janelas de parâmetros. Um processo filho (este mesmo
// executável com --filho) aplica as mudanças de uma janela na sua transação e
// é morto por SIGKILL entre aplicar e confirmar; o banco tem de ficar
// exatamente como antes. E uma gravação recusada no meio não deixa nada.
#include "Janelas.h"
#include "params/Cadastros.h"
#include "params/JanelasGrade.h"
#include "params/Publicacao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>
#include <unistd.h>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Each pair is a table and the ORDER BY columns used to read it; every table a scenario can touch
// is listed, and the fixed order lets two snapshots be compared line by line.
const char* const kTabelas[][2] = {
    {"TABUNIDADE", "PODER, ORGAO, UNIDADE"},
    {"DESCON", "CONTA"},
    {"EXTRA", "EXTRA"},
    {"VINCODIGO", "VINGRUPO, VINCODIGO"},
    {"TCEAL_GRUPO", "GRUPO"},
    {"TCEAL_SUBGRUPO", "GRUPO, SUBGRUPO"},
    {"TCEAL_VINCULO", "GRUPO, SUBGRUPO, DESDOBRO"},
    {"TCEAL_PUBL", "ID"},
};

// Snapshot of all listed tables through conteudo, which reads on a second connection, so only
// committed rows count; the "## TABLE" line before each block keeps rows from passing unnoticed
// from one table to the next.
QStringList tudo(TDM& dm) {
    QStringList t;
    for (const auto& [tabela, ordem] : kTabelas) {
        t << QStringLiteral("## ") + QLatin1String(tabela);
        t << conteudo(dm, QLatin1String(tabela), QLatin1String(ordem));
    }
    return t;
}

// Mudanças de cada cenário numa janela já aberta; Confirmar fica para quem chama.
void grade(TFormGrade& j, int coluna, const QStringList& valores) {
    // Values go one per row into the given column, starting at row 0: {"7","8"} sets rows 0 and 1.
    j.BtnAlterar->click();
    for (int r = 0; r < valores.size(); ++r)
        j.modelo->setData(j.modelo->index(r, coluna), valores[r], Qt::EditRole);
}

// Builds the window for a scenario and leaves its changes pending, matching the "mudancas" column
// of the data functions; any name not matched above, such as "subgrupos", falls through to the
// three-subgroup case at the end.
std::unique_ptr<TFormBase> cenario(const QString& nome, TDM& dm, Mensagens& m) {
    if (nome == QLatin1String("unidade")) {
        auto j = std::make_unique<TFrmUnidOrc>(dm, m);
        grade(*j, 2, {QStringLiteral("7"), QStringLiteral("8")});
        return j;
    }
    if (nome == QLatin1String("conta")) {
        auto j = std::make_unique<TFrmContaBancaria>(dm, m);
        grade(*j, 6, {QStringLiteral("9"), QStringLiteral("3")});
        // A second column changes on row 1, yet the expected count for "conta" stays 2, so the
        // pending count goes by row, not by cell.
        j->modelo->setData(j->modelo->index(1, 7), QStringLiteral("2"), Qt::EditRole);
        return j;
    }
    if (nome == QLatin1String("extra")) {
        auto j = std::make_unique<TFrmExtra>(dm, m);
        grade(*j, 4, {QStringLiteral("5"), QStringLiteral("6")});
        return j;
    }
    if (nome == QLatin1String("vinculo")) {
        auto j = std::make_unique<TFrmVinculo>(dm, m);
        grade(*j, 3, {QStringLiteral("007001001"), QStringLiteral("007001002")});
        return j;
    }
    if (nome == QLatin1String("desdobro")) {
        auto j = std::make_unique<TFrmCadVinculo>(dm, m);
        // Typed the way a user would, a new desdobro 050 under 0070/01 is the single pending
        // change.
        j->BtnIncluir->click();
        escrever(*j, "GRUPO", QStringLiteral("0070"));
        escrever(*j, "SUBGRUPO", QStringLiteral("01"));
        escrever(*j, "DESDOBRO", QStringLiteral("050"));
        escrever(*j, "DESCRICAO", QStringLiteral("MORTO"));
        escrever(*j, "TIPO", QStringLiteral("03 - Municipal"));
        return j;
    }
    if (nome == QLatin1String("publicacao")) {
        auto j = std::make_unique<TFrmPublicacao>(dm, m);
        j->BtnAlterar->click();
        escrever(*j, "LOCAL", QStringLiteral("OUTRO LUGAR"));
        escrever(*j, "DATA", QStringLiteral("01/04/2012"));
        return j;
    }
    // três subgrupos de uma vez, como a janela acumularia depois de falhas
    auto j = std::make_unique<TFrmCadSubGrupo>(dm, m);
    // Each gravar only adds the row to the window's set; recusadaNoMeio shows the tables unchanged
    // after gravar, so all three stay pending until Ok.
    for (const char* s : {"11", "12", "13"}) {
        j->conjunto().acrescentar({{QStringLiteral("GRUPO"), QStringLiteral("0070")},
                                   {QStringLiteral("SUBGRUPO"), QString::fromLatin1(s)},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("MORTO")},
                                   {QStringLiteral("TCE"), QStringLiteral("N")}});
        j->conjunto().gravar();
    }
    j->BtnAlterar->click();
    return j;
}

// Processo filho: abre a instalação, prepara o cenário e confirma. Com
// "morrer", depois de aplicar sem falha grava o marcador e espera o sinal.
int filho(const QString& pasta, const QString& nome, bool morrer) {
    // Set before connecting, so the child opens the copy in the folder the parent passed, not
    // another installation.
    DefinePastaPrograma(pasta);
    MensagensGravadas m;
    TDM dm(m);
    dm.conectar();
    auto j = cenario(nome, dm, m);
    if (morrer)
        j->aoAplicar = [&] {
            QSaveFile f(pasta + QStringLiteral("aplicado"));
            if (f.open(QIODevice::WriteOnly)) {
                f.write(QByteArray::number(j->conjunto().mudancasPendentes()));
                f.commit();
            }
            for (;;)
                ::pause(); // só o SIGKILL termina
        };
    // Applies and confirms; exit code 0 only if no message box was recorded and the window left
    // editing.
    j->BtnOk->click();
    return m.caixas.isEmpty() && !j->editando() ? 0 : 1;
}

} // namespace

class TstAtomicidade : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanelas> inst_;
    MensagensGravadas msgs_;
    // Counts kills across all rows, reported once in cleanupTestCase.
    int mortes_ = 0;

    // Starts this same executable in child mode with the installation folder and scenario; the
    // child's stderr is forwarded so its errors show in the test log, and the process object is
    // owned by the test.
    QProcess* iniciarFilho(const QString& nome, bool morrer) {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("--filho"), inst_->pasta(), nome};
        if (morrer)
            args << QStringLiteral("morrer");
        p->start(QCoreApplication::applicationFilePath(), args);
        return p;
    }

private slots:
    // Every row gets a fresh copy of the model database and an empty message record.
    void init() { montarJanelas(inst_, msgs_); }
    // Destroying the installation also removes its temporary folder, marker included.
    void cleanup() { inst_.reset(); }
    void cleanupTestCase() {
        qInfo("processos filhos mortos entre aplicar e confirmar: %d", mortes_);
    }

    void cenarios_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("mudancas");
        QTest::newRow("unidade") << "unidade" << 2;
        QTest::newRow("conta") << "conta" << 2;
        QTest::newRow("extra") << "extra" << 2;
        QTest::newRow("vínculo") << "vinculo" << 2;
        QTest::newRow("desdobro") << "desdobro" << 1;
        QTest::newRow("publicação") << "publicacao" << 1;
        QTest::newRow("três subgrupos") << "subgrupos" << 3;
    }

    // Controle: o mesmo filho sem ser morto grava (o cenário muda o banco).
    void cenarios() {
        QFETCH(QString, nome);
        const QStringList antes = tudo(inst_->dm());
        // The program's connection is closed before the child opens the same database file.
        inst_->desconectar();
        QProcess* p = iniciarFilho(nome, false);
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        inst_->reconectar();
        // Without this control, a scenario that changes nothing would also leave the database "as
        // before" in the kill test and pass for the wrong reason.
        QVERIFY(tudo(inst_->dm()) != antes);
    }

    // TCEAL_MORTES=n repete cada cenário n vezes (execuções longas).
    void mortoEntreAplicarEConfirmar_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("mudancas");
        // Unset or non-numeric TCEAL_MORTES reads as 0 and becomes 1; with 3 there are 21 rows,
        // "unidade 1" to "subgrupos 3".
        const int vezes = std::max(1, qEnvironmentVariableIntValue("TCEAL_MORTES"));
        const QList<QPair<const char*, int>> cenarios{
            {"unidade", 2},  {"conta", 2},      {"extra", 2},    {"vinculo", 2},
            {"desdobro", 1}, {"publicacao", 1}, {"subgrupos", 3}};
        for (int v = 1; v <= vezes; ++v)
            for (const auto& [nome, n] : cenarios)
                QTest::addRow("%s %d", nome, v) << QString::fromLatin1(nome) << n;
    }

    void mortoEntreAplicarEConfirmar() {
        QFETCH(QString, nome);
        QFETCH(int, mudancas);
        const QStringList antes = tudo(inst_->dm());
        inst_->desconectar();
        // The folder is new for each row, so a marker from an earlier row can never be found here.
        const QString marcador = inst_->pasta() + QStringLiteral("aplicado");
        QProcess* p = iniciarFilho(nome, true);
        QVERIFY(p->waitForStarted());
        // espera o filho chegar entre aplicar e confirmar (sem medir tempo)
        QVERIFY(QTest::qWaitFor(
            [&] { return QFile::exists(marcador) || p->state() == QProcess::NotRunning; }, 300000));
        // If the child ended first it never reached the apply hook, and killing it would prove
        // nothing.
        QVERIFY2(p->state() == QProcess::Running, "o filho terminou antes de aplicar");
        QFile f(marcador);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().toInt(), mudancas); // todas aplicadas, nenhuma confirmada
        // On Unix kill sends SIGKILL, so the child cannot commit, roll back or run any cleanup.
        p->kill();                               // SIGKILL
        QVERIFY(p->waitForFinished(60000));
        // CrashExit confirms the child died from the signal and did not return normally.
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        ++mortes_;
        inst_->reconectar();
        // The killed child's uncommitted transaction must leave every table exactly as the
        // snapshot.
        QCOMPARE(tudo(inst_->dm()), antes);
    }

    // A 2ª de 3 mudanças viola uma chave: nada aplicado, as três pendentes;
    // corrigida, as três entram juntas.
    void recusadaNoMeio_data() {
        // "01" repeats subgroup 0070/01 created by dadosJanelas, breaking the primary key; "FK"
        // points to group 0099, which does not exist.
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QString>("traducao");
        QTest::newRow("inclusão com chave repetida") << "01"
                                                     << "Violação de Chave Primária";
        QTest::newRow("inclusão sem grupo") << "FK"
                                            << "Erro de chave estrangeira";
    }

    void recusadaNoMeio() {
        QFETCH(QString, segunda);
        QFETCH(QString, traducao);
        TDM& dm = inst_->dm();
        const QStringList antes = tudo(dm);
        TFrmCadSubGrupo j(dm, msgs_);
        // Rows become 0070/21, 0070/01, 0070/22 for "01" and 0070/21, 0099/21, 0070/22 for "FK".
        const QString grupo2 = segunda == "FK" ? QStringLiteral("0099") : QStringLiteral("0070");
        const QString sub2 = segunda == "FK" ? QStringLiteral("21") : segunda;
        const QList<QPair<QString, QString>> linhas{{"0070", "21"}, {grupo2, sub2}, {"0070", "22"}};
        for (const auto& [g, s] : linhas) {
            j.conjunto().acrescentar({{QStringLiteral("GRUPO"), g},
                                      {QStringLiteral("SUBGRUPO"), s},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("NOVO")},
                                      {QStringLiteral("TCE"), QStringLiteral("N")}});
            // gravar succeeds even for the bad row, because nothing has reached the database yet.
            QVERIFY(j.conjunto().gravar());
        }
        // a segunda, a que o banco recusa, fica na tela
        QVERIFY(j.conjunto().irPara(j.conjunto().quantidade() - 2));
        j.BtnAlterar->click();
        QVERIFY(j.editando());
        j.BtnOk->click();
        // Two boxes: first the translated database error, then the generic save failure.
        QCOMPARE(msgs_.caixas.size(), 2);
        QVERIFY2(msgs_.caixas[0].texto.contains(traducao), qPrintable(msgs_.caixas[0].texto));
        QCOMPARE(msgs_.caixas[1].texto, QStringLiteral("Erro ao Gravar o Registro!!!"));
        QCOMPARE(tudo(dm), antes);
        QVERIFY(j.editando());
        QCOMPARE(j.conjunto().mudancasPendentes(), 3); // as aceitas também
        // All three stay pending and the program's connection has no open transaction, so the
        // failed apply was undone completely, including the first row.
        QVERIFY(!dm.Conexao.emTransacao());
        // corrige a segunda na tela e confirma de novo
        escrever(j, "GRUPO", QStringLiteral("0070"));
        // Changing the middle row to 0070/23 makes all three valid in both data rows.
        escrever(j, "SUBGRUPO", QStringLiteral("23"));
        j.BtnOk->click();
        // Still two boxes: the second Ok added no error.
        QCOMPARE(msgs_.caixas.size(), 2);
        QVERIFY(!j.editando());
        // LIST joins the committed NOVO subgroups in order, so "21,22,23" proves all three entered
        // together.
        QCOMPARE(noBanco(dm, "SELECT LIST(SUBGRUPO, ',') FROM (SELECT SUBGRUPO FROM "
                             "TCEAL_SUBGRUPO WHERE DESCRICAO = 'NOVO' ORDER BY SUBGRUPO)"),
                 QStringLiteral("21,22,23"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Child mode is checked before QTest runs, so QTest never parses --filho; QApplication comes
    // first because the windows are widgets.
    if (argc >= 4 && QByteArray(argv[1]) == "--filho")
        return filho(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     argc >= 5 && QByteArray(argv[4]) == "morrer");
    TstAtomicidade t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_atomicidade.moc"
