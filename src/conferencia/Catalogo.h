#pragma once
// O catálogo de regras da conferência: cada regra é uma linha de dados
// (identificador, família, severidade, arquivos lidos, condição, por que vale,
// causa usual) e aponta para a verificação que a aplica.

#include "conferencia/Achado.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace tceal::conferencia {

class Contexto;

enum class Familia { Moldura = 1, Referencias, Cadeias, Saldos, Balancete };

// Onde a regra lê um arquivo.
enum class Alcance {
    Remessa,    // a própria pasta conferida
    Anterior,   // a remessa do bimestre anterior do mesmo ano
    Anteriores, // todas as remessas de bimestres anteriores do mesmo ano
    Orcamento   // a ORC_INICIAL do mesmo ano
};

struct ArquivoLido {
    Alcance alcance;
    const char* arquivo;
};

// Em que remessas a regra vale.
enum class Aplica { Todas, Bimestre, Orcamento };

struct Regra {
    const char* id;
    Familia familia;
    Severidade severidade;
    Aplica aplica;
    std::vector<ArquivoLido> arquivos;
    const char* condicao;         // a equação ou condição
    const char* explicacao;       // por que ela vale
    const char* causa;            // o que costuma quebrá-la (vai na mensagem)
    void (*verificar)(Contexto&); // nullptr: aplicada na leitura da moldura
};

// Todas as regras, na ordem em que são aplicadas e listadas.
std::span<const Regra> Catalogo();
// A regra de identificador `id`; falha com Erro quando não existe.
const Regra& RegraDoCatalogo(const char* id);

// As regras de cada família, cada uma com a sua verificação (Regras*.cpp).
std::vector<Regra> RegrasMoldura();
std::vector<Regra> RegrasReferencias();
std::vector<Regra> RegrasCadeias();
std::vector<Regra> RegrasSaldos();
std::vector<Regra> RegrasBalancete();

} // namespace tceal::conferencia
