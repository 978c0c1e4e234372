#pragma once
// Tradução dos textos de erro do banco para as mensagens do usuário, usada
// pelas janelas de parâmetros quando gravar ou excluir falha. As palavras-chave
// são as das mensagens em inglês do servidor e as das exceções da própria
// suíte.

#include "core/Mensagens.h"
#include "db/Firebird.h"

#include <QString>
#include <functional>
#include <memory>

namespace tceal {

class TDM;

// Abre a segunda conexão, curta, da consulta do bloqueio; falha com exceção.
using AbreSegundaConexao = std::function<std::unique_ptr<fb::Conexao>()>;
// Pede o fim do programa (o laço de mensagens termina depois das caixas).
using PedeEncerramento = std::function<void()>;

// Mostra uma ou mais caixas conforme as palavras-chave do texto; sempre true.
// Nada sobe a quem chama: falha na consulta do bloqueio vira a mensagem geral.
bool TrataErro(const QString& erro, Mensagens& mensagens, const AbreSegundaConexao& abrirSegunda,
               const PedeEncerramento& pedirEncerramento);
// O mesmo com a segunda conexão de dm (montada do Qova.ini) e o seu
// aoPedirEncerramento.
bool TrataErro(const QString& erro, Mensagens& mensagens, const TDM& dm);

// Texto com só as letras a–z em maiúsculas (acentuadas ficam como estão), do
// mesmo tamanho do original: as posições valem nos dois.
QString MaiusculasAZ(const QString& texto);

// Quebra de linha e o trecho do erro original desde a posição da palavra-chave
// até a primeira aspa dupla dela em diante, inclusive (ou até o fim).
QString DetalheErro(const QString& erro, qsizetype posicao);

} // namespace tceal
