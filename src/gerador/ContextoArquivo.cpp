/*
 * Implements the context's two shared helpers: formatting a column of the current query row, and
 * copying every row of the general query into the record set.
 */
#include "gerador/ContextoArquivo.h"

#include "core/Funcoes.h"
#include "db/TDM.h"

namespace tceal {

QString ContextoArquivo::fc(const char* tipo, const QString& nomeColuna, int largura) const {
    return FormataCampo(QLatin1String(tipo), coluna(nomeColuna), largura);
}

bool ContextoArquivo::percorrer(ConjuntoRegistros& conjunto,
                                const std::function<void()>& preencher) {
    ConjuntoConsulta& cds = CdsGeral();
    cds.primeiro();
    while (!cds.fim()) {
        conjunto.acrescentar();
        preencher();
        conjunto.gravar();
        // Each row is saved as a record before passo moves to the next row, so a cancel returns
        // false with the current record already kept.
        if (!passo())
            return false;
    }
    return true;
}

} // namespace tceal
