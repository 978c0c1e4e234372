// A leitura de um arquivo SICAP pela conferência, com arquivos pequenos feitos à
// mão, e o dinheiro lido exatamente na forma do tribunal.

#include "conferencia/LeitorSicap.h"
#include "conferencia/Valores.h"
#include "core/Erros.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using namespace tceal::conferencia;

namespace {

using Tipo = ProblemaLeitura::Tipo;

// Um leiaute de dois campos: Codigo (texto de 4) e Bimestre (inteiro).
LeiauteArquivo leiaute() {
    // The two booleans are passed as they stand. The maximum of 4 on Codigo is what makes ABCDE
    // fail with 5 characters, and it still lets the four decoded entity characters fit.
    return {QStringLiteral("Teste.xml"),
            true,
            true,
            {{QStringLiteral("Codigo"), TipoCampo::Texto, 4},
             {QStringLiteral("Bimestre"), TipoCampo::Inteiro}}};
}

// Wraps records in the ISO-8859-1 declaration and the Sicap root, with CRLF line ends. With kBom
// the result is 128 bytes: a 54-byte prologue, the 64-byte record and the 10-byte closing tag, and
// the truncation rows count their cuts from this layout.
QByteArray arquivo(const QByteArray& registros) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n" + registros +
           "</Sicap>\r\n";
}

// A record that passes every check: Codigo stays within its 4 characters and Bimestre is a plain
// integer. Its 64 bytes are 9 for <Teste>, 21 for the Codigo line, 24 for the Bimestre line and 10
// for </Teste>, all with CRLF.
const QByteArray kBom = "<Teste>\r\n<Codigo>AB</Codigo>\r\n<Bimestre>3</Bimestre>\r\n</Teste>\r\n";

} // namespace

class TstLeitorSicap : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Each call overwrites the same Teste.xml in the temporary directory, so a row never sees
    // bytes left by an earlier row. Problems are appended to p, and the caller dereferences the
    // returned table on every row, including the empty and malformed ones.
    std::unique_ptr<Tabela> ler(const QByteArray& bytes, std::vector<ProblemaLeitura>& p) {
        const QString caminho = dir_.filePath(QStringLiteral("Teste.xml"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        return lerTabela(caminho, QStringLiteral("Teste.xml"), leiaute(), p);
    }

private slots:
    // A row fixes the exact bytes, the expected malformed flag and record count, and the problem
    // types in report order. It also gives a text fragment that only the first problem must
    // contain; an empty fragment skips that check.
    void arquivos_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("malformado");
        QTest::addColumn<int>("registros");
        QTest::addColumn<QList<int>>("tipos"); // tipos dos problemas, na ordem
        QTest::addColumn<QString>("trecho");   // parte do texto do primeiro problema

        const QList<int> nenhum;
        // Two copies of kBom, in the writer's own form, must read with no problem at all.
        QTest::newRow("como o gravador escreve")
            << arquivo(kBom + kBom) << false << 2 << nenhum << QString();
        QTest::newRow("sem registros") << arquivo("") << false << 0 << nenhum << QString();
        // Indentation, LF line ends, a comment, a windows-1252 declaration and a self-closed empty
        // Codigo are all accepted without any problem.
        QTest::newRow("recuado e com LF, comentário, elemento vazio")
            << QByteArray("<?xml version='1.0' encoding='windows-1252'?>\n<!-- x -->\n<Sicap>\n"
                          "  <Teste>\n    <Codigo/>\n    <Bimestre>1</Bimestre>\n  </Teste>\n"
                          "</Sicap>\n")
            << false << 1 << nenhum << QString();
        // Zero bytes is malformed and yields no records.
        QTest::newRow("vazio") << QByteArray() << true << 0 << QList<int>{int(Tipo::Malformado)}
                               << "vazio";
        // left(95) keeps the 54-byte prologue, the 9 bytes of <Teste>, the 21-byte Codigo line and
        // 11 more bytes. The file therefore ends right after the value 3 inside <Bimestre>, and
        // the partial record still counts as 1.
        QTest::newRow("truncado num valor") << arquivo(kBom).left(95) << true << 1
                                            << QList<int>{int(Tipo::Malformado)} << "truncado";
        // chopped(10) removes exactly the 10 bytes of </Sicap>\r\n, so the file stops after a
        // whole record with the root left open.
        QTest::newRow("truncado entre registros")
            << arquivo(kBom).chopped(10) << true << 1 << QList<int>{int(Tipo::Malformado)}
            << "truncado";
        QTest::newRow("outra raiz")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Outro/>") << true << 0
            << QList<int>{int(Tipo::Malformado)} << "<Outro>";
        QTest::newRow("& sem entidade")
            << arquivo("<Teste><Codigo>A&B</Codigo><Bimestre>1</Bimestre></Teste>") << true << 1
            << QList<int>{int(Tipo::Malformado)} << "entidade";
        // &amp;&lt;&#65;&gt; decodes to the four characters &<A>, which fits the limit of 4.
        // Counted raw, those 18 bytes would exceed it.
        QTest::newRow("entidades valem um caractere")
            << arquivo("<Teste><Codigo>&amp;&lt;&#65;&gt;</Codigo><Bimestre>1</Bimestre></Teste>")
            << false << 1 << nenhum << QString();
        QTest::newRow("elemento dentro de campo")
            << arquivo("<Teste><Codigo><X>1</X></Codigo><Bimestre>1</Bimestre></Teste>") << true
            << 1 << QList<int>{int(Tipo::Malformado)} << "contém outro elemento";
        QTest::newRow("fim que não casa")
            << arquivo("<Teste><Codigo>A</Codig><Bimestre>1</Bimestre></Teste>") << true << 1
            << QList<int>{int(Tipo::Malformado)} << "não fecha";
        // A UTF-8 multibyte sequence in a file declared ISO-8859-1 is reported as an encoding
        // problem. The file is still not malformed, and the record is kept.
        QTest::newRow("UTF-8 com acento")
            << arquivo("<Teste><Codigo>\xC3\xA7</Codigo><Bimestre>1</Bimestre></Teste>") << false
            << 1 << QList<int>{int(Tipo::Codificacao)} << "UTF-8";
        QTest::newRow("Windows-1252 com acento")
            << arquivo("<Teste><Codigo>\xE7\xE3</Codigo><Bimestre>1</Bimestre></Teste>") << false
            << 1 << nenhum << QString();
        // The UTF-8 byte order mark before the declaration is likewise an encoding problem rather
        // than a malformed file.
        QTest::newRow("marca UTF-8 no início")
            << "\xEF\xBB\xBF" + arquivo(kBom) << false << 1 << QList<int>{int(Tipo::Codificacao)}
            << "marca de ordem";
        QTest::newRow("declarado UTF-8")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Sicap>" + kBom + "</Sicap>")
            << false << 1 << QList<int>{int(Tipo::Codificacao)} << "UTF-8";
        // Without the XML declaration the record still reads, and only a structure problem is
        // raised.
        QTest::newRow("sem declaração") << QByteArray("<Sicap>" + kBom + "</Sicap>") << false << 1
                                        << QList<int>{int(Tipo::Estrutura)} << "declaração";
        QTest::newRow("campo que falta")
            << arquivo("<Teste><Bimestre>1</Bimestre></Teste>") << false << 1
            << QList<int>{int(Tipo::Estrutura)} << "falta o campo <Codigo>";
        // Fields are matched in layout order, so a Codigo placed after Bimestre is reported with
        // the same text as a missing one.
        QTest::newRow("fora de ordem")
            << arquivo("<Teste><Bimestre>1</Bimestre><Codigo>A</Codigo></Teste>") << false << 1
            << QList<int>{int(Tipo::Estrutura)} << "falta o campo <Codigo>";
        // A wrong record element name combined with an extra field yields exactly one problem, and
        // its text names <Outro>.
        QTest::newRow("campo estranho e elemento errado")
            << arquivo("<Outro><Codigo>A</Codigo><Extra>1</Extra><Bimestre>1</Bimestre></Outro>")
            << false << 1 << QList<int>{int(Tipo::Estrutura)} << "<Outro>";
        // ABCDE has 5 characters against the limit of 4, and the message must state both numbers.
        QTest::newRow("texto maior que o campo")
            << arquivo("<Teste><Codigo>ABCDE</Codigo><Bimestre>1</Bimestre></Teste>") << false << 1
            << QList<int>{int(Tipo::Tamanho)} << "5 caracteres; o máximo é 4";
        QTest::newRow("inteiro que não é inteiro")
            << arquivo("<Teste><Codigo>A</Codigo><Bimestre>1.0</Bimestre></Teste>") << false << 1
            << QList<int>{int(Tipo::Tamanho)} << "inteiro";
        // 2147483648 is one past the largest 32-bit signed value, so it fails just as 1.0 does.
        // Both are classed as size problems.
        QTest::newRow("inteiro maior que 32 bits")
            << arquivo("<Teste><Codigo>A</Codigo><Bimestre>2147483648</Bimestre></Teste>") << false
            << 1 << QList<int>{int(Tipo::Tamanho)} << "inteiro";
        QTest::newRow("conteúdo depois do fim")
            << arquivo(kBom) + "<Sicap/>" << true << 1 << QList<int>{int(Tipo::Malformado)}
            << "depois de </Sicap>";
    }

    // Only the first problem's text is checked. QCOMPARE on the types returns early on mismatch,
    // and every row with a fragment expects at least one problem, so p.front() exists when
    // reached.
    void arquivos() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, malformado);
        QFETCH(int, registros);
        QFETCH(QList<int>, tipos);
        QFETCH(QString, trecho);
        std::vector<ProblemaLeitura> p;
        const auto t = ler(bytes, p);
        QCOMPARE(t->malformado(), malformado);
        QCOMPARE(int(t->quantidade()), registros);
        QList<int> obtidos;
        for (const ProblemaLeitura& x : p)
            obtidos << int(x.tipo);
        QCOMPARE(obtidos, tipos);
        if (!trecho.isEmpty())
            QVERIFY2(p.front().texto.contains(trecho), qPrintable(p.front().texto));
    }

    // Reads two records: the first has entities and Bimestre 7, the second is kBom. The texto
    // accessor takes the record index, then the field index.
    void valoresEChaves() {
        std::vector<ProblemaLeitura> p;
        const auto t = ler(arquivo("<Teste><Codigo>&amp;&lt;&#65;&gt;</Codigo><Bimestre>7"
                                   "</Bimestre></Teste>" +
                                   kBom),
                           p);
        QCOMPARE(t->texto(0, 0), QStringLiteral("&<A>"));
        QCOMPARE(t->texto(0, 1), QStringLiteral("7"));
        QCOMPARE(t->texto(1, 0), QStringLiteral("AB"));
        QCOMPARE(t->linha(1), 3); // o primeiro registro não quebra a linha
        QVERIFY(t->presente(0, 1));
        QCOMPARE(t->chave(1), QStringLiteral("registro 2")); // Teste.xml não tem chave
    }

    // A path that does not exist makes lerTabela throw ErroArquivo instead of returning a table
    // with problems.
    void arquivoQueNaoAbre() {
        std::vector<ProblemaLeitura> p;
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, lerTabela(dir_.filePath(QStringLiteral("nao.xml")),
                                                        QStringLiteral("nao.xml"), leiaute(), p));
    }

    // Amounts are read as whole ten-thousandths, so 1234.56 becomes 12345600 and 0.0001 becomes 1.
    // Only digits with an optional leading minus, optionally followed by a dot and one to four
    // decimals, are accepted.
    void dinheiro_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("dezMilesimos");
        QTest::newRow("duas casas") << QByteArray("1234.56") << true << qint64(12345600);
        QTest::newRow("negativo") << QByteArray("-80.00") << true << qint64(-800000);
        QTest::newRow("zero") << QByteArray("0.00") << true << qint64(0);
        QTest::newRow("sem casas") << QByteArray("15") << true << qint64(150000);
        QTest::newRow("quatro casas") << QByteArray("0.0001") << true << qint64(1);
        // 92233720368547.75 times 10000 is 922337203685477500, still under the qint64 maximum of
        // 9223372036854775807. The last row, 9223372036854775.00, goes past that maximum and must
        // fail.
        QTest::newRow("grande, exato")
            << QByteArray("92233720368547.75") << true << qint64(922337203685477500);
        QTest::newRow("cinco casas") << QByteArray("0.00001") << false << qint64(0);
        QTest::newRow("vírgula") << QByteArray("1234,56") << false << qint64(0);
        QTest::newRow("milhar") << QByteArray("1.234.56") << false << qint64(0);
        QTest::newRow("vazio") << QByteArray() << false << qint64(0);
        QTest::newRow("só sinal") << QByteArray("-") << false << qint64(0);
        QTest::newRow("ponto no fim") << QByteArray("12.") << false << qint64(0);
        QTest::newRow("branco") << QByteArray(" 1.00") << false << qint64(0);
        QTest::newRow("estouro") << QByteArray("9223372036854775.00") << false << qint64(0);
    }

    // v starts at 123, so the expected 0 on each failing row shows that lerDinheiro writes zero on
    // failure instead of leaving the old value in place.
    void dinheiro() {
        QFETCH(QByteArray, texto);
        QFETCH(bool, ok);
        QFETCH(qint64, dezMilesimos);
        Dinheiro v = 123;
        QCOMPARE(lerDinheiro(texto, v), ok);
        QCOMPARE(v, dezMilesimos);
    }
};

// Runs the tests without a GUI application. The moc include is required because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstLeitorSicap)
#include "tst_leitor_sicap.moc"
