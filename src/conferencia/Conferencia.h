#pragma once
// A conferência de uma pasta de remessa: a moldura de cada arquivo e o catálogo
// de regras, com as pastas irmãs do mesmo ano quando estão ao lado.

#include "conferencia/Achado.h"
#include "conferencia/Leiaute.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tceal::conferencia {

struct Resultado {
    bool pastaDeRemessa = false;
    QString motivo; // por que a pasta não é de remessa
    QString pasta;  // nome da pasta conferida
    std::vector<Achado> achados;
    int arquivos = 0;      // arquivos da remessa lidos
    int regras = 0;        // regras aplicadas
    int naoConferidas = 0; // regras que não puderam ser conferidas

    int impeditivos() const;
    int indicativos() const;
    // Uma linha: pasta, achados por severidade, arquivos e regras.
    QString resumo() const;
};

// Os cinco campos de um achado numa linha, separados por tabulação (sem as
// quebras e tabulações dos textos).
QString linhaTabulada(const Achado& a);

// Os achados como planilha: cabeçalho e uma linha por achado, campos separados
// por ";" (entre aspas quando preciso), linhas CR LF, bytes em Windows-1252.
QByteArray planilha(const std::vector<Achado>& achados);

// Confere a pasta. Falha com ErroArquivo quando a pasta ou um arquivo não se lê.
Resultado conferir(const QString& caminho, const Leiautes& leiautes);

} // namespace tceal::conferencia
