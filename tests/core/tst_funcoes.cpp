/*
 * Data-driven Qt Test checks for the conversion helpers: FormataCampo, RemoveAcentos, SoNumeros,
 * Arredonda, the suite readers for dates, numbers, integers and decimals, DataSuite and
 * FormataMoedaBR. Qt Test runs each "_data" slot first to build a table of named rows, then runs
 * the slot of the same name once per row, and that slot reads the columns back with QFETCH in the
 * declared order. The slots share no state. Conversion failures are expected as ErroConversao
 * exceptions, and the erros slot compares their texto() exactly.
 */
#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/Win1252.h"

#include <QRegularExpression>
#include <QTest>

using namespace tceal;

namespace {

// Decodes source literals as UTF-8 explicitly, so rows with accented or non-Latin characters do
// not depend on implicit const char* conversion.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

class TstFuncoes : public QObject {
    Q_OBJECT
private slots:
    void formataCampo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        // tipo is taken as const char* and wrapped here, while valor and esperado are QString so
        // that u8() results can be passed unchanged.
        const auto linha = [](const char* nome, const char* tipo, const QString& valor, int largura,
                              const QString& esperado) {
            QTest::newRow(nome) << QString(tipo) << valor << largura << esperado;
        };
        // datas
        linha("D vazio", "D", "", 10, "00/00/0000");
        // Dates come back as dd/MM/yyyy: one-digit parts are zero-padded, surrounding blanks are
        // trimmed, a time part is dropped and a lower-case type letter is accepted. An empty value
        // gives an all-zero date.
        linha("D sem zeros", "D", "5/3/2012", 10, "05/03/2012");
        linha("D minúsculo", "d", "31/01/2012", 0, "31/01/2012");
        linha("D bissexto", "D", "29/02/2012", 10, "29/02/2012");
        linha("D brancos em volta", "D", " 1/12/1999 ", 10, "01/12/1999");
        linha("D com hora", "D", "29/02/2012 10:20:30", 10, "29/02/2012");
        // valores
        linha("V vazio", "V", "", 2, "0.00");
        linha("V vazio largura 1", "V", "", 1, "0.00");
        linha("V zero", "V", "0", 2, "0.00");
        linha("V 1234,5", "V", "1234,5", 2, "1234.50");
        linha("V 1234,567", "V", "1234,567", 2, "1234.57");
        // Ties go to the even digit: -12,345 keeps 4 and gives -12.34, -12,355 rounds 5 up to 6,
        // and 2,25 at width 1 gives 2.2.
        linha("V -12,345 par", "V", "-12,345", 2, "-12.34");
        linha("V -12,355 par", "V", "-12,355", 2, "-12.36");
        linha("V 0,125 par", "V", "0,125", 2, "0.12");
        linha("V 0,135 par", "V", "0,135", 2, "0.14");
        linha("V 2,25 largura 1", "V", "2,25", 1, "2.2");
        linha("V 0,15 largura 1", "V", "0,15", 1, "0.2");
        // A carry can ripple into the integer part: 9,95 at one decimal becomes 10.0.
        linha("V vai-um largura 1", "V", "9,95", 1, "10.0");
        linha("V -0,5", "V", "-0,5", 2, "-0.50");
        linha("V 3 largura 1", "V", "3", 1, "3.0");
        // Widths 3, 15 and 0 all fall back to two decimals, so 1,005 gives 1.00 rather than three
        // places.
        linha("V largura 3", "V", "1,005", 3, "1.00");
        linha("V largura 15", "V", "0,125", 15, "0.12");
        linha("V largura 0", "V", "7,5", 0, "7.50");
        // A negative value that rounds to zero loses its sign.
        linha("V negativo que zera", "V", "-0,001", 2, "0.00");
        linha("V sinal +", "V", "+2", 2, "2.00");
        linha("V expoente", "V", "1,5E3", 2, "1500.00");
        // A 12-digit integer part with two decimals is still written exactly.
        linha("V grande", "V", "123456789012,34", 2, "123456789012.34");
        // o produto vezes 10000 é feito no dobro: 149,5 exato vira 150 (par)
        linha("V produto no dobro", "V", "0,01495", 2, "0.02");
        // 250,5 décimos de milésimo: empate para o par nas quatro casas (250)
        linha("V empate nas quatro casas", "V", "0,02505", 2, "0.02");
        // textos
        linha("S acentos", "S", u8("AÇÃO FÉ"), 5, "ACAO ");
        // The text is cut to largura but never padded: "AB" stays two characters and trailing
        // blanks already in the value are kept. & becomes E, and the apostrophe, quotes, angle
        // brackets and comma each become a blank. A zero or negative width yields an empty string.
        linha("S &", "S", "R&D", 5, "RED");
        linha("S apóstrofo", "S", "O'BRIEN", 5, "O BRI");
        linha("S minúsculo", "s", u8("maçã"), 10, "maca");
        linha("S largura 0", "S", "ABC", 0, "");
        linha("S largura negativa", "S", "ABC", -1, "");
        linha("S mais curto", "S", "AB", 10, "AB");
        linha("S brancos finais", "S", "AB  ", 10, "AB  ");
        linha("S sinais", "S", "a<b>\"c\",d", 20, "a b  c  d");
        // Ñ has no entry in the replacement table, so its Windows-1252 byte remains and fails to
        // read as UTF-8, giving U+FFFD.
        linha("S Ñ sem troca", "S", u8("ÑA"), 5, u8("\uFFFDA"));
        // sem forma em Windows-1252 vira "?", que a tabela troca por branco
        linha("S sem forma", "S", u8("AΩB"), 5, "A B");
        // Å e © sobram e formam juntos um caractere UTF-8 (U+0169)
        linha("S sequência UTF-8", "S", u8("Å©X"), 5, u8("\u0169X"));
        // inteiros
        linha("I CNPJ", "I", "12.345.678/0001-95", 14, "12345678000195");
        linha("I 42 largura 6", "I", "42", 6, "000042");
        // With no digits the result is "0" and is not padded: width 14 still gives one character,
        // whereas "000" at width 2 gives "00".
        linha("I vazio", "I", "", 14, "0");
        linha("I sem dígitos", "I", "abc", 14, "0");
        linha("I sinal", "I", "-5", 1, "5");
        linha("I vírgula", "I", "1,5", 1, "15");
        linha("I minúsculo", "i", "7", 3, "007");
        linha("I zeros à esquerda", "I", "007", 1, "7");
        linha("I só zeros", "I", "000", 2, "00");
        linha("I não corta", "I", "12345", 2, "12345");
        linha("I 15 dígitos", "I", "123456789012345", 1, "123456789012345");
        linha("I 15 dígitos com zeros", "I", "000123456789012345", 1, "123456789012345");
        // Above 15 digits the number is written in scientific form with a comma and 15 significant
        // digits. For example, 123456789012345|6 rounds to …346, and the exponent is 15.
        linha("I 16 dígitos", "I", "1234567890123456", 14, "1,23456789012346E15");
        // A half at the sixteenth digit rounds up (…344|5 becomes …345), and trailing zeros of the
        // mantissa are dropped, as "1E15" shows.
        linha("I 16 dígitos metade sobe", "I", "1234567890123445", 1, "1,23456789012345E15");
        linha("I 16 dígitos redondo", "I", "1000000000000000", 1, "1E15");
        // Sixteen nines carry past the first digit, so the exponent grows to 16.
        linha("I 16 noves", "I", "9999999999999999", 1, "1E16");
        // 18 dígitos do estendido primeiro (…4549|99 sobe para …4550), depois 15
        linha("I 22 dígitos", "I", "1234567890123454999999", 1, "1,23456789012346E21");
        // Padding also applies to the scientific text: "1,23456789012346E15" has 19 characters, so
        // width 22 prefixes three zeros.
        linha("I científico completado", "I", "1234567890123456", 22, "0001,23456789012346E15");
        // outro tipo
        linha("tipo desconhecido", "X", "abc", 5, "");
        linha("tipo com duas letras", "DD", "5/3/2012", 5, "");
    }
    void formataCampo() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(FormataCampo(tipo, valor, largura), esperado);
    }

    // U+FFFD left by FormataCampo becomes "?" when written as Windows-1252. The second row also
    // shows that a result shorter than 20 characters is not padded before encoding.
    void enheViraInterrogacaoNoArquivo() {
        QCOMPARE(paraWin1252(FormataCampo("S", u8("Ñ"), 5)), QByteArray("?"));
        QCOMPARE(paraWin1252(FormataCampo("S", u8("JOÃO MUÑOZ"), 20)), QByteArray("JOAO MU?OZ"));
    }

    // Each row must make FormataCampo throw ErroConversao with this exact message. Dates need a
    // real calendar day, at most two day digits, a four-digit year and nothing trailing. V rejects
    // a point, digit grouping, a lone sign, an exponent without digits, NAN and overflow of
    // double. "1E16" parses but falls outside the accepted range, so it gets the different
    // message.
    void erros_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        const auto linha = [](const char* nome, const char* tipo, const QString& valor,
                              const QString& texto) {
            QTest::newRow(nome) << QString(tipo) << valor << texto;
        };
        linha("data inexistente", "D", "31/02/2012", "'31/02/2012' is not a valid date");
        linha("data texto", "D", "abc", "'abc' is not a valid date");
        linha("data zerada", "D", "00/00/0000", "'00/00/0000' is not a valid date");
        linha("ano de 2 dígitos", "D", "5/3/12", "'5/3/12' is not a valid date");
        linha("dia de 3 dígitos", "D", "005/3/2012", "'005/3/2012' is not a valid date");
        linha("só brancos", "D", "  ", "'  ' is not a valid date");
        linha("data com sobra", "D", "5/3/2012x", "'5/3/2012x' is not a valid date");
        linha("número texto", "V", "abc", "'abc' is not a valid floating point value");
        linha("número com ponto", "V", "1.5", "'1.5' is not a valid floating point value");
        linha("número agrupado", "V", "1.234,5", "'1.234,5' is not a valid floating point value");
        linha("só sinal", "V", "-", "'-' is not a valid floating point value");
        linha("expoente sem dígitos", "V", "1E", "'1E' is not a valid floating point value");
        linha("NAN", "V", "NAN", "'NAN' is not a valid floating point value");
        linha("grande demais", "V", "1E400", "'1E400' is not a valid floating point value");
        linha("fora da moeda", "V", "1E16", "Invalid floating point operation");
    }
    void erros() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        try {
            // Width is fixed at 10, since the failure must come from the value and not from
            // largura. Exceptions of any other type are not caught here.
            FormataCampo(tipo, valor, 10);
            QFAIL("deveria falhar");
        } catch (const ErroConversao& e) {
            QCOMPARE(e.texto(), texto);
        }
    }

    // Cada grupo da tabela de trocas, com a saída escrita à mão.
    void removeAcentos_data() {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("esperado");
        // Lets table entries be written as readable UTF-8 literals and turned into Windows-1252
        // bytes, while rows built with QByteArray literals carry raw bytes as written.
        const auto w = [](const char* s) { return paraWin1252(QString::fromUtf8(s)); };
        QTest::newRow("1-4 * ? ! @") << QByteArray("*?!@") << QString("    ");
        QTest::newRow("5 ‡") << QByteArray("\x87") << QString("c");
        QTest::newRow("6 &") << QByteArray("&") << QString("E");
        QTest::newRow("7-11 circunflexos") << w("âêîôû") << QString("aeiou");
        QTest::newRow("12-13 tis") << w("ãõ") << QString("ao");
        QTest::newRow("14-18 agudos") << w("áéíóú") << QString("aeiou");
        QTest::newRow("19-23 graves") << w("àèìòù") << QString("aeiou");
        QTest::newRow("24 ç") << w("ç") << QString("c");
        QTest::newRow("25-29 À e circunflexos") << w("ÀÂÊÔÛ") << QString("AAEOU");
        QTest::newRow("30-31 tis") << w("ÃÕ") << QString("AO");
        QTest::newRow("32-36 agudos") << w("ÁÉÍÓÚ") << QString("AEIOU");
        QTest::newRow("37-41 graves") << w("ÀÈÌÒÙ") << QString("AEIOU");
        QTest::newRow("42 Ç") << w("Ç") << QString("C");
        QTest::newRow("43 Ü") << w("Ü") << QString("U");
        QTest::newRow("44-46 ordinais e grau") << w("º°ª") << QString("ooa");
        QTest::newRow("47-51 tremas") << w("äëïöü") << QString("aeiou");
        QTest::newRow("52-56 tremas") << w("ÄËÏÖÜ") << QString("AEIOU");
        QTest::newRow("57-62 # ´ ` ¨ ^ ~") << w("#´`¨^~") << QString("      ");
        QTest::newRow("63-65 aspas > <") << QByteArray("\"><") << QString("   ");
        QTest::newRow("66-72 § ¢ ¬ £ ³ ² ¹") << w("§¢¬£³²¹") << QString("       ");
        QTest::newRow("73-75 ' FF ,") << QByteArray("'\x0C,") << QString("   ");
        // Bytes outside the table, including tab and common punctuation, pass through unchanged.
        QTest::newRow("fora da tabela") << QByteArray("Az09 _-./()\t") << QString("Az09 _-./()\t");
        QTest::newRow("vazio") << QByteArray() << QString();
        // releitura como UTF-8 dos bytes que sobram
        QTest::newRow("byte alto sozinho") << w("Ñ") << u8("\uFFFD");
        QTest::newRow("byte alto antes de ASCII") << w("ÑA") << u8("\uFFFDA");
        QTest::newRow("par válido") << w("Å©") << u8("\u0169");
        QTest::newRow("trinca válida") << QByteArray("\xE5\x80\x80") << u8("\u5000");
        QTest::newRow("quádrupla válida") << QByteArray("\xF0\x9F\x98\x80") << u8("\U0001F600");
        // Each leftover byte of an incomplete sequence becomes its own U+FFFD before the ASCII
        // byte that follows.
        QTest::newRow("trinca cortada") << QByteArray("\xE5\x80"
                                                      "A")
                                        << u8("\uFFFD\uFFFDA");
        // A lead byte at the end of input with nothing after it gives one U+FFFD.
        QTest::newRow("par no fim cortado") << QByteArray("A\xC5") << u8("A\uFFFD");
        QTest::newRow("duas iniciais") << w("ÎÑ") << u8("\uFFFD\uFFFD");
        // a troca vem antes: C3 (Ã) vira A e o A9 que sobra não forma par
        QTest::newRow("troca desfaz o par") << QByteArray("\xC3\xA9") << u8("A\uFFFD");
        // The first byte is replaced by the table, as the expected "i" shows, and the two
        // continuation bytes left alone each become U+FFFD.
        QTest::newRow("substituto codificado") << QByteArray("\xED\xA0\x80") << u8("i\uFFFD\uFFFD");
        QTest::newRow("forma longa") << QByteArray("\xC1\xBF") << u8("A\uFFFD");
        // F4 é "ô" e seria trocado; F7 (÷) nunca inicia sequência
        QTest::newRow("inicial inválida")
            << QByteArray("\xF7\x80\x80\x80") << u8("\uFFFD\uFFFD\uFFFD\uFFFD");
        // An overlong four-byte form is rejected byte by byte, giving four replacement characters.
        QTest::newRow("quádrupla longa")
            << QByteArray("\xF0\x80\x80\x80") << u8("\uFFFD\uFFFD\uFFFD\uFFFD");
    }
    // Both overloads must agree on every row: the byte form, and the QStringView of the same bytes
    // decoded by deWin1252.
    void removeAcentos() {
        QFETCH(QByteArray, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(RemoveAcentos(entrada), esperado);
        // a forma Unicode passa pela mesma conversão
        QCOMPARE(RemoveAcentos(QStringView(deWin1252(entrada))), esperado);
    }

    // Only ASCII digits survive: leading zeros stay and a non-Latin digit is dropped. Empty input
    // or input without digits gives an empty string.
    void soNumeros_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("misturado") << QString("a1-2.3/4 5x") << QString("12345");
        QTest::newRow("sem dígitos") << QString("abc") << QString();
        QTest::newRow("vazio") << QString() << QString();
        QTest::newRow("zeros mantidos") << QString("007") << QString("007");
        QTest::newRow("dígitos não latinos") << u8("1٢3") << QString("13");
    }
    void soNumeros() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(SoNumeros(texto), esperado);
    }

    // Arredonda rounds half away from zero: -2,5 becomes -3. The margin rows compute (1224-1024)/2
    // = 100 and (1225-1024)/2 = 100,5, which becomes 101.
    void arredonda_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("esperado");
        QTest::newRow("100,5") << 100.5 << 0 << 101.0;
        QTest::newRow("margem 1224") << (1224.0 - 1024) / 2 << 0 << 100.0;
        QTest::newRow("margem 1225") << (1225.0 - 1024) / 2 << 0 << 101.0;
        QTest::newRow("negativo para longe do zero") << -100.5 << 0 << -101.0;
        QTest::newRow("-2,5") << -2.5 << 0 << -3.0;
        QTest::newRow("meio sobe para 1") << 0.5 << 0 << 1.0;
        QTest::newRow("abaixo do meio") << 0.49 << 0 << 0.0;
        QTest::newRow("vai-um") << 99.5 << 0 << 100.0;
        QTest::newRow("duas casas") << 0.125 << 2 << 0.13;
        // 2.675 and 1.005 are stored in binary slightly below the written value, so they round
        // down, while 0.1 + 0.2, stored just above 0.3, still gives 0.3.
        QTest::newRow("binário abaixo de 2,675") << 2.675 << 2 << 2.67;
        QTest::newRow("binário abaixo de 1,005") << 1.005 << 2 << 1.0;
        QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << 2 << 0.3;
        QTest::newRow("já redondo") << 1234.56 << 2 << 1234.56;
        QTest::newRow("abaixo da metade") << 2.4449 << 2 << 2.44;
        // Magnitudes far below the requested decimals go to zero, and very large values come back
        // unchanged.
        QTest::newRow("pequeno some") << 1e-20 << 2 << 0.0;
        QTest::newRow("grande fica") << 1e20 << 2 << 1e20;
        QTest::newRow("zero") << 0.0 << 2 << 0.0;
    }
    void arredonda() {
        QFETCH(double, x);
        QFETCH(int, n);
        QFETCH(double, esperado);
        QCOMPARE(Arredonda(x, n), esperado);
    }

    void versaoQuatroNumeros() {
        // The pattern is static, so it is compiled once. The version text is printed when the
        // match fails.
        static const QRegularExpression forma(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
        QVERIFY2(forma.match(VersaoExe()).hasMatch(), qPrintable(VersaoExe()));
    }

    void datasDaSuite() {
        // The year is zero-padded to four digits. A null QDate and an empty string map to each
        // other in both directions. The reader accepts unpadded day and month, and a leap day
        // survives the round trip.
        QCOMPARE(DataSuite(QDate(2012, 3, 5)), QString("05/03/2012"));
        QCOMPARE(DataSuite(QDate(999, 12, 31)), QString("31/12/0999"));
        QCOMPARE(DataSuite(QDate()), QString());
        QCOMPARE(LeDataSuite(QString()), QDate());
        QCOMPARE(LeDataSuite("5/3/2012"), QDate(2012, 3, 5));
        QCOMPARE(LeDataSuite(DataSuite(QDate(2000, 2, 29))), QDate(2000, 2, 29));
    }

    // LeNumeroSuite accepts a comma, an optional sign, a missing integer or fraction part, an
    // exponent and surrounding blanks. Underflow such as 1E-400 gives 0 rather than failing.
    void numero_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("vírgula") << QString("1234,5") << 1234.5;
        QTest::newRow("negativo") << QString("-0,25") << -0.25;
        QTest::newRow("mais") << QString("+3") << 3.0;
        QTest::newRow("sem inteiro") << QString(",5") << 0.5;
        QTest::newRow("sem fração") << QString("5,") << 5.0;
        QTest::newRow("expoente") << QString("1,5E-6") << 1.5e-6;
        QTest::newRow("brancos") << QString(" 7 ") << 7.0;
        QTest::newRow("pequeno demais") << QString("1E-400") << 0.0;
        QTest::newRow("zero") << QString("0,000") << 0.0;
    }
    void numero() {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(LeNumeroSuite(texto), valor);
    }

    // Inteiro da suíte: sinal e algarismos, sem brancos, até o limite dado.
    void inteiro_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qlonglong>("maximo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("valor");
        // The accepted range is from -maximo-1 to maximo, so one past either end fails. Unlike
        // LeNumeroSuite, no blanks, letters or comma are allowed.
        const qlonglong i32 = 2147483647, i64 = 9223372036854775807LL;
        const auto linha = [](const char* nome, const char* texto, qlonglong max, bool ok,
                              qlonglong v) {
            QTest::newRow(nome) << QString(texto) << max << ok << v;
        };
        linha("zeros à esquerda", "00001", i32, true, 1);
        linha("mais", "+7", i32, true, 7);
        linha("negativo", "-12", i32, true, -12);
        linha("máximo de 32 bits", "2147483647", i32, true, i32);
        linha("acima de 32 bits", "2147483648", i32, false, 0);
        linha("mínimo de 32 bits", "-2147483648", i32, true, -i32 - 1);
        linha("abaixo de 32 bits", "-2147483649", i32, false, 0);
        linha("64 bits", "2147483648", i64, true, 2147483648LL);
        linha("máximo de 64 bits", "9223372036854775807", i64, true, i64);
        linha("acima de 64 bits", "9223372036854775808", i64, false, 0);
        linha("mínimo de 64 bits", "-9223372036854775808", i64, true, -i64 - 1);
        linha("muitos algarismos", "99999999999999999999999", i64, false, 0);
        linha("vazio", "", i32, false, 0);
        linha("só o sinal", "-", i32, false, 0);
        linha("branco", " 1", i32, false, 0);
        linha("letra", "1A", i32, false, 0);
        linha("decimal", "1,0", i32, false, 0);
    }
    void inteiro() {
        QFETCH(QString, texto);
        QFETCH(qlonglong, maximo);
        QFETCH(bool, ok);
        QFETCH(qlonglong, valor);
        // The value is dereferenced only when the row expects success, so failing rows never read
        // an empty result.
        const auto v = LeInteiroSuite(texto, maximo);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(qlonglong(*v), valor);
    }

    // dezMil is the value times 10000 held in an integer, as "1500" giving 15000000 shows. A fifth
    // decimal exactly at half goes to even (0,00005 gives 0, 0,00015 gives 2), and any later
    // nonzero digit breaks the tie (0,000051 gives 1).
    void decimalExato_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("dezMil");
        const auto linha = [](const char* nome, const char* texto, bool ok, qlonglong v) {
            QTest::newRow(nome) << QString(texto) << ok << v;
        };
        linha("inteiro", "1500", true, 15000000);
        linha("vírgula", "1500,5", true, 15005000);
        linha("negativo", "-0,0001", true, -1);
        linha("cinco casas par", "0,00005", true, 0);
        linha("cinco casas ímpar", "0,00015", true, 2);
        linha("cinco casas acima", "0,000051", true, 1);
        linha("cinco casas abaixo", "0,000049", true, 0);
        linha("seis casas", "1,23456", true, 12346);
        linha("negativo par", "-1,00005", true, -10000);
        linha("expoente", "1E2", true, 1000000);
        linha("expoente negativo", "1,5E-4", true, 2);
        linha("muito pequeno", "0,00000000001", true, 0);
        // The largest accepted text maps to the qint64 maximum, and one more unit in the last
        // place fails.
        linha("máximo", "922337203685477,5807", true, 9223372036854775807LL);
        linha("acima do máximo", "922337203685477,5808", false, 0);
        linha("grande demais", "1E30", false, 0);
        linha("texto", "abc", false, 0);
        linha("vazio", "", false, 0);
        linha("ponto", "1.5", false, 0);
    }
    void decimalExato() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(qlonglong, dezMil);
        // Seeded with a nonzero value, so each failing row also proves that v is overwritten with
        // 0 and not left alone.
        qint64 v = 12345;
        QCOMPARE(LeDecimalSuite(texto, v), ok);
        QCOMPARE(v, dezMil);
    }

    // Input is in ten-thousandths. Output has two decimals, a point between thousands and a comma
    // before the decimals, and halves round away from zero: 1234550 is 123,455, which becomes
    // 123,46.
    void moedaBR_data() {
        QTest::addColumn<qlonglong>("dezMil");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("milhões") << 12345678900LL << QString("1.234.567,89");
        QTest::newRow("zero") << 0LL << QString("0,00");
        QTest::newRow("negativo") << -10000000LL << QString("-1.000,00");
        QTest::newRow("metade sobe") << 1234550LL << QString("123,46");
        QTest::newRow("metade negativa") << -1234550LL << QString("-123,46");
        QTest::newRow("abaixo da metade") << 1234549LL << QString("123,45");
        // -49 is -0,0049, which rounds to zero and is shown without a sign.
        QTest::newRow("negativo que zera") << -49LL << QString("0,00");
        // 999999 is 99,9999, which carries to 100,00.
        QTest::newRow("vai-um") << 999999LL << QString("100,00");
        QTest::newRow("três dígitos") << 9990000LL << QString("999,00");
        QTest::newRow("milhão exato") << 10000000000LL << QString("1.000.000,00");
    }
    void moedaBR() {
        QFETCH(qlonglong, dezMil);
        QFETCH(QString, esperado);
        QCOMPARE(FormataMoedaBR(dezMil), esperado);
    }
};

// The main function runs the slots without creating an application object. The moc include is
// required because this Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
