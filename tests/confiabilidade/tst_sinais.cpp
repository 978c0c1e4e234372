// Sinais de término: SIGTERM e SIGINT terminam tceal-cli gerar (ao conectar e no
// meio da geração) e tceal (offscreen, em repouso) em até 2 s. A linha de comando
// sai com 128 + o número do sinal; no meio da geração, pelo caminho do
// cancelamento: o log anterior intacto, nada do arquivo atual, só arquivos
// completos e nenhum temporário. "timeout 8 tceal" sai com 124.
//
// O motor embutido usa FIREBIRD_LOCK e FIREBIRD_TMP numa pasta própria.

#include "core/GravacaoSegura.h"
#include "servidor/ExecucaoCli.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

using namespace tceal;
using namespace tceal::teste;

namespace {

const QByteArray kLogAnterior = "log da remessa anterior";
constexpr int kLimite = 2000; // ms do sinal ao fim do processo

QString programaJanelas() {
    return qEnvironmentVariable("TCEAL_BUILD") + QStringLiteral("/src/app/tceal");
}

qsizetype arquivosCompletos(const QString& pasta) {
    qsizetype n = 0;
    for (const QString& a : QDir(pasta).entryList(QDir::Files))
        n += !a.endsWith(kSufixoTemporario);
    return n;
}

// O processo já trata o sinal (máscara SigCgt do /proc): antes disso, numa máquina
// carregada, o sinal chegaria durante a carga das bibliotecas e teria o efeito padrão.
bool trataSinal(qint64 pid, int sinal) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("SigCgt:"))
            return (linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (sinal - 1)) & 1;
    return false;
}

} // namespace

class TstSinais : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString inst_;
    QProcessEnvironment ambiente_ = QProcessEnvironment::systemEnvironment();

    // Manda o sinal e mede até o fim; falso quando o processo não terminou a tempo.
    static qint64 sinalizar(QProcess& p, int sinal) {
        QElapsedTimer t;
        t.start();
        ::kill(pid_t(p.processId()), sinal);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(-1);
            return -1;
        }
        return t.elapsed();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFileInfo(programaCli()).isExecutable(), qPrintable(programaCli()));
        QVERIFY2(QFileInfo(programaJanelas()).isExecutable(), qPrintable(programaJanelas()));
        const QString trava = dir_.filePath(QStringLiteral("firebird"));
        QVERIFY(QDir().mkpath(trava));
        ambiente_.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
        ambiente_.insert(QStringLiteral("FIREBIRD_TMP"), trava);
        ambiente_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        inst_ = dir_.filePath(QStringLiteral("demo"));
        ambiente_.insert(QStringLiteral("TCEAL_INSTALACAO"), inst_);
        const SaidaCli r = rodarCli({QStringLiteral("demo"), inst_}, ambiente_);
        QVERIFY2(r.terminou && r.status == 0, qPrintable(r.erros));
    }

    void linhaDeComando_data() {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("naGeracao");
        QTest::newRow("SIGTERM ao conectar") << SIGTERM << false;
        QTest::newRow("SIGINT ao conectar") << SIGINT << false;
        QTest::newRow("SIGTERM na geração") << SIGTERM << true;
        QTest::newRow("SIGINT na geração") << SIGINT << true;
    }
    void linhaDeComando() {
        QFETCH(int, sinal);
        QFETCH(bool, naGeracao);
        QVERIFY(gravarArquivo(inst_ + QStringLiteral("/LOG_TCEAL.XML"), kLogAnterior));
        QTemporaryDir saida;
        const QString subpasta = saida.filePath(QStringLiteral("BIM032012"));
        QProcess p;
        p.setProcessEnvironment(ambiente_);
        p.start(programaCli(),
                {QStringLiteral("gerar"), QStringLiteral("--referencia"), QStringLiteral("03"),
                 QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--destino"),
                 saida.path(), QStringLiteral("--instalacao"), inst_});
        QVERIFY(p.waitForStarted(-1));
        if (naGeracao) {
            QElapsedTimer t;
            t.start();
            while (p.state() == QProcess::Running && arquivosCompletos(subpasta) < 1 &&
                   t.elapsed() < 60000)
                QThread::msleep(2);
        } else {
            QElapsedTimer t;
            t.start();
            while (p.state() == QProcess::Running && !trataSinal(p.processId(), sinal) &&
                   t.elapsed() < 10000)
                QThread::msleep(2);
        }
        QVERIFY2(p.state() == QProcess::Running, "terminou antes do sinal");
        const qint64 ms = sinalizar(p, sinal);
        QVERIFY2(ms >= 0 && ms < kLimite, qPrintable(QString::number(ms)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + sinal);
        QCOMPARE(lerArquivo(inst_ + QStringLiteral("/LOG_TCEAL.XML")), kLogAnterior);
        for (const QString& a : arquivosAbaixo(saida.path())) {
            QVERIFY2(!a.endsWith(kSufixoTemporario), qPrintable(a));
            if (a.endsWith(QLatin1String(".xml")))
                QVERIFY2(lerArquivo(saida.filePath(a)).endsWith("</Sicap>\r\n"), qPrintable(a));
        }
    }

    // O programa de janelas em repouso, conectado e com a janela principal aberta.
    void janelas_data() {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void janelas() {
        QFETCH(int, sinal);
        QProcess p;
        p.setProcessEnvironment(ambiente_);
        p.start(programaJanelas(), {});
        QVERIFY(p.waitForStarted(-1));
        QVERIFY(!p.waitForFinished(3000)); // conecta e fica esperando o usuário
        QTRY_VERIFY_WITH_TIMEOUT(trataSinal(p.processId(), sinal), 10000);
        const qint64 ms = sinalizar(p, sinal);
        QVERIFY2(ms >= 0 && ms < kLimite, qPrintable(QString::number(ms)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + sinal);
    }

    // Uma sessão que acaba, um serviço parado: timeout manda SIGTERM e o programa sai.
    void timeoutDoSistema() {
        QProcess p;
        p.setProcessEnvironment(ambiente_);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("timeout"), {QStringLiteral("8"), programaJanelas()});
        QVERIFY(p.waitForStarted(-1));
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 124);
        QVERIFY(t.elapsed() < 8000 + kLimite);
    }
};

QTEST_GUILESS_MAIN(TstSinais)
#include "tst_sinais.moc"
