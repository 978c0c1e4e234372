// Formatação comum dos geradores que não precisa de banco.
#include "files/comum/Comum.h"

#include <QTest>
#include <limits>

using namespace tceal;

class TstComum : public QObject {
    Q_OBJECT

private slots:
    void comZeros_data() {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("mês") << qint64(5) << 2 << "05";
        QTest::newRow("sequência") << qint64(42) << 7 << "0000042";
        QTest::newRow("zero") << qint64(0) << 7 << "0000000";
        // The digit count is a minimum width; wider values are never cut.
        QTest::newRow("mais largo que a máscara") << qint64(12345) << 2 << "12345";
        // The sign goes before the padding and is not counted in the width: -5 with 3 gives
        // "-005".
        QTest::newRow("negativo com zeros") << qint64(-5) << 3 << "-005";
        // The smallest qint64 has no positive counterpart, so it must come out whole without
        // overflowing.
        QTest::newRow("menor int64")
            << std::numeric_limits<qint64>::min() << 2 << "-9223372036854775808";
        QTest::newRow("sem máscara") << qint64(7) << 0 << "7";
    }
    void comZeros() {
        QFETCH(qint64, valor);
        QFETCH(int, digitos);
        QFETCH(QString, esperado);
        QCOMPARE(ComZeros(valor, digitos), esperado);
    }
};

// No application object is created; ComZeros needs neither database nor event loop.
QTEST_APPLESS_MAIN(TstComum)
#include "tst_comum.moc"
