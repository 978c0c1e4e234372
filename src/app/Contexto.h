#pragma once
// O que as janelas do programa compartilham: os módulos criados na partida
// (banco, imagens), as mensagens, o log de validação e a abertura da prévia do
// relatório e da conferência (trocadas nos testes, que não abrem diálogos modais).

#include <functional>

class QWidget;

namespace tceal {

class TDM;
class TDMImg;
class Mensagens;
class LogValidacao;
namespace conferencia {
struct Resultado;
}

struct Contexto {
    TDM& dm;
    const TDMImg& imagens;
    Mensagens& mensagens;
    LogValidacao& log; // CdsLog: vive até o fim do programa
    // Prévia do relatório do log (RelLog), maximizada a 100 %.
    std::function<void(const LogValidacao&, QWidget* pai)> previaLog;
    // Prévia do relatório da conferência de uma remessa.
    std::function<void(const conferencia::Resultado&, QWidget* pai)> previaConferencia;
};

} // namespace tceal
