#pragma once
// Os comandos de tceal-cli e a leitura dos seus argumentos.

#include "gerador/Gerador.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace tceal::cli {

// Situações de saída (contrato dos scripts que chamam o programa).
enum Saida {
    kSaidaSemAchados = 0,
    kSaidaIndicativos = 1,
    kSaidaImpeditivos = 2,
    kSaidaRecusada = 3,
    kSaidaFalha = 4
};

struct Argumentos {
    QMap<QString, QString> opcoes; // "--referencia" -> "03"
    QStringList posicionais;
    QString opcao(const char* nome) const { return opcoes.value(QLatin1String(nome)); }
    bool tem(const char* nome) const { return opcoes.contains(QLatin1String(nome)); }
};

bool lerArgumentos(const QStringList& args, Argumentos& a, QString& erro);

// Entrada de gerar e pendencias: referência e entidade conferidas, instalação
// aplicada e conexão aberta. Devolve a saída da recusa ou da falha, ou -1.
int prepararEntrada(const Argumentos& a, Mensagens& mensagens, TDM& dm, Gerador::Entrada& entrada);
// Saída de uma execução do motor.
int saidaDaExecucao(Gerador::Resultado r);

int comandoGerar(const Argumentos& a);
// Pendências: os achados que a geração registraria, com a janela que conserta.
int comandoPendencias(const Argumentos& a);
int comandoLog(const Argumentos& a);
int comandoDemo(const Argumentos& a);
// Conferência de uma pasta de remessa: achados na saída, resumo no erro.
int comandoConferir(const Argumentos& a);
// Índices de desempenho: relata os que faltam (saída 1) ou, com --aplicar, os cria.
int comandoIndices(const Argumentos& a);

} // namespace tceal::cli
