// tceal-cli conferir PASTA: a conferência de uma remessa gerada, sem o banco.

#include "cli/Comandos.h"
#include "cli/Terminal.h"
#include "conferencia/Conferencia.h"
#include "conferencia/DaGeracao.h"
#include "core/Erros.h"
#include "relatorio/RelatorioConferencia.h"

#include <QSaveFile>

namespace tceal::cli {

namespace {

// A planilha inteira ou nada: arquivo temporário renomeado no fim.
void gravarPlanilha(const QString& caminho, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, short write or failed commit leaves any earlier file at that path as it was and raises
    // ErroArquivo with the device's error text.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar a planilha em \"") + caminho +
                          QStringLiteral("\": ") + f.errorString());
}

} // namespace

int comandoConferir(const Argumentos& a) {
    // Exactly one positional argument, the folder, is accepted; none or several are refused with
    // kSaidaRecusada.
    if (a.posicionais.size() != 1) {
        escreverErro(QStringLiteral("Informe uma pasta de remessa (BIMrrAAAA ou ORC_INICIAL).\n"));
        return kSaidaRecusada;
    }
    conferencia::Resultado r;
    // Exceptions while reading, such as an unreadable folder, end with kSaidaFalha; a folder that
    // is not a remessa returns normally and is refused just below.
    try {
        r = conferencia::conferir(a.posicionais.first(), conferencia::LeiautesDaGeracao());
    } catch (const std::exception& e) {
        escreverErro(QStringLiteral("Falha na conferência: ") + TextoDoErro(e) + u'\n');
        return kSaidaFalha;
    }
    if (!r.pastaDeRemessa) {
        escreverErro(r.resumo() + u'\n');
        return kSaidaRecusada;
    }
    // Findings reach stdout before the CSV or PDF is written, so they are printed even when
    // writing those fails.
    for (const conferencia::Achado& x : r.achados)
        escreverSaida(conferencia::linhaTabulada(x) + u'\n');
    try {
        if (a.tem("--csv"))
            gravarPlanilha(a.opcao("--csv"), conferencia::planilha(r.achados));
        if (a.tem("--pdf"))
            gravarRelatorioConferencia(r, a.opcao("--pdf"));
    } catch (const std::exception& e) {
        escreverErro(r.resumo() + u'\n' + TextoDoErro(e) + u'\n');
        return kSaidaFalha;
    }
    escreverErro(r.resumo() + u'\n');
    // Any impeditivo gives 2; otherwise any finding, including not-checked notices, gives 1; none
    // gives 0.
    if (r.impeditivos() > 0)
        return kSaidaImpeditivos;
    return r.achados.empty() ? kSaidaSemAchados : kSaidaIndicativos;
}

} // namespace tceal::cli
