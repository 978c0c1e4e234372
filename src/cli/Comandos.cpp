/*
 * Command-line commands that share argument parsing and validation. lerArgumentos splits the
 * arguments into options and positionals. prepararEntrada validates --referencia and --entidade,
 * applies --instalacao, connects to the database and fills Gerador::Entrada. Each comando returns
 * a process exit code. comandoGerar runs the generator with signals deferred, prints one
 * tab-separated line per file and maps the result through saidaDaExecucao. comandoLog reloads the
 * saved log from the program folder and prints it, and comandoDemo builds a demonstration
 * installation. In gerar and log, --pdf writes the log report through gravarPdf.
 */
#include "cli/Comandos.h"

#include "cli/Terminal.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/LogValidacao.h"
#include "core/Sinais.h"
#include "db/TDM.h"
#include "demo/Demo.h"
#include "files/Remessa.h"
#include "gerador/Gerador.h"
#include "relatorio/RelatorioLog.h"

#include <QDir>
#include <QFileInfo>

namespace tceal::cli {

namespace {

// Options that consume the following argument as their value. "--aplicar" is the only other
// accepted option, and it is stored with an empty value.
const QStringList kOpcoesComValor = {"--referencia", "--entidade", "--destino", "--instalacao",
                                     "--pdf",        "--escala",   "--csv"};

void aplicarInstalacao(const Argumentos& a) {
    // Must run before anything that reads the program folder, such as dm.conectar in
    // prepararEntrada or PastaPrograma in comandoLog. A relative path is made absolute against the
    // current directory.
    if (a.tem("--instalacao"))
        DefinePastaPrograma(QDir(a.opcao("--instalacao")).absolutePath());
}

// Texto do item de CbRef de uma referência "00".."06".
QString itemReferencia(const QString& rr) {
    // "00" becomes "00 - ORÇAMENTO", and any other code becomes "NN - BIMESTRE", for example "03 -
    // BIMESTRE".
    return rr == QLatin1String("00") ? QStringLiteral("00 - ORÇAMENTO")
                                     : rr + QStringLiteral(" - BIMESTRE");
}

bool referenciaValida(const QString& rr) {
    // Matching is exact and two-digit, so "1", "7" or an absent option (empty text) are rejected.
    static const QStringList validas = {"00", "01", "02", "03", "04", "05", "06"};
    return validas.contains(rr);
}

// --pdf ARQ: grava o relatório do log; falso (com a mensagem) quando não consegue.
bool gravarPdf(const Argumentos& a, const LogValidacao& log) {
    try {
        gravarRelatorioLog(log, a.opcao("--pdf"));
    } catch (const std::exception& e) {
        escreverErro(TextoDoErro(e) + QLatin1Char('\n'));
        return false;
    }
    return true;
}

} // namespace

bool lerArgumentos(const QStringList& args, Argumentos& a, QString& erro) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QLatin1String("--"))) {
            if (kOpcoesComValor.contains(arg)) {
                // An option that needs a value but is the last argument fails with a message
                // naming it.
                if (i + 1 >= args.size()) {
                    erro = QStringLiteral("Falta o valor de ") + arg + QLatin1Char('.');
                    return false;
                }
                a.opcoes.insert(arg, args[++i]);
            } else if (arg == QLatin1String("--aplicar")) {
                a.opcoes.insert(arg, QString());
            } else {
                // Any other argument starting with "--" is an error. Everything else, including
                // single-dash text, is kept as a positional.
                erro = QStringLiteral("Opção desconhecida: ") + arg;
                return false;
            }
        } else {
            a.posicionais.append(arg);
        }
    }
    return true;
}

// Returns −1 when the caller should go on, or an exit code ≥ 0 when it should stop. Both
// validations run before the installation folder is applied and before any connection attempt.
int prepararEntrada(const Argumentos& a, Mensagens& mensagens, TDM& dm, Gerador::Entrada& entrada) {
    const QString rr = a.opcao("--referencia");
    const QString ent = a.opcao("--entidade");
    if (!referenciaValida(rr)) {
        mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                          QStringLiteral("Referência inválida: \"") + rr +
                              QStringLiteral("\". Use 00 (orçamento) ou 01 a 06 (bimestre)."));
        return kSaidaRecusada;
    }
    bool ok = false;
    const int entidade = ent.toInt(&ok);
    // Accepts 0 to 99999, which fits the five-digit padding below. Non-numeric text fails toInt.
    if (!ok || entidade < 0 || entidade > 99999) {
        mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                          QStringLiteral("Entidade inválida: \"") + ent +
                              QStringLiteral("\". Informe o código numérico da entidade (0 = "
                                             "todas)."));
        return kSaidaRecusada;
    }
    aplicarInstalacao(a);
    try {
        dm.conectar();
    } catch (const std::exception& e) {
        mensagens.mostrar(QStringLiteral("Erro"), Icone::Erro,
                          QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será "
                                         "Finalizado!!"));
        escreverErro(TextoDoErro(e) + QLatin1Char('\n'));
        return kSaidaFalha;
    }
    entrada.referencia = itemReferencia(rr);
    // Zero-padded to five digits: entity 42 becomes "00042 - ".
    entrada.entidade = QStringLiteral("%1 - ").arg(entidade, 5, 10, QLatin1Char('0'));
    return -1;
}

int saidaDaExecucao(Gerador::Resultado r) {
    switch (r) {
    case Gerador::Resultado::SemAchados:
        return kSaidaSemAchados;
    case Gerador::Resultado::Indicativos:
        return kSaidaIndicativos;
    case Gerador::Resultado::Impeditivos:
        return kSaidaImpeditivos;
    case Gerador::Resultado::Recusado:
    // A refusal and a cancellation both map to the same "refused" exit code.
    case Gerador::Resultado::Cancelado:
        return kSaidaRecusada;
    case Gerador::Resultado::Falha:
        return kSaidaFalha;
    }
    return kSaidaFalha;
}

int comandoGerar(const Argumentos& a) {
    MensagensTerminal mensagens;
    TDM dm(mensagens);
    Gerador::Entrada entrada;
    if (const int recusa = prepararEntrada(a, mensagens, dm, entrada); recusa >= 0)
        return recusa;
    // Como o botão de pasta: o separador é acrescentado quando falta.
    entrada.pasta = a.opcao("--destino");
    // "/tmp/saida" becomes "/tmp/saida/". An empty destination is left empty.
    if (!entrada.pasta.isEmpty() && !entrada.pasta.endsWith(QLatin1Char('/')))
        entrada.pasta += QLatin1Char('/');

    LogValidacao log;
    ObservadorTerminal observador;
    Gerador gerador(dm, log, mensagens, observador, OrdemArquivos());
    // Durante a geração um sinal cancela como "Cancelar" (transação encerrada, nada do
    // arquivo atual, log anterior intocado); a saída é 128 + o número do sinal.
    observador.aoProcessar = [&gerador] {
        if (SinalRecebido() != 0)
            gerador.Cancelar(false);
    };
    // While Gerar runs, signals are deferred so the callback above can see them. Immediate mode is
    // restored as soon as Gerar returns.
    DefinirModoSinais(ModoSinais::Adiado);
    const Gerador::Resultado r = gerador.Gerar(entrada);
    DefinirModoSinais(ModoSinais::Imediato);
    // An interrupted run exits with 128 plus the signal number, so SIGINT (2) gives 130. The list
    // and the PDF are skipped.
    if (const int sinal = SinalRecebido(); sinal != 0)
        return 128 + sinal;

    // One line per generated file: file, status, type, record count, date and size, separated by
    // tabs.
    for (const LinhaLista& l : gerador.lista())
        escreverSaida(l.arquivo + QLatin1Char('\t') + l.status + QLatin1Char('\t') + l.tipo +
                      QLatin1Char('\t') + l.registros + QLatin1Char('\t') + l.data +
                      QLatin1Char('\t') + l.tamanho + QLatin1Char('\n'));
    // Como ao fim da execução: o relatório sai quando houve achados.
    if (a.tem("--pdf") && log.quantidade() > 0 && !gravarPdf(a, log))
        return kSaidaFalha;
    return saidaDaExecucao(r);
}

int comandoLog(const Argumentos& a) {
    MensagensTerminal mensagens;
    aplicarInstalacao(a);
    LogValidacao log;
    try {
        // A false return means there is no saved log. That is reported as information and exits
        // with the no-findings code, not as a failure.
        if (!log.carregarDaPasta(PastaPrograma())) {
            mensagens.mostrar(QStringLiteral("Atenção"), Icone::Informacao,
                              QStringLiteral("Não há registros de Log!"));
            return kSaidaSemAchados;
        }
    } catch (const std::exception& e) {
        mensagens.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
        return kSaidaFalha;
    }
    // One output line per log record, with the fields ARQUIVO, TIPOERRO, PROBLEMA and CORRECAO in
    // that order, separated by tabs.
    for (qsizetype i = 0; i < log.quantidade(); ++i)
        escreverSaida(UmaLinha(log.campo(i, "ARQUIVO")) + QLatin1Char('\t') +
                      UmaLinha(log.campo(i, "TIPOERRO")) + QLatin1Char('\t') +
                      UmaLinha(log.campo(i, "PROBLEMA")) + QLatin1Char('\t') +
                      UmaLinha(log.campo(i, "CORRECAO")) + QLatin1Char('\n'));
    // Unlike comandoGerar, the report is written without first checking that the log has records.
    if (a.tem("--pdf") && !gravarPdf(a, log))
        return kSaidaFalha;
    return kSaidaSemAchados;
}

int comandoDemo(const Argumentos& a) {
    // Exactly one positional argument is required: the folder of the demonstration installation.
    if (a.posicionais.size() != 1) {
        escreverErro(QStringLiteral("Informe a pasta da instalação de demonstração.\n"));
        return kSaidaRecusada;
    }
    int escala = 1;
    if (a.tem("--escala")) {
        bool ok = false;
        escala = a.opcao("--escala").toInt(&ok);
        // --escala is optional and defaults to 1. When given, it must be an integer from 1 to
        // 1000.
        if (!ok || escala < 1 || escala > 1000) {
            escreverErro(QStringLiteral("Escala inválida: \"") + a.opcao("--escala") +
                         QStringLiteral("\" (use um inteiro de 1 a 1000).\n"));
            return kSaidaRecusada;
        }
    }
    const QString pasta = QDir(a.posicionais.first()).absolutePath();
    try {
        demo::criarInstalacao(
            pasta, escala, [](const QString& passo) { escreverErro(passo + QLatin1Char('\n')); });
    } catch (const std::exception& e) {
        escreverErro(QStringLiteral("Falha ao criar a demonstração: ") + TextoDoErro(e) +
                     QLatin1Char('\n'));
        return kSaidaFalha;
    }
    escreverSaida(QStringLiteral("Instalação de demonstração criada em ") + pasta +
                  QLatin1Char('\n'));
    return kSaidaSemAchados;
}

} // namespace tceal::cli
