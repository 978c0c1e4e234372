// Revisão de segurança: texto de entidade com SQL (recusado, nada executado, o
// banco como estava), nomes dos arquivos fixos (a tabela da ordem, nunca dados),
// e a chave DLL, carregada como escrita: um nome pela busca do sistema, um
// caminho desse caminho.

#include "ClienteFirebird.h"
#include "Demonstracao.h"
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "db/TrataErros.h"
#include "demo/Demo.h"
#include "files/Remessa.h"
#include "gerador/Gerador.h"
#include "servidor/ExecucaoCli.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

bool carregada(const QString& caminho) {
    return lerArquivo(QStringLiteral("/proc/self/maps")).contains(QFile::encodeName(caminho));
}

// Contagens que um SQL injetado mudaria.
QString estadoDoBanco(TDM& dm) {
    dm.CdsAux.abrir(QStringLiteral("SELECT (SELECT COUNT(*) FROM TABEMPRESA) AS E, (SELECT "
                                   "COUNT(*) FROM CADCLI) AS C, (SELECT COUNT(*) FROM DESFOR) AS F "
                                   "FROM RDB$DATABASE"));
    const QString s =
        dm.CdsAux.campo(u"E") + u'/' + dm.CdsAux.campo(u"C") + u'/' + dm.CdsAux.campo(u"F");
    dm.CdsAux.fechar();
    return s;
}

} // namespace

class TstSeguranca : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString inst_;
    QString estadoInicial_;

    void escreverDll(const QString& pasta, const QString& dll) {
        QVERIFY(gravarArquivo(pasta + QStringLiteral("/Qova.ini"),
                              demo::qovaIni(inst_ + QStringLiteral("/QOVA_8/DADOS/")) +
                                  "DLL=" + QFile::encodeName(dll) + "\r\n"));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFileInfo(programaCli()).isExecutable(), qPrintable(programaCli()));
        inst_ = instalarDemonstracao(dir_);
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        estadoInicial_ = estadoDoBanco(dm);
    }
    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    // Pela linha de comando a entidade tem de ser um número: recusada antes de
    // qualquer conexão, nada gravado, o banco como estava.
    void entidadeComSqlNaLinhaDeComando_data() {
        QTest::addColumn<QString>("entidade");
        QTest::newRow("ponto e vírgula") << "1; DROP TABLE CADCLI";
        QTest::newRow("aspas") << "1' OR '1'='1";
        QTest::newRow("OR") << "1 OR 1=1";
        QTest::newRow("UNION") << "0 UNION SELECT RDB$RELATION_NAME FROM RDB$RELATIONS";
        QTest::newRow("comentário") << "1 --";
        QTest::newRow("DELETE") << "1);DELETE FROM TABEMPRESA;--";
    }
    void entidadeComSqlNaLinhaDeComando() {
        QFETCH(QString, entidade);
        QTemporaryDir saida;
        const SaidaCli r =
            rodarCli({QStringLiteral("gerar"), QStringLiteral("--referencia"), QStringLiteral("03"),
                      QStringLiteral("--entidade"), entidade, QStringLiteral("--destino"),
                      saida.path(), QStringLiteral("--instalacao"), inst_});
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 3);
        QCOMPARE(r.erros, QStringLiteral("[Atenção] Entidade inválida: \"") + entidade +
                              QStringLiteral("\". Informe o código numérico da entidade (0 = "
                                             "todas).\n"));
        QCOMPARE(arquivosAbaixo(saida.path()), QStringList());
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        QCOMPARE(estadoDoBanco(dm), estadoInicial_);
    }

    // No motor a entidade são os cinco primeiros caracteres do item, lidos como
    // inteiro: o resto nunca chega ao SQL; o que não é número para antes de tudo.
    void entidadeComSqlNoMotor_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("falha");
        QTest::newRow("aspas nos cinco primeiros") << "1'; DELETE FROM TABEMPRESA; --"
                                                   << "'1'; D' is not a valid integer value";
        QTest::newRow("SQL depois do código") << "00001; DELETE FROM TABEMPRESA" << QString();
        QTest::newRow("SQL no nome do item") << "00001 - X' OR '1'='1" << QString();
    }
    void entidadeComSqlNoMotor() {
        QFETCH(QString, entidade);
        QFETCH(QString, falha);
        MotorDemonstracao mo;
        QTemporaryDir saida;
        const Gerador::Resultado r =
            mo.g.Gerar({QStringLiteral("00 - ORÇAMENTO"), entidade, saida.path() + u'/'});
        QCOMPARE(estadoDoBanco(mo.dm), estadoInicial_);
        if (falha.isEmpty()) {
            QVERIFY(r != Gerador::Resultado::Falha && r != Gerador::Resultado::Recusado);
            QCOMPARE(mo.g.Entidade, QStringLiteral("1"));
            return;
        }
        QCOMPARE(r, Gerador::Resultado::Falha);
        QVERIFY(!mo.msgs.caixas.isEmpty());
        QCOMPARE(mo.msgs.caixas.last().texto, falha);
        QCOMPARE(arquivosAbaixo(saida.path()), QStringList());
    }

    // Referência fora da lista no motor (a janela só oferece 00 a 06): os meses e
    // as datas saem de inteiros, então nada do texto chega ao SQL; a execução
    // para nas verificações prévias com o erro do banco, sem pasta nem arquivo.
    void referenciaForaDaLista_data() {
        QTest::addColumn<QString>("referencia");
        QTest::newRow("subida de pasta") << "../ BIMESTRE";
        QTest::newRow("aspas") << "0' OR '1'='1";
        QTest::newRow("bimestre 09") << "09 - BIMESTRE";
    }
    void referenciaForaDaLista() {
        QFETCH(QString, referencia);
        MotorDemonstracao mo;
        QTemporaryDir saida;
        const Gerador::Resultado r =
            mo.g.Gerar({referencia, QStringLiteral("00001 - PREFEITURA"), saida.path() + u'/'});
        QCOMPARE(r, Gerador::Resultado::Falha);
        QCOMPARE(arquivosAbaixo(saida.path()), QStringList());
        QCOMPARE(estadoDoBanco(mo.dm), estadoInicial_);
        QVERIFY(!mo.msgs.caixas.isEmpty());
        QVERIFY2(
            mo.msgs.caixas.last().texto.startsWith(QStringLiteral("conversion error from string")),
            qPrintable(mo.msgs.caixas.last().texto));
    }

    // Os nomes gravados vêm da tabela da ordem dos arquivos e da subpasta da
    // referência: nenhum dado do banco entra num nome.
    void nomesDosArquivosFixos() {
        QSet<QString> permitidos;
        for (const LinhaOrdem& l : OrdemArquivos())
            permitidos.insert(QStringLiteral("BIM032012/") + QLatin1String(l.nomeArquivo));
        QTemporaryDir saida;
        const SaidaCli r = rodarCli({QStringLiteral("gerar"), QStringLiteral("--referencia"),
                                     QStringLiteral("03"), QStringLiteral("--entidade"),
                                     QStringLiteral("0"), QStringLiteral("--destino"), saida.path(),
                                     QStringLiteral("--instalacao"), inst_});
        QVERIFY2(r.terminou && r.status <= 2, qPrintable(r.erros));
        const QStringList gerados = arquivosAbaixo(saida.path());
        QCOMPARE(gerados.size(), 28); // a pasta e os 27 arquivos (um deles duas vezes na lista)
        for (const QString& a : gerados)
            QVERIFY2(a == QLatin1String("BIM032012") || permitidos.contains(a), qPrintable(a));
    }

    // A chave DLL como escrita: um nome pela busca do sistema; um caminho (o
    // completo das instalações, ou uma cópia noutra pasta) desse caminho, sem nada
    // no ambiente; o que não carrega dá a mensagem da biblioteca ausente com o
    // valor, o pedido de fim e, na linha de comando, a saída 4.
    void chaveDll_data() {
        QTest::addColumn<QString>("dll"); // "sistema" e "copia" são trocados pelo caminho
        QTest::addColumn<bool>("abre");
        QTest::newRow("nome do sistema") << "libfbclient.so.2" << true;
        QTest::newRow("caminho completo") << "sistema" << true;
        QTest::newRow("cópia em outra pasta") << "copia" << true;
        QTest::newRow("caminho inexistente") << "/opt/firebird/lib/libfbclient.so.2" << false;
        QTest::newRow("subida de pasta inexistente") << "../naoexiste/libfbclient.so.2" << false;
        QTest::newRow("pasta do Windows") << "C:\\Firebird\\fbclient.dll" << false;
    }
    void chaveDll() {
        QFETCH(QString, dll);
        QFETCH(bool, abre);
        const QString sistema = caminhoDoCliente();
        QVERIFY2(!sistema.isEmpty(), "libfbclient.so.2 não encontrada");
        QTemporaryDir pasta;
        const QString copia = pasta.filePath(QStringLiteral("libcopia_tceal.so"));
        QVERIFY(QFile::copy(sistema, copia));
        if (dll == QLatin1String("sistema"))
            dll = sistema;
        if (dll == QLatin1String("copia"))
            dll = copia;
        QTemporaryDir prog;
        escreverDll(prog.path(), dll);
        DefinePastaPrograma(prog.path());
        {
            MensagensGravadas m;
            TDM dm(m);
            if (abre) {
                dm.conectar();
                QVERIFY(m.caixas.isEmpty());
                QVERIFY(!dm.encerramentoPedido());
                QVERIFY(dm.Conexao.aberta());
                QVERIFY(dm.abrirSegundaConexao()->aberta());
                QCOMPARE(carregada(copia), dll == copia);
            } else {
                QVERIFY_THROWS_EXCEPTION(fb::Erro, dm.conectar());
                QVERIFY(dm.encerramentoPedido());
                QCOMPARE(m.caixas.size(), 1);
                QCOMPARE(m.caixas[0].legenda, QStringLiteral("Erro na Base de Dados"));
                QCOMPARE(m.caixas[0].texto, mensagemBibliotecaAusente(dll));
                QVERIFY(m.caixas[0].texto.contains(u'(' + dll + u')'));
            }
        }
        DefinePastaPrograma(inst_);

        // a linha de comando, com a conexão do teste já fechada
        QTemporaryDir saida;
        const SaidaCli r = rodarCli({QStringLiteral("gerar"), QStringLiteral("--referencia"),
                                     QStringLiteral("00"), QStringLiteral("--entidade"),
                                     QStringLiteral("1"), QStringLiteral("--destino"), saida.path(),
                                     QStringLiteral("--instalacao"), prog.path()});
        QVERIFY(r.terminou);
        if (abre) {
            QVERIFY2(r.status <= 2, qPrintable(r.erros));
            QVERIFY(QFile::exists(saida.filePath(QStringLiteral("ORC_INICIAL/InfoRemessa.xml"))));
            return;
        }
        QCOMPARE(r.status, 4);
        QVERIFY2(r.erros.startsWith(QStringLiteral("[Erro na Base de Dados] ") +
                                    mensagemBibliotecaAusente(dll).replace(u'\r', u'\n')),
                 qPrintable(r.erros));
        QVERIFY(r.erros.contains(QStringLiteral("Erro ao Conectar com a Base de Dados!")));
        QCOMPARE(arquivosAbaixo(saida.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstSeguranca)
#include "tst_seguranca.moc"
