// Execuções que não vão até o fim: cancelamento em cada ponto em que a janela é
// atendida, falha dentro de um gerador, falha antes dos geradores e falha ao
// gravar o log.
#include "Motor.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

using R = Gerador::Resultado;

const QByteArray kLogAnterior = "log da execucao anterior";

void escrever(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstInterrupcoes : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoMotor> inst_;
    Rodada referencia_; // bimestre 03 da entidade 1 sem interrupção

private slots:
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoMotor>(cadastrosLimpos);
        QVERIFY(inst_->valida());
        referencia_ = inst_->gerar(kBim03);
        QCOMPARE(referencia_.resultado, R::SemAchados);
        QVERIFY(referencia_.nomes().contains(QStringLiteral("FUNCAO.XML")));
        QCOMPARE(referencia_.linha(QStringLiteral("FUNCAO.XML")).registros, QStringLiteral("2"));
    }
    void cleanup() {
        inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = 'ADMINISTRAR'"));
        inst_->executar(QStringLiteral("DELETE FROM CONDIA_TCE"));
        inst_->executar(QStringLiteral("DELETE FROM DESPES"));
        inst_->executar(QStringLiteral("DELETE FROM CONTRATOS"));
        QDir(inst_->arquivoLog()).removeRecursively();
    }

    // FUNCAO.XML tem duas linhas: a janela é atendida ao abrir a linha (1), no início
    // da consulta (2), depois de cada linha (3 e 4), antes de gravar cada registro (5
    // e 6) e no fim de Fecha_arq (7). INFOREMESSA.XML: abrir (1), consulta (2), a
    // única linha (3).
    void cancelamento_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("ponto");
        QTest::addColumn<bool>("concluido");
        QTest::newRow("ao abrir a linha") << "FUNCAO.XML" << 1 << false;
        QTest::newRow("no início da consulta") << "FUNCAO.XML" << 2 << false;
        QTest::newRow("depois da primeira linha") << "FUNCAO.XML" << 3 << false;
        QTest::newRow("depois da última linha") << "FUNCAO.XML" << 4 << false;
        QTest::newRow("antes de gravar o primeiro registro") << "FUNCAO.XML" << 5 << false;
        QTest::newRow("no meio da gravação") << "FUNCAO.XML" << 6 << false;
        QTest::newRow("com o arquivo já fechado") << "FUNCAO.XML" << 7 << true;
        QTest::newRow("no último arquivo") << "INFOREMESSA.XML" << 3 << false;
    }
    void cancelamento() {
        QFETCH(QString, arquivo);
        QFETCH(int, ponto);
        QFETCH(bool, concluido);
        escrever(inst_->arquivoLog(), kLogAnterior);
        const qsizetype indice = referencia_.nomes().indexOf(arquivo);
        QVERIFY(indice >= 0);

        int cancelamentos = 0;
        const Rodada r =
            inst_->gerar(kBim03, kEnt1, inst_->novaSaida(), [&](Gerador& g, ObservadorMotor& o) {
                o.aoProcessar = [&] {
                    if (o.arquivoAtual == arquivo && o.processamentos == ponto) {
                        ++cancelamentos;
                        g.Cancelar();
                    }
                };
            });
        QCOMPARE(cancelamentos, 1);
        QCOMPARE(r.resultado, R::Cancelado);
        QCOMPARE(r.caixas.size(), 1);
        QCOMPARE(r.caixas[0].legenda, QStringLiteral("Atenção"));
        QCOMPARE(r.caixas[0].icone, Icone::Informacao);
        QCOMPARE(r.caixas[0].texto, QStringLiteral("Geração dos Arquivos!"));
        QVERIFY(!r.eventos.contains(QStringLiteral("imprimir log")));
        QVERIFY(r.eventos.count(QStringLiteral("entradas ligadas")) >= 1);

        // Nenhuma linha depois da cancelada; as anteriores como na execução completa.
        QCOMPARE(r.nomes(), referencia_.nomes().mid(0, indice + 1));
        QStringList esperadas = referencia_.textos().mid(0, indice + concluido);
        if (!concluido)
            esperadas << Rodada::texto(LinhaLista{arquivo, {}, r.linhas.last().tipo, {}, {}, {}});
        QCOMPARE(r.textos(), esperadas);
        QCOMPARE(r.linhas.last().icone, concluido ? referencia_.linhas[indice].icone : -1);
        // a janela é avisada da linha interrompida (só dela), para mostrá-la cancelada
        const QStringList avisos = r.eventos.filter(QStringLiteral("cancelada"));
        QCOMPARE(avisos, concluido ? QStringList()
                                   : QStringList{QStringLiteral("cancelada %1").arg(indice)});

        // Só os arquivos das linhas concluídas, iguais aos da execução completa.
        QStringList arquivos;
        for (qsizetype i = 0; i < indice + concluido; ++i)
            arquivos << arquivoDaLista(referencia_.linhas[i].arquivo);
        arquivos.removeDuplicates();
        arquivos.sort();
        QCOMPARE(r.arquivos(), arquivos);
        for (const QString& a : arquivos)
            QCOMPARE(r.arquivo(a), referencia_.arquivo(a));

        // O log anterior fica intacto.
        QCOMPARE(ler(inst_->arquivoLog()), kLogAnterior);

        // A execução seguinte é normal e igual à que nunca foi cancelada.
        const Rodada depois = inst_->gerar(kBim03);
        QCOMPARE(depois.resultado, R::SemAchados);
        QCOMPARE(depois.textos(), referencia_.textos());
        QCOMPARE(depois.arquivos(), referencia_.arquivos());
        for (const QString& a : referencia_.arquivos())
            QCOMPARE(depois.arquivo(a), referencia_.arquivo(a));
    }

    // Uma data que não é data (contrato com DTASSI em texto) derruba EMPENHOS: o log
    // é gravado com os achados até ali, a remessa é dita incompleta e vem o texto da
    // falha; nunca "sucesso" nem "gerados com erros". A linha do arquivo fica sem
    // situação e nada vem depois dela.
    void falhaNumGerador_data() {
        QTest::addColumn<bool>("comAchados");
        QTest::newRow("sem achados") << false;
        QTest::newRow("com achados") << true;
    }
    void falhaNumGerador() {
        QFETCH(bool, comAchados);
        inst_->executar(
            QStringLiteral("ALTER TABLE CONTRATOS ALTER COLUMN DTASSI TYPE VARCHAR(20)"));
        inst_->executar(QStringLiteral(
            "INSERT INTO CONTRATOS (CODIGO, ANO, DTASSI) VALUES ('CT01', 2012, 'NAO E DATA')"));
        inst_->inserir([](demo::Fixture& f) {
            f.inserir(demo::Empenho{.pkemp = 1,
                                    .ficha = 1,
                                    .nempg = 7,
                                    .datae = QDate(2012, 5, 10),
                                    .vadem = 10000,
                                    .contrato = QStringLiteral("CT01")});
            f.partida(QDate(2012, 5, 10), QStringLiteral("1924101010000"),
                      QStringLiteral("2924101010000"), 10000);
        });
        if (comAchados)
            inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = NULL"));
        // o log existe (como depois de uma execução com achados): gravado mesmo vazio
        inst_->log().registrar(QStringLiteral("X"), QStringLiteral("I"), {}, {});
        escrever(inst_->arquivoLog(), kLogAnterior);
        const QString saida = inst_->novaSaida();
        QDir().mkpath(saida + QStringLiteral("BIM032012"));
        escrever(saida + QStringLiteral("BIM032012/Empenho.xml"), "remessa anterior");

        const Rodada r = inst_->gerar(kBim03, kEnt1, saida);
        QCOMPARE(r.resultado, R::Falha);
        QCOMPARE(r.caixas.size(), 2);
        QCOMPARE(r.caixas[0].legenda, QStringLiteral("Erro"));
        QCOMPARE(r.caixas[0].icone, Icone::Erro);
        QCOMPARE(r.caixas[0].texto,
                 QStringLiteral("Remessa incompleta: houve arquivos que não foram gravados!"));
        QCOMPARE(r.caixas[1].legenda, kTituloAplicacao);
        QCOMPARE(r.caixas[1].icone, Icone::Erro);
        QCOMPARE(r.caixas[1].texto, QStringLiteral("'NAO E DATA' is not a valid date"));
        // o log já estava gravado quando as mensagens saíram
        QCOMPARE(r.logExistia, (QList<bool>{true, true}));
        // o relatório dos achados, depois do texto da falha
        const qsizetype impressao = r.eventos.indexOf(QStringLiteral("imprimir log"));
        QCOMPARE(impressao >= 0, comAchados);
        if (comAchados)
            QVERIFY(impressao > r.eventos.indexOf(QStringLiteral("caixa ") + r.caixas[1].texto));
        QCOMPARE(inst_->achadosDoArquivo(),
                 comAchados
                     ? QStringList{"PROGRAMA.XML|Indicativo|Objetivo do Programa 0002 vazio!!!"}
                     : QStringList{});

        QCOMPARE(r.nomes().last(), QStringLiteral("EMPENHO.XML"));
        QCOMPARE(r.linhas.last().status, QString());
        QCOMPARE(r.linhas.last().icone, -1);
        QVERIFY(!r.existe(QStringLiteral("Empenho.xml"))); // o anterior saiu em CRIAR_ARQ
        QVERIFY(!r.existe(QStringLiteral("InfoRemessa.xml")));
        for (qsizetype i = 0; i + 1 < r.linhas.size(); ++i)
            QVERIFY2(!r.linhas[i].status.isEmpty(), qPrintable(r.linhas[i].arquivo));
    }

    // Falha antes do primeiro gerador: a execução não começa; entradas de volta, o
    // texto da falha, nenhum log gravado ou apagado, nenhuma subpasta criada.
    void falhaAntesDosGeradores_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<QString>("desfaz");
        QTest::addColumn<QString>("texto"); // exato, ou trecho quando começa com "~"
        QTest::newRow("entidade que não é número") << "ABCDE - OUTRA"
                                                   << ""
                                                   << ""
                                                   << "'ABCDE' is not a valid integer value";
        QTest::newRow("erro de banco numa verificação")
            << kEnt1 << "ALTER TABLE RECEIT ALTER COLUMN VAREC TO VAREC_RENOMEADO"
            << "ALTER TABLE RECEIT ALTER COLUMN VAREC_RENOMEADO TO VAREC"
            << "~Column unknown";
    }
    void falhaAntesDosGeradores() {
        QFETCH(QString, entidade);
        QFETCH(QString, alteracao);
        QFETCH(QString, desfaz);
        QFETCH(QString, texto);
        escrever(inst_->arquivoLog(), kLogAnterior);
        inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = NULL"));
        if (!alteracao.isEmpty())
            inst_->executar(alteracao);
        const QString saida = inst_->novaSaida();
        const Rodada r = inst_->gerar(kBim03, entidade, saida);
        if (!desfaz.isEmpty())
            inst_->executar(desfaz);

        QCOMPARE(r.resultado, R::Falha);
        QCOMPARE(r.caixas.size(), 1);
        QCOMPARE(r.caixas[0].legenda, kTituloAplicacao);
        QCOMPARE(r.caixas[0].icone, Icone::Erro);
        if (texto.startsWith(u'~'))
            QVERIFY2(r.caixas[0].texto.contains(texto.mid(1)), qPrintable(r.caixas[0].texto));
        else
            QCOMPARE(r.caixas[0].texto, texto);
        QCOMPARE(r.eventos,
                 (QStringList{"entradas desligadas", "lista esvaziada", "entradas ligadas",
                              QStringLiteral("caixa ") + r.caixas[0].texto}));
        QVERIFY(r.linhas.isEmpty());
        QCOMPARE(ler(inst_->arquivoLog()), kLogAnterior);
        QVERIFY(!QFileInfo::exists(saida + QStringLiteral("BIM032012")));

        // Nada ficou preso: a próxima execução corre.
        inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = 'ADMINISTRAR'"));
        const Rodada depois = inst_->gerar(kBim03);
        QCOMPARE(depois.resultado, R::SemAchados);
        QCOMPARE(depois.textos(), referencia_.textos());
    }

    // O log não se grava (uma pasta com o nome do arquivo): a falha não escapa, vira
    // o texto do erro, e as mensagens finais ficam de fora; os arquivos estão feitos.
    void falhaAoGravarLog() {
        inst_->executar(QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = NULL"));
        QFile::remove(inst_->arquivoLog());
        QVERIFY(QDir().mkpath(inst_->arquivoLog() + QStringLiteral("/dentro")));
        const Rodada r = inst_->gerar(kBim03);
        QCOMPARE(r.resultado, R::Falha);
        QCOMPARE(r.caixas.size(), 1);
        QCOMPARE(r.caixas[0].legenda, kTituloAplicacao);
        QCOMPARE(r.caixas[0].icone, Icone::Erro);
        QVERIFY2(r.caixas[0].texto.contains(kArquivoLog), qPrintable(r.caixas[0].texto));
        QVERIFY(!r.eventos.contains(QStringLiteral("imprimir log")));
        QCOMPARE(r.nomes(), referencia_.nomes());
        QCOMPARE(r.linha(QStringLiteral("PROGRAMA.XML")).status,
                 QStringLiteral("Arquivo com Erros Indicativos"));
        QVERIFY(r.existe(QStringLiteral("InfoRemessa.xml")));

        QVERIFY(QDir(inst_->arquivoLog()).removeRecursively());
        const Rodada depois = inst_->gerar(kBim03);
        QCOMPARE(depois.resultado, R::Indicativos);
        QCOMPARE(inst_->achadosDoArquivo(),
                 (QStringList{"PROGRAMA.XML|Indicativo|Objetivo do Programa 0002 vazio!!!"}));
    }
};

QTEST_GUILESS_MAIN(TstInterrupcoes)
#include "tst_interrupcoes.moc"
