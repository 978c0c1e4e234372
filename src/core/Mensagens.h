#pragma once
// Caixas de mensagem do programa. O motor nunca mostra janelas: fala com esta
// interface, que a área de trabalho mostra como QMessageBox, a linha de comando
// escreve em stderr e os testes registram.

#include <QString>

namespace tceal {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

// Título da aplicação (legenda das caixas sem legenda própria).
inline const QString kTituloAplicacao = QStringLiteral("TCE/AL 8.0");

class Mensagens {
public:
    virtual ~Mensagens() = default;
    // Caixa com o botão OK. O texto usa "\r" como quebra de linha.
    virtual void mostrar(const QString& legenda, Icone icone, const QString& texto) = 0;
    // Pergunta Sim/Não; devolve true para Sim. padraoNao: "Não" é o botão padrão.
    virtual bool perguntar(const QString& legenda, Icone icone, const QString& texto,
                           bool padraoNao = true) = 0;
};

} // namespace tceal
