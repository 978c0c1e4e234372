#pragma once
// Sinais de término (SIGTERM, SIGINT, SIGHUP). O tratador só anota o sinal e
// escreve num pipe; o programa o atende fora dele: a linha de comando consulta
// `SinalRecebido` nos pontos em que a geração atende a janela, e o programa de
// janelas recebe `AvisoDeSinal::recebido` pelo laço de eventos.
//
// O motor embutido do Firebird instala tratadores próprios ao conectar (e com eles
// o programa deixaria de terminar): quem conecta chama `ReinstalarSinais`.
// As chamadas de sinais do sistema ficam todas aqui.

#include <QObject>

namespace tceal {

enum class ModoSinais {
    Adiado,  // só anota: o programa termina pelo caminho do cancelamento
    Imediato // termina na hora com 128 + o número do sinal (linha de comando fora da geração)
};

// Instala os tratadores (a primeira vez cria o pipe). Um segundo sinal, com o
// primeiro ainda não atendido, termina na hora.
void InstalarSinais(ModoSinais modo);
// Troca o modo sem reinstalar.
void DefinirModoSinais(ModoSinais modo);
// De novo, depois de uma conexão; nada quando nunca foram instalados.
void ReinstalarSinais();
// Número do primeiro sinal de término recebido; 0 quando nenhum.
int SinalRecebido();

// Aviso no laço de eventos, uma vez por sinal recebido.
class AvisoDeSinal : public QObject {
    Q_OBJECT
public:
    explicit AvisoDeSinal(QObject* pai = nullptr);
signals:
    void recebido(int sinal);
};

} // namespace tceal
