/*
 * Turns an account's bank and agency columns into five-digit codes and writes them to the current
 * record. CodigoBanco rejects any trimmed text that SoNumeros would shorten, while CodigoAgencia
 * keeps only the digits. Both then pass through cincoDigitos. When either fails, a blocking
 * finding that names the account is logged instead.
 */
#include "files/execution/BancoAgencia.h"

#include "core/Funcoes.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// Algarismos como inteiro com a máscara "00000": sem os zeros à esquerda e
// completados até cinco. Sem passar por um inteiro de máquina, nada transborda.
QString cincoDigitos(const QString& algarismos) {
    // Stopping one short of the end keeps a single "0" for all-zero input, so "000" becomes "0"
    // and then "00000".
    qsizetype i = 0;
    while (i < algarismos.size() - 1 && algarismos[i] == QLatin1Char('0'))
        ++i;
    // rightJustified only pads, so more than five digits pass through uncut; "1234567" stays seven
    // characters.
    return algarismos.mid(i).rightJustified(5, QLatin1Char('0'));
}

const QString kCorrecao =
    QStringLiteral("Corrija o cadastro da Conta Bancária no Módulo Contas e gere novamente!!!");

} // namespace

std::optional<QString> CodigoBanco(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || SoNumeros(t).size() != t.size())
        return std::nullopt;
    return cincoDigitos(t);
}

std::optional<QString> CodigoAgencia(const QString& texto) {
    const QString algarismos = SoNumeros(texto);
    if (algarismos.isEmpty())
        return std::nullopt;
    return cincoDigitos(algarismos);
}

void DefinirBancoAgencia(ContextoArquivo& g, ConjuntoRegistros& c) {
    const QString conta = g.coluna(QStringLiteral("NUMCONTACORRENTE"));
    const QString banco = g.coluna(QStringLiteral("CODBANCO"));
    // On failure CodBanco is left unset, but the record is still produced.
    if (const auto codigo = CodigoBanco(banco))
        c.definir(u"CodBanco", FormataCampo(QStringLiteral("S"), *codigo, 5));
    else
        g.LOG(QStringLiteral("E"),
              QStringLiteral("Código do Banco da Conta Bancária não é um número (Conta: ") + conta +
                  QStringLiteral(", Banco: ") + banco + QStringLiteral(")"),
              kCorrecao);

    const QString agencia = g.coluna(QStringLiteral("CODAGENCIABANCO"));
    if (const auto codigo = CodigoAgencia(agencia))
        c.definir(u"CodAgenciaBanco", FormataCampo(QStringLiteral("S"), *codigo, 5));
    else
        g.LOG(QStringLiteral("E"),
              QStringLiteral("Agência da Conta Bancária sem algarismos (Conta: ") + conta +
                  QStringLiteral(", Agência: ") + agencia + QStringLiteral(")"),
              kCorrecao);
}

} // namespace tceal
