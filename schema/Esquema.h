#pragma once
// DDL do banco substituto da suíte contábil: tabelas, visão VIEWLIQ,
// gatilhos e índices que o módulo TCE/AL lê e grava.

#include <QString>
#include <QStringList>

namespace tceal::esquema {

// Nomes dos roteiros, na ordem em que devem ser executados.
QStringList roteiros();

// Texto de um roteiro (vazio quando não existe).
QString roteiro(const QString& nome);

// Todos os roteiros concatenados na ordem, prontos para
// tceal::fb::Conexao::executarRoteiro.
QString ddl();

} // namespace tceal::esquema
