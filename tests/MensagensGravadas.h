#pragma once
// Mensagens dos testes: registra cada caixa em vez de mostrá-la.

#include "core/Mensagens.h"

#include <QList>

namespace tceal::teste {

struct Caixa {
    QString legenda;
    Icone icone;
    QString texto;
    bool pergunta = false;
};

class MensagensGravadas : public Mensagens {
public:
    QList<Caixa> caixas;
    QList<bool> respostas; // respostas das perguntas, na ordem; falta = Não

    void mostrar(const QString& legenda, Icone icone, const QString& texto) override {
        caixas.append({legenda, icone, texto, false});
    }
    bool perguntar(const QString& legenda, Icone icone, const QString& texto, bool) override {
        caixas.append({legenda, icone, texto, true});
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
};

} // namespace tceal::teste
