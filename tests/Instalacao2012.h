#pragma once
// Pasta de instalação de 2012 dos testes, com o banco dentro dela: as
// instalações de teste a preparavam cada uma do seu jeito, com as mesmas linhas.

#include "core/Configuracao.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace tceal::teste {

// Cria ARQ2012 e o Qova.ini que aponta a base para `raiz` (terminada em '/') e
// faz dela a pasta do programa; false quando o Qova.ini não se gravou.
inline bool prepararInstalacao2012(const QString& raiz) {
    QDir().mkpath(raiz + QStringLiteral("ARQ2012"));
    QFile ini(raiz + QStringLiteral("Qova.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[QOVA]\r\nAno=2012\r\nCaminho_Base_Dados=" + raiz.toLocal8Bit() + "\r\n");
    ini.close();
    DefinePastaPrograma(raiz);
    return true;
}

} // namespace tceal::teste
