// Execuções completas de "&Gerar" sobre um banco pequeno: entradas recusadas,
// filtro de entidade, tipos da lista, mensagem final, regras do arquivo de log,
// pasta sem separador, "&Gerar" dentro de uma execução e a remessa lida num só
// instante do banco.
#include "Motor.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Caption shared by every refusal box and by the box for indicative findings; the error box uses
// "Erro" and the success box uses "OK".
const QString kAtencao = QStringLiteral("Atenção");
// Blanks the objective of every program. arquivoDeLog shows this yields exactly one indicative
// finding on PROGRAMA.XML.
const QString kSemObjetivo = QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = NULL");
// Blanks CODAUDESP on every unit. In mensagemFinal this makes UNDORCAMENTARIA.XML impeditive.
const QString kSemIdentificador = QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL");

using R = Gerador::Resultado;

// Joins caption, icon as an integer and text with '|', so a single QCOMPARE checks all three
// fields and prints them together when they differ.
QString caixaTexto(const Caixa& c) {
    return c.legenda + QLatin1Char('|') + QString::number(int(c.icone)) + QLatin1Char('|') +
           c.texto;
}
// Builds the expected side through the same formatting as the actual box, so only the field values
// can differ.
QString caixaTexto(const QString& legenda, Icone icone, const QString& texto) {
    return caixaTexto(Caixa{legenda, icone, texto});
}

// Counts non-overlapping occurrences. The tests pass the opening record tag followed by CRLF, so
// each counted hit stands for one record.
int contar(const QByteArray& texto, const QByteArray& trecho) {
    return int(texto.count(trecho));
}

} // namespace

// One installation serves every case. It is built once in initTestCase, and cleanup undoes each
// case's database changes, so cases can run in any order.
class TstMotor : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoMotor> inst_;

private slots:
    // If the installation is not valid, the whole test case stops here instead of every row
    // failing on its own.
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoMotor>(cadastrosLimpos);
        QVERIFY(inst_->valida());
    }
    // Cada caso deixa o banco como os cadastros limpos o criaram.
    void cleanup() {
        // Restores the two columns that kSemObjetivo and kSemIdentificador blank.
        inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = 'ADMINISTRAR'"));
        inst_->executar(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = 1"));
        // Empties these tables so rows added during one case are not counted by the next.
        inst_->executar(QStringLiteral("DELETE FROM CONDIA_TCE"));
        inst_->executar(QStringLiteral("DELETE FROM DESPES"));
    }

    // The pasta column holds markers: "ok" and "inexistente" are replaced by real paths in
    // entradas, and any other value is passed as typed. The row with neither input shows that the
    // reference is checked first.
    void entradas_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("pasta"); // "ok": uma pasta que existe
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("evento");
        const QString semRef = QStringLiteral("Selecione o Bimestre de Referência!");
        const QString semPasta =
            QStringLiteral("Local onde o Arquivo será gerado deve ser informado!");
        QTest::newRow("sem referência") << ""
                                        << "ok" << semRef << "focar referencia";
        QTest::newRow("referência em branco") << "   "
                                              << "ok" << semRef << "focar referencia";
        QTest::newRow("sem as duas: a referência primeiro") << ""
                                                            << "" << semRef << "focar referencia";
        QTest::newRow("sem pasta") << "03 - BIMESTRE"
                                   << "" << semPasta << "focar pasta";
        QTest::newRow("pasta em branco") << "03 - BIMESTRE"
                                         << "  " << semPasta << "focar pasta";
        QTest::newRow("pasta inexistente") << "03 - BIMESTRE"
                                           << "inexistente"
                                           << "Local onde o Arquivo será gerado Inexistente!"
                                           << "escolher pasta";
    }
    void entradas() {
        QFETCH(QString, referencia);
        QFETCH(QString, pasta);
        QFETCH(QString, texto);
        QFETCH(QString, evento);
        // "ok" becomes a freshly created output folder, so only the reference can cause the
        // refusal. "inexistente" becomes a subpath of the installation folder that is never
        // created. Blank strings such as "   " pass through unchanged, which shows that whitespace
        // counts as empty.
        if (pasta == QLatin1String("ok"))
            pasta = inst_->novaSaida();
        else if (pasta == QLatin1String("inexistente"))
            pasta = inst_->pasta() + QStringLiteral("nao-existe/");
        const Rodada r = inst_->gerar(referencia, kEnt1, pasta);
        QCOMPARE(r.resultado, R::Recusado);
        QCOMPARE(r.caixas.size(), 1);
        // Exactly one box: the refusal shows a single warning and nothing else.
        QCOMPARE(caixaTexto(r.caixas[0]), caixaTexto(kAtencao, Icone::Aviso, texto));
        // Nada começou: nem entradas desligadas, nem lista esvaziada.
        QCOMPARE(r.eventos, (QStringList{QStringLiteral("caixa ") + texto, evento}));
        // No list line was produced, which confirms the run stopped before any file was listed.
        QVERIFY(r.linhas.isEmpty());
    }

    // Entidade escolhida, entidade 0 (todas) e um arquivo sem o filtro (INFOREMESSA,
    // sempre a entidade da instalação).
    void filtroDeEntidade_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("funcoes");
        QTest::addColumn<QStringList>("cnpjs");
        QTest::newRow("entidade 1")
            << kEnt1 << QStringList{"04", "10"} << QStringList{"12345678000195"};
        QTest::newRow("entidade 2") << kEnt2 << QStringList{"01"} << QStringList{"98765432000110"};
        QTest::newRow("entidade 0: todas") << kTodas << QStringList{"01", "04", "10"}
                                           << QStringList{"12345678000195", "98765432000110"};
    }
    // Each Funcao record must carry one of the expected CNPJs. Every CNPJ must appear at least
    // once, and their total must equal the record count. For entity 0, that is 3 records spread
    // over 2 CNPJs.
    void filtroDeEntidade() {
        QFETCH(QString, entidade);
        QFETCH(QStringList, funcoes);
        QFETCH(QStringList, cnpjs);
        const Rodada r = inst_->gerar(kBim03, entidade);
        QCOMPARE(r.resultado, R::SemAchados);
        // Output files are read under mixed-case names, while list lines are looked up in upper
        // case, as FUNCAO.XML shows further on.
        const QByteArray funcao = r.arquivo(QStringLiteral("Funcao.xml"));
        QCOMPARE(contar(funcao, "<Funcao>\r\n"), funcoes.size());
        for (const QString& f : funcoes)
            QVERIFY2(funcao.contains("<CodFuncao>" + f.toLatin1() + "</CodFuncao>"), qPrintable(f));
        int comCnpj = 0;
        for (const QString& c : cnpjs) {
            const int n = contar(funcao, "<CodUndGestora>" + c.toLatin1() + "</CodUndGestora>");
            QVERIFY2(n > 0, qPrintable(c));
            comCnpj += n;
        }
        QCOMPARE(comCnpj, funcoes.size());
        // The "registros" column is text, so the count is compared as a string: "2" for entity 1.
        QCOMPARE(r.linha(QStringLiteral("FUNCAO.XML")).registros, QString::number(funcoes.size()));
        const QByteArray info = r.arquivo(QStringLiteral("InfoRemessa.xml"));
        // InfoRemessa has one record with entity 1's CNPJ in every row, including entity 2 and
        // entity 0.
        QCOMPARE(contar(info, "<InfoRemessa>\r\n"), 1);
        QVERIFY(info.contains("<CodUndGestora>12345678000195</CodUndGestora>"));
    }

    // "Relacional" até a linha 9 (8 no orçamento), depois o tipo da referência; a
    // lista segue a ordem da tabela.
    void tiposDaLista_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("bimestre 03") << kBim03 << QStringLiteral("03º Bimestre");
        QTest::newRow("orçamento") << kOrcamento << QStringLiteral("Orçamento");
    }
    // Rebuilds the expected list from the order table and compares both names and types line by
    // line.
    void tiposDaLista() {
        QFETCH(QString, referencia);
        QFETCH(QString, tipo);
        const Rodada r = inst_->gerar(referencia);
        // A reference counts as budget when it starts with "00". That decides which rows of the
        // table enter the list.
        const bool orcamento = referencia.startsWith(QLatin1String("00"));
        QStringList esperados, nomes;
        int numero = 0;
        for (const LinhaOrdem& l : OrdemArquivos()) {
            // The counter advances before the filter, so "9" is a position in the table, not in
            // the list. When one of the first nine table rows is left out for the budget, only 8
            // list lines come out as "Relacional".
            ++numero;
            const bool entra = l.referencias == Referencias::Todas ||
                               (l.referencias == Referencias::Orcamento) == orcamento;
            if (!entra)
                continue;
            const QString nome = QString::fromLatin1(l.nomeLista);
            nomes << nome;
            esperados << (numero <= 9 ? QStringLiteral("Relacional") : tipo);
        }
        QCOMPARE(r.nomes(), nomes);
        QStringList tipos;
        for (const LinhaLista& l : r.linhas)
            tipos << l.tipo;
        QCOMPARE(tipos, esperados);
        QCOMPARE(r.linhas.last().tipo, tipo); // INFOREMESSA
        QCOMPARE(r.linhas.first().tipo, QStringLiteral("Relacional"));
    }

    // The result is kept as an int column and compared as an int in mensagemFinal.
    void mensagemFinal_data() {
        QTest::addColumn<QStringList>("alteracoes");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("situacoes"); // UNDORCAMENTARIA, PROGRAMA
        QTest::newRow("sem achados")
            << QStringList{}
            << caixaTexto(QStringLiteral("OK"), Icone::Informacao,
                          QStringLiteral("Arquivos gerados com sucesso!"))
            << false << int(R::SemAchados)
            << QStringList{"Arquivo Gerado com Sucesso", "Arquivo Gerado com Sucesso"};
        QTest::newRow("indicativos")
            << QStringList{kSemObjetivo}
            << caixaTexto(kAtencao, Icone::Aviso,
                          QStringLiteral("Arquivos gerados com erros Indicativos!"))
            << true << int(R::Indicativos)
            << QStringList{"Arquivo Gerado com Sucesso", "Arquivo com Erros Indicativos"};
        // O impeditivo de UNDORCAMENTARIA vem antes do indicativo de PROGRAMA e vence.
        QTest::newRow("impeditivo e depois indicativo")
            << QStringList{kSemIdentificador, kSemObjetivo}
            << caixaTexto(QStringLiteral("Erro"), Icone::Erro,
                          QStringLiteral("Arquivos gerados com erros Impeditivos!"))
            << true << int(R::Impeditivos)
            << QStringList{"Arquivo com Erros Impeditivos", "Arquivo com Erros Indicativos"};
    }
    // Applies the row's SQL, generates bimestre 03, then checks the result, the single final box,
    // and the status of the two list lines named in situacoes.
    void mensagemFinal() {
        QFETCH(QStringList, alteracoes);
        QFETCH(QString, caixa);
        QFETCH(bool, imprime);
        QFETCH(int, resultado);
        QFETCH(QStringList, situacoes);
        for (const QString& sql : alteracoes)
            inst_->executar(sql);
        const Rodada r = inst_->gerar(kBim03);
        QCOMPARE(int(r.resultado), resultado);
        QCOMPARE(r.caixas.size(), 1);
        QCOMPARE(caixaTexto(r.caixas[0]), caixa);
        QCOMPARE(r.linha(QStringLiteral("UNDORCAMENTARIA.XML")).status, situacoes[0]);
        QCOMPARE(r.linha(QStringLiteral("PROGRAMA.XML")).status, situacoes[1]);
        // Entradas de volta antes da mensagem; o relatório depois dela.
        const qsizetype ligadas = r.eventos.lastIndexOf(QStringLiteral("entradas ligadas"));
        const qsizetype mensagem = r.eventos.indexOf(QStringLiteral("caixa ") + r.caixas[0].texto);
        // The inputs must be switched back on before the final message appears. Using lastIndexOf
        // picks the final re-enabling if it occurs more than once.
        QVERIFY(ligadas >= 0 && ligadas < mensagem);
        // When imprime is false, this line alone would also pass if "imprimir log" came before the
        // message. The next line rules that out by requiring the event to be absent.
        QCOMPARE(r.eventos.indexOf(QStringLiteral("imprimir log")) > mensagem, imprime);
        QCOMPARE(r.eventos.contains(QStringLiteral("imprimir log")), imprime);
        QVERIFY(r.logExistia[0] == inst_->log().existe());
    }

    // Primeira execução limpa: nenhum arquivo (e o de um início anterior some); depois
    // de uma execução com achados, a limpa grava o log sem linhas.
    void arquivoDeLog() {
        // Starts from a reset log, then plants a stale file. The first clean run must remove it,
        // showing that a clean run after a reset leaves no log at all.
        inst_->reiniciarLog();
        QFile velho(inst_->arquivoLog());
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("log de um início anterior");
        velho.close();

        const Rodada limpa = inst_->gerar(kBim03);
        QCOMPARE(limpa.resultado, R::SemAchados);
        QVERIFY(!QFile::exists(inst_->arquivoLog()));

        inst_->executar(kSemObjetivo);
        const Rodada comAchados = inst_->gerar(kBim03);
        QCOMPARE(comAchados.resultado, R::Indicativos);
        // The file holds exactly one finding, as file, type and text, which is the program whose
        // objective was blanked.
        QCOMPARE(inst_->achadosDoArquivo(),
                 (QStringList{"PROGRAMA.XML|Indicativo|Objetivo do Programa 0002 vazio!!!"}));
        QFile gravado(inst_->arquivoLog());
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        const QByteArray pacote = gravado.readAll();
        // Each of the four fields must be declared in the saved package with its type and width.
        for (const char* campo : {"attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"100\"",
                                  "attrname=\"TIPOERRO\" fieldtype=\"string\" WIDTH=\"30\"",
                                  "attrname=\"PROBLEMA\" fieldtype=\"string\" WIDTH=\"255\"",
                                  "attrname=\"CORRECAO\" fieldtype=\"string\" WIDTH=\"255\""})
            QVERIFY2(pacote.contains(campo), campo);

        // Restores the objective here because cleanup only runs after the case. The next run
        // therefore comes right after a run with findings, and must keep the file but with no
        // rows.
        inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = 'ADMINISTRAR'"));
        const Rodada depois = inst_->gerar(kBim03);
        QCOMPARE(depois.resultado, R::SemAchados);
        QVERIFY(QFile::exists(inst_->arquivoLog()));
        QCOMPARE(inst_->achadosDoArquivo(), QStringList());
    }

    // A pasta digitada sem separador é unida direto à subpasta.
    void pastaSemSeparador_data() {
        // Each row gives the subfolder expected for its reference, "BIM" plus bimester plus year
        // for bimesters and ORC_INICIAL for the budget. It also gives the period written in
        // InfoRemessa.
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("subpasta");
        QTest::addColumn<QByteArray>("periodo"); // DataInicio e DataFim da InfoRemessa
        QTest::newRow("bimestre 01 de 2012")
            << "01 - BIMESTRE"
            << "BIM012012/"
            << QByteArray("<DataInicio>01/01/2012</DataInicio>\r\n<DataFim>29/02/2012</DataFim>");
        QTest::newRow("bimestre 06")
            << "06 - BIMESTRE"
            << "BIM062012/"
            << QByteArray("<DataInicio>01/11/2012</DataInicio>\r\n<DataFim>31/12/2012</DataFim>");
        // For the budget, the start and end of the period are the same day.
        QTest::newRow("orçamento")
            << kOrcamento << "ORC_INICIAL/"
            << QByteArray("<DataInicio>01/01/2012</DataInicio>\r\n<DataFim>01/01/2012</DataFim>");
    }
    void pastaSemSeparador() {
        QFETCH(QString, referencia);
        QFETCH(QString, subpasta);
        QFETCH(QByteArray, periodo);
        // The folder name has no trailing separator. For bimestre 01, "…/SAIDA" plus "BIM012012/"
        // must give "…/SAIDABIM012012/".
        const QString saida = inst_->novaSaida() + QStringLiteral("SAIDA");
        // The folder is created first so the run is not refused as a missing folder.
        QVERIFY(QDir().mkpath(saida));
        const Rodada r = inst_->gerar(referencia, kEnt1, saida);
        // Findings of any kind are accepted here; only refusal and failure would mean the path was
        // never used.
        QVERIFY(r.resultado != R::Recusado && r.resultado != R::Falha);
        QCOMPARE(r.caminho, saida + subpasta);
        QVERIFY(QFileInfo(saida + subpasta).isDir());
        // A separator must not have been added between the typed folder and the subfolder.
        QVERIFY(!QFileInfo::exists(saida + QLatin1Char('/') + subpasta));
        QVERIFY(r.arquivo(QStringLiteral("InfoRemessa.xml")).contains(periodo));
    }

    // Um "&Gerar" chamado enquanto a execução atende a janela volta na hora.
    void gerarDuranteExecucao() {
        // A plain run gives the baseline that the run with the nested call must match exactly.
        const Rodada referencia = inst_->gerar(kBim03);
        const QString outra = inst_->novaSaida();
        // Starts at a value other than Recusado, so the check below passes only if the nested call
        // really returned Recusado.
        R interna = R::SemAchados;
        int chamadas = 0;
        const Rodada r =
            inst_->gerar(kBim03, kEnt1, inst_->novaSaida(), [&](Gerador& g, ObservadorMotor& o) {
                // The counter limits the nested call to a single time, even though this hook runs
                // on every processing step.
                o.aoProcessar = [&] {
                    if (chamadas == 0 && o.arquivoAtual == "FUNCAO.XML" && o.processamentos == 2) {
                        ++chamadas;
                        // Uses a different reference, entity and folder, so any work done by the
                        // nested call would show up in "outra" or in the outer run's output.
                        interna = g.Gerar({kOrcamento, kEnt2, outra});
                    }
                };
            });
        QCOMPARE(chamadas, 1);
        QCOMPARE(interna, R::Recusado);
        QCOMPARE(r.resultado, R::SemAchados);
        QCOMPARE(r.caixas.size(), 1);
        QCOMPARE(r.textos(), referencia.textos());
        for (const QString& a : referencia.arquivos())
            QCOMPARE(r.arquivo(a), referencia.arquivo(a));
        // The nested call's folder stays empty, which shows it wrote nothing before returning.
        QVERIFY(QDir(outra).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // Outro usuário confirma um empenho (com seus lançamentos no diário) entre dois
    // arquivos: a remessa em andamento não o vê; a seguinte vê.
    void umSoInstanteDoBanco() {
        // The first commitment and its matching journal entry exist before the run starts, so both
        // runs must see them.
        inst_->inserir([](demo::Fixture& f) {
            f.inserir(demo::Empenho{
                .pkemp = 101, .ficha = 1, .nempg = 1, .datae = QDate(2012, 5, 10), .vadem = 10000});
            f.partida(QDate(2012, 5, 10), QStringLiteral("1924101010000"),
                      QStringLiteral("2924101010000"), 10000);
        });
        bool inserido = false;
        const Rodada r =
            inst_->gerar(kBim03, kEnt1, inst_->novaSaida(), [&](Gerador&, ObservadorMotor& o) {
                // The hook fires as each list line is opened. Only the opening of EMPENHO.XML
                // triggers the concurrent insert.
                o.aoAbrir = [&](const LinhaLista& l) {
                    if (l.arquivo != QLatin1String("EMPENHO.XML"))
                        return;
                    // A separate connection to the same database plays the other user. It commits
                    // before the hook returns, so the change is already committed while the run is
                    // still in progress.
                    fb::Conexao outra;
                    fb::Conexao::Parametros p;
                    p.banco = CaminhoBanco();
                    outra.abrir(p);
                    outra.iniciarTransacao();
                    demo::Fixture f(outra);
                    f.inserir(demo::Empenho{.pkemp = 102,
                                            .ficha = 1,
                                            .nempg = 2,
                                            .datae = QDate(2012, 6, 1),
                                            .vadem = 5000});
                    f.partida(QDate(2012, 6, 1), QStringLiteral("1924101010000"),
                              QStringLiteral("2924101010000"), 5000);
                    outra.confirmar();
                    outra.fechar();
                    inserido = true;
                };
            });
        // Confirms the hook really fired; otherwise the single-record check below would prove
        // nothing.
        QVERIFY(inserido);
        QCOMPARE(r.resultado, R::SemAchados);
        // The run in progress still counts 1, because the commit made during it is not visible to
        // it.
        QCOMPARE(r.linha(QStringLiteral("EMPENHO.XML")).registros, QStringLiteral("1"));
        QCOMPARE(contar(r.arquivo(QStringLiteral("Empenho.xml")), "<Empenho>\r\n"), 1);

        // A fresh run sees both commitments, and its checks still pass because each one came with
        // its journal entry.
        const Rodada nova = inst_->gerar(kBim03);
        QCOMPARE(nova.resultado, R::SemAchados); // o diário acompanha: verificações passam
        QCOMPARE(nova.linha(QStringLiteral("EMPENHO.XML")).registros, QStringLiteral("2"));
        QCOMPARE(contar(nova.arquivo(QStringLiteral("Empenho.xml")), "<Empenho>\r\n"), 2);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstMotor)
#include "tst_motor.moc"
