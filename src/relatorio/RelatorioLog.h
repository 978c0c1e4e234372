#pragma once
// Relatório do log de validação (RelLog): A4 retrato, um arquivo por página,
// achados agrupados pela classe na ordem em que foram registrados. Uma só
// rotina de desenho serve ao PDF, à prévia na tela e à impressora.
// Precisa de uma QGuiApplication (a plataforma "offscreen" basta).

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace tceal {

class LogValidacao;

inline const QString kTituloRelatorioLog =
    QStringLiteral("Log de Erros da Geração de Arquivos do TCE/AL");

// A4 retrato com margens de 6,35 mm.
QPageLayout LeiauteRelatorioLog();

// Desenha o relatório no dispositivo (PDF, impressora ou prévia), usando a área
// útil do leiaute que ele já tem. Falha com ErroArquivo quando não consegue
// pintar nele.
void desenharRelatorioLog(const LogValidacao& log, QPagedPaintDevice& dispositivo);

// Grava o relatório em caminho; falha com ErroArquivo quando não consegue.
void gravarRelatorioLog(const LogValidacao& log, const QString& caminho);

} // namespace tceal
