#pragma once
// O que a conferência sabe de cada arquivo SICAP. Os campos (nome, tipo e tamanho,
// na ordem do arquivo) vêm de quem compõe o programa, a partir das declarações dos
// próprios geradores: a conferência não guarda uma segunda cópia do leiaute.

#include "core/ConjuntoRegistros.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tceal::conferencia {

struct LeiauteArquivo {
    QString arquivo;                          // nome gravado, ex. "Empenho.xml"
    bool orcamento = false, bimestre = false; // remessas em que o arquivo entra
    std::vector<DefinicaoCampo> campos;
    // Elemento de cada registro: o nome do arquivo sem ".xml".
    QString elemento() const;
};

using Leiautes = std::vector<LeiauteArquivo>;

// Campos que identificam um registro de cada arquivo, na coluna "Registro" dos
// achados (vazio: o arquivo não tem chave; usa-se o número do registro).
const QStringList& camposChave(const QString& arquivo);

} // namespace tceal::conferencia
