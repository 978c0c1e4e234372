// tceal-cli conferir com entradas ruins e boas: pasta vazia, arquivos de outra
// ferramenta, arquivo truncado, arquivo em UTF-8, registro sem um campo, pasta
// sem achados; a situação de saída, as linhas da saída, o resumo, a planilha e o
// relatório.

#include "Remessas.h"
#include "core/Win1252.h"
#include "servidor/ExecucaoCli.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Each value selects one way preparar builds the input folder; the data table stores the value as
// an int and entrada casts it back.
enum Preparo {
    PastaVazia,
    PastaVaziaSemNome,
    PastaInexistente,
    OutraFerramenta,
    Truncado,
    EmUtf8,
    CampoFaltando,
    SemAchados,
    SoIndicativo
};

QByteArray ler(const QString& caminho) {
    return lerArquivo(caminho);
}

// Troca a primeira ocorrência; o teste falha se o texto não está lá.
void trocar(const QString& caminho, const QByteArray& de, const QByteArray& para) {
    // QVERIFY inside a void helper only returns from the helper: the failure is recorded, but the
    // caller keeps running.
    QByteArray t = ler(caminho);
    const qsizetype p = t.indexOf(de);
    QVERIFY2(p >= 0, de.constData());
    t.replace(p, de.size(), para);
    QVERIFY(gravarArquivo(caminho, t));
}

// O orçamento sem achados: o vínculo apagado da demonstração vira o padrão.
void orcamentoSemAchados(const QString& pasta) {
    // Both budget files get the same replacement; if either lacks the empty tag, trocar records a
    // failure.
    for (const char* a : {"LoaDespesa.xml", "LoaReceita.xml"})
        trocar(pasta + u'/' + QLatin1String(a), "<CodRecVinculado></CodRecVinculado>",
               "<CodRecVinculado>001000000</CodRecVinculado>");
}

} // namespace

// The clean remittance is generated once in dir_ for the whole program; each case builds its own
// input inside a fresh QTemporaryDir, so cases never see each other's changes.
class TstConferenciaEntradas : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the folder holding the four generated remittances, set in initTestCase; preparar
    // only copies from it and never writes there.
    QString limpa_;

    // Monta a entrada do caso numa pasta nova e devolve o caminho a conferir.
    QString preparar(Preparo p, QTemporaryDir& t) {
        // Most cases reuse the valid name BIM032012, so only the folder's contents differ and not
        // whether its name is accepted.
        const QString bim = t.filePath(QStringLiteral("BIM032012"));
        const QString limpaBim = limpa_ + QStringLiteral("/BIM032012");
        switch (p) {
        case PastaVazia:
            QDir().mkpath(bim);
            return bim;
        case PastaVaziaSemNome:
            QDir().mkpath(t.filePath(QStringLiteral("remessa")));
            return t.filePath(QStringLiteral("remessa"));
        // The path is returned without being created; its name has the remittance form, so the
        // case isolates the missing folder (exit 3, "não existe").
        case PastaInexistente:
            return t.filePath(QStringLiteral("BIM042012"));
        // A CSV file plus an Empenho.xml whose root element is <Relatorio>; the table expects M02
        // for the CSV, M03 for Empenho.xml and M01 for files that are absent, such as
        // Liquidacao.xml.
        case OutraFerramenta:
            QDir().mkpath(bim);
            gravarArquivo(bim + QStringLiteral("/dados.csv"), "conta;valor\r\n1;2\r\n");
            gravarArquivo(bim + QStringLiteral("/Empenho.xml"),
                          "<?xml version=\"1.0\"?>\r\n<Relatorio><Linha>1</Linha></Relatorio>\r\n");
            return bim;
        case Truncado: {
            copiarPasta(limpaBim, bim);
            const QByteArray t1 = ler(bim + QStringLiteral("/Empenho.xml"));
            // Keeps the first half of the bytes, e.g. 1000 bytes become 500, which cuts the XML
            // mid-document.
            gravarArquivo(bim + QStringLiteral("/Empenho.xml"), t1.left(t1.size() / 2));
            return bim;
        }
        case EmUtf8: {
            copiarPasta(limpaBim, bim);
            const QString a = bim + QStringLiteral("/DeclaracaoPublicacaoRGF.xml");
            // Decoding as Windows-1252 and re-encoding as UTF-8 turns each accented character into
            // a multi-byte sequence, which the check reports as M04.
            gravarArquivo(a, deWin1252(ler(a)).toUtf8());
            return bim;
        }
        case CampoFaltando:
            copiarPasta(limpaBim, bim);
            // Removing the whole <Valor> line, CRLF included, from one settlement record leaves
            // the file well formed but that record lacks a field, giving M05 with the record key.
            trocar(bim + QStringLiteral("/Liquidacao.xml"), "<Valor>38069.23</Valor>\r\n", "");
            return bim;
        // Both cases start from ORC_INICIAL with the empty linkage code filled in; SoIndicativo
        // also copies Credor.xml from the bimester, which yields exactly one M02 indicative
        // finding and exit 1.
        case SemAchados:
        case SoIndicativo: {
            const QString orc = t.filePath(QStringLiteral("ORC_INICIAL"));
            copiarPasta(limpa_ + QStringLiteral("/ORC_INICIAL"), orc);
            orcamentoSemAchados(orc);
            if (p == SoIndicativo)
                gravarArquivo(orc + QStringLiteral("/Credor.xml"), ler(limpaBim + "/Credor.xml"));
            return orc;
        }
        }
        return {};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        limpa_ = gerarRemessaLimpa(dir_);
    }

    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    void entrada_data() {
        QTest::addColumn<int>("preparo");
        QTest::addColumn<int>("saida");
        // Expected exit statuses in this table: 0 with no finding, 1 with indicative ones only, 2
        // with any impeditive one, 3 when the path is not a remittance folder or does not exist.
        QTest::addColumn<int>("linhas");          // linhas na saída padrão (-1: não conta)
        QTest::addColumn<QStringList>("achados"); // começos de linha que devem aparecer
        QTest::addColumn<QString>("texto");       // trecho da saída ou do resumo

        QTest::newRow("pasta vazia") << int(PastaVazia) << 2 << 27
                                     << QStringList{"M01\tImpeditivo\tEmpenho.xml\t\t",
                                                    "M01\tImpeditivo\tInfoRemessa.xml\t\t"}
                                     << "Falta o arquivo Receita.xml";
        QTest::newRow("pasta sem nome de remessa")
            << int(PastaVaziaSemNome) << 3 << 0 << QStringList()
            << "não é de uma pasta de remessa: o gerador grava BIMrrAAAA";
        QTest::newRow("pasta que não existe")
            << int(PastaInexistente) << 3 << 0 << QStringList() << "não existe";
        QTest::newRow("arquivos de outra ferramenta")
            << int(OutraFerramenta) << 2 << 29
            << QStringList{"M02\tIndicativo\tdados.csv\t\t", "M03\tImpeditivo\tEmpenho.xml\t\t",
                           "M01\tImpeditivo\tLiquidacao.xml\t\t"}
            << "não é um arquivo do SICAP: o elemento principal é <Relatorio>";
        QTest::newRow("arquivo truncado")
            << int(Truncado) << 2 << -1 << QStringList{"M03\tImpeditivo\tEmpenho.xml\t\t"}
            << "truncado)";
        QTest::newRow("arquivo em UTF-8")
            << int(EmUtf8) << 2 << -1
            << QStringList{"M04\tImpeditivo\tDeclaracaoPublicacaoRGF.xml\t\t"} << "está em UTF-8";
        QTest::newRow("registro sem um campo")
            << int(CampoFaltando) << 2 << -1
            << QStringList{"M05\tImpeditivo\tLiquidacao.xml\t2012010000032/0000000000001/+\t"}
            << "Falta o campo <Valor>";
        QTest::newRow("sem achados") << int(SemAchados) << 0 << 0 << QStringList()
                                     << "Conferência de ORC_INICIAL: nenhum achado";
        QTest::newRow("só indicativo")
            << int(SoIndicativo) << 1 << 1 << QStringList{"M02\tIndicativo\tCredor.xml\t\t"}
            << "0 impeditivo(s) e 1 indicativo(s)";
    }

    void entrada() {
        QFETCH(int, preparo);
        QFETCH(int, saida);
        QFETCH(int, linhas);
        QFETCH(QStringList, achados);
        QFETCH(QString, texto);
        QTemporaryDir t;
        const QString pasta = preparar(Preparo(preparo), t);
        // The status is compared only after terminou confirms the run finished.
        const SaidaCli r = rodarCli({QStringLiteral("conferir"), pasta});
        QVERIFY(r.terminou);
        QCOMPARE(r.status, saida);
        // SkipEmptyParts drops the empty piece after the final newline, so the list holds only
        // finding lines.
        const QStringList l = r.saida.split(u'\n', Qt::SkipEmptyParts);
        if (linhas >= 0)
            QCOMPARE(l.size(), linhas);
        // Each line carries five tab-separated fields (rule, severity, file, record, message), the
        // same five columns the CSV header names.
        for (const QString& linha : l)
            QCOMPARE(linha.count(u'\t'), 4);
        // Findings are matched by prefix because the message text after the fourth tab varies;
        // e.g. the missing-field row matches up to the record key.
        for (const QString& a : achados)
            QVERIFY2(
                std::any_of(l.begin(), l.end(), [&a](const QString& x) { return x.startsWith(a); }),
                qPrintable(a));
        // The expected text may be in a finding line on standard output or in the summary on
        // standard error.
        QVERIFY2(r.saida.contains(texto) || r.erros.contains(texto), qPrintable(r.erros));
        // O resumo é uma linha só.
        QCOMPARE(r.erros.count(u'\n'), 1);
    }

    // --csv: as mesmas linhas, separadas por ";", em Windows-1252, com cabeçalho;
    // --pdf: o relatório com o título e o resumo.
    void planilhaERelatorio() {
        QTemporaryDir t;
        const QString pasta = preparar(CampoFaltando, t);
        const QString csv = t.filePath(QStringLiteral("achados.csv"));
        const QString pdf = t.filePath(QStringLiteral("achados.pdf"));
        const SaidaCli r = rodarCli({QStringLiteral("conferir"), pasta, QStringLiteral("--csv"),
                                     csv, QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.status, 2);
        const QByteArray bytes = ler(csv);
        QVERIFY(bytes.startsWith("Regra;Severidade;Arquivo;Registro;Mensagem\r\n"));
        QVERIFY(bytes.contains("n\xE3o"));      // "não" em Windows-1252
        QVERIFY(!bytes.contains("n\xC3\xA3o")); // e não em UTF-8
        const QStringList linhas =
            deWin1252(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The CSV has one header plus one row per finding, and each stdout line ends in '\n'; e.g.
        // 3 findings give 3 newlines and 4 CSV lines.
        QCOMPARE(linhas.size(), r.saida.count(u'\n') + 1);
        // The first data row must begin with the first three fields of the first stdout line, tabs
        // turned into ';'.
        QVERIFY(linhas[1].startsWith(
            r.saida.section(u'\n', 0, 0).section(u'\t', 0, 2).replace(u'\t', u';')));

        // The CSV checks above still count; only the PDF text checks need pdftotext on the PATH.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext não está instalado");
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(texto.contains(QStringLiteral("Conferência da Remessa BIM032012 do TCE/AL")));
        QVERIFY(texto.contains(QStringLiteral("Arquivo: Liquidacao.xml")));
        QVERIFY(texto.contains(QStringLiteral("Severidade: Impeditivo")));
        // O resumo fecha o relatório.
        QVERIFY(texto.contains(QStringLiteral("Conferência de BIM032012: ")));
    }

    // Planilha que não se grava: saída 4, e nada de arquivo pela metade.
    void planilhaQueNaoSeGrava() {
        QTemporaryDir t;
        const QString pasta = preparar(SemAchados, t);
        // The subfolders do not exist, so the spreadsheet cannot be opened for writing; exit 4 is
        // expected and no file may be left behind.
        const QString csv = t.filePath(QStringLiteral("nao/existe/achados.csv"));
        const SaidaCli r =
            rodarCli({QStringLiteral("conferir"), pasta, QStringLiteral("--csv"), csv});
        QCOMPARE(r.status, 4);
        QVERIFY(r.erros.contains(QStringLiteral("Não foi possível gravar a planilha")));
        QVERIFY(!QFileInfo::exists(csv));
    }
};

QTEST_GUILESS_MAIN(TstConferenciaEntradas)
#include "tst_conferencia_entradas.moc"
