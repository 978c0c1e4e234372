// tceal-cli: a remessa SICAP pela linha de comando (gerar, log, demo, indices).

#include "cli/Comandos.h"
#include "cli/Terminal.h"

#include <QCoreApplication>
#include <QStringList>

using namespace tceal::cli;

namespace {

const char* kUso =
    "Uso:\n"
    "  tceal-cli gerar --referencia RR --entidade N --destino DIR [--instalacao DIR] [--pdf ARQ]\n"
    "  tceal-cli log [--instalacao DIR] [--pdf ARQ]\n"
    "  tceal-cli demo DIR [--escala N]\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tceal-cli"));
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
    if (comando == QLatin1String("log"))
        return comandoLog(a);
    if (comando == QLatin1String("demo"))
        return comandoDemo(a);
    escreverErro(QStringLiteral("Comando desconhecido: ") + comando + QLatin1Char('\n') +
                 QString::fromLatin1(kUso));
    return kSaidaRecusada;
}
