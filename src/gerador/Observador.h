#pragma once
// O que a execução mostra enquanto gera: a lista de arquivos, as barras de
// progresso e os pontos em que a janela pode processar mensagens. A área de
// trabalho desenha; a linha de comando imprime; os testes registram.

#include <QString>

namespace tceal {

// Uma linha da lista de arquivos, com as seis colunas e o ícone de situação.
struct LinhaLista {
    QString arquivo;
    QString status;
    QString tipo;
    QString registros;
    QString data;
    QString tamanho;
    int icone = -1; // -1 sem ícone; 0 indicativo, 1 sucesso, 2 sem registros, 4 impeditivo
};

// Ícones de situação de uma linha.
enum IconeLinha {
    kIconeIndicativo = 0,
    kIconeSucesso = 1,
    kIconeSemRegistros = 2,
    kIconeImpeditivo = 4
};

class ObservadorExecucao {
public:
    virtual ~ObservadorExecucao() = default;
    virtual void listaEsvaziada() {}
    virtual void linhaAberta(int /*linha*/, const LinhaLista&) {}
    virtual void linhaFechada(int /*linha*/, const LinhaLista&) {}
    // Execução cancelada no meio do arquivo dessa linha (que fica sem situação).
    virtual void linhaCancelada(int /*linha*/) {}
    // Barra do arquivo atual (desenhada sobre a célula "Status").
    virtual void progressoArquivo(qsizetype /*posicao*/, qsizetype /*total*/, bool /*visivel*/) {}
    // Barra geral.
    virtual void progressoGeral(int /*posicao*/, int /*total*/) {}
    // Entradas (referência, entidade, pasta, botão de pasta e "&Gerar") ligadas ou não.
    virtual void entradasHabilitadas(bool) {}
    // Pasta inexistente: a janela abre a escolha de pasta.
    virtual void escolherPasta() {}
    // Foco num campo de entrada depois de uma recusa ("referencia" ou "pasta").
    virtual void focar(const QString& /*campo*/) {}
    // Fim de execução com achados: imprime o relatório do log.
    virtual void imprimirLog() {}
    // Deixa a janela processar mensagens pendentes (o cancelamento chega aqui).
    virtual void processarMensagens() {}
};

} // namespace tceal
