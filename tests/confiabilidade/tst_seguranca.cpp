// Revisão de segurança: texto de entidade com SQL (recusado, nada executado, o
// banco como estava), nomes dos arquivos fixos (a tabela da ordem, nunca dados),
// e a chave DLL, que só aceita um nome de arquivo achado pelo carregador do
// sistema, salvo com TCEAL_DLL_LIVRE=1 definido pelo administrador.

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
#include <dlfcn.h>

using namespace tceal;
using namespace tceal::teste;

namespace {

const QString kRecusada = QStringLiteral(
    "A biblioteca cliente do Firebird indicada na chave DLL do Qova.ini foi recusada (%1): "
    "informe só o nome do arquivo, sem pasta.\r\rPara carregar uma biblioteca de outra pasta, o "
    "administrador deve definir a variável de ambiente TCEAL_DLL_LIVRE=1.\r\rO Sistema será "
    "finalizado.");

// Caminho da biblioteca cliente do sistema, como o carregador a achou.
QString caminhoDoCliente() {
    void* h = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        h = dlopen("libfbclient.so.2", RTLD_NOW);
    void* f = h ? dlsym(h, "isc_attach_database") : nullptr;
    Dl_info info{};
    return f && dladdr(f, &info) ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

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

    // A chave DLL: um nome sem pasta vale; pasta ou ".." só com TCEAL_DLL_LIVRE=1.
    void chaveDll_data() {
        QTest::addColumn<QString>("dll");
        QTest::addColumn<bool>("permitida");
        QTest::newRow("nome do sistema") << "libfbclient.so.2" << true;
        QTest::newRow("nome do Windows") << "fbclient.dll" << true;
        QTest::newRow("caminho absoluto") << "/usr/lib/x86_64-linux-gnu/libfbclient.so.2" << false;
        QTest::newRow("pasta relativa") << "lib/libfbclient.so.2" << false;
        QTest::newRow("subida de pasta") << "../libfbclient.so.2" << false;
        QTest::newRow("pasta do Windows") << "C:\\Firebird\\fbclient.dll" << false;
        QTest::newRow("dois pontos no nome") << "libfb..so" << false;
    }
    void chaveDll() {
        QFETCH(QString, dll);
        QFETCH(bool, permitida);
        qunsetenv("TCEAL_DLL_LIVRE");
        QCOMPARE(BibliotecaPermitida(dll), permitida);
        qputenv("TCEAL_DLL_LIVRE", "0");
        QCOMPARE(BibliotecaPermitida(dll), permitida);
        qputenv("TCEAL_DLL_LIVRE", "1");
        QVERIFY(BibliotecaPermitida(dll));
        qunsetenv("TCEAL_DLL_LIVRE");
    }

    // Uma cópia da biblioteca cliente numa pasta qualquer: recusada sem a variável
    // (mensagem, pedido de fim, nada carregado, segunda conexão também recusada);
    // com TCEAL_DLL_LIVRE=1 ela é carregada e a conexão abre.
    void bibliotecaDeOutraPasta() {
        const QString sistema = caminhoDoCliente();
        QVERIFY2(!sistema.isEmpty(), "libfbclient.so.2 não encontrada");
        QTemporaryDir pasta;
        const QString copia = pasta.filePath(QStringLiteral("libcopia_tceal.so"));
        QVERIFY(QFile::copy(sistema, copia));
        QTemporaryDir prog;
        escreverDll(prog.path(), copia);
        DefinePastaPrograma(prog.path());

        qunsetenv("TCEAL_DLL_LIVRE");
        MensagensGravadas m;
        TDM dm(m);
        QVERIFY_THROWS_EXCEPTION(fb::Erro, dm.conectar());
        QVERIFY(dm.encerramentoPedido());
        QCOMPARE(m.caixas.size(), 1);
        QCOMPARE(m.caixas[0].legenda, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(m.caixas[0].texto, kRecusada.arg(copia));
        QVERIFY_THROWS_EXCEPTION(fb::Erro, dm.abrirSegundaConexao());
        MensagensGravadas caixas;
        TrataErro(QStringLiteral("Falha catastrófica"), caixas, dm);
        QCOMPARE(caixas.caixas.size(), 1);
        QCOMPARE(caixas.caixas[0].texto,
                 QStringLiteral("Ocorreram Problemas...\rFalha catastrófica"));
        QVERIFY(!carregada(copia));

        // a linha de comando: a mesma recusa, a falha de conexão e a saída 4
        QTemporaryDir saida;
        const QStringList args{QStringLiteral("gerar"),
                               QStringLiteral("--referencia"),
                               QStringLiteral("00"),
                               QStringLiteral("--entidade"),
                               QStringLiteral("1"),
                               QStringLiteral("--destino"),
                               saida.path(),
                               QStringLiteral("--instalacao"),
                               prog.path()};
        const SaidaCli r = rodarCli(args);
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 4);
        QVERIFY2(r.erros.startsWith(QStringLiteral("[Erro na Base de Dados] ") +
                                    QString(kRecusada.arg(copia)).replace(u'\r', u'\n')),
                 qPrintable(r.erros));
        QVERIFY(r.erros.contains(QStringLiteral("Erro ao Conectar com a Base de Dados!")));
        QCOMPARE(arquivosAbaixo(saida.path()), QStringList());

        // com a intenção do administrador
        qputenv("TCEAL_DLL_LIVRE", "1");
        MensagensGravadas m2;
        TDM livre(m2);
        livre.conectar();
        qunsetenv("TCEAL_DLL_LIVRE");
        DefinePastaPrograma(inst_);
        QVERIFY(m2.caixas.isEmpty());
        QVERIFY(livre.Conexao.aberta());
        QVERIFY(carregada(copia));
    }
};

QTEST_GUILESS_MAIN(TstSeguranca)
#include "tst_seguranca.moc"
