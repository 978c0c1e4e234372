#pragma once
// Instalação de demonstração ("MUNICÍPIO DE EXEMPLO/AL", exercício de 2012):
// Qova.ini, banco do exercício, arquivos de vínculos do TCE e metas da LDO.
// Os dados são determinísticos; a escala multiplica o movimento.

#include "db/Firebird.h"

#include <QString>
#include <functional>

namespace tceal::demo {

using Progresso = std::function<void(QString)>;

// Cria em `pasta` (substituindo uma demonstração anterior) o Qova.ini, o banco
// QOVA2012.FDB na pasta do ano (BuscaCaminho "B"), os três arquivos de vínculos na
// pasta TABDEF ("TD") e o LDOMETAS.XML na pasta de dados ("D"). Falha com
// std::exception (erro do banco, de arquivo ou escala menor que 1).
void criarInstalacao(const QString& pasta, int escala = 1, Progresso progresso = {});

// Grava todas as linhas da demonstração num banco que já tem o DDL e nenhum dado.
void escreverDados(fb::Conexao& conexao, int escala = 1, Progresso progresso = {});

// Os arquivos de pacote de dados da instalação, cada um numa pasta dada.
void escreverVinculosTce(const QString& pastaTabdef);
void escreverMetasLdo(const QString& pastaDados);

// Conteúdo do Qova.ini de uma instalação local com a base em `pastaBase`.
QByteArray qovaIni(const QString& pastaBase);

} // namespace tceal::demo
