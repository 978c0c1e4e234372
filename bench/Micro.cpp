// Micro-benchmarks do lado do programa: FormataCampo por tipo, a conversão
// Windows-1252 e o gravador SICAP com um milhão de registros, ao lado de uma
// gravação bufferizada simples dos mesmos bytes (o piso do gravador).

#include "core/ConjuntoRegistros.h"
#include "core/Funcoes.h"
#include "core/GeraXML.h"
#include "core/Mensagens.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace tceal;

namespace {

// Valores como chegam do banco, nas formas de texto da suíte.
void BM_FormataCampo(benchmark::State& st, const char* tipo, QString valor, int largura) {
    // The type name is turned into a QString once, outside the loop, so each iteration times only
    // the FormataCampo call.
    const QString t = QLatin1String(tipo);
    for (auto _ : st)
        benchmark::DoNotOptimize(FormataCampo(t, valor, largura));
    // One item per iteration, so the report reads as FormataCampo calls per second.
    st.SetItemsProcessed(st.iterations());
}
// Each capture fixes a type, a sample value in the suite's text form and a width, so every type
// gets its own benchmark line.
BENCHMARK_CAPTURE(BM_FormataCampo, D, "D", QStringLiteral("31/01/2012"), 10);
BENCHMARK_CAPTURE(BM_FormataCampo, V, "V", QStringLiteral("1234567,89"), 2);
BENCHMARK_CAPTURE(BM_FormataCampo, S, "S",
                  QStringLiteral("AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA"), 255);
BENCHMARK_CAPTURE(BM_FormataCampo, I, "I", QStringLiteral("12.345.678/0001-90"), 14);

// The text mixes plain letters with accented letters, an en dash and º, so the conversion meets
// characters outside ASCII and not only the fast plain-letter case.
const QString kTexto = QStringLiteral("CONTRATAÇÃO DE SERVIÇOS DE MANUTENÇÃO – ÓRGÃO Nº 12 ");

void BM_ParaWin1252(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(paraWin1252(kTexto));
    // kTexto.size() counts UTF-16 units; every character here is a single unit, so this equals the
    // character count of the input.
    st.SetBytesProcessed(st.iterations() * kTexto.size());
}
BENCHMARK(BM_ParaWin1252);

void BM_DeWin1252(benchmark::State& st) {
    // The encoded bytes are built once, outside the timing, so the loop measures only deWin1252.
    const QByteArray bytes = paraWin1252(kTexto);
    for (auto _ : st)
        benchmark::DoNotOptimize(deWin1252(bytes));
    st.SetBytesProcessed(st.iterations() * bytes.size());
}
BENCHMARK(BM_DeWin1252);

// --- gravador ---

constexpr int kRegistros = 1000000;

// Nine fields in this order; conjuntoGrande fills them by position 0 to 8, so reordering here
// changes which value lands in which column.
const DefinicaoConjunto kDefinicao{"Medicao",
                                   {{"CodUndGestora", TipoCampo::Texto, 14},
                                    {"Bimestre", TipoCampo::Inteiro},
                                    {"Exercicio", TipoCampo::Texto, 4},
                                    {"CodOrgao", TipoCampo::Texto, 2},
                                    {"CodUndOrcamentaria", TipoCampo::Texto, 4},
                                    {"NumEmpenho", TipoCampo::Texto, 13},
                                    {"DataEmpenho", TipoCampo::Texto, 10},
                                    {"ValorEmpenho", TipoCampo::Texto, 15},
                                    {"Historico", TipoCampo::Texto, 255}}};

// Shows nothing and answers false to every question, so a benchmark never stops waiting for a
// user.
class SemMensagens : public Mensagens {
public:
    void mostrar(const QString&, Icone, const QString&) override {}
    bool perguntar(const QString&, Icone, const QString&, bool) override { return false; }
};

// Um milhão de registros, montado uma vez para os dois benchmarks.
ConjuntoRegistros& conjuntoGrande() {
    // The lambda runs once, on the first call, and the static keeps the set alive; both writer
    // benchmarks then share the same million records and pay the build cost once.
    static std::unique_ptr<ConjuntoRegistros> c = [] {
        auto r = std::make_unique<ConjuntoRegistros>(kDefinicao);
        for (int i = 0; i < kRegistros; ++i) {
            r->acrescentar();
            r->definir(0, u"12345678000190");
            r->definir(1, u"6");
            r->definir(2, u"2012");
            r->definir(3, u"02");
            // i % 50 cycles the code through 1000 to 1049.
            r->definir(4, QString::number(1000 + i % 50));
            // 2012000000000 + i stays at 13 digits for every i below one million (the last is
            // 2012000999999), matching the field width of 13.
            r->definir(5, QString::number(2012000000000LL + i));
            r->definir(6, u"15/11/2012");
            // i % 100000 followed by ".25", e.g. i = 123456 gives "23456.25".
            r->definir(7, QString::number(i % 100000) + QStringLiteral(".25"));
            r->definir(8, QStringLiteral("AQUISICAO DE MATERIAL DE CONSUMO PARA A SECRETARIA ") +
                              QString::number(i % 97));
            r->gravar();
        }
        return r;
    }();
    return *c;
}

QTemporaryDir& pasta() {
    // A function-local static: created on first use, shared by both benchmarks and removed with
    // its contents when the program ends.
    static QTemporaryDir d;
    return d;
}

void BM_GeraXML(benchmark::State& st) {
    ConjuntoRegistros& c = conjuntoGrande();
    SemMensagens m;
    // GeraXML receives the folder with a trailing '/' and the bare file name separately.
    const QString dir = pasta().path() + QLatin1Char('/');
    qint64 bytes = 0;
    for (auto _ : st) {
        // A fresh name on every iteration keeps each call identical, whatever GeraXML does with
        // the argument.
        QString nome = QStringLiteral("Medicao.xml");
        if (GeraXML(dir, nome, c, m) != GravacaoXML::Gravado)
            st.SkipWithError("GeraXML falhou");
        // The size is read back after each write; only the last value is used, which assumes every
        // run writes the same bytes.
        bytes = QFile(dir + QStringLiteral("Medicao.xml")).size();
    }
    st.SetBytesProcessed(st.iterations() * bytes);
}
// Milliseconds and at least two seconds per run, since a single write of a million records already
// takes a noticeable time.
BENCHMARK(BM_GeraXML)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Piso: os mesmos bytes, já prontos em memória, gravados com um buffer de 64 KiB.
void BM_GravacaoSimples(benchmark::State& st) {
    ConjuntoRegistros& c = conjuntoGrande();
    SemMensagens m;
    const QString dir = pasta().path() + QLatin1Char('/');
    QString nome = QStringLiteral("Origem.xml");
    // Runs outside the timed loop: it writes Origem.xml once so the floor writes exactly the bytes
    // GeraXML produces.
    GeraXML(dir, nome, c, m);
    QFile origem(dir + QStringLiteral("Origem.xml"));
    origem.open(QIODevice::ReadOnly);
    const QByteArray dados = origem.readAll();
    // encodeName gives the path in the local 8-bit encoding that fopen expects.
    const QByteArray destino = QFile::encodeName(dir + QStringLiteral("Simples.xml"));
    for (auto _ : st) {
        std::FILE* f = std::fopen(destino.constData(), "wb");
        // setvbuf has to come before any I/O on the stream; the 64 KiB buffer is static so it
        // outlives every fclose.
        static char buffer[65536];
        std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
        // em pedaços do tamanho de uma linha média, como um gravador faria
        for (qsizetype i = 0; i < dados.size(); i += 40)
            std::fwrite(dados.constData() + i, 1, size_t(std::min<qsizetype>(40, dados.size() - i)),
                        f);
        // fclose flushes what is left in the buffer, so the final partial buffer is inside the
        // timing.
        std::fclose(f);
    }
    st.SetBytesProcessed(st.iterations() * dados.size());
}
BENCHMARK(BM_GravacaoSimples)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// Supplies main(), which parses the benchmark options and runs every registered benchmark.
BENCHMARK_MAIN();
