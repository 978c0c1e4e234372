// Nomes de arquivo sem distinção de caixa, como nas pastas vindas do Windows.
#include "core/NomesArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

class TstNomesArquivo : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Wipes and recreates the temporary folder on every data row so rows never see each other's
    // files. Names ending in a slash become folders.
    void criar(const QStringList& arquivos) {
        QDir pasta(dir_.path());
        QVERIFY(pasta.removeRecursively());
        QVERIFY(pasta.mkpath(dir_.path()));
        for (const QString& a : arquivos) {
            if (a.endsWith(QLatin1Char('/'))) {
                QVERIFY(pasta.mkdir(a));
                continue;
            }
            QFile f(pasta.filePath(a));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

private slots:
    // achado is the spelling the lookup should return, with empty meaning none. restam is what
    // must be left after RemoverSemCaixa.
    void localizarERemover_data() {
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("achado");
        QTest::addColumn<QStringList>("restam");
        QTest::newRow("grafia exata") << QStringList{"Qova.ini", "outro.ini"} << "Qova.ini"
                                      << "Qova.ini" << QStringList{"outro.ini"};
        QTest::newRow("outra caixa") << QStringList{"QOVA.INI"} << "Qova.ini"
                                     << "QOVA.INI" << QStringList{};
        // Among several case variants, the exact spelling given wins, and removal deletes all of
        // them.
        QTest::newRow("várias: a grafia dada primeiro")
            << QStringList{"QOVA.INI", "Qova.ini", "qova.ini"} << "Qova.ini"
            << "Qova.ini" << QStringList{};
        // Without the exact spelling, the expected match is QOVA.INI, listed before qova.ini.
        QTest::newRow("várias sem a grafia dada: a primeira em ordem")
            << QStringList{"qova.ini", "QOVA.INI"} << "Qova.ini"
            << "QOVA.INI" << QStringList{};
        QTest::newRow("oculto vale") << QStringList{".Oculto"} << ".oculto"
                                     << ".Oculto" << QStringList{};
        // Folders never match, so nothing is found and the folder is kept.
        QTest::newRow("pasta não é arquivo") << QStringList{"TABDEF/"} << "tabdef"
                                             << "" << QStringList{"TABDEF"};
        // The whole name must match, not just its start.
        QTest::newRow("prefixo não basta") << QStringList{"LDOMETAS.XML.bak"} << "ldometas.xml"
                                           << "" << QStringList{"LDOMETAS.XML.bak"};
    }
    void localizarERemover() {
        QFETCH(QStringList, arquivos);
        QFETCH(QString, nome);
        QFETCH(QString, achado);
        QFETCH(QStringList, restam);
        criar(arquivos);
        const QString pasta = dir_.path() + QLatin1Char('/');
        // A match comes back as a full path with the folder prefix, and no match as a null
        // QString.
        QCOMPARE(LocalizarSemCaixa(pasta, nome), achado.isEmpty() ? QString() : pasta + achado);
        RemoverSemCaixa(pasta, nome);
        // The listing includes hidden entries and folders, sorted by name, so leftovers of every
        // kind show up.
        QCOMPARE(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                       QDir::Name),
                 restam);
    }

    // A missing folder yields a null name and an empty list rather than an error.
    void pastaInexistente() {
        const QString pasta = dir_.path() + QStringLiteral("/nao/existe/");
        QCOMPARE(LocalizarSemCaixa(pasta, "Qova.ini"), QString());
        QCOMPARE(ArquivosSemCaixa(pasta, "Qova.ini"), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstNomesArquivo)
#include "tst_nomesarquivo.moc"
