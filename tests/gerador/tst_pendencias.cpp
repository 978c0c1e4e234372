// Pendências: na demonstração, `tceal-cli pendencias` lista exatamente os achados
// que `gerar` registra depois para a mesma referência e entidade, com a janela e
// a linha a consertar, sem gravar arquivo nenhum nem tocar no LOG_TCEAL.XML; e a
// tabela dos achados, pelo texto do log, com a consulta que acha a linha.

#include "Demonstracao.h"
#include "gerador/Pendencias.h"
#include "servidor/ExecucaoCli.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Linhas da saída, cada uma separada nas colunas.
QList<QStringList> colunas(const QString& saida) {
    // Splits the CLI output into rows, and each row into tab-separated columns; rows keep the
    // order of the output.
    QList<QStringList> l;
    // SkipEmptyParts drops blank lines, so a trailing newline does not add an empty row that would
    // then fail the five-column check.
    for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts))
        l << linha.split(u'\t');
    return l;
}

// Arquivo, tipo e problema de cada linha, na ordem.
QStringList achados(const QList<QStringList>& linhas) {
    QStringList l;
    for (const QStringList& c : linhas)
        l << c.mid(0, 3).join(u'\t');
    return l;
}

} // namespace

// Every test in this class shares one demonstration installation, created once in initTestCase
// inside dir_, which lives as long as the test object.
class TstPendencias : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString instalacao_;

    // Each call is fixed to entity 1 and to this installation; the command-specific arguments in
    // extra go after those flags.
    SaidaCli cli(const QString& comando, const QString& referencia, const QStringList& extra = {}) {
        return rodarCli(QStringList{comando, QStringLiteral("--referencia"), referencia,
                                    QStringLiteral("--entidade"), QStringLiteral("1"),
                                    QStringLiteral("--instalacao"), instalacao_} +
                        extra);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The path returned here is passed as --instalacao to every cli call and is where
        // LOG_TCEAL.XML is read from.
        instalacao_ = instalarDemonstracao(dir_);
    }

    // Each row first runs gerar with a different reference, so the log already holds findings from
    // another run; pendencias must then list the findings for its own reference rather than echo
    // the existing log.
    void pendenciasSaoOsAchadosDaGeracao_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("anterior");      // gera antes: o log fica com outros achados
        QTest::addColumn<QStringList>("consertos"); // janela e chave que precisam aparecer
        // Each consertos entry is a window and a key joined by a tab, matching columns 3 and 4 of
        // a pendencias row.
        QTest::newRow("bimestre 03")
            << "03"
            << "00"
            << QStringList{"Tipo Unid.Orçam.\t02.06.01", "Tipo Conta Banc.\t0008",
                           "Tipo Ficha Extra\t2", "Vinculo TCE/AL\t009.009",
                           "Cad. Vinculo\t007001001"};
        // The reverse case: the log holds the bimester findings while the orçamento findings are
        // requested.
        QTest::newRow("orçamento")
            << "00"
            << "03" << QStringList{"Tipo Unid.Orçam.\t02.06.01", "Cad. Vinculo\t007001001"};
    }

    void pendenciasSaoOsAchadosDaGeracao() {
        QFETCH(QString, referencia);
        QFETCH(QString, anterior);
        QFETCH(QStringList, consertos);
        QTemporaryDir saida;
        const QStringList destino{QStringLiteral("--destino"), saida.path()};
        // The earlier generation must finish with status 2, the same status pendencias is expected
        // to return below.
        QCOMPARE(cli(QStringLiteral("gerar"), anterior, destino).status, 2);

        const QString arquivoLog = instalacao_ + QStringLiteral("/LOG_TCEAL.XML");
        // The log bytes and the file lists are captured before pendencias runs, so the checks
        // below can show that it wrote nothing, either in the installation or in the output
        // folder.
        const QByteArray logAntes = lerArquivo(arquivoLog);
        // The earlier gerar must have written the log; otherwise the byte comparison below would
        // prove nothing.
        QVERIFY(!logAntes.isEmpty());
        const QStringList instalacaoAntes = arquivosAbaixo(instalacao_);
        const QStringList saidaAntes = arquivosAbaixo(saida.path());

        const SaidaCli p = cli(QStringLiteral("pendencias"), referencia);
        QVERIFY2(p.terminou, qPrintable(p.erros));
        QCOMPARE(p.status, 2);
        QCOMPARE(lerArquivo(arquivoLog), logAntes);
        QCOMPARE(arquivosAbaixo(instalacao_), instalacaoAntes);
        QCOMPARE(arquivosAbaixo(saida.path()), saidaAntes);

        // Every row must have exactly five columns: the three compared with the log (file, type,
        // problem), then the window and the key.
        const QList<QStringList> pendencias = colunas(p.saida);
        QVERIFY(!pendencias.isEmpty());
        for (const QStringList& c : pendencias)
            QCOMPARE(c.size(), 5);
        QStringList janelas;
        for (const QStringList& c : pendencias)
            janelas << c[3] + u'\t' + c[4];
        for (const QString& esperado : consertos)
            QVERIFY2(janelas.contains(esperado), qPrintable(esperado));

        // A geração de verdade registra exatamente os mesmos achados.
        QCOMPARE(cli(QStringLiteral("gerar"), referencia, destino).status, p.status);
        // The log command lists the log that the gerar just above rewrote, so comparing the first
        // three columns row by row requires the same findings in the same order.
        const SaidaCli log =
            rodarCli({QStringLiteral("log"), QStringLiteral("--instalacao"), instalacao_});
        QCOMPARE(achados(pendencias), achados(colunas(log.saida)));
    }

    // Pelo texto do log: a janela (ou o lugar da suíte), a chave e a consulta que
    // acha a linha na janela, com a entidade da execução.
    void achadoParaJanela_data() {
        // Each row feeds one finding, as a file name plus log text, into PendenciaDoAchado with
        // entity 7 and checks the window, key and query it derives.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("problema");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("temJanela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("parametro"); // da consulta; vazio: sem consulta
        QTest::addColumn<bool>("porEntidade");  // a consulta restringe à entidade

        // The unit code 020601 in the text becomes the query parameter; the stub answers with
        // CHAVE = LINHA, which is why every row that runs a query expects LINHA as its key.
        QTest::newRow("unidade") << "UNDORCAMENTARIA.XML"
                                 << "Identificador da Unidade Executora 020601 deverá ser "
                                    "informado!!!"
                                 << "Tipo Unid.Orçam."
                                 << "LINHA" << true << "CODAUDESP"
                                 << "020601" << false;
        // The account number inside the parentheses, 123-4, is the parameter, and the query is
        // restricted to the run's entity.
        QTest::newRow("conta sem classificação")
            << "CONTADISPONIBILIDADE.XML"
            << "Classificação (TCE) da Conta Bancária não Informado (Conta: 123-4)"
            << "Tipo Conta Banc."
            << "LINHA" << true << "CLASS_AL"
            << "123-4" << true;
        QTest::newRow("ficha extra pela receita")
            << "RECDESPEXTRAORCAMENTARIAS.XML"
            << "Classificação (TCE) da Ficha Extra não Informado (Receita: 383)"
            << "Tipo Ficha Extra"
            << "LINHA" << true << "TIPO_TCE"
            << "383" << true;
        // No query is run here: the key 009.010 is taken from the text itself, yet the finding
        // still has a window.
        QTest::newRow("vínculo da suíte")
            << "DECRETOALTORCAMENTARIA.XML"
            << "Vinculo 009.010 sem informação do vinculo do TCE/AL!!!"
            << "Vinculo TCE/AL"
            << "009.010" << true << "VINCULO_TCE"
            << "" << false;
        QTest::newRow("tipo do vínculo do TCE")
            << "RECURSOVINCULADO.XML"
            << "Tipo do Vinculo do TCE/AL (007001001) não pode ser "
               "vazio!!!"
            << "Cad. Vinculo"
            << "007001001" << true << "TIPO"
            << "" << false;
        // There is no window, only a menu path; the key must come from Cod:77, not from the first
        // parenthesis, which holds part of the name.
        QTest::newRow("CPF inválido") << "CREDOR.XML"
                                      << "CPF do Fornecedor JOSE (SILVA) (Cod:77) Inválido!!!"
                                      << "Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores"
                                      << "Fornecedor 77" << false << ""
                                      << "" << false;
        // The key is built from both numbers in the text: empenho 42 and liquidação 3.
        QTest::newRow("nota fiscal")
            << "COMPROVANTELIQUIDACAO.XML"
            << "Autorização da Nota Fiscal não pode ser vazio (Empenho: 42 - Liq: 3)"
            << "Módulo Contas > liquidação do empenho, tela de Nota Fiscal"
            << "Empenho 42, Liquidação 3" << false << ""
            << "" << false;
        // Fora da tabela: a correção do próprio log diz onde ir.
        QTest::newRow("desconhecido") << "CREDOR.XML"
                                      << "Outro problema"
                                      << "Corrija no lugar."
                                      << "" << false << ""
                                      << "" << false;
        // O texto de um arquivo não vale para outro.
        QTest::newRow("outro arquivo") << "ORGAO.XML"
                                       << "Vinculo 009.010 sem informação do vinculo do TCE/AL!!!"
                                       << "Corrija no lugar."
                                       << "" << false << ""
                                       << "" << false;
    }

    void achadoParaJanela() {
        QFETCH(QString, arquivo);
        QFETCH(QString, problema);
        QFETCH(QString, janela);
        QFETCH(QString, chave);
        QFETCH(bool, temJanela);
        QFETCH(QString, campo);
        QFETCH(QString, parametro);
        QFETCH(bool, porEntidade);
        QStringList consultas;
        QVariantList recebidos;
        // The stub records every SQL string and the parameters of the last call, and returns one
        // fixed field, so the test can see how many queries ran and with what.
        const ConsultaLinha consulta = [&](const QString& sql, const QVariantList& parametros) {
            consultas << sql;
            recebidos = parametros;
            return CamposLinha{{QStringLiteral("CHAVE"), QStringLiteral("LINHA")}};
        };
        const QString correcao = QStringLiteral("Corrija no lugar.");
        // Entity 7 is the value the SQL checks below look for.
        const Pendencia p =
            PendenciaDoAchado(arquivo, kImpeditivo, problema, correcao, 7, consulta);
        QCOMPARE(p.janela, janela);
        QCOMPARE(p.chave, chave);
        QCOMPARE(p.temJanela, temJanela);
        QCOMPARE(p.campo, campo);
        QCOMPARE(p.problema, problema);
        QCOMPARE(p.correcao, correcao);
        // Exactly one query when the row has a parameter, none otherwise.
        QCOMPARE(consultas.size(), parametro.isEmpty() ? 0 : 1);
        if (!parametro.isEmpty()) {
            // The entity is never bound as :ENTIDADE; when the query is restricted, the literal "=
            // 7" is written into the SQL, and the only bound value is the one taken from the text.
            QVERIFY(!consultas.first().contains(QStringLiteral(":ENTIDADE")));
            QCOMPARE(consultas.first().contains(QStringLiteral("= 7")), porEntidade);
            QCOMPARE(recebidos, QVariantList{parametro});
        }
    }

    // 0 with no findings, 1 with only indicative ones, 2 as soon as any is impeditive; putting the
    // impeditive one last shows the result does not come from the first item alone.
    void situacaoPelasPendencias_data() {
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<int>("situacao");
        QTest::newRow("nenhuma") << QStringList{} << 0;
        QTest::newRow("só indicativas") << QStringList{kIndicativo, kIndicativo} << 1;
        QTest::newRow("uma impeditiva no fim") << QStringList{kIndicativo, kImpeditivo} << 2;
    }

    void situacaoPelasPendencias() {
        QFETCH(QStringList, tipos);
        QFETCH(int, situacao);
        QList<Pendencia> lista;
        for (const QString& t : tipos) {
            // Only tipo is set; the status depends on nothing else in a Pendencia.
            Pendencia p;
            p.tipo = t;
            lista << p;
        }
        QCOMPARE(SituacaoDasPendencias(lista), situacao);
    }
};

QTEST_GUILESS_MAIN(TstPendencias)
#include "tst_pendencias.moc"
