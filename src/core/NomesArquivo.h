#pragma once
// Nomes de arquivo sem distinção de maiúsculas. As pastas da suíte (Qova.ini,
// TABDEF, as remessas) vêm do Windows, onde "QOVA.INI" e "Qova.ini" são o mesmo
// arquivo; aqui a comparação é feita à mão. Num build Windows, o sistema de
// arquivos já ignora a caixa: só este arquivo muda.

#include <QString>
#include <QStringList>

namespace tceal {

// Arquivos da pasta (ocultos incluídos) cujo nome é `nome` sem distinção de
// caixa, em ordem de nome.
QStringList ArquivosSemCaixa(const QString& pasta, const QString& nome);

// Caminho do arquivo `nome` na pasta, sem distinção de caixa; havendo vários
// (só possível fora do Windows), prefere a grafia dada. Vazio quando não existe.
QString LocalizarSemCaixa(const QString& pasta, const QString& nome);

// Remove da pasta todo arquivo de nome `nome` sem distinção de caixa.
void RemoverSemCaixa(const QString& pasta, const QString& nome);

} // namespace tceal
