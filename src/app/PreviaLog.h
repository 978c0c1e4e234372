#pragma once
// Prévias dos relatórios na tela (o do log da geração e o da conferência da
// remessa): maximizadas, a 100 %, de onde o usuário imprime ou grava o PDF.
// Desenham com as mesmas rotinas do PDF da linha de comando.

#include <QString>

class QPrintPreviewDialog;
class QWidget;

namespace tceal {

class LogValidacao;
class Mensagens;
namespace conferencia {
struct Resultado;
}

// Diálogo pronto (A4 retrato, 6,35 mm, 100 %, maximizado), ainda não exibido.
// O log precisa viver enquanto o diálogo existir.
QPrintPreviewDialog* criarPreviaLog(const LogValidacao& log, Mensagens& mensagens,
                                    QWidget* pai = nullptr);

// Cria e exibe a prévia de forma modal.
void mostrarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai = nullptr);

// O mesmo para o relatório de uma conferência.
QPrintPreviewDialog* criarPreviaConferencia(const conferencia::Resultado& resultado,
                                            Mensagens& mensagens, QWidget* pai = nullptr);
void mostrarPreviaConferencia(const conferencia::Resultado& resultado, Mensagens& mensagens,
                              QWidget* pai = nullptr);

} // namespace tceal
