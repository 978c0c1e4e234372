#include "files/registers/Documentos.h"

#include <array>
#include <span>

namespace tceal {

namespace {

// Dígito dos primeiros algarismos com os pesos dados: resto abaixo de 2 dá 0,
// outro resto r dá 11 - r.
int digitoVerificador(QStringView numero, std::span<const int> pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += (numero[qsizetype(i)].unicode() - u'0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Os pesos do segundo dígito cobrem um algarismo a mais que os do primeiro: o
// tamanho do número é o dos segundos pesos mais um.
bool confere(QStringView numero, std::span<const int> primeiro, std::span<const int> segundo) {
    const qsizetype tamanho = qsizetype(segundo.size()) + 1;
    if (numero.size() != tamanho)
        return false;
    bool iguais = true;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return false;
        iguais = iguais && c == numero.front();
    }
    // Números de um só algarismo repetido passam no cálculo, mas não existem.
    if (iguais)
        return false;
    return numero[tamanho - 2].unicode() - u'0' == digitoVerificador(numero, primeiro) &&
           numero[tamanho - 1].unicode() - u'0' == digitoVerificador(numero, segundo);
}

constexpr std::array<int, 9> kCpf1{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 10> kCpf2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 12> kCnpj1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 13> kCnpj2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

} // namespace

bool CpfValido(QStringView numero) {
    return confere(numero, kCpf1, kCpf2);
}

bool CnpjValido(QStringView numero) {
    return confere(numero, kCnpj1, kCnpj2);
}

} // namespace tceal
