// A moldura dos geradores fora de uma execução completa: período do bimestre, a
// tabela da ordem dos arquivos, LOG, CRIAR_ARQ, SQL com o filtro de entidade,
// passo e Fecha_arq (situação, ícone e tamanho da linha).
#include "Motor.h"
#include "files/Remessa.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Record-set layout that the Moldura tests fill and close. It has one text field, so definir(0,
// ...) in encher writes "A". The byte counts in tamanho_data assume the tags <Reg> and <A> that
// this definition produces.
const DefinicaoConjunto kReg{QStringLiteral("Reg"),
                             {{QStringLiteral("A"), TipoCampo::Texto, 3000}}};

// Gerador solto, sem banco: basta para a moldura que não consulta.
struct Moldura {
    // Members are constructed in declaration order. dm needs mensagens, and g needs dm, log,
    // mensagens and observador, so these lines must stay above g. pasta comes after g, which is
    // fine because it is only read in the constructor body, once every member exists.
    MensagensGravadas mensagens;
    ObservadorMotor observador;
    TDM dm{mensagens};
    LogValidacao log;
    Gerador g{dm, log, mensagens, observador, OrdemArquivos()};
    QTemporaryDir pasta;

    // Caminho ends in "/" because the tests join file names straight onto it. hoje is pinned to
    // kHoje so that Fecha_arq stamps "15/07/2012" on the line, which situacao checks.
    Moldura() {
        g.Caminho = pasta.path() + QLatin1Char('/');
        g.hoje = [] { return kHoje; };
    }
    // Conjunto com `n` registros de texto `valor`.
    static void encher(ConjuntoRegistros& c, int n, const QString& valor) {
        // limpar runs first so the set holds exactly n records even if it was filled before. With
        // n = 0 it stays empty, and the "sem registros" rows rely on that.
        c.limpar();
        for (int i = 0; i < n; ++i) {
            c.acrescentar();
            c.definir(qsizetype(0), valor);
            c.gravar();
        }
    }
};

} // namespace

// Most slots build a fresh Moldura with no database. Only filtroDeEntidade needs real queries, so
// only it uses inst_.
class TstMoldura : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoMotor> inst_; // criada uma vez, só para as consultas

private slots:
    void periodo_data() {
        QTest::addColumn<QString>("bim");
        QTest::addColumn<int>("ano");
        // The February rows follow the leap-year rule: 2012 is divisible by 4 and 2000 by 400, so
        // both get the 29th. 2013 is not divisible by 4, and 2100 is divisible by 100 but not by
        // 400, so both end on the 28th.
        QTest::addColumn<QStringList>("esperado"); // Mes1, Mes2, dtini, dtfim
        QTest::newRow("01 de 2012, bissexto")
            << "01" << 2012 << QStringList{"01", "02", "01/01/2012", "29/02/2012"};
        QTest::newRow("01 de 2000, divisível por 400")
            << "01" << 2000 << QStringList{"01", "02", "01/01/2000", "29/02/2000"};
        QTest::newRow("01 de 2013")
            << "01" << 2013 << QStringList{"01", "02", "01/01/2013", "28/02/2013"};
        QTest::newRow("01 de 2100, divisível por 100")
            << "01" << 2100 << QStringList{"01", "02", "01/01/2100", "28/02/2100"};
        QTest::newRow("02") << "02" << 2012 << QStringList{"03", "04", "01/03/2012", "30/04/2012"};
        QTest::newRow("03") << "03" << 2012 << QStringList{"05", "06", "01/05/2012", "30/06/2012"};
        QTest::newRow("04") << "04" << 2012 << QStringList{"07", "08", "01/07/2012", "31/08/2012"};
        QTest::newRow("05") << "05" << 2012 << QStringList{"09", "10", "01/09/2012", "31/10/2012"};
        QTest::newRow("06") << "06" << 2012 << QStringList{"11", "12", "01/11/2012", "31/12/2012"};
    }
    void periodo() {
        QFETCH(QString, bim);
        QFETCH(int, ano);
        QFETCH(QStringList, esperado);
        // Bimester n covers months 2n-1 and 2n, from the first day of the first month to the last
        // day of the second. For example, "03" gives "05", "06", 01/05/2012 and 30/06/2012.
        const Periodo p = PeriodoDoBimestre(bim, ano);
        QCOMPARE((QStringList{p.mes1, p.mes2, p.dtini, p.dtfim}), esperado);
    }

    // Orçamento: linhas 1 a 8 e 28 a 34; bimestre: 1 a 27 e 34, com as contas
    // bancárias duas vezes (10 e 21); "Relacional" até a linha 9.
    void ordemDosArquivos() {
        QList<int> orcamento, bimestre, relacionais;
        QStringList nomesBimestre;
        int numero = 0;
        for (const LinhaOrdem& l : OrdemArquivos()) {
            ++numero;
            if (l.referencias != Referencias::Bimestres)
                orcamento << numero;
            if (l.referencias != Referencias::Orcamento) {
                bimestre << numero;
                nomesBimestre << QString::fromLatin1(l.nomeLista);
            }
            if (l.relacional)
                relacionais << numero;
        }
        QList<int> esperadoOrcamento{1, 2, 3, 4, 5, 6, 7, 8, 28, 29, 30, 31, 32, 33, 34};
        QList<int> esperadoBimestre;
        for (int i = 1; i <= 27; ++i)
            esperadoBimestre << i;
        esperadoBimestre << 34;
        QCOMPARE(orcamento, esperadoOrcamento);
        QCOMPARE(bimestre, esperadoBimestre);
        QCOMPARE(relacionais, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // 15 matches the budget list above (8 + 7 positions), and 28 matches the bimester list (27
        // + 1).
        QCOMPARE(TotalArquivos(OrdemArquivos(), true), 15);
        QCOMPARE(TotalArquivos(OrdemArquivos(), false), 28);
        QCOMPARE(nomesBimestre.count(QStringLiteral("CONTADISPONIBILIDADE.XML")), 2);
        // These indexes are zero-based inside nomesBimestre. 9 and 20 are the 1-based positions 10
        // and 21 named in the comment above.
        QCOMPARE(nomesBimestre.indexOf(QStringLiteral("CONTADISPONIBILIDADE.XML")), 9);
        QCOMPARE(nomesBimestre.lastIndexOf(QStringLiteral("CONTADISPONIBILIDADE.XML")), 20);
        QCOMPARE(nomesBimestre.last(), QStringLiteral("INFOREMESSA.XML"));
    }

    // The rows show how the file and run type evolve. "E" stays once logged, since a later "I"
    // does not replace it. An unknown code such as "X" replaces an earlier "I". An unknown code is
    // stored with an empty TIPOERRO class.
    void log_data() {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("erroTipo");
        QTest::addColumn<QString>("erroTipoGeral");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("indicativo") << QStringList{"I"} << "I"
                                    << "I" << QStringList{"Indicativo"};
        QTest::newRow("impeditivo e depois indicativo")
            << QStringList{"E", "I"} << "E"
            << "E" << QStringList{"Impeditivo", "Indicativo"};
        QTest::newRow("indicativo, impeditivo, indicativo")
            << QStringList{"I", "E", "I"} << "E"
            << "E" << QStringList{"Indicativo", "Impeditivo", "Indicativo"};
        QTest::newRow("código desconhecido") << QStringList{"X"} << "X"
                                             << "X" << QStringList{""};
        QTest::newRow("indicativo e depois desconhecido") << QStringList{"I", "X"} << "X"
                                                          << "X" << QStringList{"Indicativo", ""};
        // ErroTipo guarda só o primeiro caractere; ErroTipoGeral o código inteiro.
        QTest::newRow("código de dois caracteres") << QStringList{"IE"} << "I"
                                                   << "IE" << QStringList{""};
    }
    void log() {
        QFETCH(QStringList, codigos);
        QFETCH(QString, erroTipo);
        QFETCH(QString, erroTipoGeral);
        QFETCH(QStringList, classes);
        Moldura m;
        QVERIFY(!m.log.existe());
        // CRIAR_ARQ sets Arquivo, which LOG then writes into the ARQUIVO column. It also starts
        // the file with Erro false, so the later checks prove that LOG set it.
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("ORGAO.XML"));
        QVERIFY(!m.g.Erro);
        for (const QString& c : codigos)
            m.g.LOG(c, QStringLiteral("problema ") + c, QStringLiteral("correção ") + c);
        QVERIFY(m.g.Erro);
        QVERIFY(m.g.ErroGeral);
        QCOMPARE(m.g.ErroTipo, erroTipo);
        QCOMPARE(m.g.ErroTipoGeral, erroTipoGeral);
        // The log has no entries until the first LOG, so existe() goes from false to true here.
        QVERIFY(m.log.existe());
        QCOMPARE(m.log.quantidade(), codigos.size());
        for (qsizetype i = 0; i < codigos.size(); ++i) {
            QCOMPARE(m.log.campo(i, "ARQUIVO"), QStringLiteral("ORGAO.XML"));
            QCOMPARE(m.log.campo(i, "TIPOERRO"), classes[i]);
            QCOMPARE(m.log.campo(i, "PROBLEMA"), QStringLiteral("problema ") + codigos[i]);
            QCOMPARE(m.log.campo(i, "CORRECAO"), QStringLiteral("correção ") + codigos[i]);
        }
        // O próximo arquivo recomeça Erro e ErroTipo; os da execução ficam.
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("FUNCAO.XML"));
        QVERIFY(!m.g.Erro);
        QCOMPARE(m.g.ErroTipo, QString());
        QVERIFY(m.g.ErroGeral);
        QCOMPARE(m.g.ErroTipoGeral, erroTipoGeral);
    }

    // The limits are 100 characters for ARQUIVO and 255 for PROBLEMA and CORRECAO. 120 becomes
    // 100, 300 becomes 255, and 256 (one past the limit) becomes 255. Arquivo is set directly,
    // without CRIAR_ARQ.
    void logCortaOsTextos() {
        Moldura m;
        m.g.Arquivo = QString(120, u'A');
        m.g.LOG(QStringLiteral("I"), QString(300, u'p'), QString(256, u'c'));
        QCOMPARE(m.log.campo(0, "ARQUIVO"), QString(100, u'A'));
        QCOMPARE(m.log.campo(0, "PROBLEMA"), QString(255, u'p'));
        QCOMPARE(m.log.campo(0, "CORRECAO"), QString(255, u'c'));
    }

    void criarArq() {
        Moldura m;
        for (const char* nome : {"Orgao.xml", "orgao.XML", "ORGAO.XML.bak", "Funcao.xml"}) {
            QFile f(m.g.Caminho + QLatin1String(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // These flags are set beforehand so that the checks after CRIAR_ARQ prove it resets them
        // for the new file.
        m.g.Erro = true;
        m.g.ErroTipo = QStringLiteral("E");
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("ORGAO.XML"));
        // Só os de mesmo nome, sem distinção de caixa, saem.
        QCOMPARE(QDir(m.g.Caminho).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Funcao.xml", "ORGAO.XML.bak"}));
        // Only the names that match "ORGAO.XML" ignoring case were removed, "Orgao.xml" and
        // "orgao.XML". "ORGAO.XML.bak" differs by suffix and stays.
        QCOMPARE(m.g.Arquivo, QStringLiteral("ORGAO.XML"));
        QCOMPARE(m.g.lista().size(), 1);
        const LinhaLista l = m.g.lista().constFirst();
        QCOMPARE(l.arquivo, QStringLiteral("ORGAO.XML"));
        QCOMPARE(l.tipo, QStringLiteral("Relacional"));
        QCOMPARE(l.status, QString());
        QCOMPARE(l.icone, -1);
        QVERIFY(!m.g.Erro);
        QCOMPARE(m.g.ErroTipo, QString());
        // CRIAR_ARQ served the window exactly once, when it opened the line.
        QCOMPARE(m.observador.processamentos, 1);
    }

    void canceladoDeixaMolduraInerte() {
        Moldura m;
        {
            QFile f(m.g.Caminho + QStringLiteral("Funcao.xml"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The request goes straight to the cancellation object, so it holds even though no run is
        // active. After it, CRIAR_ARQ and Fecha_arq must neither add a line, delete a file, write
        // a file nor notify the observer.
        m.g.cancelamento().pedir();
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("FUNCAO.XML"));
        QVERIFY(m.g.lista().isEmpty());
        QVERIFY(QFile::exists(m.g.Caminho + QStringLiteral("Funcao.xml")));
        ConjuntoRegistros c(kReg);
        Moldura::encher(c, 1, QStringLiteral("X"));
        m.g.Fecha_arq(QStringLiteral("Reg.xml"), c);
        QVERIFY(!QFile::exists(m.g.Caminho + QStringLiteral("Reg.xml")));
        QVERIFY(m.observador.eventos.isEmpty());
        // Fora de execução o botão não cancela nada (fecha a janela).
        Moldura parada;
        // Cancelar outside a run leaves the request unset and shows no box, unlike the direct
        // pedir above.
        parada.g.Cancelar();
        QVERIFY(!parada.g.cancelamento().pedido());
        QVERIFY(parada.mensagens.caixas.isEmpty());
        QVERIFY(m.mensagens.caixas.isEmpty());
    }

    // A zero record count overrides any logged code and gives "Arquivo sem Registros" with icon 2.
    // Otherwise "E" wins over "I" in either order. An unknown code alone leaves the status empty
    // with icon -1.
    void situacao_data() {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("registros");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("icone");
        QTest::newRow("sem achados") << QStringList{} << 2 << "Arquivo Gerado com Sucesso" << 1;
        QTest::newRow("indicativo")
            << QStringList{"I"} << 2 << "Arquivo com Erros Indicativos" << 0;
        QTest::newRow("impeditivo")
            << QStringList{"E"} << 2 << "Arquivo com Erros Impeditivos" << 4;
        QTest::newRow("impeditivo e depois indicativo")
            << QStringList{"E", "I"} << 2 << "Arquivo com Erros Impeditivos" << 4;
        QTest::newRow("indicativo e depois impeditivo")
            << QStringList{"I", "E"} << 2 << "Arquivo com Erros Impeditivos" << 4;
        QTest::newRow("código desconhecido: sem situação") << QStringList{"X"} << 2 << "" << -1;
        QTest::newRow("sem registros") << QStringList{} << 0 << "Arquivo sem Registros" << 2;
        QTest::newRow("impeditivo sem registros")
            << QStringList{"E"} << 0 << "Arquivo sem Registros" << 2;
        QTest::newRow("indicativo sem registros")
            << QStringList{"I"} << 0 << "Arquivo sem Registros" << 2;
    }
    void situacao() {
        QFETCH(QStringList, codigos);
        QFETCH(int, registros);
        QFETCH(QString, status);
        QFETCH(int, icone);
        Moldura m;
        m.g.CRIAR_ARQ(QStringLiteral("03º Bimestre"), QStringLiteral("REG.XML"));
        for (const QString& c : codigos)
            m.g.LOG(c, QStringLiteral("p"), QStringLiteral("c"));
        ConjuntoRegistros c(kReg);
        Moldura::encher(c, registros, QStringLiteral("X"));
        // The file is written under "Reg.xml", but the line keeps the list name given to
        // CRIAR_ARQ. That is why the event reads "fechada REG.XML".
        m.g.Fecha_arq(QStringLiteral("Reg.xml"), c);
        const LinhaLista l = m.g.lista().constFirst();
        QCOMPARE(l.status, status);
        QCOMPARE(l.icone, icone);
        QCOMPARE(l.registros, QString::number(registros));
        QCOMPARE(l.data, QStringLiteral("15/07/2012"));
        QCOMPARE(l.tipo, QStringLiteral("03º Bimestre"));
        // Fecha_arq leaves Erro false after closing, even when LOG set it during the file.
        QVERIFY(!m.g.Erro);
        QVERIFY(QFile::exists(m.g.Caminho + QStringLiteral("Reg.xml")));
        QVERIFY(m.observador.eventos.contains(QStringLiteral("fechada REG.XML")));
    }

    // Bytes do arquivo: declaração (43 + CR LF) + "<Sicap>" e "</Sicap>" com CR LF = 64;
    // cada registro "<Reg>" (7) + "<A>" valor "</A>" (9 + tamanho) + "</Reg>" (8).
    void tamanho_data() {
        // The size is the written byte count divided by 1024, shown with three decimals, a comma
        // and " Kb".
        QTest::addColumn<int>("registros");
        QTest::addColumn<int>("caracteres");
        QTest::addColumn<QString>("tamanho");
        // 64 / 1024 = 0,0625: a metade sobe
        QTest::newRow("vazio, 64 bytes") << 0 << 0 << "0,063 Kb";
        // 64 + 7 + 10 + 8 = 89 bytes = 0,0869...
        QTest::newRow("um registro, 89 bytes") << 1 << 1 << "0,087 Kb";
        // 64 + 7 + 9 + 2314 + 8 = 2402 bytes = 2,3457...
        QTest::newRow("2402 bytes") << 1 << 2314 << "2,346 Kb";
        // 64 + 2 * (7 + 9 + 2980 + 8) = 6072 bytes = 5,9296...
        QTest::newRow("dois registros, 6072 bytes") << 2 << 2980 << "5,930 Kb";
    }
    void tamanho() {
        QFETCH(int, registros);
        QFETCH(int, caracteres);
        QFETCH(QString, tamanho);
        Moldura m;
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("REG.XML"));
        ConjuntoRegistros c(kReg);
        // The value has caracteres copies of 'X', so each record adds 7 + 9 + caracteres + 8
        // bytes, as traced in the rows above.
        Moldura::encher(c, registros, QString(caracteres, u'X'));
        m.g.Fecha_arq(QStringLiteral("Reg.xml"), c);
        QCOMPARE(m.g.lista().constFirst().tamanho, tamanho);
    }

    // Arquivo que não se grava: a mensagem do gravador, e a linha recebe a situação
    // com 1 Kb quando há registros e 0 quando não há.
    void tamanhoSemArquivo_data() {
        QTest::addColumn<int>("registros");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("status");
        QTest::newRow("com registros") << 2 << "1,000 Kb"
                                       << "Arquivo Gerado com Sucesso";
        QTest::newRow("sem registros") << 0 << "0,000 Kb"
                                       << "Arquivo sem Registros";
    }
    void tamanhoSemArquivo() {
        QFETCH(int, registros);
        QFETCH(QString, tamanho);
        QFETCH(QString, status);
        Moldura m;
        // The subfolder is never created, so the write fails. The test then checks the fallback: 1
        // Kb when there are records and 0 Kb when there are none.
        m.g.Caminho += QStringLiteral("nao-existe/");
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("REG.XML"));
        ConjuntoRegistros c(kReg);
        Moldura::encher(c, registros, QStringLiteral("X"));
        m.g.Fecha_arq(QStringLiteral("Reg.xml"), c);
        const LinhaLista l = m.g.lista().constFirst();
        QCOMPARE(l.tamanho, tamanho);
        QCOMPARE(l.status, status);
        // There is exactly one box, from the writer. Its text joins the set name, the error and
        // the closing phrase with "\r".
        QCOMPARE(m.mensagens.caixas.size(), 1);
        QVERIFY(m.mensagens.caixas[0].texto.startsWith(
            QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para Reg!\rErro: ")));
        QVERIFY(m.mensagens.caixas[0].texto.endsWith(QStringLiteral("\rArquivo será ignorado!")));
    }

    // Cancelar durante a gravação: o arquivo pela metade sai e a linha fica sem situação.
    void canceladoNaGravacao() {
        Moldura m;
        m.g.CRIAR_ARQ(QStringLiteral("Relacional"), QStringLiteral("REG.XML"));
        ConjuntoRegistros c(kReg);
        Moldura::encher(c, 3, QStringLiteral("X"));
        // Count 1 is the line opening in CRIAR_ARQ, 2 is before the first record and 3 is before
        // the second. Cancelling at 3 stops the write with one record already written.
        m.observador.aoProcessar = [&] {
            if (m.observador.processamentos == 3) // antes do segundo registro
                m.g.cancelamento().pedir();
        };
        m.g.Fecha_arq(QStringLiteral("Reg.xml"), c);
        // The half-written file is removed, and the line keeps none of the values Fecha_arq would
        // have filled in.
        QVERIFY(!QFile::exists(m.g.Caminho + QStringLiteral("Reg.xml")));
        const LinhaLista l = m.g.lista().constFirst();
        QCOMPARE(l.status, QString());
        QCOMPARE(l.icone, -1);
        QCOMPARE(l.registros, QString());
        QCOMPARE(l.tamanho, QString());
        QVERIFY(!m.observador.eventos.contains(QStringLiteral("fechada REG.XML")));
    }

    // SQL com o filtro de entidade: 1 e 2 escolhem; 0 e vazio deixam todas; sem filtro, todas.
    void filtroDeEntidade_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<bool>("filtro");
        QTest::addColumn<int>("linhas");
        // The counts follow the fichas that cadastrosLimpos inserts: two with no empresa given and
        // one with empresa 2. So entity 1 gives 2 lines, entity 2 gives 1, and every unfiltered
        // case gives all 3.
        QTest::newRow("entidade 1") << "1" << true << 2;
        QTest::newRow("entidade 2") << "2" << true << 1;
        QTest::newRow("entidade 3, sem linhas") << "3" << true << 0;
        QTest::newRow("entidade 0") << "0" << true << 3;
        QTest::newRow("entidade vazia") << "" << true << 3;
        QTest::newRow("filtro desligado") << "2" << false << 3;
    }
    void filtroDeEntidade() {
        QFETCH(QString, entidade);
        QFETCH(bool, filtro);
        QFETCH(int, linhas);
        // The installation is built on the first data row and reused by the later rows.
        if (!inst_)
            inst_ = std::make_unique<InstalacaoMotor>(cadastrosLimpos);
        InstalacaoMotor& inst = *inst_;
        QVERIFY(inst.valida());
        MensagensGravadas mensagens;
        QList<qsizetype> totais;
        // Barra records the total only at position 0 of a visible progress update. totais.last()
        // is then the row count announced by the latest SQL call.
        struct Barra : ObservadorMotor {
            QList<qsizetype>* totais;
            void progressoArquivo(qsizetype pos, qsizetype total, bool visivel) override {
                if (visivel && pos == 0)
                    totais->append(total);
            }
        } barra;
        barra.totais = &totais;
        Gerador g(inst.dm(), inst.log(), mensagens, barra, OrdemArquivos());
        const QString sql = QStringLiteral("SELECT EMPRESA, FICHA FROM DESDIS");
        // Um filtro anterior não fica para a consulta seguinte.
        g.Entidade = QStringLiteral("2");
        // This first filtered query leaves Entidade 2 behind. The next call must apply its own
        // filter, or none at all, and not keep this one.
        g.SQL(sql, true);
        g.Entidade = entidade;
        g.SQL(sql, filtro);
        QCOMPARE(g.CdsGeral().quantidade(), linhas);
        QCOMPARE(totais.last(), qsizetype(linhas));
        // Each SQL call served the window once, so the two calls give 2.
        QCOMPARE(barra.processamentos, 2);
        int vistas = 0;
        for (g.CdsGeral().primeiro(); !g.CdsGeral().fim(); g.CdsGeral().proximo()) {
            // EMPRESA is checked only when a filter really applies. Entities "0" and "" and a
            // disabled filter all return every entity.
            if (filtro && entidade != QLatin1String("0") && !entidade.isEmpty())
                QCOMPARE(g.coluna(QStringLiteral("EMPRESA")), entidade);
            ++vistas;
        }
        QCOMPARE(vistas, linhas);
        // O passo anda uma linha, atende a janela e diz se a execução continua.
        g.CdsGeral().primeiro();
        // After primeiro, passo moves on, serves the window again (count 3) and returns true. Once
        // cancellation is requested it returns false.
        QVERIFY(g.passo());
        QCOMPARE(barra.processamentos, 3);
        g.cancelamento().pedir();
        QVERIFY(!g.passo());
    }
};

QTEST_GUILESS_MAIN(TstMoldura)
#include "tst_moldura.moc"
