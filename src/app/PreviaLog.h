#pragma once
// Prévias dos relatórios na tela (o do log da geração e o da conferência da
// remessa): maximizadas, a 100 %, de onde o usuário imprime ou grava o PDF.
// Desenham com as mesmas rotinas do PDF da linha de comando.

#include <QString>
#include <functional>

class QPrintPreviewDialog;
class QWidget;

namespace tceal {

class LogValidacao;
class Mensagens;
namespace conferencia {
struct Resultado;
}

// Painel posto ao lado das páginas da prévia (os achados com a janela que conserta).
using PainelDaPrevia = std::function<QWidget*(QWidget* pai)>;

// Diálogo pronto (A4 retrato, 6,35 mm, 100 %, maximizado), ainda não exibido.
// O log precisa viver enquanto o diálogo existir.
QPrintPreviewDialog* criarPreviaLog(const LogValidacao& log, Mensagens& mensagens,
                                    QWidget* pai = nullptr, const PainelDaPrevia& lado = {});

// Cria e exibe a prévia de forma modal.
void mostrarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai = nullptr,
                      const PainelDaPrevia& lado = {});

// O mesmo para o relatório de uma conferência.
QPrintPreviewDialog* criarPreviaConferencia(const conferencia::Resultado& resultado,
                                            Mensagens& mensagens, QWidget* pai = nullptr);
void mostrarPreviaConferencia(const conferencia::Resultado& resultado, Mensagens& mensagens,
                              QWidget* pai = nullptr);

} // namespace tceal
