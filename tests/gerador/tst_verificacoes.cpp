// Verificações antes de um bimestre: pagamentos sem empenho e os totais de receita e
// de despesa do módulo contas contra o diário do tribunal, com suas mensagens.
#include "Motor.h"
#include "gerador/Verificacoes.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

using R = Gerador::Resultado;
using demo::Centavos;

// Legend of the single box that refuses the run when payments lack an empenho.
const QString kLegendaPagamentos = QStringLiteral("Geração Interrompida!!!");
// The box text is compared exactly, including the \r separators and the embedded quotes.
const QString kPagamentos = QStringLiteral(
    "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, "
    "no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
    "empenhos\"");

// Expected text when receipt totals differ: a is the contas total and b the diário total, both
// already formatted like "1.234,56".
QString mensagemReceita(const QString& a, const QString& b) {
    return QStringLiteral(
               "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário "
               "Razão.\rEfetue novamente no diário razão os lançamentos de rotina do periodo! "
               "\r\r----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\rMÓDULO "
               "CONTAS           = ") +
           a + QStringLiteral("\rMÓDULO DIÁRIO-SICAP = ") + b +
           QStringLiteral("\r-------------------------------------------------------------");
}

// The expense version differs in more than its words (the space before the first \r, the length of
// the dashed lines), and each detail must match byte for byte.
QString mensagemDespesa(const QString& a, const QString& b) {
    return QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão "
                          "atualizadas no diário Razão. \rEfetue novamente no diário razão os "
                          "lançamentos de rotina do periodo!\r\r-------------TOTAL ORÇAMENTÁRIO "
                          "DE DESPESAS EMPENHADAS-----------\rMÓDULO CONTAS           = ") +
           a + QStringLiteral("\rMÓDULO DIÁRIO-SICAP = ") + b +
           QStringLiteral("\r-----------------------------------------------------------------");
}

// Movimento de um caso, gravado pelos construtores.
struct Movimento {
    // comp "S" marks a payment that needs an empenho; rateado adds an empenho and a rateio linking
    // it to the order.
    struct Pagamento {
        QDate data;
        QString comp = QStringLiteral("S");
        bool rateado = false;
    };
    // By default, a receipt with a code starting with 1 for entity 1; the rows change codre or
    // empresa to test the exclusions.
    struct Receita {
        QDate data;
        Centavos valor = 0;
        QString codre = QStringLiteral("1112020000");
        int empresa = 1;
    };
    // By default, an "OR" empenho on ficha 1; other tpem values or ficha 9 test the exclusions.
    struct Despesa {
        QDate data;
        Centavos valor = 0;
        QString tpem = QStringLiteral("OR");
        int ficha = 1;
    };
    // IE defaults to 2 and UG to 1; the rows change them to test IE 33 and UG 0.
    struct Partida { // no diário: conta a débito, a crédito, valor, IE, UG
        QDate data;
        QString debito, credito;
        Centavos valor = 0;
        int ie = 2;
        int ug = 1;
    };
    QList<Pagamento> pagamentos;
    QList<Receita> receitas;
    QList<Despesa> despesas;
    QList<Partida> partidas;

    // Writes the movement through the fixture builders: receipts, then empenhos, then payments
    // (with any rateio), then diário entries.
    void gravar(demo::Fixture& f) const {
        // Pre-increment gives the receipts fichas 101, 102, …, a new revenue ficha for each
        // arrecadação.
        int ficha = 100;
        for (const Receita& r : receitas) {
            f.inserir(demo::FichaReceita{.ficha = ++ficha, .empresa = r.empresa, .codre = r.codre});
            f.inserir(demo::Arrecadacao{.ficha = ficha, .varec = r.valor, .dtlan = r.data});
        }
        // Expense empenhos are numbered 1, 2, … in list order.
        int nempg = 0;
        for (const Despesa& d : despesas)
            f.inserir(demo::Empenho{.ficha = d.ficha,
                                    .nempg = ++nempg,
                                    .datae = d.data,
                                    .vadem = d.valor,
                                    .tpem = d.tpem});
        for (const Pagamento& p : pagamentos) {
            // inserir returns the key of the new order, which ties the rateio and the extra
            // empenho to it.
            const int ordpg = f.inserir(demo::OrdemPagamento{.comp = p.comp, .dtpag = p.data});
            if (p.rateado) {
                // A rateado payment gets its own empenho numbered 900 plus the order key (order 1
                // gives 901), dated in 2011, and a rateio on the payment date.
                const int pkemp = f.inserir(
                    demo::Empenho{.ficha = 1, .nempg = 900 + ordpg, .datae = QDate(2011, 12, 1)});
                f.inserir(demo::Rateio{.pkemp = pkemp, .ordpg = ordpg, .dtlan = p.data});
            }
        }
        for (const Partida& p : partidas)
            f.partida(p.data, p.debito, p.credito, p.valor, p.ie, p.ug);
    }
};

// Diário accounts: a receipt is posted as a bank debit against a receipt credit, and an expense as
// empenhado debit against a empenhar credit; swapping them gives a negative total.
const QString kReceitaDiario = QStringLiteral("4112020000000");
const QString kBancoDiario = QStringLiteral("1111101000000");
const QString kEmpenhadoDiario = QStringLiteral("1924101010000");
const QString kAEmpenharDiario = QStringLiteral("2924101010000");

} // namespace

// Registered as a metatype so a whole Movimento can be a QTest data column.
Q_DECLARE_METATYPE(Movimento)

class TstVerificacoes : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoMotor> inst_;

    // Clears every movement table, diário (CONDIA_TCE) included, so each case starts from the
    // registrations made in initTestCase only.
    void limparMovimento() {
        for (const char* tabela :
             {"RATEIO_PAGAMENTO", "ORDPAG", "RECEIT", "RECDIS", "DESPES", "CONDIA_TCE"})
            inst_->executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    }

    // Roda a referência e confere: recusada com a caixa dada, ou gerada sem ela.
    void conferir(const QString& referencia, const QString& entidade, const Movimento& m,
                  const QString& legenda, Icone icone, const QString& texto) {
        limparMovimento();
        inst_->inserir([&](demo::Fixture& f) { m.gravar(f); });
        const QString saida = inst_->novaSaida();
        // Writes a marker into the log so a refused run can be shown to leave the previous log
        // untouched.
        QFile log(inst_->arquivoLog());
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("anterior");
        log.close();
        const Rodada r = inst_->gerar(referencia, entidade, saida);
        // An empty text means the run must pass every check.
        if (texto.isEmpty()) {
            // On success, other boxes are allowed; none may carry a totals message (marked by
            // "MÓDULO CONTAS") or the payments legend.
            QVERIFY(r.resultado != R::Recusado && r.resultado != R::Falha);
            QVERIFY(!r.linhas.isEmpty());
            for (const Caixa& c : r.caixas)
                QVERIFY2(!c.texto.contains(QStringLiteral("MÓDULO CONTAS")) &&
                             c.legenda != kLegendaPagamentos,
                         qPrintable(c.texto));
            return;
        }
        QCOMPARE(r.resultado, R::Recusado);
        // Refusal shows exactly one box, so when several checks would fail, only the first one's
        // message appears.
        QCOMPARE(r.caixas.size(), 1);
        QCOMPARE(r.caixas[0].legenda, legenda);
        QCOMPARE(r.caixas[0].icone, icone);
        QCOMPARE(r.caixas[0].texto, texto);
        // A execução não começa: sem linhas, sem subpasta, o log anterior intacto.
        QVERIFY(r.linhas.isEmpty());
        // Re-enabling the inputs is the last event: the run stops right after the refusal and
        // never reaches printing the log.
        QCOMPARE(r.eventos.last(), QStringLiteral("entradas ligadas"));
        QVERIFY(!r.eventos.contains(QStringLiteral("imprimir log")));
        QVERIFY(QDir(saida).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("anterior"));
    }

private slots:
    void initTestCase() {
        // Besides the clean registrations, ficha 9 is flagged extra "S"; the extraorçamentária row
        // uses it.
        inst_ = std::make_unique<InstalacaoMotor>([](demo::Fixture& f) {
            cadastrosLimpos(f);
            f.inserir(demo::FichaDespesa{.ficha = 9, .extra = QStringLiteral("S")});
        });
        QVERIFY(inst_->valida());
    }

    void pagamentosSemEmpenho_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<Movimento>("movimento");
        QTest::addColumn<bool>("falha");
        const QString b03 = kBim03;
        // Builds a movement with a single payment; comp and rateado default to a payment that
        // needs an empenho and has none.
        auto pag = [](QDate d, const char* comp = "S", bool rateado = false) {
            Movimento m;
            m.pagamentos << Movimento::Pagamento{d, QString::fromLatin1(comp), rateado};
            return m;
        };
        QTest::newRow("sem pagamentos") << b03 << Movimento{} << false;
        // For bimester 03, the window runs from the start of 2012 to 30 June: 10 January and 30
        // June fail, 1 July and any date in 2011 pass.
        QTest::newRow("no bimestre, sem rateio") << b03 << pag(QDate(2012, 5, 10)) << true;
        QTest::newRow("no último dia do bimestre") << b03 << pag(QDate(2012, 6, 30)) << true;
        QTest::newRow("de um mês anterior do ano") << b03 << pag(QDate(2012, 1, 10)) << true;
        QTest::newRow("de um mês posterior") << b03 << pag(QDate(2012, 7, 1)) << false;
        QTest::newRow("de um ano anterior") << b03 << pag(QDate(2011, 5, 10)) << false;
        // A rateio, or comp "N", means the payment is not counted.
        QTest::newRow("com rateio") << b03 << pag(QDate(2012, 5, 10), "S", true) << false;
        QTest::newRow("sem empenho a ratear") << b03 << pag(QDate(2012, 5, 10), "N") << false;
        // Bimester 01 ends in February: 29 February is inside, 1 March outside.
        QTest::newRow("março no bimestre 01")
            << QStringLiteral("01 - BIMESTRE") << pag(QDate(2012, 3, 1)) << false;
        QTest::newRow("fevereiro no bimestre 01")
            << QStringLiteral("01 - BIMESTRE") << pag(QDate(2012, 2, 29)) << true;
        QTest::newRow("orçamento não verifica") << kOrcamento << pag(QDate(2012, 1, 10)) << false;
    }
    void pagamentosSemEmpenho() {
        QFETCH(QString, referencia);
        QFETCH(Movimento, movimento);
        QFETCH(bool, falha);
        conferir(referencia, kEnt1, movimento, kLegendaPagamentos, Icone::Erro,
                 falha ? kPagamentos : QString());
    }

    void totais_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Movimento>("movimento");
        QTest::addColumn<QString>("mensagem"); // vazia: passa
        const QDate maio(2012, 5, 10);
        const QDate julho(2012, 7, 2);
        using P = Movimento::Partida;
        // The contas value becomes a receipt and the diário value a bank/receipt entry in May; a
        // zero value adds nothing, so receita(0, 0) is empty.
        auto receita = [&](Centavos contas, Centavos diario, QDate data = QDate(2012, 5, 10)) {
            Movimento m;
            if (contas)
                m.receitas << Movimento::Receita{data, contas};
            if (diario)
                m.partidas << P{maio, kBancoDiario, kReceitaDiario, diario};
            return m;
        };
        // The same for expenses: an OR empenho against an empenhado/a empenhar entry.
        auto despesa = [&](Centavos contas, Centavos diario) {
            Movimento m;
            if (contas)
                m.despesas << Movimento::Despesa{maio, contas};
            if (diario)
                m.partidas << P{maio, kEmpenhadoDiario, kAEmpenharDiario, diario};
            return m;
        };
        QTest::newRow("nada lançado: 0 e 0") << kEnt1 << Movimento{} << QString();
        QTest::newRow("receita igual") << kEnt1 << receita(123456, 123456) << QString();
        // Centavos are formatted with a dot for thousands and a comma for decimals: 123456 becomes
        // 1.234,56.
        QTest::newRow("receita diferente")
            << kEnt1 << receita(123456, 0) << mensagemReceita("1.234,56", "0,00");
        // 123456789 becomes 1.234.567,89, showing a thousands separator at each group; 100 becomes
        // 1,00.
        QTest::newRow("receita de milhões")
            << kEnt1 << receita(123456789, 100) << mensagemReceita("1.234.567,89", "1,00");
        // A July receipt falls outside bimester 03, so both totals are 0.
        QTest::newRow("receita fora do bimestre") << kEnt1 << receita(5000, 0, julho) << QString();
        Movimento codigo9 = receita(0, 0);
        // A receipt whose code starts with 9 is left out of the contas total.
        codigo9.receitas << Movimento::Receita{maio, 5000, QStringLiteral("9112020000")};
        QTest::newRow("receita de código 9 não conta") << kEnt1 << codigo9 << QString();
        Movimento outraEntidade = receita(0, 0);
        // The entity-2 receipt is invisible to entity 1; run as entity 2, it gives 50,00 against
        // an empty diário.
        outraEntidade.receitas << Movimento::Receita{maio, 5000, QStringLiteral("1112020000"), 2};
        QTest::newRow("receita de outra entidade") << kEnt1 << outraEntidade << QString();
        QTest::newRow("receita de outra entidade, na outra")
            << kEnt2 << outraEntidade << mensagemReceita("50,00", "0,00");
        Movimento ie33 = receita(10000, 0);
        // The IE 33 entry is ignored, so the diário stays 0,00 against 100,00 in contas.
        ie33.partidas << P{maio, kBancoDiario, kReceitaDiario, 10000, 33};
        QTest::newRow("diário com IE 33 não conta")
            << kEnt1 << ie33 << mensagemReceita("100,00", "0,00");
        Movimento ug0;
        // With kTodas, the diário side counts UG 0 entries: 7,00 against 0,00.
        ug0.partidas << P{maio, kBancoDiario, kReceitaDiario, 700, 2, 0};
        QTest::newRow("entidade 0 compara a UG 0")
            << kTodas << ug0 << mensagemReceita("0,00", "7,00");
        // kTodas does not add up the other entities' receipts either: 0 against 0.
        QTest::newRow("entidade 0 não soma as outras") << kTodas << receita(5000, 0) << QString();

        QTest::newRow("despesa igual") << kEnt1 << despesa(5000, 5000) << QString();
        QTest::newRow("despesa diferente")
            << kEnt1 << despesa(250075, 0) << mensagemDespesa("2.500,75", "0,00");
        Movimento estorno;
        // The reversed entry gives a negative diário total, printed as -20,00.
        estorno.partidas << P{maio, kAEmpenharDiario, kEmpenhadoDiario, 2000};
        QTest::newRow("diário negativo") << kEnt1 << estorno << mensagemDespesa("0,00", "-20,00");
        Movimento anulacao;
        // Neither AN nor RD empenhos count, so both sides stay 0 whatever their values.
        anulacao.despesas << Movimento::Despesa{maio, -3000, QStringLiteral("AN")}
                          << Movimento::Despesa{maio, 4000, QStringLiteral("RD")};
        QTest::newRow("anulação e RD não contam") << kEnt1 << anulacao << QString();
        Movimento extra = despesa(0, 0);
        // An empenho on the extra ficha 9 is left out of the contas total.
        extra.despesas << Movimento::Despesa{maio, 4000, QStringLiteral("OR"), 9};
        QTest::newRow("ficha extraorçamentária não conta") << kEnt1 << extra << QString();

        // Receipts and expenses both differ, but only the receipt message shows: the receipt check
        // comes first.
        Movimento duas = receita(100, 0);
        duas.despesas << Movimento::Despesa{maio, 200};
        QTest::newRow("receita e despesa erradas: só a receita")
            << kEnt1 << duas << mensagemReceita("1,00", "0,00");
        // Adding an unlinked payment makes the payment message the only one: that check comes
        // before both totals.
        Movimento comPagamento = duas;
        comPagamento.pagamentos << Movimento::Pagamento{maio};
        QTest::newRow("pagamento também errado: só o pagamento")
            << kEnt1 << comPagamento << kPagamentos;
    }
    void totais() {
        QFETCH(QString, entidade);
        QFETCH(Movimento, movimento);
        QFETCH(QString, mensagem);
        // The payment refusal uses its own legend with an error icon; the totals mismatches use
        // "Atenção" with a warning icon.
        const bool pagamento = mensagem == kPagamentos;
        conferir(kBim03, entidade, movimento,
                 pagamento ? kLegendaPagamentos : QStringLiteral("Atenção"),
                 pagamento ? Icone::Erro : Icone::Aviso, mensagem);
    }

    void orcamentoNaoVerifica() {
        Movimento tudoErrado;
        tudoErrado.pagamentos << Movimento::Pagamento{QDate(2012, 1, 5)};
        tudoErrado.receitas << Movimento::Receita{QDate(2012, 1, 5), 100};
        tudoErrado.despesas << Movimento::Despesa{QDate(2012, 1, 5), 100};
        // For orçamento no check runs even when every check would fail; the legend and icon are
        // unused because the text is empty.
        conferir(kOrcamento, kEnt1, tudoErrado, {}, Icone::Nenhum, {});
    }

    // Comparação: cada total arredondado a centavos; nulo vale 0.
    void totaisIguais_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("iguais");
        // Values use a decimal comma; an empty string counts as 0.
        QTest::newRow("nulos") << ""
                               << "" << true;
        QTest::newRow("nulo e zero") << ""
                                     << "0" << true;
        QTest::newRow("iguais") << "1234,56"
                                << "1234,56" << true;
        // 1234,564 rounds to 1234,56 and 1234,566 to 1234,57, so that pair differs after rounding.
        QTest::newRow("terceira casa abaixo da metade") << "1234,564"
                                                        << "1234,56" << true;
        QTest::newRow("quarta casa") << "1234,5649"
                                     << "1234,56" << true;
        QTest::newRow("terceira casa acima da metade") << "1234,5651"
                                                       << "1234,57" << true;
        QTest::newRow("centavos diferentes depois do arredondamento") << "1234,564"
                                                                      << "1234,566" << false;
        // 0,006 rounds to 0,01 and differs from 0; 0,004 and -0,004 round to 0.
        QTest::newRow("meio centavo contra nulo") << "0,006"
                                                  << "" << false;
        QTest::newRow("menos de meio centavo contra nulo") << "0,004"
                                                           << "" << true;
        QTest::newRow("negativo pequeno e zero") << "-0,004"
                                                 << "0" << true;
        QTest::newRow("um centavo") << "100,01"
                                    << "100" << false;
        QTest::newRow("sinais") << "-5"
                                << "5" << false;
    }
    void totaisIguais() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, iguais);
        // Checked both ways, so the comparison must be symmetric.
        QCOMPARE(TotaisIguais(a, b), iguais);
        QCOMPARE(TotaisIguais(b, a), iguais);
    }

    // Com o diário em quatro casas, totais que só diferem depois da segunda passam;
    // os que o arredondamento separa não (por último: muda o esquema).
    void alemDaSegundaCasa_data() {
        // Written with a decimal point because the value goes straight into the SQL text.
        QTest::addColumn<QString>("debito"); // no diário, em quatro casas
        QTest::addColumn<QString>("mensagem");
        // 100,0049 and 99,9951 both round to 100,00, equal to the 10000-centavo empenho; 100,0051
        // rounds to 100,01 and is refused.
        QTest::newRow("100,0049 contra 100,00") << "100.0049" << QString();
        QTest::newRow("99,9951 contra 100,00") << "99.9951" << QString();
        QTest::newRow("100,0051 contra 100,00")
            << "100.0051" << mensagemDespesa("100,00", "100,01");
    }
    void alemDaSegundaCasa() {
        QFETCH(QString, debito);
        QFETCH(QString, mensagem);
        // The columns are widened to four places only once; the change persists across the data
        // rows and for the rest of the run, which is why this test comes last.
        static bool alterado = false;
        limparMovimento();
        if (!alterado) {
            inst_->executar(
                QStringLiteral("ALTER TABLE CONDIA_TCE ALTER COLUMN DEBIT TYPE NUMERIC(18, 4)"));
            inst_->executar(
                QStringLiteral("ALTER TABLE CONDIA_TCE ALTER COLUMN CREDI TYPE NUMERIC(18, 4)"));
            alterado = true;
        }
        Movimento m;
        m.despesas << Movimento::Despesa{QDate(2012, 5, 10), 10000};
        inst_->inserir([&](demo::Fixture& f) { m.gravar(f); });
        // Lançamento direto: os construtores gravam centavos.
        inst_->executar(QStringLiteral("INSERT INTO CONDIA_TCE (NLANC, DATAE, BALCO, DEBIT, "
                                       "CREDI, IE, UG) VALUES (1, '2012-05-10', '") +
                        kEmpenhadoDiario + QStringLiteral("', ") + debito +
                        QStringLiteral(", 0, 2, 1)"));
        const Rodada r = inst_->gerar(kBim03);
        if (mensagem.isEmpty()) {
            QVERIFY(r.resultado != R::Recusado && r.resultado != R::Falha);
        } else {
            QCOMPARE(r.resultado, R::Recusado);
            QCOMPARE(r.caixas.size(), 1);
            QCOMPARE(r.caixas[0].texto, mensagem);
        }
    }
};

QTEST_GUILESS_MAIN(TstVerificacoes)
#include "tst_verificacoes.moc"
