#pragma once
// DDL do banco substituto da suíte contábil: tabelas, visão VIEWLIQ,
// gatilhos e índices que o módulo TCE/AL lê e grava.

#include <QString>
#include <QStringList>

namespace tceal::esquema {

// Nomes dos roteiros de tabelas, visões e gatilhos, na ordem em que devem ser
// executados (os índices de desempenho vêm à parte, em ddl()).
QStringList roteiros();

// Texto de um roteiro (vazio quando não existe).
QString roteiro(const QString& nome);

// Todos os roteiros concatenados na ordem, prontos para
// tceal::fb::Conexao::executarRoteiro. Sem os índices de desempenho, o banco
// fica como o de uma instalação que ainda não os tem.
QString ddl(bool indicesDeDesempenho = true);

// Índices de desempenho (roteiro 07_indices.sql): a lista única que o banco
// substituto cria e que "tceal-cli indices" confere numa instalação.
struct IndiceDesempenho {
    QString nome;
    QString tabela;
    QStringList colunas; // na ordem do índice
    QString instrucao;   // CREATE INDEX ..., sem ";"
};
QList<IndiceDesempenho> indicesDeDesempenho();

} // namespace tceal::esquema
