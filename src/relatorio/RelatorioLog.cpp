/*
 * Turns each validation-log entry into one report item, grouped by its ARQUIVO field and
 * subgrouped by TIPOERRO, in the log's own order. The draw function replaces any drawing error
 * with a message naming the log report. The save function keeps gravarRelatorio's message with the
 * path.
 */
#include "relatorio/RelatorioLog.h"

#include "core/Erros.h"
#include "core/LogValidacao.h"
#include "relatorio/Relatorio.h"

namespace tceal {

namespace {

// Um item por achado: problema em vermelho, solução em azul.
Relatorio relatorio(const LogValidacao& log) {
    Relatorio r{
        kTituloRelatorioLog, QStringLiteral("Arquivo: "), QStringLiteral("Tipo de Erro: "), {}, {}};
    // Entries are not sorted, so a file that reappears after another file starts a new page again.
    for (qsizetype i = 0; i < log.quantidade(); ++i)
        r.itens.append({log.campo(i, "ARQUIVO"),
                        log.campo(i, "TIPOERRO"),
                        {{QStringLiteral("Problema"), log.campo(i, "PROBLEMA"), QColor(Qt::red)},
                         {QStringLiteral("Solução"), log.campo(i, "CORRECAO"), QColor(Qt::blue)}}});
    return r;
}

} // namespace

QPageLayout LeiauteRelatorioLog() {
    return LeiauteRelatorio();
}

void desenharRelatorioLog(const LogValidacao& log, QPagedPaintDevice& dispositivo) {
    try {
        desenharRelatorio(relatorio(log), dispositivo);
    } catch (const ErroArquivo&) {
        throw ErroArquivo(QStringLiteral("Não foi possível desenhar o relatório do log."));
    }
}

void gravarRelatorioLog(const LogValidacao& log, const QString& caminho) {
    gravarRelatorio(relatorio(log), caminho);
}

} // namespace tceal
