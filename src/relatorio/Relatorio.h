#pragma once
// A rotina de desenho dos relatórios (log da geração, conferência da remessa): A4
// retrato, título em cada página, um grupo por página, subgrupos mantidos juntos
// e, em cada item, linhas rotuladas que crescem com o texto. Uma só rotina serve
// ao PDF, à prévia na tela e à impressora. Precisa de uma QGuiApplication.

#include <QColor>
#include <QPageLayout>
#include <QString>
#include <QVector>

class QPagedPaintDevice;

namespace tceal {

struct LinhaRotulada {
    QString rotulo;
    QString texto;
    QColor cor;
};

// Um item: o valor do grupo (nova página quando muda), o do subgrupo (cabeçalho a
// cada mudança) e as linhas do detalhe.
struct ItemRelatorio {
    QString grupo, subgrupo;
    QVector<LinhaRotulada> linhas;
};

struct Relatorio {
    QString titulo;
    QString rotuloGrupo;    // ex. "Arquivo: "
    QString rotuloSubgrupo; // ex. "Tipo de Erro: "
    QVector<ItemRelatorio> itens;
    QString fechamento; // texto depois da linha final (vazio: só a linha)
};

// A4 retrato com margens de 6,35 mm.
QPageLayout LeiauteRelatorio();

// Desenha no dispositivo, na área útil do leiaute que ele já tem. Falha com
// ErroArquivo quando não consegue pintar nele.
void desenharRelatorio(const Relatorio& r, QPagedPaintDevice& dispositivo);

// Grava em PDF; falha com ErroArquivo quando não consegue.
void gravarRelatorio(const Relatorio& r, const QString& caminho);

} // namespace tceal
