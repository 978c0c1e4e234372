// tceal-bench-remessa: uma remessa medida arquivo a arquivo, no modo do programa
// ou no piso (as mesmas instruções, só buscando as linhas). Uma linha por arquivo,
// separada por tabulação: arquivo, registros, bytes, ms de relógio, ms de CPU.
// No fim, o total e o pico de memória do processo.

#include "files/Remessa.h"

#include "Piso.h"
#include "core/Configuracao.h"
#include "core/LogValidacao.h"
#include "db/TDM.h"
#include "gerador/Gerador.h"

#include <Esquema.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace tceal;

namespace {

// CPU do processo todo: no motor embutido o banco roda nas nossas threads, e a
// máquina dividida com outros processos atrapalha menos essa medida que o relógio.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double relogioMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

class MensagensMedicao : public Mensagens {
public:
    void mostrar(const QString& legenda, Icone, const QString& texto) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(legenda), qPrintable(texto));
    }
    bool perguntar(const QString&, Icone, const QString&, bool) override { return false; }
};

struct Medida {
    QString arquivo;
    QString registros;
    double relogio = 0, cpu = 0;
};

class ObservadorMedicao : public ObservadorExecucao {
public:
    std::vector<Medida> medidas;
    void linhaAberta(int, const LinhaLista& l) override {
        medidas.push_back({l.arquivo, {}, relogioMs(), cpuMs()});
    }
    void linhaFechada(int linha, const LinhaLista& l) override {
        Medida& m = medidas[size_t(linha)];
        m.registros = l.registros;
        m.relogio = relogioMs() - m.relogio;
        m.cpu = cpuMs() - m.cpu;
    }
};

// Bytes gravados do arquivo de uma linha da lista (0 no piso, que não grava).
qint64 bytesDoArquivo(const QString& pasta, const QString& nomeLista) {
    for (const LinhaOrdem& l : OrdemArquivos())
        if (nomeLista == QLatin1String(l.nomeLista))
            return QFileInfo(pasta + QLatin1String(l.nomeArquivo)).size();
    return 0;
}

// Tira da base os índices de desempenho, para medir o piso de antes deles.
void tirarIndices(fb::Conexao& c) {
    for (const esquema::IndiceDesempenho& i : esquema::indicesDeDesempenho()) {
        const fb::Resultado r = c.consultar(
            QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), {i.nome});
        if (r.linhas() > 0)
            c.executar(QStringLiteral("DROP INDEX ") + i.nome);
    }
}

QString opcao(const QStringList& args, const QString& nome) {
    const qsizetype i = args.indexOf(nome);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString instalacao = opcao(args, QStringLiteral("--instalacao"));
    const QString rr = opcao(args, QStringLiteral("--referencia"));
    const QString entidade = opcao(args, QStringLiteral("--entidade"));
    QString destino = opcao(args, QStringLiteral("--destino"));
    if (instalacao.isEmpty() || rr.isEmpty() || entidade.isEmpty() || destino.isEmpty()) {
        std::fprintf(stderr, "Uso: tceal-bench-remessa --instalacao DIR --referencia RR "
                             "--entidade N --destino DIR [--piso] [--sem-indices]\n");
        return 3;
    }
    DefinePastaPrograma(QDir(instalacao).absolutePath());
    QDir().mkpath(destino);
    if (!destino.endsWith(QLatin1Char('/')))
        destino += QLatin1Char('/');

    MensagensMedicao mensagens;
    TDM dm(mensagens);
    dm.conectar();
    if (args.contains(QStringLiteral("--sem-indices")))
        tirarIndices(dm.Conexao);
    LogValidacao log;
    ObservadorMedicao obs;
    const bool piso = args.contains(QStringLiteral("--piso"));
    std::unique_ptr<Gerador> motor =
        piso ? std::make_unique<GeradorPiso>(dm, log, mensagens, obs, OrdemArquivos())
             : std::make_unique<Gerador>(dm, log, mensagens, obs, OrdemArquivos());
    Gerador& g = *motor;
    Gerador::Entrada e;
    e.referencia = rr + QStringLiteral(" - ");
    e.entidade = QStringLiteral("%1 - ").arg(entidade.toInt(), 5, 10, QLatin1Char('0'));
    e.pasta = destino;

    const double relogio0 = relogioMs(), cpu0 = cpuMs();
    const Gerador::Resultado r = g.Gerar(e);
    const double relogio = relogioMs() - relogio0, cpu = cpuMs() - cpu0;
    if (r == Gerador::Resultado::Falha || r == Gerador::Resultado::Recusado)
        return 4;

    QTextStream out(stdout);
    for (const Medida& m : obs.medidas)
        out << m.arquivo << '\t' << m.registros << '\t'
            << (piso ? 0 : bytesDoArquivo(g.Caminho, m.arquivo)) << '\t'
            << QString::number(m.relogio, 'f', 2) << '\t' << QString::number(m.cpu, 'f', 2) << '\n';
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    out << "#total\t\t\t" << QString::number(relogio, 'f', 2) << '\t'
        << QString::number(cpu, 'f', 2) << '\n';
    out << "#pico_kb\t" << uso.ru_maxrss << '\n';
    return 0;
}
