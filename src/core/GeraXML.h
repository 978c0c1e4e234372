#pragma once
// Gravador dos arquivos SICAP: o conjunto de registros vira o XML do tribunal,
// byte a byte (Windows-1252, CR LF, sem recuo).

#include "core/Cancelamento.h"
#include "core/ConjuntoRegistros.h"
#include "core/Mensagens.h"

#include <QString>
#include <functional>

namespace tceal {

// Como terminou uma gravação: cancelada não avisa; com falha, a mensagem do
// programa já saiu.
enum class GravacaoXML { Gravado, Cancelado, Falhou };

// Nome do elemento de registro de um arquivo: o nome sem ".xml" e sem ".XML".
QString NomeElemento(QString nomeArquivo);

// Grava pasta + nome; cada registro é um elemento NomeElemento(nome). O arquivo
// só toma o nome quando completo: parado antes, nada fica com o nome (e o que já
// existia com ele fica como estava).
//
// `cancelamento` (por padrão, nunca pedido) é consultado antes de criar o arquivo, antes de cada
// registro e antes de cada campo. `aCadaRegistro`, quando dado, é chamado antes de cada registro: a
// execução o usa para atender a janela durante arquivos grandes.
GravacaoXML GeraXML(const QString& pasta, QString nome, ConjuntoRegistros& conjunto,
                    Mensagens& mensagens, const Cancelamento& cancelamento = {},
                    const std::function<void()>& aCadaRegistro = {});

} // namespace tceal
