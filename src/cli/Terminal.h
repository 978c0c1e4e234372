#pragma once
// A linha de comando como front-end: caixas de mensagem em stderr como
// "[Legenda] texto" e a barra de progresso só quando stderr é um terminal.

#include "core/Mensagens.h"
#include "gerador/Observador.h"

#include <QString>
#include <functional>

namespace tceal::cli {

void escreverSaida(const QString& texto);
void escreverErro(const QString& texto);

class MensagensTerminal : public Mensagens {
public:
    void mostrar(const QString& legenda, Icone icone, const QString& texto) override;
    // Sem interação: a resposta é sempre a padrão.
    bool perguntar(const QString& legenda, Icone icone, const QString& texto,
                   bool padraoNao) override;
};

class ObservadorTerminal : public ObservadorExecucao {
public:
    ObservadorTerminal();
    void linhaAberta(int linha, const LinhaLista& dados) override;
    void linhaFechada(int linha, const LinhaLista& dados) override;
    void progressoArquivo(qsizetype posicao, qsizetype total, bool visivel) override;
    void progressoGeral(int posicao, int total) override;
    void processarMensagens() override {
        if (aoProcessar)
            aoProcessar();
    }
    // Onde a execução atende a janela: a linha de comando vê ali os sinais.
    std::function<void()> aoProcessar;

private:
    void desenhar();
    void limparBarra();
    bool terminal_;
    QString arquivo_;
    qsizetype pos_ = 0, total_ = 0;
    int geral_ = 0, totalGeral_ = 0;
    qint64 ultimoDesenho_ = 0;
};

} // namespace tceal::cli
