#pragma once
// O piso da medição: o motor com o contexto dos geradores trocado por um que só
// busca. As consultas dos geradores rodam e todas as linhas são buscadas e
// descartadas; nada é formatado nem gravado e o log gravado fica como estava.
// Mede o que é do banco, com as instruções dos próprios geradores.

#include "db/TDM.h"
#include "gerador/Gerador.h"

namespace tceal {

class GeradorPiso : public Gerador {
public:
    GeradorPiso(TDM& dm, LogValidacao& log, Mensagens& mensagens, ObservadorExecucao& observador,
                std::span<const LinhaOrdem> ordem)
        : Gerador(dm, log, mensagens, observador, ordem), dm_(dm) {
        // Nem pasta, nem arquivos, nem LOG_TCEAL.XML, nem mensagem final.
        semGravar = true;
    }

    // A consulta do arquivo só é buscada: o conjunto fica fechado, sem linhas a
    // percorrer. As auxiliares (uma linha, lida fora do percurso) abrem de verdade.
    void abrir(ConjuntoConsulta& cds, const QString& sql) override {
        if (&cds != &dm_.CdsGeral) {
            Gerador::abrir(cds, sql);
            return;
        }
        cds.fechar();
        dm_.Conexao.executar(sql);
    }
    // Sem linha em memória: a coluna lê vazio.
    QString coluna(const QString&) const override { return {}; }

private:
    TDM& dm_;
};

} // namespace tceal
