/*
 * Checks the conversion between QString and Windows-1252 bytes: paraWin1252 encodes, writing '?'
 * for characters without a single-byte form, and deWin1252 decodes. Encoding the result of
 * decoding must give back each of the 256 byte values unchanged.
 */
#include "core/Win1252.h"

#include <QTest>

using namespace tceal;

class TstWin1252 : public QObject {
    Q_OBJECT
private slots:
    void ida_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("ABC 12") << QByteArray("ABC 12");
        QTest::newRow("acentos") << QString::fromUtf8("AÇÃO é") << QByteArray("A\xC7\xC3O \xE9");
        QTest::newRow("euro e aspas")
            << QString::fromUtf8("€“‡”") << QByteArray("\x80\x93\x87\x94");
        QTest::newRow("sem forma") << QString::fromUtf8("Ωx") << QByteArray("?x");
        // A character outside the basic plane is two UTF-16 units in the QString but becomes a
        // single '?'.
        QTest::newRow("fora do plano básico") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    }
    void ida() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QCOMPARE(paraWin1252(texto), bytes);
    }
    void voltaDeTodosOsBytes() {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(char(b));
        QCOMPARE(paraWin1252(deWin1252(todos)), todos);
    }
};

QTEST_APPLESS_MAIN(TstWin1252)
#include "tst_win1252.moc"
