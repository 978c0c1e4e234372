#pragma once
// A ordem dos arquivos de uma remessa: uma tabela, não uma cadeia de ifs.

#include "core/ConjuntoRegistros.h"

#include <QString>
#include <span>

namespace tceal {

class Gerador;

// Um gerador: o conjunto de registros do arquivo e o corpo que roda as consultas
// e inclui os registros (falso quando a execução foi cancelada no meio).
struct DefinicaoGerador {
    const char* nome; // nome do gerador, ex. "ORGAO"
    const DefinicaoConjunto& conjunto;
    bool (*corpo)(Gerador&, ConjuntoRegistros&);
};

enum class Referencias { Todas, Bimestres, Orcamento };

struct LinhaOrdem {
    int numero;                      // posição na tabela completa (1 a 34)
    const DefinicaoGerador* gerador; // nullptr: arquivo ainda não construído
    const char* nomeLista;           // nome na lista, ex. "ORGAO.XML"
    const char* nomeArquivo;         // arquivo gravado, ex. "Orgao.xml"
    Referencias referencias;
    bool relacional; // tipo "Relacional"; os demais levam o tipo da referência
};

// As 34 linhas, na ordem de geração.
std::span<const LinhaOrdem> OrdemArquivos();

// Quantidade de arquivos de uma execução (barra geral): 15 no orçamento, 28 num bimestre.
int TotalArquivos(bool orcamento);

// Período de um bimestre "01".."06" de um ano: meses e datas dd/mm/yyyy.
struct Periodo {
    QString mes1, mes2, dtini, dtfim;
};
Periodo PeriodoDoBimestre(const QString& bim, int ano);

} // namespace tceal
