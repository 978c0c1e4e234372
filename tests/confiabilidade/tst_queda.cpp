// Queda no meio da geração: tceal-cli gerar morto com SIGKILL em vários momentos de
// uma remessa da demonstração em escala 10 (ao conectar e depois de cada tanto de
// arquivos gravados). Com o nome final só ficam arquivos completos e bem formados:
// o leitor de XML os aceita, terminam com a linha de fechamento da raiz e são iguais
// aos da geração completa. A geração seguinte na mesma pasta não deixa temporário.
//
// O motor embutido morto fica com a sua trava: FIREBIRD_LOCK e FIREBIRD_TMP numa
// pasta própria, para não prender os outros testes.

#include "core/GravacaoSegura.h"
#include "core/PacoteDados.h"
#include "servidor/ExecucaoCli.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Arquivos com o nome final (sem os temporários) e seus bytes.
QMap<QString, QByteArray> finais(const QString& pasta) {
    QMap<QString, QByteArray> m;
    for (const QString& a : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        if (!a.endsWith(kSufixoTemporario))
            m.insert(a, lerArquivo(pasta + u'/' + a));
    return m;
}

QStringList temporarios(const QString& pasta) {
    QStringList t;
    for (const QString& a : arquivosAbaixo(pasta))
        if (a.endsWith(kSufixoTemporario))
            t << a;
    return t;
}

QString problemaDoXml(const QByteArray& bytes) {
    QXmlStreamReader r(bytes);
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        return r.errorString();
    if (!bytes.endsWith("</Sicap>\r\n"))
        return QStringLiteral("não termina com </Sicap>");
    return {};
}

} // namespace

class TstQueda : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString inst_, saida_, subpasta_;
    QProcessEnvironment ambiente_ = QProcessEnvironment::systemEnvironment();
    QList<QMap<QString, QByteArray>> sobreviventes_; // o que cada queda deixou

    QStringList argumentos() const {
        return {QStringLiteral("gerar"),
                QStringLiteral("--referencia"),
                QStringLiteral("03"),
                QStringLiteral("--entidade"),
                QStringLiteral("1"),
                QStringLiteral("--destino"),
                saida_,
                QStringLiteral("--instalacao"),
                inst_};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFileInfo(programaCli()).isExecutable(), qPrintable(programaCli()));
        const QString trava = dir_.filePath(QStringLiteral("firebird"));
        QVERIFY(QDir().mkpath(trava));
        ambiente_.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
        ambiente_.insert(QStringLiteral("FIREBIRD_TMP"), trava);
        inst_ = dir_.filePath(QStringLiteral("demo"));
        saida_ = dir_.filePath(QStringLiteral("saida"));
        subpasta_ = saida_ + QStringLiteral("/BIM032012");
        QVERIFY(QDir().mkpath(saida_));
        const SaidaCli r = rodarCli(
            {QStringLiteral("demo"), inst_, QStringLiteral("--escala"), QStringLiteral("10")},
            ambiente_);
        QVERIFY2(r.terminou && r.status == 0, qPrintable(r.erros));
    }

    // Morto ao conectar (sem arquivo ainda) e logo depois de o n-ésimo arquivo
    // aparecer, quando o seguinte está sendo consultado ou gravado.
    void queda_data() {
        QTest::addColumn<int>("arquivos");
        QTest::addColumn<int>("espera"); // ms depois de os arquivos aparecerem
        QTest::newRow("ao conectar") << 0 << 150;
        QTest::newRow("depois do 1º arquivo") << 1 << 0;
        QTest::newRow("no meio dos cadastros") << 6 << 0;
        QTest::newRow("nos empenhos") << 11 << 0;
        QTest::newRow("nos pagamentos") << 16 << 0;
        QTest::newRow("nos balancetes") << 21 << 0;
        QTest::newRow("no fim") << 26 << 0;
    }
    void queda() {
        QFETCH(int, arquivos);
        QFETCH(int, espera);
        QProcess p;
        p.setProcessEnvironment(ambiente_);
        p.start(programaCli(), argumentos());
        QVERIFY(p.waitForStarted(-1));
        QElapsedTimer t;
        t.start();
        while (p.state() == QProcess::Running && finais(subpasta_).size() < arquivos &&
               t.elapsed() < 120000)
            QThread::msleep(5);
        if (espera > 0)
            QThread::msleep(ulong(espera));
        const bool vivo = p.state() == QProcess::Running;
        p.kill();
        p.waitForFinished(-1);
        QVERIFY2(vivo, "a geração terminou antes da queda");

        const QMap<QString, QByteArray> ficaram = finais(subpasta_);
        for (auto it = ficaram.cbegin(); it != ficaram.cend(); ++it) {
            const QString problema = problemaDoXml(it.value());
            QVERIFY2(problema.isEmpty(), qPrintable(it.key() + QStringLiteral(": ") + problema));
        }
        // o log de uma queda anterior, se houver, também está inteiro
        if (QFile::exists(inst_ + QStringLiteral("/LOG_TCEAL.XML")))
            PacoteDados::carregar(inst_ + QStringLiteral("/LOG_TCEAL.XML"));
        sobreviventes_.append(ficaram);
    }

    // A geração seguinte na mesma pasta apaga os temporários que sobraram e grava os
    // mesmos arquivos que as quedas deixaram inteiros.
    void geracaoSeguinte() {
        const SaidaCli r = rodarCli(argumentos(), ambiente_);
        QVERIFY2(r.terminou && r.status <= 2, qPrintable(r.erros));
        QCOMPARE(temporarios(saida_), QStringList());
        QCOMPARE(temporarios(inst_), QStringList());
        const QMap<QString, QByteArray> completos = finais(subpasta_);
        QCOMPARE(completos.size(), 27);
        for (auto it = completos.cbegin(); it != completos.cend(); ++it)
            QVERIFY2(problemaDoXml(it.value()).isEmpty(), qPrintable(it.key()));
        PacoteDados::carregar(inst_ + QStringLiteral("/LOG_TCEAL.XML"));
        // InfoRemessa traz a data da geração, que pode virar entre as execuções
        for (const auto& ficaram : sobreviventes_)
            for (auto it = ficaram.cbegin(); it != ficaram.cend(); ++it)
                if (it.key() != QLatin1String("InfoRemessa.xml"))
                    QVERIFY2(it.value() == completos.value(it.key()), qPrintable(it.key()));
    }
};

QTEST_GUILESS_MAIN(TstQueda)
#include "tst_queda.moc"
