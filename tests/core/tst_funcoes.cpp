#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/Win1252.h"

#include <QTest>

using namespace tceal;

class TstFuncoes : public QObject {
    Q_OBJECT
private slots:
    void formataCampo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        // datas
        QTest::newRow("D vazio") << "D"
                                 << "" << 10 << "00/00/0000";
        QTest::newRow("D sem zeros") << "D"
                                     << "5/3/2012" << 10 << "05/03/2012";
        QTest::newRow("D minúsculo") << "d"
                                     << "31/01/2012" << 0 << "31/01/2012";
        QTest::newRow("D com hora") << "D"
                                    << "29/02/2012 10:20:30" << 10 << "29/02/2012";
        // valores
        QTest::newRow("V vazio") << "V"
                                 << "" << 2 << "0.00";
        QTest::newRow("V vazio largura 1") << "V"
                                           << "" << 1 << "0.00";
        QTest::newRow("V zero") << "V"
                                << "0" << 2 << "0.00";
        QTest::newRow("V 1234,5") << "V"
                                  << "1234,5" << 2 << "1234.50";
        QTest::newRow("V 1234,567") << "V"
                                    << "1234,567" << 2 << "1234.57";
        QTest::newRow("V -12,345 par") << "V"
                                       << "-12,345" << 2 << "-12.34";
        QTest::newRow("V -12,355 par") << "V"
                                       << "-12,355" << 2 << "-12.36";
        QTest::newRow("V 0,125") << "V"
                                 << "0,125" << 2 << "0.12";
        QTest::newRow("V 0,135") << "V"
                                 << "0,135" << 2 << "0.14";
        QTest::newRow("V 2,25 largura 1") << "V"
                                          << "2,25" << 1 << "2.2";
        QTest::newRow("V -0,5") << "V"
                                << "-0,5" << 2 << "-0.50";
        QTest::newRow("V 3 largura 1") << "V"
                                       << "3" << 1 << "3.0";
        QTest::newRow("V largura 3") << "V"
                                     << "1,005" << 3 << "1.00";
        QTest::newRow("V largura 15") << "V"
                                      << "150" << 15 << "150.00";
        QTest::newRow("V negativo que zera") << "V"
                                             << "-0,001" << 2 << "0.00";
        QTest::newRow("V grande") << "V"
                                  << "123456789012,34" << 2 << "123456789012.34";
        // textos
        QTest::newRow("S acentos") << "S" << QString::fromUtf8("AÇÃO FÉ") << 5 << "ACAO ";
        QTest::newRow("S &") << "S"
                             << "R&D" << 5 << "RED";
        QTest::newRow("S apóstrofo") << "S"
                                     << "O'BRIEN" << 5 << "O BRI";
        QTest::newRow("S largura 0") << "S"
                                     << "ABC" << 0 << "";
        QTest::newRow("S mais curto") << "S"
                                      << "AB" << 10 << "AB";
        QTest::newRow("S brancos finais") << "S"
                                          << "AB  " << 10 << "AB  ";
        QTest::newRow("S sinais") << "S"
                                  << "a<b>\"c\",d" << 20 << "a b  c  d";
        QTest::newRow("S Ñ sem troca")
            << "S" << QString::fromUtf8("ÑA") << 5 << QString::fromUtf8("\uFFFDA");
        // inteiros
        QTest::newRow("I CNPJ") << "I"
                                << "12.345.678/0001-95" << 14 << "12345678000195";
        QTest::newRow("I 42 largura 6") << "I"
                                        << "42" << 6 << "000042";
        QTest::newRow("I vazio") << "I"
                                 << "" << 14 << "0";
        QTest::newRow("I sinal") << "I"
                                 << "-5" << 1 << "5";
        QTest::newRow("I vírgula") << "I"
                                   << "1,5" << 1 << "15";
        QTest::newRow("I zeros à esquerda") << "I"
                                            << "007" << 1 << "7";
        QTest::newRow("I só zeros") << "I"
                                    << "000" << 2 << "00";
        QTest::newRow("I não corta") << "I"
                                     << "12345" << 2 << "12345";
        QTest::newRow("I 15 dígitos") << "I"
                                      << "123456789012345" << 1 << "123456789012345";
        QTest::newRow("I 16 dígitos") << "I"
                                      << "1234567890123456" << 14 << "1,23456789012346E15";
        QTest::newRow("I 16 dígitos redondo") << "I"
                                              << "1000000000000000" << 1 << "1E15";
    }
    void formataCampo() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(FormataCampo(tipo, valor, largura), esperado);
    }

    void enheViraInterrogacaoNoArquivo() {
        QCOMPARE(paraWin1252(FormataCampo("S", QString::fromUtf8("ÑA"), 5)), QByteArray("?A"));
    }

    void erros_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("data inexistente") << "D"
                                          << "31/02/2012"
                                          << "'31/02/2012' is not a valid date";
        QTest::newRow("data texto") << "D"
                                    << "abc"
                                    << "'abc' is not a valid date";
        QTest::newRow("número texto") << "V"
                                      << "abc"
                                      << "'abc' is not a valid floating point value";
        QTest::newRow("número com ponto") << "V"
                                          << "1.5"
                                          << "'1.5' is not a valid floating point value";
    }
    void erros() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        try {
            FormataCampo(tipo, valor, 10);
            QFAIL("deveria falhar");
        } catch (const ErroConversao& e) {
            QCOMPARE(e.texto(), texto);
        }
    }

    // Cada posição da tabela de trocas, escrita à mão.
    void removeAcentos() {
        const QByteArray de =
            QByteArray("*?!@\x87&") +
            paraWin1252(QString::fromUtf8("âêîôûãõáéíóúàèìòùçÀÂÊÔÛÃÕÁÉÍÓÚÀÈÌÒÙÇÜº°ªäëïöüÄËÏÖÜ")) +
            QByteArray("#\xB4`\xA8^~\"><\xA7\xA2\xAC\xA3\xB3\xB2\xB9'\x0C,");
        QCOMPARE(de.size(), 75);
        QCOMPARE(
            RemoveAcentos(de),
            QString("    cEaeiouaoaeiouaeioucAAEOUAOAEIOUAEIOUCUooaaeiouAEIOU                   "));
    }

    void soNumeros() {
        QCOMPARE(SoNumeros("a1-2.3/4 5x"), QString("12345"));
        QCOMPARE(SoNumeros("abc"), QString());
    }

    void arredonda_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("esperado");
        QTest::newRow("100,5") << 100.5 << 0 << 101.0;
        QTest::newRow("margem 1224") << (1224.0 - 1024) / 2 << 0 << 100.0;
        QTest::newRow("margem 1225") << (1225.0 - 1024) / 2 << 0 << 101.0;
        QTest::newRow("negativo para longe do zero") << -2.5 << 0 << -3.0;
        QTest::newRow("duas casas") << 0.125 << 2 << 0.13;
        QTest::newRow("já redondo") << 1234.56 << 2 << 1234.56;
        QTest::newRow("abaixo da metade") << 2.4449 << 2 << 2.44;
    }
    void arredonda() {
        QFETCH(double, x);
        QFETCH(int, n);
        QFETCH(double, esperado);
        QCOMPARE(Arredonda(x, n), esperado);
    }

    void versaoQuatroNumeros() {
        const QStringList partes = VersaoExe().split('.');
        QCOMPARE(partes.size(), 4);
        for (const QString& p : partes) {
            bool ok = false;
            p.toInt(&ok);
            QVERIFY(ok);
        }
    }

    void decimalExato_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qlonglong>("dezMil");
        QTest::newRow("inteiro") << "1500" << 15000000LL;
        QTest::newRow("vírgula") << "1500,5" << 15005000LL;
        QTest::newRow("negativo") << "-0,0001" << -1LL;
        QTest::newRow("cinco casas par") << "0,00005" << 0LL;
        QTest::newRow("cinco casas ímpar") << "0,00015" << 2LL;
    }
    void decimalExato() {
        QFETCH(QString, texto);
        QFETCH(qlonglong, dezMil);
        qint64 v = 0;
        QVERIFY(LeDecimalSuite(texto, v));
        QCOMPARE(v, dezMil);
    }

    void moedaBR() {
        QCOMPARE(FormataMoedaBR(12345678900LL), QString("1.234.567,89"));
        QCOMPARE(FormataMoedaBR(0), QString("0,00"));
        QCOMPARE(FormataMoedaBR(-10000000), QString("-1.000,00"));
        QCOMPARE(FormataMoedaBR(1234550), QString("123,46"));
    }
};

QTEST_APPLESS_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
