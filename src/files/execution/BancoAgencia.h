#pragma once
// Banco e agência de uma conta nos arquivos de contas, extraorçamentárias e
// transferências: cinco dígitos com zeros à esquerda. O que não se converte não
// vira um código inventado: fica vazio, com achado impeditivo que nomeia a conta.

#include <QString>
#include <optional>

namespace tceal {

class ContextoArquivo;
class ConjuntoRegistros;

// Código do banco lido como inteiro e escrito com cinco dígitos ("1" dá 00001).
// Nada quando o texto (sem brancos nas pontas) não é só de algarismos.
std::optional<QString> CodigoBanco(const QString& texto);
// Só os algarismos da agência, lidos como inteiro e escritos com cinco dígitos
// ("3344-X" dá 03344). Nada quando o texto não tem algarismo.
std::optional<QString> CodigoAgencia(const QString& texto);

// Preenche CodBanco e CodAgenciaBanco (FormataCampo "S", 5) pelas colunas CODBANCO
// e CODAGENCIABANCO da linha atual; a conta do achado é a coluna NUMCONTACORRENTE.
void DefinirBancoAgencia(ContextoArquivo& g, ConjuntoRegistros& c);

} // namespace tceal
