#pragma once
// A ordem dos arquivos de uma remessa: uma tabela, não uma cadeia de ifs. A
// tabela mora com os geradores (files/Remessa.h); o motor a recebe de quem
// compõe o programa.

#include "core/ConjuntoRegistros.h"

#include <QString>
#include <span>

namespace tceal {

class ContextoArquivo;

// Um gerador: o conjunto de registros do arquivo e o corpo que roda as consultas
// e inclui os registros (falso quando a execução foi cancelada no meio).
struct DefinicaoGerador {
    const char* nome; // nome do gerador, ex. "ORGAO"
    const DefinicaoConjunto& conjunto;
    bool (*corpo)(ContextoArquivo&, ConjuntoRegistros&);
};

enum class Referencias { Todas, Bimestres, Orcamento };

struct LinhaOrdem {
    const DefinicaoGerador& gerador;
    const char* nomeLista;   // nome na lista, ex. "ORGAO.XML"
    const char* nomeArquivo; // arquivo gravado, ex. "Orgao.xml"
    Referencias referencias;
    bool relacional; // tipo "Relacional"; os demais levam o tipo da referência
};

// A linha entra na execução do orçamento ou na de um bimestre.
constexpr bool EntraNaExecucao(const LinhaOrdem& linha, bool orcamento) {
    return linha.referencias == Referencias::Todas ||
           (linha.referencias == Referencias::Orcamento) == orcamento;
}

// Quantidade de arquivos de uma execução (barra geral), contada na ordem.
constexpr int TotalArquivos(std::span<const LinhaOrdem> ordem, bool orcamento) {
    int n = 0;
    for (const LinhaOrdem& l : ordem)
        n += EntraNaExecucao(l, orcamento) ? 1 : 0;
    return n;
}

// Período de um bimestre "01".."06" de um ano: meses e datas dd/mm/yyyy.
struct Periodo {
    QString mes1, mes2, dtini, dtfim;
};
Periodo PeriodoDoBimestre(const QString& bim, int ano);

} // namespace tceal
