#pragma once
// Prévia do relatório do log na tela: maximizada, a 100 %, de onde o usuário
// imprime ou grava o PDF. Desenha com a mesma rotina do PDF da linha de comando.

#include <QString>

class QPrintPreviewDialog;
class QWidget;

namespace tceal {

class LogValidacao;
class Mensagens;

// Diálogo pronto (A4 retrato, 6,35 mm, 100 %, maximizado), ainda não exibido.
// O log precisa viver enquanto o diálogo existir.
QPrintPreviewDialog* criarPreviaLog(const LogValidacao& log, Mensagens& mensagens,
                                    QWidget* pai = nullptr);

// Cria e exibe a prévia de forma modal.
void mostrarPreviaLog(const LogValidacao& log, Mensagens& mensagens, QWidget* pai = nullptr);

} // namespace tceal
