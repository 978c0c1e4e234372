/*
 * Tests GeraXML, which writes a record set to an XML file given a folder and a file name, along
 * with the temporary-file handling underneath it. Each test fills a ConjuntoRegistros built from
 * kFicha using incluir or preencher, then calls GeraXML. It then checks the returned GravacaoXML,
 * the exact bytes read back with ler, and the message boxes collected in MensagensGravadas. The
 * cases cover byte-exact output, element names derived from the file name, cancellation before and
 * during writing, leftover temporaries, and failures to create or write. A failed or cancelled run
 * must never leave a partial file under the final name.
 */
#include "MensagensGravadas.h"
#include "core/ConjuntoRegistros.h"
#include "core/GeraXML.h"
#include "core/GravacaoSegura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace tceal;
using teste::MensagensGravadas;

namespace {

// Widths 2 and 10 limit what is written for the text fields, so longer values are cut (123 becomes
// 12). The set's own name, Ficha, never appears in the output, because each record element is
// named after the file.
const DefinicaoConjunto kFicha{"Ficha",
                               {{"CodOrgao", TipoCampo::Texto, 2},
                                {"Nome", TipoCampo::Texto, 10},
                                {"Ordem", TipoCampo::Inteiro},
                                {"Data", TipoCampo::Data}}};

// Every expected file starts with these bytes, with CRLF line ends, since the writer declares
// ISO-8859-1.
const QByteArray kCabecalho = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n";

// Null entries skip definir, so the field stays unset, while an empty string is set explicitly.
// gravar commits the row only after all of its fields are set.
void incluir(ConjuntoRegistros& c, const QStringList& valores) {
    c.acrescentar();
    for (qsizetype i = 0; i < valores.size(); ++i)
        if (!valores[i].isNull())
            c.definir(i, valores[i]);
    c.gravar();
}

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    // Returning a marker text instead of empty bytes means a missing file fails any byte
    // comparison with a readable value.
    if (!f.open(QIODevice::ReadOnly))
        return "(arquivo ausente)";
    return f.readAll();
}

// Um registro de Ficha como o gravador o escreve.
QByteArray registro(const QByteArray& elemento, int ordem) {
    // The output matches one row inserted by preencher: CodOrgao 01, Nome NOME, the given Ordem,
    // and an empty Data because preencher leaves Data null.
    return "<" + elemento + ">\r\n<CodOrgao>01</CodOrgao>\r\n<Nome>NOME</Nome>\r\n<Ordem>" +
           QByteArray::number(ordem) + "</Ordem>\r\n<Data></Data>\r\n</" + elemento + ">\r\n";
}

} // namespace

// All tests share one temporary folder, which is removed with the object when the suite ends.
class TstGeraXML : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // This keeps a trailing slash because GeraXML and its messages join the folder and the name
    // directly (pasta_ + "Orgao.xml").
    QString pasta_;

    // Clearing first lets a test refill the same set. Row i gets Ordem i, so with 3 rows the file
    // holds Ordem 0, 1 and 2 in that order.
    void preencher(ConjuntoRegistros& c, int quantos) {
        c.limpar();
        for (int i = 0; i < quantos; ++i)
            incluir(c, {"01", "NOME", QString::number(i), QString()});
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        pasta_ = dir_.path() + "/";
    }

    void semRegistrosSubstituiArquivo() {
        // The 5000 junk bytes are longer than the expected output, so any leftover of the old
        // content would show up in the comparison.
        QFile velho(pasta_ + "Vazio.xml");
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write(QByteArray(5000, 'x'));
        velho.close();
        ConjuntoRegistros c(kFicha);
        MensagensGravadas msg;
        QString nome = "Vazio.xml";
        // An empty set still counts as Gravado and yields a file holding only the root element.
        QCOMPARE(GeraXML(pasta_, nome, c, msg), GravacaoXML::Gravado);
        QCOMPARE(NomeElemento(nome), "Vazio");
        QCOMPARE(ler(pasta_ + "Vazio.xml"),
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n</Sicap>\r\n");
        QVERIFY(msg.caixas.isEmpty());
    }

    void bytesExatos() {
        ConjuntoRegistros c(kFicha);
        // Exercises escaping: &, < and > become entities while quotes and the trailing space pass
        // through. It also checks a negative integer and a dd/mm/yyyy date that is written as
        // yyyy-mm-dd.
        incluir(c, {"02", "é & <x>\"' ", "-45", "05/03/2012"});
        // CodOrgao is cut to its width of 2. A null Nome, an empty Ordem and an unset Data all
        // produce empty elements.
        incluir(c, {"123", QString(), "", QString()});
        // An empty CodOrgao stays empty, and Nome is cut to its first 10 characters, giving "texto
        // long".
        incluir(c, {"", "texto longo demais", "7", ""});
        MensagensGravadas msg;
        QString nome = "Orgao.xml";
        QCOMPARE(GeraXML(pasta_, nome, c, msg), GravacaoXML::Gravado);
        const QByteArray esperado = kCabecalho + "<Orgao>\r\n"
                                                 "<CodOrgao>02</CodOrgao>\r\n"
                                                 "<Nome>\xE9 &amp; &lt;x&gt;\"' </Nome>\r\n"
                                                 "<Ordem>-45</Ordem>\r\n"
                                                 "<Data>2012-03-05</Data>\r\n"
                                                 "</Orgao>\r\n"
                                                 "<Orgao>\r\n"
                                                 "<CodOrgao>12</CodOrgao>\r\n"
                                                 "<Nome></Nome>\r\n"
                                                 "<Ordem></Ordem>\r\n"
                                                 "<Data></Data>\r\n"
                                                 "</Orgao>\r\n"
                                                 "<Orgao>\r\n"
                                                 "<CodOrgao></CodOrgao>\r\n"
                                                 "<Nome>texto long</Nome>\r\n"
                                                 "<Ordem>7</Ordem>\r\n"
                                                 "<Data></Data>\r\n"
                                                 "</Orgao>\r\n"
                                                 "</Sicap>\r\n";
        const QByteArray gravado = ler(pasta_ + "Orgao.xml");
        QCOMPARE(gravado, esperado);
        QVERIFY(msg.caixas.isEmpty());

        // o escape deixa o arquivo bem formado e o valor volta igual
        QXmlStreamReader r(gravado);
        QString nomeLido;
        // The isNull guard keeps only the first Nome, the one from the first record with the
        // special characters.
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Nome" &&
                nomeLido.isNull())
                nomeLido = r.readElementText();
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(nomeLido, "é & <x>\"' ");
    }

    // Only an all-lowercase or all-uppercase .xml extension is stripped, and it is stripped
    // repeatedly, so Unidade.xml.XML gives Unidade. A mixed-case extension or no extension leaves
    // the name whole.
    void nomeDoElemento_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("elemento");
        QTest::newRow("minúsculas") << "Orgao.xml"
                                    << "Orgao";
        QTest::newRow("maiúsculas") << "Credor.XML"
                                    << "Credor";
        QTest::newRow("misto fica") << "Funcao.Xml"
                                    << "Funcao.Xml";
        QTest::newRow("duas extensões") << "Unidade.xml.XML"
                                        << "Unidade";
        QTest::newRow("sem extensão") << "Programa"
                                      << "Programa";
    }
    void nomeDoElemento() {
        QFETCH(QString, nome);
        QFETCH(QString, elemento);
        ConjuntoRegistros c(kFicha);
        preencher(c, 1);
        MensagensGravadas msg;
        QCOMPARE(GeraXML(pasta_, nome, c, msg), GravacaoXML::Gravado);
        QCOMPARE(NomeElemento(nome), elemento);
        // The file keeps the exact name passed in, while its single record uses the derived
        // element name.
        QCOMPARE(ler(pasta_ + nome),
                 kCabecalho + registro(elemento.toLatin1(), 0) + "</Sicap>\r\n");
    }

    void canceladoAntesNaoCriaArquivo() {
        ConjuntoRegistros c(kFicha);
        preencher(c, 2);
        MensagensGravadas msg;
        QString nome = "Cancelado.xml";
        Cancelamento cancelamento;
        // Cancelling before the call must stop GeraXML before it creates any file, and it shows no
        // message box.
        cancelamento.pedir();
        const GravacaoXML r = GeraXML(pasta_, nome, c, msg, cancelamento);
        QCOMPARE(r, GravacaoXML::Cancelado);
        QVERIFY(!QFile::exists(pasta_ + "Cancelado.xml"));
        QVERIFY(msg.caixas.isEmpty());
    }

    // Cancelado no meio: nada com o nome do arquivo, nem o temporário; o arquivo
    // anterior de mesmo nome fica como estava.
    void canceladoNoMeioNaoDeixaArquivo() {
        ConjuntoRegistros c(kFicha);
        preencher(c, 5);
        MensagensGravadas msg;
        QString nome = "Parcial.xml";
        QFile anterior(pasta_ + "Parcial.xml");
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
        anterior.close();
        Cancelamento cancelamento;
        int registros = 0;
        // The callback runs once per record written. With 5 records it stops at 3, which shows the
        // cancellation is checked between records.
        const GravacaoXML r = GeraXML(pasta_, nome, c, msg, cancelamento, [&] {
            if (++registros == 3)
                cancelamento.pedir();
        });
        QCOMPARE(r, GravacaoXML::Cancelado);
        QCOMPARE(registros, 3);
        // The earlier file with the same name must keep its content, so the result only replaces
        // it when a write completes.
        QCOMPARE(ler(pasta_ + "Parcial.xml"), QByteArray("anterior"));
        // The pattern also matches temporaries, whose names begin with the final name (as
        // Orgao.xml.k3Zq9a plus the suffix below).
        QCOMPARE(QDir(pasta_).entryList({"Parcial*"}, QDir::Files), QStringList{"Parcial.xml"});
        QVERIFY(msg.caixas.isEmpty());
    }

    // Um temporário esquecido por uma gravação morta sai na limpeza da pasta; o de
    // uma gravação em andamento (travado) fica, e ela termina com o nome final.
    void temporariosDeGravacaoMorta() {
        const QString pasta = pasta_ + "limpeza/";
        QVERIFY(QDir().mkpath(pasta));
        // Simulates a temporary left by a write that died: final name, a random part and
        // kSufixoTemporario, with a truncated body.
        QFile morto(pasta + "Orgao.xml.k3Zq9a" + kSufixoTemporario);
        QVERIFY(morto.open(QIODevice::WriteOnly));
        morto.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n<Org");
        morto.close();
        // An open GravacaoSegura that has written but not confirmed holds its own temporary, which
        // the cleanup must spare.
        GravacaoSegura andamento(pasta + "Credor.xml");
        andamento.abrir();
        andamento.escrever("abc", 3);
        // RemoverTemporarios returns how many it deleted. Only the abandoned one counts.
        QCOMPARE(RemoverTemporarios(pasta), 1);
        QCOMPARE(QDir(pasta).entryList(QDir::Files).size(), 1); // o da gravação em andamento
        // Confirming moves the temporary to the final name, so afterwards Credor.xml is the only
        // file.
        andamento.confirmar();
        QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{"Credor.xml"});
        QCOMPARE(ler(pasta + "Credor.xml"), QByteArray("abc"));
    }

    // The three rows cover a missing folder, a folder without write permission, and a name that is
    // already a folder. Only the permission row depends on not running as root.
    void falhaAoCriar_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("precisaDeUsuarioComum");
        const QString inexistente = pasta_ + "naoexiste/";
        QTest::newRow("pasta inexistente")
            << inexistente << "Orgao.xml"
            << "Não foi possível criar o arquivo " + inexistente + "Orgao.xml: pasta inexistente"
            << false;
        const QString fechada = pasta_ + "fechada/";
        QTest::newRow("sem permissão")
            << fechada << "Orgao.xml"
            << "Não foi possível criar o arquivo " + fechada + "Orgao.xml: acesso negado" << true;
        // This reuses the fechada folder made in falhaAoCriar as the target name itself.
        QTest::newRow("nome é pasta") << pasta_ << "fechada"
                                      << "Não foi possível criar o arquivo " + pasta_ +
                                             "fechada: já existe uma pasta com esse nome"
                                      << false;
    }
    void falhaAoCriar() {
        QFETCH(QString, pasta);
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        QFETCH(bool, precisaDeUsuarioComum);
        // Root ignores the read-only mode set below, so that row could not fail.
        if (precisaDeUsuarioComum && geteuid() == 0)
            QSKIP("o administrador grava em qualquer pasta");
        // This runs for every data row. On later rows mkdir fails because the folder exists, and
        // the mode is simply set again.
        QDir(pasta_).mkdir("fechada");
        QFile::setPermissions(pasta_ + "fechada", QFile::ReadOwner | QFile::ExeOwner);
        ConjuntoRegistros c(kFicha);
        preencher(c, 1);
        MensagensGravadas msg;
        // Creation failures return Falhou and show exactly one box, with the application title and
        // no icon.
        QCOMPARE(GeraXML(pasta, nome, c, msg), GravacaoXML::Falhou);
        QCOMPARE(msg.caixas.size(), 1);
        QCOMPARE(msg.caixas[0].legenda, kTituloAplicacao);
        QCOMPARE(msg.caixas[0].icone, Icone::Nenhum);
        // The box text uses the name without .xml and separates its lines with a bare CR. remove
        // changes nome, which is safe here because GeraXML has already run.
        QCOMPARE(msg.caixas[0].texto, "Ocorreu um erro ao gerar o arquivo XML para " +
                                          nome.remove(".xml") + "!\rErro: " + erro +
                                          "\rArquivo será ignorado!");
    }

    void discoCheio() {
        // /dev/full aceita a abertura e recusa toda gravação com ENOSPC
        if (!QFile::exists("/dev/full"))
            QSKIP("sem /dev/full");
        ConjuntoRegistros c(kFicha);
        preencher(c, 3);
        MensagensGravadas msg;
        QString nome = "full";
        // Folder /dev/ and name full make the target /dev/full. The name has no extension, so the
        // message says "para full".
        QCOMPARE(GeraXML("/dev/", nome, c, msg), GravacaoXML::Falhou);
        QCOMPARE(msg.caixas.size(), 1);
        QCOMPARE(msg.caixas[0].texto, "Ocorreu um erro ao gerar o arquivo XML para full!\rErro: "
                                      "Não foi possível gravar no arquivo /dev/full: disco cheio\r"
                                      "Arquivo será ignorado!");
    }

    void falhaNoMeioNaoDeixaArquivo() {
        // limite de tamanho de arquivo do processo: a gravação falha no meio do
        // arquivo (EFBIG), como um disco que enche
        ConjuntoRegistros c(kFicha);
        // Writing 30000 rows without a limit first shows the full file is over 2 MiB. Each row is
        // about a hundred bytes, so the later limit is reached after roughly three thousand rows,
        // well inside the file.
        preencher(c, 30000);
        MensagensGravadas msg;
        QString nome = "Grande.xml";
        QCOMPARE(GeraXML(pasta_, nome, c, msg), GravacaoXML::Gravado);
        const QByteArray completo = ler(pasta_ + "Grande.xml");
        QVERIFY(completo.size() > 2 * (1 << 20));

        constexpr rlim_t kLimite = 300000;
        rlimit antes{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antes), 0);
        rlimit limite = antes;
        limite.rlim_cur = kLimite;
        // With SIGXFSZ ignored, going past RLIMIT_FSIZE makes the write fail with EFBIG instead of
        // ending the process.
        const auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes, so restoring it from antes needs no extra privilege.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        nome = "Grande2.xml";
        const GravacaoXML r = GeraXML(pasta_, nome, c, msg);
        // The limit and the signal are restored before any QCOMPARE, because a failing comparison
        // returns at once and would leave the process limited.
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinalAntes);

        QCOMPARE(r, GravacaoXML::Falhou);
        // msg is shared with the earlier successful call, so a count of one covers both runs.
        QCOMPARE(msg.caixas.size(), 1);
        QCOMPARE(msg.caixas[0].texto,
                 "Ocorreu um erro ao gerar o arquivo XML para Grande2!\rErro: Não foi possível "
                 "gravar no arquivo " +
                     pasta_ +
                     "Grande2.xml: arquivo maior que o limite permitido\r"
                     "Arquivo será ignorado!");
        // só arquivos completos com o nome final: nem o parcial nem o temporário
        QVERIFY(!QFile::exists(pasta_ + "Grande2.xml"));
        // Neither the final name nor any temporary that begins with it may remain after the
        // failure.
        QCOMPARE(QDir(pasta_).entryList({"Grande2*"}, QDir::Files), QStringList());
    }
};

QTEST_APPLESS_MAIN(TstGeraXML)
#include "tst_geraxml.moc"
