// Catálogo das entradas ruins: cada linha é uma entrada ruim dada a tceal-cli
// (Qova.ini, banco, pacotes de dados, valores do banco, entidade, pasta de saída,
// cópia de trabalho do balancete da receita) com o texto em português que o
// usuário deve ver, a situação de saída e o que não pode mudar: nada gravado na
// pasta de saída, o log anterior intacto, o arquivo ruim como estava.

#include "tst_entradas_ruins.h"

#include "servidor/ExecucaoCli.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

// Each catalog row runs tceal-cli as a separate process against its own Caso. cat_ holds the demo
// installation and the reference good run, which initTestCase builds once and every row then
// reads.
class TstEntradasRuins : public QObject {
    Q_OBJECT

    CatalogoEntradas cat_;

private slots:
    // Both checks must pass before any row runs. preparar builds the demo and runs a good
    // orçamento generation. The status and files of that run are the baseline for rows with status
    // -1 or IgualAoBom.
    void initTestCase() {
        QVERIFY2(QFileInfo(programaCli()).isExecutable(), qPrintable(programaCli()));
        QVERIFY(cat_.preparar());
    }

    // The preparo column is the key that CatalogoEntradas::montar dispatches on. The garantia
    // column is a bit mask of Garantia values that catalogo checks after the run.
    void catalogo_data() {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("esperado"); // trecho de stderr (ou de stdout quando "saida:")
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("garantia");

        // orc asks for referência 00 and bim for 03. Both start with "gerar", so catalogo appends
        // --destino to them; the log command gets only --instalacao.
        const QStringList orc{"gerar", "--referencia", "00", "--entidade", "1"};
        const QStringList bim{"gerar", "--referencia", "03", "--entidade", "1"};
        const QStringList log{"log"};
        // Every case that cannot reach the database expects this stderr text and exit status 4.
        const QString conexao = kFalhaConexao;
        // 1 | 2 = 3: the output folder and the previous LOG_TCEAL.XML must both be unchanged.
        const int nada = NadaGravado | LogIntacto;

        // Qova.ini
        QTest::newRow("Qova.ini ausente") << "sem ini" << orc << conexao << 4 << nada;
        // All the Qova.ini rows expect the same connection failure, status 4 and nada, however the
        // file is broken.
        QTest::newRow("Qova.ini vazio") << "ini vazio" << orc << conexao << 4 << nada;
        QTest::newRow("Qova.ini sem seção") << "ini sem seção" << orc << conexao << 4 << nada;
        QTest::newRow("Qova.ini com outra seção")
            << "ini outra seção" << orc << conexao << 4 << nada;
        QTest::newRow("Qova.ini que é uma pasta") << "ini pasta" << orc << conexao << 4 << nada;
        QTest::newRow("Qova.ini em UTF-16") << "ini utf16" << orc << conexao << 4 << nada;
        // The expected message holds a path built from the unparsed year text, so "20X2" appears
        // in it as written.
        QTest::newRow("ano que não é número")
            << "ano 20X2" << orc << "ARQ20X2/QOVA20X2.FDB" << 4 << nada;
        // Status -1 is resolved in catalogo to the good run's status. The "saida:" prefix makes
        // the check search stdout instead of stderr.
        QTest::newRow("códigos desconhecidos: ignorados")
            << "códigos desconhecidos" << orc << "saida:ORGAO.XML\tArquivo Gerado com Sucesso" << -1
            << int(IgualAoBom);
        // banco
        QTest::newRow("banco ausente") << "banco ausente" << orc << conexao << 4 << nada;
        // BancoIntacto adds bit 4. Caso::retrato reads the database file only because montar set
        // c.banco for these preparos.
        QTest::newRow("arquivo que não é banco")
            << "banco texto" << orc << conexao << 4 << (nada | BancoIntacto);
        QTest::newRow("banco truncado")
            << "banco truncado" << orc << conexao << 4 << (nada | BancoIntacto);
        QTest::newRow("banco de 0 bytes")
            << "banco vazio" << orc << conexao << 4 << (nada | BancoIntacto);
        // pacotes de dados
        QTest::newRow("LDOMETAS.XML malformado")
            << "metas malformado" << orc << "LDOMETAS.XML (linha " << 4 << int(PacoteIntacto);
        // The LDOMETAS.XML rows guarantee only PacoteIntacto: the broken file keeps its bytes, but
        // the output folder and the log are not checked.
        QTest::newRow("LDOMETAS.XML vazio")
            << "metas vazio" << orc << "LDOMETAS.XML (linha 1: arquivo vazio)" << 4
            << int(PacoteIntacto);
        QTest::newRow("LDOMETAS.XML com valor que não é número")
            << "metas valor texto" << orc << "'abc' is not a valid floating point value" << 4
            << int(PacoteIntacto);
        QTest::newRow("LDOMETAS.XML truncado")
            << "metas truncado" << orc << "o arquivo termina antes do fim do XML" << 4
            << int(PacoteIntacto);
        // LogIntacto | NadaGravado equals nada (3). The log command's output folder is the case's
        // default one, since no --destino is appended.
        QTest::newRow("LOG_TCEAL.XML malformado")
            << "log malformado" << log << "Arquivo de dados inválido: " << 4
            << (LogIntacto | NadaGravado);
        QTest::newRow("LOG_TCEAL.XML vazio")
            << "log vazio" << log << "LOG_TCEAL.XML (linha 1: arquivo vazio)" << 4
            << (LogIntacto | NadaGravado);
        QTest::newRow("LOG_TCEAL.XML truncado")
            << "log truncado" << log << "o arquivo termina antes do fim do XML" << 4
            << (LogIntacto | NadaGravado);
        // valores do banco na forma errada
        QTest::newRow("texto que não é data")
            << "data em texto" << bim << "'31/02/2012' is not a valid date" << 4 << 0;
        // Garantia 0 means only the status and the message are checked, with no snapshot
        // comparison.
        QTest::newRow("número fora da faixa")
            << "número fora da faixa" << orc << "[TCE/AL 8.0] Invalid floating point operation" << 4
            << 0;
        // Status 2 with the CREDOR.XML line on stdout: the run completes but reports impeding
        // errors for that file.
        QTest::newRow("16 dígitos para o tipo I")
            << "CNPJ de 16 dígitos" << bim << "saida:CREDOR.XML\tArquivo com Erros Impeditivos" << 2
            << 0;
        // entidade
        QTest::newRow("entidade não numérica")
            << "bom" << QStringList{"gerar", "--referencia", "03", "--entidade", "abc"}
            << "[Atenção] Entidade inválida: \"abc\"" << 3 << nada;
        // The empty string is still passed as its own argument, so the program sees the option
        // with an empty value.
        QTest::newRow("entidade vazia")
            << "bom" << QStringList{"gerar", "--referencia", "03", "--entidade", ""}
            << "[Atenção] Entidade inválida: \"\"" << 3 << nada;
        QTest::newRow("entidade fracionária")
            << "bom" << QStringList{"gerar", "--referencia", "03", "--entidade", "1,5"}
            << "[Atenção] Entidade inválida: \"1,5\"" << 3 << nada;
        // 4294967297 is 2^32 + 1, one past what fits in 32 unsigned bits, and must be rejected
        // like any non-number.
        QTest::newRow("entidade grande demais")
            << "bom" << QStringList{"gerar", "--referencia", "03", "--entidade", "4294967297"}
            << "[Atenção] Entidade inválida: \"4294967297\"" << 3 << nada;
        // Argument errors all end with status 3 and write nothing.
        QTest::newRow("referência fora da lista")
            << "bom" << QStringList{"gerar", "--referencia", "07", "--entidade", "1"}
            << "[Atenção] Referência inválida: \"07\"" << 3 << nada;
        // pasta de saída
        QTest::newRow("pasta de saída inexistente")
            << "destino inexistente" << bim
            << "[Atenção] Local onde o Arquivo será gerado Inexistente!" << 3 << nada;
        // DestinoIntacto: retrato reads destino as a file only when it is one, so the plain file
        // put there must keep its bytes.
        QTest::newRow("pasta de saída é um arquivo")
            << "destino arquivo" << bim << "[Atenção] Local onde o Arquivo será gerado Inexistente!"
            << 3 << (nada | DestinoIntacto);
        // A read-only output folder fails on the first file (Orgao) with status 4. What was partly
        // written is not checked.
        QTest::newRow("pasta de saída sem gravação")
            << "destino somente leitura" << orc
            << "Ocorreu um erro ao gerar o arquivo XML para Orgao!" << 4 << 0;
        // The adjacent string literals join into one expected message naming Empenho, the file
        // being written when the small tmpfs fills.
        QTest::newRow("disco cheio no meio do arquivo")
            << "disco cheio" << bim
            << "Ocorreu um erro ao gerar o arquivo XML para Empenho!\nErro: Não foi possível "
               "gravar no arquivo "
            << 4 << 0;
        // LOG_TCEAL.XML is a directory in this case. The generation completes but the log cannot
        // be written, so the status is 4.
        QTest::newRow("LOG_TCEAL.XML que não se grava")
            << "log preso" << orc << "LOG_TCEAL.XML" << 4 << 0;
        // The expected path starts with "/inst/" because Caso names its installation folder inst.
        // Only the old log is compared.
        QTest::newRow("pasta do programa somente leitura com cópia velha")
            << "programa somente leitura" << bim
            << "/inst/BALANCETERECEITA.XML: unidade somente para leitura\n"
            << 4 << int(LogIntacto);
        // cópia de trabalho do balancete da receita
        QTest::newRow("BALANCETERECEITA.XML que não se apaga")
            << "cópia presa" << bim << "BALANCETERECEITA.XML" << 4 << 0;
    }

    // Runs one row: build the case, snapshot it, run the CLI, then check the status, the message
    // and the guaranteed parts of the snapshot.
    void catalogo() {
        QFETCH(QString, preparo);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, esperado);
        QFETCH(int, status);
        QFETCH(int, garantia);

        // Caso creates a temporary folder with inst and saida inside it and writes a previous log
        // into inst.
        Caso caso;
        QVERIFY(caso.valido());
        // A non-empty return is the reason to skip the row, for example when a tmpfs mount needs
        // root.
        const QString pulo = cat_.montar(preparo, caso);
        if (!pulo.isEmpty())
            QSKIP(qPrintable(pulo));
        // The snapshot is taken after the bad input is in place, so the broken files themselves
        // are what must stay unchanged.
        const Retrato antes = caso.retrato();

        QStringList args = argumentos;
        // Only gerar takes --destino; --instalacao is appended to every command.
        if (args.first() == QLatin1String("gerar"))
            args << QStringLiteral("--destino") << caso.destino;
        args << QStringLiteral("--instalacao") << caso.instalacao;
        // a pasta atual do programa é a instalação do caso (caminhos relativos)
        const QString atual = QDir::currentPath();
        // The "sem ini" case relies on paths relative to the current folder. Restoring the folder
        // right after keeps later rows unaffected.
        QDir::setCurrent(caso.instalacao);
        const SaidaCli r = rodarCli(args, caso.ambiente);
        QDir::setCurrent(atual);

        QVERIFY2(r.terminou, qPrintable(r.erros)); // nunca por sinal
        // Example: "códigos desconhecidos" has -1, so it expects the good run's status, which
        // preparar required to be between 0 and 2.
        const int esperadoStatus = status < 0 ? cat_.bom().status : status;
        QVERIFY2(r.status == esperadoStatus,
                 qPrintable(QStringLiteral("saída %1\n%2").arg(r.status).arg(r.erros)));
        // Falha nunca termina com a mensagem de sucesso.
        if (r.status == 4)
            QVERIFY2(!r.erros.contains(QLatin1String("Arquivos gerados com sucesso!")),
                     qPrintable(r.erros));
        // mid(6) drops the six characters of "saida:" before searching stdout.
        if (esperado.startsWith(QLatin1String("saida:")))
            QVERIFY2(r.saida.contains(esperado.mid(6)), qPrintable(r.saida));
        else
            QVERIFY2(r.erros.contains(esperado), qPrintable(r.erros));

        // antes de desmontar: o que conta é o que ficou dentro das montagens
        const Retrato depois = caso.retrato();
        // Unmounting here uncovers the underlying folders. The comparisons below use only the
        // snapshots taken before.
        caso.desmontar();
        // Each bit is checked on its own, so a row may combine any of them.
        if (garantia & NadaGravado)
            QCOMPARE(depois.destino, antes.destino);
        if (garantia & LogIntacto)
            QCOMPARE(depois.log, antes.log);
        if (garantia & BancoIntacto)
            QCOMPARE(depois.banco, antes.banco);
        if (garantia & PacoteIntacto)
            QCOMPARE(depois.metas, antes.metas);
        if (garantia & DestinoIntacto)
            QCOMPARE(depois.destinoArquivo, antes.destinoArquivo);
        // Compares relative path to bytes for every file generated against the good run's map.
        if (garantia & IgualAoBom)
            QCOMPARE(arquivosGerados(caso.destino), cat_.bom().arquivos);
    }
};

// A test main without a GUI application object.
QTEST_GUILESS_MAIN(TstEntradasRuins)
#include "tst_entradas_ruins.moc"
