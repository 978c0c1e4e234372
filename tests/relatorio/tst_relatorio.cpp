// Relatório do log em PDF: o texto extraído do arquivo mostra o título em cada
// página, um arquivo por página, a classe a cada mudança e todos os textos.

#include "core/Erros.h"
#include "core/LogValidacao.h"
#include "relatorio/RelatorioLog.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tceal;

namespace {

// Expected on every page of every report, the empty one included.
const QString kTitulo = QStringLiteral("Log de Erros da Geração de Arquivos do TCE/AL");

// Páginas do PDF como texto (pdftotext separa as páginas com \f).
QStringList paginas(const QString& pdf) {
    // Runs pdftotext with -layout and UTF-8 output to standard output ("-"); a run over 30 seconds
    // or a nonzero exit yields an empty list, so the callers' page-count checks fail instead of
    // indexing into nothing. Each page ends with a form feed, so "A\fB\f" splits into "A", "B" and
    // "", and the blank last piece is dropped to give two pages.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList v = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!v.isEmpty() && v.last().trimmed().isEmpty())
        v.removeLast();
    return v;
}

// Posições das ocorrências de t em s, em ordem.
QList<qsizetype> posicoes(const QString& s, const QString& t) {
    // The next search starts one character after the last hit, so overlapping occurrences are all
    // counted.
    QList<qsizetype> v;
    for (qsizetype i = s.indexOf(t); i >= 0; i = s.indexOf(t, i + 1))
        v.append(i);
    return v;
}

} // namespace

class TstRelatorio : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so every test is skipped where pdftotext is not on the path.
    void init() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext não está instalado");
        QVERIFY(dir_.isValid());
    }

    void doisArquivosEAsDuasClasses() {
        // Four findings of one file in classes E, E, I, E, then one EMPENHO finding of class I:
        // each file gets its own page and a class header appears at each change, giving three
        // headers on the first page and one on the second.
        LogValidacao log;
        log.registrar(QStringLiteral("UNDORCAMENTARIA.XML"), QStringLiteral("E"),
                      QStringLiteral("Unidade 02.001 sem responsável."),
                      QStringLiteral("Informe o responsável da unidade 02.001."));
        log.registrar(QStringLiteral("UNDORCAMENTARIA.XML"), QStringLiteral("E"),
                      QStringLiteral("Unidade 02.002 sem CNPJ."),
                      QStringLiteral("Cadastre o CNPJ da unidade 02.002."));
        log.registrar(QStringLiteral("UNDORCAMENTARIA.XML"), QStringLiteral("I"),
                      QStringLiteral("Unidade 03.001 sem telefone."),
                      QStringLiteral("Informe o telefone da unidade 03.001."));
        log.registrar(QStringLiteral("UNDORCAMENTARIA.XML"), QStringLiteral("E"),
                      QStringLiteral("Unidade 04.001 sem gestor."),
                      QStringLiteral("Informe o gestor da unidade 04.001."));
        log.registrar(QStringLiteral("EMPENHO.XML"), QStringLiteral("I"),
                      QStringLiteral("Empenho 2026/000123 sem histórico."),
                      QStringLiteral("Preencha o histórico do empenho 2026/000123."));
        const QString pdf = dir_.filePath(QStringLiteral("log.pdf"));
        gravarRelatorioLog(log, pdf);

        const QStringList pag = paginas(pdf);
        QCOMPARE(pag.size(), 2);
        for (const QString& p : pag) {
            QVERIFY(p.contains(kTitulo));
            QCOMPARE(posicoes(p, QStringLiteral("Arquivo:")).size(), 1);
        }
        QVERIFY(pag[0].contains(QStringLiteral("Arquivo: UNDORCAMENTARIA.XML")));
        QVERIFY(pag[1].contains(QStringLiteral("Arquivo: EMPENHO.XML")));

        // A classe aparece a cada mudança, sem reordenar os achados.
        const QList<qsizetype> tipos = posicoes(pag[0], QStringLiteral("Tipo de Erro:"));
        QCOMPARE(tipos.size(), 3);
        QVERIFY(pag[0].mid(tipos[0]).startsWith(QStringLiteral("Tipo de Erro: Impeditivo")));
        QVERIFY(pag[0].mid(tipos[1]).startsWith(QStringLiteral("Tipo de Erro: Indicativo")));
        QVERIFY(pag[0].mid(tipos[2]).startsWith(QStringLiteral("Tipo de Erro: Impeditivo")));
        QCOMPARE(posicoes(pag[1], QStringLiteral("Tipo de Erro: Indicativo")).size(), 1);
        QCOMPARE(posicoes(pag[1], QStringLiteral("Tipo de Erro:")).size(), 1);

        // Cada achado: rótulos e textos, na página do seu arquivo e na ordem registrada.
        QCOMPARE(posicoes(pag[0], QStringLiteral("Problema")).size(), 4);
        // Four of each label, one per finding on the first page.
        QCOMPARE(posicoes(pag[0], QStringLiteral("Solução")).size(), 4);
        // anterior holds the position of the previous correction; it resets to -1 when the EMPENHO
        // finding moves the check to the second page, where positions start over.
        qsizetype anterior = -1;
        for (qsizetype i = 0; i < log.quantidade(); ++i) {
            const QString& p =
                log.campo(i, "ARQUIVO") == QLatin1String("EMPENHO.XML") ? pag[1] : pag[0];
            if (&p == &pag[1])
                anterior = -1;
            const qsizetype a = p.indexOf(log.campo(i, "PROBLEMA"));
            const qsizetype b = p.indexOf(log.campo(i, "CORRECAO"));
            QVERIFY2(a > anterior, qPrintable(log.campo(i, "PROBLEMA")));
            QVERIFY2(b > a, qPrintable(log.campo(i, "CORRECAO")));
            anterior = b;
        }
        QVERIFY(tipos[1] > pag[0].indexOf(QStringLiteral("Informe o responsável")));
        QVERIFY(tipos[1] > pag[0].indexOf(QStringLiteral("Cadastre o CNPJ")));
        QVERIFY(tipos[1] < pag[0].indexOf(QStringLiteral("Unidade 03.001")));
        QVERIFY(tipos[2] > pag[0].indexOf(QStringLiteral("Informe o telefone")));
    }

    void quebraDeLinhaDoTexto() {
        // One problem split by a bare \r and a correction split by \r\n: both must break into
        // separate lines, the correction's below the problem's.
        LogValidacao log;
        log.registrar(QStringLiteral("PPA.XML"), QStringLiteral("I"),
                      QStringLiteral("Primeira linha do problema\rSegunda linha do problema"),
                      QStringLiteral("Corrija\r\nna origem"));
        const QString pdf = dir_.filePath(QStringLiteral("quebras.pdf"));
        gravarRelatorioLog(log, pdf);
        const QStringList pag = paginas(pdf);
        QCOMPARE(pag.size(), 1);
        const QStringList linhas = pag[0].split(QLatin1Char('\n'));
        // Index of the first line containing t, or -1 if none does.
        auto linhaCom = [&](const QString& t) {
            for (qsizetype i = 0; i < linhas.size(); ++i)
                if (linhas[i].contains(t))
                    return i;
            return qsizetype(-1);
        };
        const qsizetype l1 = linhaCom(QStringLiteral("Primeira linha do problema"));
        const qsizetype l2 = linhaCom(QStringLiteral("Segunda linha do problema"));
        QVERIFY(l1 >= 0);
        QVERIFY(l2 > l1);
        // The first half's line must not also hold the second half, so the break was not drawn as
        // a space.
        QVERIFY(!linhas[l1].contains(QStringLiteral("Segunda")));
        const qsizetype c1 = linhaCom(QStringLiteral("Corrija"));
        const qsizetype c2 = linhaCom(QStringLiteral("na origem"));
        QVERIFY(c1 > l2);
        QVERIFY(c2 > c1);
    }

    // Muitos achados de textos longos: o detalhe cresce e quebra a página, o título
    // se repete e o arquivo só abre a primeira.
    void textoLongoQuebraPagina() {
        // Sixty findings of one file, thirty E then thirty I, each long: over at least three pages
        // the joined text holds one "Arquivo:" and two class headers, so continuation pages repeat
        // the title but neither header.
        LogValidacao log;
        const QString resto =
            QStringLiteral(" com texto longo que ocupa várias linhas").repeated(5);
        for (int i = 0; i < 60; ++i)
            log.registrar(QStringLiteral("LIQUIDACAO.XML"),
                          i < 30 ? QStringLiteral("E") : QStringLiteral("I"),
                          QStringLiteral("Achado %1").arg(i, 3, 10, QLatin1Char('0')) + resto,
                          QStringLiteral("Conserto %1").arg(i, 3, 10, QLatin1Char('0')) + resto);
        const QString pdf = dir_.filePath(QStringLiteral("longo.pdf"));
        gravarRelatorioLog(log, pdf);
        const QStringList pag = paginas(pdf);
        QVERIFY(pag.size() >= 3);
        // Pages are joined so the order checks run across page breaks.
        const QString tudo = pag.join(QLatin1Char('\n'));
        for (const QString& p : pag)
            QVERIFY(p.contains(kTitulo));
        QCOMPARE(posicoes(tudo, QStringLiteral("Arquivo:")).size(), 1);
        QCOMPARE(posicoes(tudo, QStringLiteral("Tipo de Erro:")).size(), 2);
        qsizetype anterior = -1;
        // Numbers are padded to three digits, so 7 becomes "Achado 007", which cannot match the
        // start of "Achado 070" the way "Achado 7" would match "Achado 70".
        for (int i = 0; i < 60; ++i) {
            const qsizetype a =
                tudo.indexOf(QStringLiteral("Achado %1").arg(i, 3, 10, QLatin1Char('0')));
            const qsizetype b =
                tudo.indexOf(QStringLiteral("Conserto %1").arg(i, 3, 10, QLatin1Char('0')));
            QVERIFY2(a > anterior && b > a, qPrintable(QString::number(i)));
            anterior = b;
        }
        QVERIFY(tudo.contains(QStringLiteral("várias linhas")));
    }

    void semAchadosUmaPagina() {
        // With no findings the report still has one page with the title and no file header.
        LogValidacao log;
        const QString pdf = dir_.filePath(QStringLiteral("vazio.pdf"));
        gravarRelatorioLog(log, pdf);
        const QStringList pag = paginas(pdf);
        QCOMPARE(pag.size(), 1);
        QVERIFY(pag[0].contains(kTitulo));
        QVERIFY(!pag[0].contains(QStringLiteral("Arquivo:")));
    }

    // A mesma rotina desenha na prévia e na impressora, de resoluções diferentes:
    // medidas em milímetros dão as mesmas páginas com os mesmos textos.
    void mesmaPaginaEmOutraResolucao_data() {
        // 96, 72 and 600 dots per inch.
        QTest::addColumn<int>("resolucao");
        QTest::newRow("tela") << 96;
        QTest::newRow("72 dpi") << 72;
        QTest::newRow("impressora") << 600;
    }
    void mesmaPaginaEmOutraResolucao() {
        QFETCH(int, resolucao);
        LogValidacao log;
        const QString resto = QStringLiteral(" com texto que ocupa linhas").repeated(6);
        // Findings 0 to 24 go to PAGAMENTO.XML and 25 to 39 to RECEITA.XML; i % 3 is zero for 0,
        // 3, 6 and so on, which are E, so the class changes every few findings.
        for (int i = 0; i < 40; ++i)
            log.registrar(i < 25 ? QStringLiteral("PAGAMENTO.XML") : QStringLiteral("RECEITA.XML"),
                          i % 3 ? QStringLiteral("I") : QStringLiteral("E"),
                          QStringLiteral("Achado %1").arg(i, 2, 10, QLatin1Char('0')) + resto,
                          QStringLiteral("Conserto %1").arg(i, 2, 10, QLatin1Char('0')));
        const QString referencia = dir_.filePath(QStringLiteral("referencia.pdf"));
        gravarRelatorioLog(log, referencia);
        const QString pdf = dir_.filePath(QStringLiteral("resolucao.pdf"));
        {
            QPdfWriter escritor(pdf);
            escritor.setResolution(resolucao);
            escritor.setPageLayout(LeiauteRelatorioLog());
            desenharRelatorioLog(log, escritor);
        }
        const QStringList esperadas = paginas(referencia);
        const QStringList obtidas = paginas(pdf);
        // At least three pages, so the per-page comparison covers page breaks and not only the
        // first page.
        QVERIFY(esperadas.size() >= 3);
        QCOMPARE(obtidas.size(), esperadas.size());
        // Equal counts of file headers and corrections on each page mean the page breaks fall at
        // the same findings whatever the resolution.
        for (qsizetype i = 0; i < obtidas.size(); ++i) {
            QCOMPARE(posicoes(obtidas[i], QStringLiteral("Arquivo:")).size(),
                     posicoes(esperadas[i], QStringLiteral("Arquivo:")).size());
            QCOMPARE(posicoes(obtidas[i], QStringLiteral("Conserto")).size(),
                     posicoes(esperadas[i], QStringLiteral("Conserto")).size());
        }
    }

    void pastaInexistenteFalha() {
        // A directory that does not exist must raise ErroArquivo rather than return normally.
        LogValidacao log;
        log.registrar(QStringLiteral("A.XML"), QStringLiteral("E"), QStringLiteral("p"),
                      QStringLiteral("c"));
        QVERIFY_THROWS_EXCEPTION(
            ErroArquivo,
            gravarRelatorioLog(log, dir_.filePath(QStringLiteral("nao/existe/log.pdf"))));
    }

private:
    // Shared by all test functions; each writes its own file names, and the data-driven test
    // rewrites the same two files on each row.
    QTemporaryDir dir_;
};

QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
