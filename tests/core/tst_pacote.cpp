/*
 * Tests PacoteDados, which reads and writes DATAPACKET XML: a METADATA block listing the fields,
 * then one ROW element per row with values as attributes. Values move between their stored forms
 * (dot decimals, yyyymmdd dates, T-joined times) and the display text kept in linhas (comma
 * decimals, dd/mm/yyyy). A missing attribute is kept as a null string, apart from an empty one.
 * The tests cover reading and writing every type, detecting the encoding, error texts for bad,
 * missing or unwritable files, and conversion to and from ConjuntoRegistros through deConjunto and
 * paraConjunto.
 */
#include "core/ConjuntoRegistros.h"
#include "core/Erros.h"
#include "core/PacoteDados.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

namespace {

void gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Pacote como os outros módulos da suíte gravam.
const QByteArray kMetas =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"2\"/>"
    "<FIELD attrname=\"VCRRA\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
    "</FIELDS><PARAMS DEFAULT_ORDER=\"1\"/></METADATA><ROWDATA>"
    "<ROW COD=\"5\" VCRRA=\"-1500.5\" DATA=\"20120305\" MOMENTO=\"20120305T10:20:30000\" "
    "ATIVO=\"TRUE\"/>"
    "<ROW COD=\"6\" MOMENTO=\"20121231T00:00:00000\"/>"
    "</ROWDATA></DATAPACKET>";

} // namespace

class TstPacote : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Every file a test writes goes into the shared temporary folder.
    QString caminho(const QString& nome) const { return dir_.path() + "/" + nome; }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void lePacoteDaSuite() {
        gravar(caminho("LDOMETAS.XML"), kMetas);
        const PacoteDados p = PacoteDados::carregar(caminho("LDOMETAS.XML"));
        QCOMPARE(p.campos.size(), 5);
        QCOMPARE(p.campos[1].tipo, "fixed");
        QCOMPARE(p.campos[1].largura, 15);
        QCOMPARE(p.campos[1].decimais, 2);
        QCOMPARE(p.linhas.size(), 2);
        // Field lookup ignores case: cod finds COD.
        QCOMPARE(p.valor(0, u"cod"), "5"); // nome sem distinguir maiúsculas
        // The stored dot decimal is shown with a comma.
        QCOMPARE(p.valor(0, u"VCRRA"), "-1500,5");
        // Stored dates use yyyymmdd and are shown as dd/mm/yyyy.
        QCOMPARE(p.valor(0, u"DATA"), "05/03/2012");
        QCOMPARE(p.valor(0, u"MOMENTO"), "05/03/2012 10:20:30");
        QCOMPARE(p.valor(0, u"ATIVO"), "TRUE");
        // A dateTime at exactly midnight is shown as the date alone.
        QCOMPARE(p.valor(1, u"MOMENTO"), "31/12/2012"); // meia-noite: só a data
        // atributo ausente: vazio (nulo no pacote)
        QCOMPARE(p.valor(1, u"VCRRA"), "");
        QVERIFY(p.linhas[1][1].isNull());
        // campo que o pacote não declara falha
        QVERIFY_THROWS_EXCEPTION(Erro, p.valor(0, u"DESDOBRA"));
        // indiceCampo reports an undeclared field with -1 instead of throwing.
        QCOMPARE(p.indiceCampo(u"DESDOBRA"), -1);
    }

    void idaEVoltaDeTodosOsTipos() {
        PacoteDados p;
        // This has one field for each type the writer knows. Width and decimals only matter for
        // string and fixed.
        p.campos = {{"TEXTO", "string", 255, 0}, {"UNI", "string.uni", 40, 0},
                    {"R8", "r8", 0, 0},          {"FIXO", "fixed", 15, 2},
                    {"I4", "i4", 0, 0},          {"I2", "i2", 0, 0},
                    {"I8", "i8", 0, 0},          {"DIA", "date", 0, 0},
                    {"HORA", "dateTime", 0, 0},  {"SIM", "boolean", 0, 0}};
        // Row 0 has full values with quotes, markup and control characters. Row 1 contrasts empty
        // strings with nulls and gives HORA only a date (a leap day). Row 2 has a null text,
        // padded spaces and zeros.
        p.linhas = {
            {"AÇÃO é \"aspas\" 'simples' & <tag> €", "linha 1\r\nlinha 2\ttab", "1500,5", "-0,01",
             "-7", "3", "9000000000", "05/03/2012", "05/03/2012 10:20:30", "TRUE"},
            {"", "", QString(), QString(), QString(), QString(), QString(), QString(), "29/02/2012",
             "FALSE"},
            {QString(), "  brancos  ", "0", "0", "0", "0", "0", "01/01/2000", QString(), QString()},
        };
        p.salvar(caminho("IDA.XML"));

        const QByteArray xml = [&] {
            QFile f(caminho("IDA.XML"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // formas do arquivo
        QVERIFY(xml.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
        QVERIFY(xml.contains("<FIELD attrname=\"FIXO\" fieldtype=\"fixed\" WIDTH=\"15\" "
                             "DECIMALS=\"2\"/>"));
        // Commas in r8 and fixed values are written as dots.
        QVERIFY(xml.contains(" R8=\"1500.5\""));
        QVERIFY(xml.contains(" DIA=\"20120305\""));
        QVERIFY(xml.contains(" HORA=\"20120305T10:20:30000\""));
        // A dateTime given only a date is stored with a midnight time.
        QVERIFY(xml.contains(" HORA=\"20120229T00:00:00000\""));
        // CR, LF and tab are written as character references, because a parser would otherwise
        // turn them into spaces inside an attribute value.
        QVERIFY(xml.contains("linha 1&#13;&#10;linha 2&#9;tab"));
        // Attributes use double quotes, so only " is escaped and the apostrophe stays literal.
        QVERIFY(xml.contains("&quot;aspas&quot; 'simples' &amp; &lt;tag&gt; "));
        QVERIFY(xml.contains("A\xC3\x87\xC3\x83O")); // UTF-8

        const PacoteDados lido = PacoteDados::carregar(caminho("IDA.XML"));
        // Names, types and widths must survive the round trip. Decimals are not compared here.
        QCOMPARE(lido.campos.size(), p.campos.size());
        for (qsizetype i = 0; i < p.campos.size(); ++i) {
            QCOMPARE(lido.campos[i].nome, p.campos[i].nome);
            QCOMPARE(lido.campos[i].tipo, p.campos[i].tipo);
            QCOMPARE(lido.campos[i].largura, p.campos[i].largura);
        }
        // meia-noite volta só com a data; o resto volta igual
        p.linhas[1][8] = "29/02/2012";
        // The whole grid must match, including where a value is null and where it is an empty
        // string.
        QCOMPARE(lido.linhas, p.linhas);
        QVERIFY(!lido.linhas[1][0].isNull()); // texto vazio continua presente
        QVERIFY(lido.linhas[2][0].isNull());

        // nada de temporários esquecidos na pasta
        QCOMPARE(QDir(dir_.path()).entryList({"IDA*"}, QDir::Files), QStringList({"IDA.XML"}));
    }

    // Each row gives a value its type cannot hold: a non-number for r8, 31 February for date, and
    // a boolean that is neither TRUE nor FALSE.
    void valorQueNaoServeAoTipo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("número") << "r8"
                                << "12a";
        QTest::newRow("data") << "date"
                              << "31/02/2012";
        QTest::newRow("lógico") << "boolean"
                                << "talvez";
    }
    void valorQueNaoServeAoTipo() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        PacoteDados p;
        p.campos = {{"C", tipo, 0, 0}};
        p.linhas = {{valor}};
        // salvar throws ErroConversao, and no file appears under the name.
        QVERIFY_THROWS_EXCEPTION(ErroConversao, p.salvar(caminho("RUIM.XML")));
        QVERIFY(!QFile::exists(caminho("RUIM.XML")));
    }

    // A missing encoding and a missing declaration both mean UTF-8. Declared ISO-8859-1 and
    // windows-1252 are read as single-byte text, and the last declaration uses single quotes.
    void codificacoes_data() {
        QTest::addColumn<QByteArray>("declaracao");
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<QString>("lido");
        QTest::newRow("sem codificação") << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>")
                                         << QByteArray("A\xC3\x87\xC3\x83O") << "AÇÃO";
        QTest::newRow("sem declaração") << QByteArray() << QByteArray("\xC3\xA9") << "é";
        QTest::newRow("UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                               << QByteArray("\xC3\xA9") << "é";
        QTest::newRow("ISO-8859-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>")
            << QByteArray("A\xC7\xC3O") << "AÇÃO";
        QTest::newRow("windows-1252") << QByteArray("<?xml version='1.0' encoding='windows-1252'?>")
                                      << QByteArray("\x80 \x93x\x94") << "€ “x”";
    }
    void codificacoes() {
        QFETCH(QByteArray, declaracao);
        QFETCH(QByteArray, valor);
        QFETCH(QString, lido);
        const QByteArray xml = declaracao +
                               "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                               "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"20\"/>"
                               "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW DESCRICAO=\"" +
                               valor + "\"/></ROWDATA></DATAPACKET>";
        const PacoteDados p = PacoteDados::deXml(xml, "X.XML");
        QCOMPARE(p.valor(0, u"DESCRICAO"), lido);
    }

    // Os pacotes que o programa lê, na forma de cada gravador: o componente da suíte
    // (sem codificação declarada, bytes Windows-1252), este programa (UTF-8) e
    // editores que declaram a codificação ou põem a marca de ordem de bytes.
    void formasDaSuite_data() {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QList<QStringList>>("linhas");
        // Each body has accented letters, and some have dashes, curly quotes or the euro sign.
        // That forces the single-byte forms to use Windows-1252.
        const QList<std::tuple<const char*, QString, QList<QStringList>>> pacotes = {
            {"LDOMETAS.XML",
             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
             "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"2\"/>"
             "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"60\"/>"
             "<FIELD attrname=\"VCRRA\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
             "</FIELDS><PARAMS/></METADATA><ROWDATA>"
             "<ROW COD=\"1\" DESCRICAO=\"Receita Total – Previsão\" VCRRA=\"1500.5\"/>"
             "<ROW COD=\"2\" DESCRICAO=\"Despesas Primárias (€)\" VCRRA=\"-3\"/>"
             "</ROWDATA></DATAPACKET>",
             {{"1", "Receita Total – Previsão", "1500,5"}, {"2", "Despesas Primárias (€)", "-3"}}},
            {"LOG_TCEAL.XML",
             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
             "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"100\"/>"
             "<FIELD attrname=\"TIPOERRO\" fieldtype=\"string\" WIDTH=\"30\"/>"
             "<FIELD attrname=\"PROBLEMA\" fieldtype=\"string\" WIDTH=\"255\"/>"
             "<FIELD attrname=\"CORRECAO\" fieldtype=\"string\" WIDTH=\"255\"/>"
             "</FIELDS><PARAMS/></METADATA><ROWDATA>"
             "<ROW ARQUIVO=\"UNDORCAMENTARIA.XML\" TIPOERRO=\"Impeditivo\" "
             "PROBLEMA=\"Unidade Orçamentária sem Código\" CORRECAO=\"Informe o código na "
             "janela “Unidades”\"/>"
             "</ROWDATA></DATAPACKET>",
             {{"UNDORCAMENTARIA.XML", "Impeditivo", "Unidade Orçamentária sem Código",
               "Informe o código na janela “Unidades”"}}},
            {"TCEAL_GRUPO.XML",
             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
             "<FIELD attrname=\"GRUPO\" fieldtype=\"string\" WIDTH=\"4\"/>"
             "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/>"
             "<FIELD attrname=\"TCE\" fieldtype=\"string\" WIDTH=\"1\"/>"
             "<FIELD attrname=\"DESDOBRA\" fieldtype=\"string\" WIDTH=\"1\"/>"
             "</FIELDS><PARAMS/></METADATA><ROWDATA>"
             "<ROW GRUPO=\"0040\" DESCRICAO=\"SAÚDE\" TCE=\"S\" DESDOBRA=\"S\"/>"
             "</ROWDATA></DATAPACKET>",
             {{"0040", "SAÚDE", "S", "S"}}},
            {"TCEAL_SUBGRUPO.XML",
             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
             "<FIELD attrname=\"GRUPO\" fieldtype=\"string\" WIDTH=\"4\"/>"
             "<FIELD attrname=\"SUBGRUPO\" fieldtype=\"string\" WIDTH=\"2\"/>"
             "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/>"
             "</FIELDS><PARAMS/></METADATA><ROWDATA>"
             "<ROW GRUPO=\"0040\" SUBGRUPO=\"01\" DESCRICAO=\"AÇÕES E SERVIÇOS DE "
             "SAÚDE\"/></ROWDATA></DATAPACKET>",
             {{"0040", "01", "AÇÕES E SERVIÇOS DE SAÚDE"}}},
            {"TCEAL_DESDOBRO.XML",
             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
             "<FIELD attrname=\"GRUPO\" fieldtype=\"string\" WIDTH=\"4\"/>"
             "<FIELD attrname=\"SUBGRUPO\" fieldtype=\"string\" WIDTH=\"2\"/>"
             "<FIELD attrname=\"DESDOBRO\" fieldtype=\"string\" WIDTH=\"3\"/>"
             "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"150\"/>"
             "</FIELDS><PARAMS/></METADATA><ROWDATA>"
             "<ROW GRUPO=\"0040\" SUBGRUPO=\"01\" DESDOBRO=\"001\" "
             "DESCRICAO=\"ATENÇÃO BÁSICA – 15%\"/></ROWDATA></DATAPACKET>",
             {{"0040", "01", "001", "ATENÇÃO BÁSICA – 15%"}}},
        };
        // Crossed with the five bodies, these six forms give 30 data rows.
        const QStringList formas = {"sem codificação, UTF-8", "sem codificação, Windows-1252",
                                    "UTF-8 declarado",        "ISO-8859-1 declarado",
                                    "windows-1252 declarado", "marca de ordem UTF-8"};
        for (const auto& [nome, corpo, linhas] : pacotes)
            for (const QString& forma : formas)
                QTest::addRow("%s, %s", nome, qPrintable(forma)) << forma << corpo << linhas;
    }
    void formasDaSuite() {
        QFETCH(QString, forma);
        QFETCH(QString, corpo);
        QFETCH(QList<QStringList>, linhas);
        const QMap<QString, QByteArray> declaracoes = {
            {"sem codificação, UTF-8", "<?xml version=\"1.0\" standalone=\"yes\"?>"},
            {"sem codificação, Windows-1252", "<?xml version=\"1.0\" standalone=\"yes\"?>"},
            {"UTF-8 declarado", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
            {"ISO-8859-1 declarado",
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"},
            {"windows-1252 declarado", "<?xml version='1.0' encoding='windows-1252'?>"},
            {"marca de ordem UTF-8", "\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\"?>"}};
        // Both declared ISO-8859-1 and undeclared Windows-1252 get Windows-1252 bytes. So the
        // reader must also decode ISO-8859-1 as Windows-1252 and fall back when undeclared bytes
        // are not valid UTF-8.
        const bool win1252 = forma.contains("1252") || forma.contains("8859");
        // A missing key would give empty bytes, but every form in the data rows has a declaration
        // here. The declaration is followed by CRLF.
        const QByteArray bytes =
            declaracoes.value(forma) + "\r\n" + (win1252 ? paraWin1252(corpo) : corpo.toUtf8());
        // o texto acentuado está mesmo na forma pedida: só o Windows-1252 não é UTF-8
        QCOMPARE(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter), win1252);
        const QString arquivo = caminho("FORMA.XML");
        gravar(arquivo, bytes);
        const PacoteDados p = PacoteDados::carregar(arquivo);
        QCOMPARE(p.linhas, linhas);
    }

    void arquivoInvalido_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("defeito");
        QTest::newRow("não é XML") << QByteArray("isto não é xml") << "linha 1: XML malformado";
        QTest::newRow("não é XML, em Windows-1252")
            << QByteArray("isto n\xE3o \xE9 xml") << "linha 1: XML malformado";
        QTest::newRow("vazio") << QByteArray("  \r\n") << "linha 1: arquivo vazio";
        QTest::newRow("truncado") << kMetas.left(kMetas.size() - 30)
                                  << "linha 1: o arquivo termina antes do fim do XML";
        QTest::newRow("malformado em outra linha")
            << QByteArray("<?xml version=\"1.0\"?>\n<DATAPACKET>\n<METADATA><FIELDS>\n"
                          "<FIELD attrname=\"A\" fieldtype=\"string\"></FIELDS>")
            << "linha 4: XML malformado";
        // A well-formed file whose root is not DATAPACKET is rejected with the root's name.
        QTest::newRow("outra raiz") << QByteArray("<?xml version=\"1.0\"?><Sicap></Sicap>")
                                    << "linha 1: o elemento principal é Sicap, e não DATAPACKET";
        QTest::newRow("sem metadados") << QByteArray("<DATAPACKET Version=\"2.0\"></DATAPACKET>")
                                       << "linha 1: pacote sem METADATA";
        QTest::newRow("data ruim")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW D=\"2012\"/></ROWDATA></DATAPACKET>")
            << "linha 1: valor '2012' inválido para o campo D (date)";
    }
    void arquivoInvalido() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, defeito);
        const QString arquivo = caminho("LOG_TCEAL.XML");
        gravar(arquivo, conteudo);
        try {
            PacoteDados::carregar(arquivo);
            QFAIL("devia ter falhado");
        } catch (const ErroArquivo& e) {
            // The check is startsWith because more text may follow the defect before the closing
            // parenthesis.
            QVERIFY2(e.texto().startsWith("Arquivo de dados inválido: " + arquivo + " (" + defeito),
                     qPrintable(e.texto()));
            QVERIFY(e.texto().endsWith(")"));
        }
    }

    void arquivoAusente() {
        // No test writes TCEAL_GRUPO.XML, so this file is absent.
        const QString arquivo = caminho("TCEAL_GRUPO.XML");
        try {
            PacoteDados::carregar(arquivo);
            QFAIL("devia ter falhado");
        } catch (const ErroArquivo& e) {
            QCOMPARE(e.texto(), "Arquivo de dados não encontrado: " + arquivo);
        }
    }

    void gravarEmPastaInexistente() {
        PacoteDados p;
        p.campos = {{"A", "string", 1, 0}};
        // The nada subfolder is never created, so creation fails before anything is written.
        const QString arquivo = caminho("nada/LOG_TCEAL.XML");
        try {
            p.salvar(arquivo);
            QFAIL("devia ter falhado");
        } catch (const ErroArquivo& e) {
            QCOMPARE(e.texto(),
                     "Não foi possível criar o arquivo " + arquivo + ": pasta inexistente");
        }
    }

    void conjuntoDeRegistros() {
        // The field types cover text, integer and date, to check how each maps to a pacote type.
        const DefinicaoConjunto log{"LogTeste",
                                    {{"ARQUIVO", TipoCampo::Texto, 100},
                                     {"TIPOERRO", TipoCampo::Texto, 30},
                                     {"QTD", TipoCampo::Inteiro},
                                     {"DIA", TipoCampo::Data}}};
        ConjuntoRegistros c(log);
        // The rows mix nulls with empty strings, a negative integer, and text with quotes, an
        // ampersand and CRLF.
        const QList<QStringList> linhas = {{"ORGAO.XML", "Impeditivo", "-3", "05/03/2012"},
                                           {"CREDOR.XML", "", QString(), QString()},
                                           {"AÇÃO & \"x\"\r\nfim", QString(), "0", "01/01/2012"}};
        for (const auto& l : linhas) {
            c.acrescentar();
            for (qsizetype i = 0; i < l.size(); ++i)
                if (!l[i].isNull())
                    c.definir(i, l[i]);
            c.gravar();
        }
        // deConjunto copies the set's fields and rows. TipoCampo::Inteiro becomes i4, and text
        // width 100 is kept.
        PacoteDados::deConjunto(c).salvar(caminho("LOG.XML"));
        const PacoteDados p = PacoteDados::carregar(caminho("LOG.XML"));
        QCOMPARE(p.campos[0].largura, 100);
        QCOMPARE(p.campos[2].tipo, "i4");
        QCOMPARE(p.linhas, linhas);

        ConjuntoRegistros volta(log);
        // paraConjunto fills a set built from the same definition, giving back one record per row.
        p.paraConjunto(volta);
        QCOMPARE(volta.quantidade(), 3);
        for (qsizetype pos = 0; pos < 3; ++pos)
            for (qsizetype campo = 0; campo < 4; ++campo)
                QCOMPARE(volta.textoEm(pos, campo), linhas[pos][campo]);
    }
};

// No application object is created, since these tests only touch files and strings.
QTEST_APPLESS_MAIN(TstPacote)
#include "tst_pacote.moc"
