#pragma once
// Os leiautes que a conferência usa, tirados da ordem dos arquivos e das
// declarações dos geradores: uma só casa para os campos de cada arquivo. Só quem
// compõe o programa (linha de comando, janelas, testes) inclui este cabeçalho; a
// conferência em si depende só de core e nunca abre o banco.

#include "conferencia/Leiaute.h"
#include "files/Remessa.h"

namespace tceal::conferencia {

inline Leiautes LeiautesDaGeracao() {
    Leiautes v;
    for (const LinhaOrdem& l : OrdemArquivos()) {
        const QString arquivo = QString::fromLatin1(l.nomeArquivo);
        LeiauteArquivo* existente = nullptr;
        for (LeiauteArquivo& x : v)
            if (x.arquivo == arquivo)
                existente = &x; // ContaDisponibilidade.xml é gravado duas vezes
        if (existente == nullptr) {
            v.push_back({arquivo, false, false, l.gerador.conjunto.campos});
            existente = &v.back();
        }
        existente->orcamento |= l.referencias != Referencias::Bimestres;
        existente->bimestre |= l.referencias != Referencias::Orcamento;
    }
    return v;
}

} // namespace tceal::conferencia
