// Leitura de um arquivo SICAP pela conferência: um arquivo qualquer (truncado,
// editado à mão, de outra ferramenta, em outra codificação) só pode dar a tabela,
// malformada ou não, com os seus problemas; nunca queda. Todo valor lido cabe no
// arquivo ou na cópia das entidades, e o dinheiro e as datas se leem sem estouro.
#include "conferencia/LeitorSicap.h"
#include "conferencia/Valores.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tceal;
using namespace tceal::conferencia;

namespace {

void exigir(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "violação: %s\n", oque);
        std::abort();
    }
}

// Um leiaute como o dos arquivos de execução: chave, datas, dinheiro, inteiro.
const LeiauteArquivo& leiaute() {
    static const LeiauteArquivo l{QStringLiteral("Empenho.xml"),
                                  false,
                                  true,
                                  {{QStringLiteral("CodUndGestora"), TipoCampo::Texto, 14},
                                   {QStringLiteral("Bimestre"), TipoCampo::Inteiro},
                                   {QStringLiteral("NumEmpenho"), TipoCampo::Texto, 13},
                                   {QStringLiteral("Data"), TipoCampo::Texto, 10},
                                   {QStringLiteral("Valor"), TipoCampo::Texto, 20},
                                   {QStringLiteral("Sinal"), TipoCampo::Texto, 1}}};
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    std::vector<ProblemaLeitura> problemas;
    const auto t = lerTabela(bytes, QStringLiteral("Empenho.xml"), leiaute(), problemas);
    exigir(t != nullptr, "tabela nula");
    if (t->malformado()) {
        bool acusado = false;
        for (const ProblemaLeitura& p : problemas)
            acusado |= p.tipo == ProblemaLeitura::Tipo::Malformado;
        exigir(acusado, "malformado sem problema de leitura");
    }
    for (qsizetype r = 0; r < t->quantidade(); ++r) {
        exigir(t->linha(r) >= 1, "linha do registro");
        (void)t->chave(r);
        for (int c = 0; c < int(leiaute().campos.size()); ++c) {
            const QByteArrayView v = t->valor(r, c);
            exigir(v.size() <= qsizetype(tamanho), "valor maior que o arquivo");
            exigir(t->presente(r, c) || v.isEmpty(), "campo ausente com valor");
            Dinheiro d = 0;
            if (!lerDinheiro(v, d))
                exigir(d == 0, "dinheiro ilegível diferente de zero");
            QDate data;
            (void)lerData(v, data);
        }
    }
    return 0;
}
