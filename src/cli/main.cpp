// tceal-cli: a remessa SICAP pela linha de comando (gerar, pendencias, conferir, log, demo,
// indices).

#include "cli/Comandos.h"
#include "cli/Terminal.h"
#include "core/Sinais.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstring>
#include <memory>

using namespace tceal::cli;

namespace {

const char* kUso =
    "Uso:\n"
    "  tceal-cli gerar --referencia RR --entidade N --destino DIR [--instalacao DIR] [--pdf ARQ]\n"
    "  tceal-cli pendencias --referencia RR --entidade N [--instalacao DIR]\n"
    "  tceal-cli conferir PASTA [--pdf ARQ] [--csv ARQ]\n"
    "  tceal-cli log [--instalacao DIR] [--pdf ARQ]\n"
    "  tceal-cli demo DIR [--escala N]\n"
    "  tceal-cli indices [--instalacao DIR] [--aplicar]\n";

// O relatório em PDF desenha texto, e as fontes pedem uma QGuiApplication.
bool pedePdf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (pedePdf(argc, argv)) {
        // Sem janela: a plataforma "offscreen" dispensa tela.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tceal-cli"));
    // SIGTERM, SIGINT e SIGHUP terminam com 128 + o número do sinal; na geração, pelo
    // caminho do cancelamento.
    tceal::InstalarSinais(tceal::ModoSinais::Imediato);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        escreverErro(QString::fromLatin1(kUso));
        return kSaidaRecusada;
    }
    const QString comando = args.takeFirst();
    Argumentos a;
    QString erro;
    if (!lerArgumentos(args, a, erro)) {
        escreverErro(erro + QLatin1Char('\n') + QString::fromLatin1(kUso));
        return kSaidaRecusada;
    }
    if (comando == QLatin1String("gerar"))
        return comandoGerar(a);
    if (comando == QLatin1String("pendencias"))
        return comandoPendencias(a);
    if (comando == QLatin1String("conferir"))
        return comandoConferir(a);
    if (comando == QLatin1String("log"))
        return comandoLog(a);
    if (comando == QLatin1String("demo"))
        return comandoDemo(a);
    if (comando == QLatin1String("indices"))
        return comandoIndices(a);
    escreverErro(QStringLiteral("Comando desconhecido: ") + comando + QLatin1Char('\n') +
                 QString::fromLatin1(kUso));
    return kSaidaRecusada;
}
