// O catálogo da conferência e a sua página: toda regra tem uma linha nas tabelas de
// docs/conferencia.md com a mesma severidade, e nenhuma linha fala de uma regra que
// não existe; identificadores únicos, textos preenchidos.

#include "conferencia/Catalogo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tceal::conferencia;

class TstCatalogo : public QObject {
    Q_OBJECT

private slots:
    void regrasEPagina() {
        QFile f(qEnvironmentVariable("TCEAL_FONTE") + QStringLiteral("/docs/conferencia.md"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString pagina = QString::fromUtf8(f.readAll());
        // Linhas das tabelas: "| M01 | Impeditivo | ..."
        static const QRegularExpression linha(QStringLiteral("^\\| ([MRCSB]\\d\\d) \\| (\\w+) \\|"),
                                              QRegularExpression::MultilineOption);
        QHash<QString, QString> naPagina;
        for (auto it = linha.globalMatch(pagina); it.hasNext();) {
            const auto m = it.next();
            QVERIFY2(!naPagina.contains(m.captured(1)), qPrintable(m.captured(1)));
            naPagina.insert(m.captured(1), m.captured(2));
        }
        QSet<QString> ids;
        for (const Regra& r : Catalogo()) {
            const QString id = QString::fromLatin1(r.id);
            QVERIFY2(!ids.contains(id), qPrintable(id));
            ids.insert(id);
            QVERIFY2(naPagina.contains(id), qPrintable(id + QStringLiteral(" falta na página")));
            QCOMPARE(naPagina.value(id), textoSeveridade(r.severidade));
            QCOMPARE(id.at(0), QStringLiteral(" MRCSB").at(int(r.familia)));
            QVERIFY(!r.arquivos.empty());
            for (const char* t : {r.condicao, r.explicacao, r.causa})
                QVERIFY2(t != nullptr && *t != '\0', qPrintable(id));
        }
        for (auto it = naPagina.cbegin(); it != naPagina.cend(); ++it)
            QVERIFY2(ids.contains(it.key()), qPrintable(it.key() + QStringLiteral(" não existe")));
    }
};

QTEST_GUILESS_MAIN(TstCatalogo)
#include "tst_catalogo.moc"
