#pragma once
// Relatório da conferência de uma remessa, no estilo do relatório do log: uma
// página por arquivo, os achados agrupados pela severidade (impeditivos antes),
// cada um com a regra, o registro e a mensagem, e o resumo no fim.

#include "conferencia/Conferencia.h"

#include <QString>

class QPagedPaintDevice;

namespace tceal {

struct Relatorio;

// "Conferência da Remessa <pasta> do TCE/AL".
QString tituloRelatorioConferencia(const conferencia::Resultado& r);

// O relatório montado: grupos por arquivo, na ordem dos achados.
Relatorio relatorioConferencia(const conferencia::Resultado& r);

// Desenha no dispositivo (prévia, impressora); falha com ErroArquivo.
void desenharRelatorioConferencia(const conferencia::Resultado& r, QPagedPaintDevice& dispositivo);

// Grava em PDF; falha com ErroArquivo quando não consegue.
void gravarRelatorioConferencia(const conferencia::Resultado& r, const QString& caminho);

} // namespace tceal
