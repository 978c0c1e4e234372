#pragma once
// Relatório do log de validação (RelLog) gravado em PDF: A4 retrato, um arquivo
// por página, achados agrupados pela classe na ordem em que foram registrados.
// Precisa de uma QGuiApplication (a plataforma "offscreen" basta).

#include <QString>

namespace tceal {

class LogValidacao;

// Grava o relatório em caminho; falha com ErroArquivo quando não consegue.
void gravarRelatorioLog(const LogValidacao& log, const QString& caminho);

} // namespace tceal
