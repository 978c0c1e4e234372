// tceal-cli pendencias: o que a geração registraria no log, sem gravar nada,
// com a janela que conserta cada achado e a linha a consertar lá.

#include "gerador/Pendencias.h"

#include "cli/Comandos.h"
#include "cli/Terminal.h"
#include "core/Funcoes.h"
#include "db/TDM.h"
#include "files/Remessa.h"

namespace tceal::cli {

int comandoPendencias(const Argumentos& a) {
    MensagensTerminal mensagens;
    TDM dm(mensagens);
    Gerador::Entrada entrada;
    if (const int recusa = prepararEntrada(a, mensagens, dm, entrada); recusa >= 0)
        return recusa;
    ObservadorTerminal observador;
    CalculoPendencias calculo(dm, mensagens, observador, OrdemArquivos());
    const Gerador::Resultado r = calculo.calcular(entrada.referencia, entrada.entidade);
    for (const Pendencia& p : calculo.pendencias())
        escreverSaida(UmaLinha(p.arquivo) + u'\t' + p.tipo + u'\t' + UmaLinha(p.problema) + u'\t' +
                      UmaLinha(p.janela) + u'\t' + UmaLinha(p.chave) + u'\n');
    return saidaDaExecucao(r);
}

} // namespace tceal::cli
