#pragma once
// Painel da conferência da remessa na janela de geração: ao lado da lista de
// arquivos, os achados da conferência da pasta que a última geração gravou (ou
// de uma pasta escolhida com "Conferir..."), o detalhe do achado escolhido, o
// resumo e o relatório na prévia.

#include "conferencia/Conferencia.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tceal {

struct Contexto;
class TFrmGerador;

class PainelConferencia : public QWidget {
    Q_OBJECT
public:
    explicit PainelConferencia(Contexto& contexto, QWidget* pai = nullptr);

    // Confere a pasta e mostra os achados. Pasta que não é de remessa ou falha de
    // leitura: a mensagem, e a lista vazia.
    void conferir(const QString& pasta);
    void limpar();
    const conferencia::Resultado& resultado() const { return resultado_; }

    QLabel* LblResumo = nullptr;
    QTableWidget* lstAchados = nullptr;
    QPlainTextEdit* TxtDetalhe = nullptr; // o achado escolhido, inteiro
    QPushButton* BtnConferir = nullptr;   // "Conferir..."
    QPushButton* BtnRelatorio = nullptr;  // "Relatório"

    // Escolha da pasta de "Conferir..."; vazio quando o usuário desiste. Os testes
    // a trocam para não abrir o diálogo.
    std::function<QString(QWidget* pai, const QString& titulo)> escolherPastaDialogo;

signals:
    // Um achado foi escolhido na lista (o nome do arquivo dele).
    void arquivoEscolhido(const QString& arquivo);

private:
    void escolherPasta();
    void achadoEscolhido();

    Contexto& ctx_;
    conferencia::Resultado resultado_;
};

// Põe o painel ao lado da lista de arquivos da janela de geração e o liga a ela:
// terminada uma geração completa, a pasta gravada é conferida; escolher um achado
// escolhe a linha do seu arquivo na lista.
PainelConferencia* anexarConferencia(TFrmGerador& janela, Contexto& contexto);

} // namespace tceal
