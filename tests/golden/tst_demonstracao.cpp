// A instalação de demonstração: o banco aberto pelo módulo de banco com os
// parâmetros fixos, e as remessas comparadas byte a byte com os arquivos
// dourados. TCEAL_ATUALIZAR_DOURADOS=1 regrava os dourados (depois de conferir
// a diferença à mão).

#include "MensagensGravadas.h"
#include "core/Cancelamento.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "demo/Demo.h"
#include "gerador/Gerador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

namespace {

QString pastaDourados() {
    return qEnvironmentVariable("TCEAL_FONTE") + QStringLiteral("/tests/golden/dados/");
}

bool atualizar() {
    return qEnvironmentVariable("TCEAL_ATUALIZAR_DOURADOS") == QLatin1String("1");
}

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void gravar(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray textoDaLista(const QList<LinhaLista>& lista) {
    QByteArray t;
    for (const LinhaLista& l : lista)
        t += (l.arquivo + '\t' + l.status + '\t' + l.tipo + '\t' + l.registros + '\t' + l.data +
              '\t' + l.tamanho + '\t' + QString::number(l.icone) + '\n')
                 .toUtf8();
    return t;
}

} // namespace

class TstDemonstracao : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString instalacao_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        instalacao_ = dir_.filePath(QStringLiteral("demo"));
        demo::criarInstalacao(instalacao_, 1, [](const QString&) {});
        DefinePastaPrograma(instalacao_);
    }

    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    // O banco da demonstração aberto como o programa o abre: usuário, senha,
    // papel e dialeto fixos, motor embutido, caminho vindo do Qova.ini.
    void bancoPeloModuloDeBanco() {
        teste::MensagensGravadas msgs;
        TDM dm(msgs);
        dm.conectar();
        QVERIFY(msgs.caixas.isEmpty());
        QCOMPARE(CaminhoBanco(),
                 instalacao_ + QStringLiteral("/QOVA_8/DADOS/ARQ2012/QOVA2012.FDB"));

        dm.CdsAux.abrir(QStringLiteral("select clnt1,mexer from cadcli"));
        QCOMPARE(dm.CdsAux.quantidade(), 1);
        QCOMPARE(dm.CdsAux.campo(u"CLNT1"), QString::fromUtf8("MUNICÍPIO DE EXEMPLO/AL"));
        QCOMPARE(dm.CdsAux.campo(u"MEXER"), QStringLiteral("2012")); // CHAR(4)
        dm.CdsAux.fechar();

        // NUMERIC sem zeros finais, data curta, texto de largura fixa com os brancos
        dm.CdsAux.abrir(
            QStringLiteral("SELECT PERCE, DTLEI, CAST(LEI AS CHAR(12)) AS LEIFIXA FROM PARAMORC"));
        QCOMPARE(dm.CdsAux.campo(u"PERCE"), QStringLiteral("30"));
        QCOMPARE(dm.CdsAux.campo(u"DTLEI"), QStringLiteral("12/12/2011"));
        QCOMPARE(dm.CdsAux.campo(u"LEIFIXA"), QStringLiteral("470/2011    "));
    }

    void remessas_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("subpasta");
        QTest::newRow("bimestre 03") << "03 - BIMESTRE"
                                     << "BIM032012";
        QTest::newRow("orçamento") << QString::fromUtf8("00 - ORÇAMENTO") << "ORC_INICIAL";
    }

    // Entidade 1, data de geração fixa: cada arquivo igual ao dourado, byte a byte.
    void remessas() {
        QFETCH(QString, referencia);
        QFETCH(QString, subpasta);
        teste::MensagensGravadas msgs;
        TDM dm(msgs);
        dm.conectar();
        LogValidacao log;
        ObservadorExecucao obs;
        Gerador g(dm, log, msgs, obs);
        g.hoje = [] { return QDate(2012, 7, 16); };
        QTemporaryDir saida;
        const Gerador::Resultado r =
            g.Gerar({referencia, QStringLiteral("00001 - PREFEITURA"), saida.path() + '/'});
        QVERIFY(r != Gerador::Resultado::Falha && r != Gerador::Resultado::Recusado);

        const QString gerados = saida.path() + '/' + subpasta + '/';
        const QString dourados = pastaDourados() + subpasta + '/';
        QStringList arquivos = QDir(gerados).entryList(QDir::Files, QDir::Name);
        const QByteArray lista = textoDaLista(g.lista());
        if (atualizar()) {
            QDir(dourados).removeRecursively();
            for (const QString& a : arquivos)
                gravar(dourados + a, ler(gerados + a));
            gravar(dourados + QStringLiteral("lista.tsv"), lista);
            QSKIP("dourados regravados");
        }
        QStringList esperados = QDir(dourados).entryList(QDir::Files, QDir::Name);
        esperados.removeAll(QStringLiteral("lista.tsv"));
        QCOMPARE(arquivos, esperados);
        QCOMPARE(lista, ler(dourados + QStringLiteral("lista.tsv")));
        for (const QString& a : arquivos) {
            const QByteArray obtido = ler(gerados + a);
            const QByteArray esperado = ler(dourados + a);
            if (obtido != esperado)
                QFAIL(qPrintable(QStringLiteral("%1 difere do dourado").arg(a)));
        }
    }
};

QTEST_GUILESS_MAIN(TstDemonstracao)
#include "tst_demonstracao.moc"
