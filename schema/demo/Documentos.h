#pragma once
// Documentos e números da demonstração: CPF e CNPJ com dígitos verificadores
// válidos, formatados como a suíte os guarda, e um gerador pseudoaleatório fixo
// (a demonstração tem de sair igual a cada execução).

#include <QString>
#include <cstdint>

namespace tceal::demo {

// Dígitos verificadores pela regra do módulo 11 (resto abaixo de 2 dá 0).
// `base` tem 9 dígitos (CPF) ou 12 (CNPJ); devolve a base com os dois dígitos.
QString cpfCompleto(const QString& base9);
QString cnpjCompleto(const QString& base12);

// "123.456.789-09" e "12.345.678/0001-95" a partir dos dígitos.
QString formataCpf(const QString& digitos11);
QString formataCnpj(const QString& digitos14);

// Verificação igual à do arquivo de credores (todos os dígitos iguais não vale).
bool cpfValido(const QString& digitos);
bool cnpjValido(const QString& digitos);

// splitmix64: pequeno, rápido e com semente fixa.
class Sorteio {
public:
    explicit Sorteio(std::uint64_t semente) : estado_(semente) {}
    std::uint64_t proximo();
    // Inteiro em [minimo, maximo].
    int entre(int minimo, int maximo);
    // Valor em centavos em [minimo, maximo].
    qint64 centavos(qint64 minimo, qint64 maximo);
    bool chance(int porcento) { return entre(1, 100) <= porcento; }
    // `quantidade` dígitos decimais (o primeiro nunca é zero).
    QString digitos(int quantidade);

private:
    std::uint64_t estado_;
};

} // namespace tceal::demo
