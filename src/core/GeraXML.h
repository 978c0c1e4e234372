#pragma once
// Gravador dos arquivos SICAP: o conjunto de registros vira o XML do tribunal,
// byte a byte (Windows-1252, CR LF, sem recuo).

#include "core/Cancelamento.h"
#include "core/ConjuntoRegistros.h"
#include "core/Mensagens.h"

#include <QString>
#include <functional>

namespace tceal {

// Grava pasta + nome. Na volta, `nome` tem o nome do elemento de registro (o nome
// sem ".xml" e sem ".XML"). Verdadeiro quando o arquivo foi gravado até o fim;
// falso quando houve cancelamento (sem mensagem) ou falha (com a mensagem do
// programa). O arquivo só toma o nome quando completo: parado antes, nada fica
// com o nome (e o que já existia com ele fica como estava).
//
// `cancelado` é consultado antes de criar o arquivo, antes de cada registro e
// antes de cada campo. `aCadaRegistro`, quando dado, é chamado antes de cada
// registro: a execução o usa para atender a janela durante arquivos grandes.
bool GeraXML(const QString& pasta, QString& nome, ConjuntoRegistros& conjunto, Mensagens& mensagens,
             const bool& cancelado = Cancelado, const std::function<void()>& aCadaRegistro = {});

} // namespace tceal
