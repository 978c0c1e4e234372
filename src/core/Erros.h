#pragma once
// Falhas do programa. O texto é o que o usuário vê, em português ou como o
// componente de origem o escreve (conversões seguem os textos da suíte).

#include <QString>
#include <stdexcept>

namespace tceal {

class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// Texto que não se lê como data, número ou inteiro.
class ErroConversao : public Erro {
public:
    using Erro::Erro;
};

// A falha de conversão com o texto da suíte: "'<texto>' is not a valid <tipo>",
// seguido de " for field '<campo>'" quando o campo é dado.
inline ErroConversao ValorInvalido(const QString& texto, QStringView tipo, QStringView campo = {}) {
    QString t = u'\'' + texto + QStringLiteral("' is not a valid ");
    t.append(tipo);
    if (!campo.isEmpty())
        t.append(QStringLiteral(" for field '")).append(campo).append(u'\'');
    return ErroConversao(t);
}

// Arquivo que não se lê, não se grava ou está malformado.
class ErroArquivo : public Erro {
public:
    using Erro::Erro;
};

// Texto de uma falha como o usuário o vê: o do Erro, senão o de what().
inline QString TextoDoErro(const std::exception& e) {
    if (auto* erro = dynamic_cast<const Erro*>(&e))
        return erro->texto();
    return QString::fromLocal8Bit(e.what());
}

} // namespace tceal
