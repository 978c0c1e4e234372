#pragma once
// Lista de pendências: cada achado com o arquivo, o tipo, o problema do log, a
// janela que o conserta e a linha a consertar; embaixo, a solução que o log dá.
// Duplo clique (ou Enter) vai ao conserto: a janela de parâmetros abre na linha,
// em edição. Serve à lista da janela de geração e aos achados da prévia do log.

#include "gerador/Pendencias.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace tceal {

class LogValidacao;
class TDM;
class TDMImg;

class ListaPendencias : public QWidget {
    Q_OBJECT
public:
    explicit ListaPendencias(const TDMImg& imagens, QWidget* pai = nullptr);

    void mostrar(const QList<Pendencia>& pendencias);
    const QList<Pendencia>& pendencias() const { return pendencias_; }

    QTableWidget* lstPendencias = nullptr;
    QLabel* LblSolucao = nullptr; // a solução do log do item escolhido

signals:
    void consertar(const Pendencia& pendencia);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void escolhido();
    void pedirConserto(int linha);

    const TDMImg& imagens_;
    QList<Pendencia> pendencias_;
};

// A janela que conserta, aberta na linha; um dado da suíte só ganha o aviso de
// onde ele fica.
void IrAoConserto(const Pendencia& pendencia, QWidget* pai, TDM& dm, Mensagens& mensagens);

// Os achados de um log salvo, ao lado da prévia do relatório, com a janela que
// conserta cada um.
QWidget* criarAchadosDoLog(const LogValidacao& log, TDM& dm, const TDMImg& imagens,
                           Mensagens& mensagens, QWidget* pai);

} // namespace tceal
