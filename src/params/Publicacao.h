#pragma once
// Declarações de publicação do RGF e do RREO (TCEAL_PUBL).

#include "params/Registro.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tceal {

class TFrmPublicacao : public TFormRegistro {
    Q_OBJECT
public:
    TFrmPublicacao(TDM& dm, Mensagens& mensagens, QWidget* pai = nullptr);

    QComboBox* CbTipo;
    QLineEdit* EdtData;
    QPushButton* BtnTexto;
    QPushButton* BtnFechar;
    QWidget* PnTexto;
    QPlainTextEdit* MemoTexto;

protected:
    QString sql() const override;
    void aposEntrarEdicao() override;
    void aposGravar() override;
    void aposCancelar() override;
    bool verificarCampos() override;

private:
    void botoesTexto(bool ligados);
    // Calendário da data: abre na data digitada ou no ano do exercício.
    void abrirCalendario();
    int anoDoExercicio();
};

} // namespace tceal
