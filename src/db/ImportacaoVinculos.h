#pragma once
// Importação da classificação de vínculos do TCE/AL (grupos, subgrupos e
// desdobros) a partir dos três pacotes de dados que a atualização do TABDEF
// entrega, feita na partida quando TCEAL_GRUPO está vazia.

#include "core/Espera.h"
#include "core/Mensagens.h"

#include <QString>

namespace tceal {

class TDM;

// Consulta que decide se a importação é necessária (nenhuma linha: importar).
inline const QString kSqlPrimeiroGrupo = QStringLiteral("SELECT FIRST 1 A.* FROM TCEAL_GRUPO A");

enum class ResultadoImportacao {
    NaoNecessaria,  // TCEAL_GRUPO já tem linhas
    Confirmada,     // commit
    ArquivoAusente, // mensagem do TABDEF, nada importado
    ErroEntrada,    // uma entrada não pôde ser copiada: mensagem dela, rollback
    Falha           // qualquer outra falha: mensagem geral, rollback
};

// true quando "SELECT FIRST 1 A.* FROM TCEAL_GRUPO A" não devolve linha (em
// dm.CdsAux, fechado ao fim). Erros do banco sobem a quem chama.
bool VinculosAusentes(TDM& dm);

// Carrega os três arquivos da pasta (terminada no separador) nas três tabelas
// numa transação. As mensagens saem por `mensagens`, a tela de espera por
// `espera` (sempre escondida ao fim quando chegou a ser mostrada).
ResultadoImportacao ImportarVinculos(TDM& dm, Mensagens& mensagens, Espera& espera,
                                     const QString& pastaTabdef);
// O mesmo na pasta das definições de tabela, BuscaCaminho("TD").
ResultadoImportacao ImportarVinculos(TDM& dm, Mensagens& mensagens, Espera& espera);

// Chamada da partida (área de trabalho e linha de comando), com a conexão de dm
// já aberta: importa só quando TCEAL_GRUPO está vazia.
ResultadoImportacao ImportarVinculosSeNecessario(TDM& dm, Mensagens& mensagens, Espera& espera);

} // namespace tceal
