#pragma once
// Conferência do CPF e do CNPJ pelos dígitos verificadores (módulo 11), como o
// cadastro de fornecedores da suíte os confere.

#include <QStringView>

namespace tceal {

// Onze algarismos, não todos iguais, com os dois dígitos verificadores do CPF.
bool CpfValido(QStringView numero);
// Catorze algarismos, não todos iguais, com os dois dígitos verificadores do CNPJ.
bool CnpjValido(QStringView numero);

} // namespace tceal
