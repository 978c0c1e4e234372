// FormataCampo de todos os tipos e as leituras de texto da suíte: nada pode
// derrubar o programa; falha de conversão só como ErroConversao. As saídas
// obedecem às formas do tribunal.
#include "core/Erros.h"
#include "core/Funcoes.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tceal;

namespace {

// Entrada: tipo (1 byte), largura (2 bytes com sinal), valor em UTF-8.
struct Caso {
    QString tipo;
    int largura = 0;
    QString valor;
    QByteArray bruto;
};

Caso lerCaso(const uint8_t* dados, size_t tamanho) {
    static const char* const tipos[] = {"D", "V", "S", "I", "d", "v", "s", "i", "X", ""};
    Caso c;
    if (tamanho < 3)
        return c;
    c.tipo = QString::fromLatin1(tipos[dados[0] % (sizeof(tipos) / sizeof(tipos[0]))]);
    int16_t l = 0;
    std::memcpy(&l, dados + 1, sizeof(l));
    c.largura = l;
    c.bruto = QByteArray(reinterpret_cast<const char*>(dados + 3), qsizetype(tamanho - 3));
    c.valor = QString::fromUtf8(c.bruto);
    return c;
}

void exigir(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "violação: %s\n", oque);
        std::abort();
    }
}

void conferirSaida(const Caso& c, const QString& s) {
    const QString t = c.tipo.toUpper();
    if (t == QLatin1String("D")) {
        static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
        exigir(data.match(s).hasMatch(), "data fora de dd/mm/yyyy");
    } else if (t == QLatin1String("V")) {
        static const QRegularExpression valor(QStringLiteral("^-?\\d+\\.\\d{1,2}$"));
        exigir(valor.match(s).hasMatch(), "valor fora da forma do tribunal");
        // vazio dá "0.00" qualquer que seja a largura
        const int casas = c.valor.isEmpty() || c.largura != 1 ? 2 : 1;
        exigir(s.mid(s.indexOf(u'.') + 1).size() == casas, "casas decimais erradas");
    } else if (t == QLatin1String("S")) {
        exigir(s.size() <= std::max(c.largura, 0), "texto maior que a largura");
        for (QChar ch : s)
            exigir(ch != u'&' && ch != u'<' && ch != u'>' && ch != u'"' && ch != u'\'',
                   "caractere que o XML precisaria escapar");
    } else if (t == QLatin1String("I")) {
        exigir(!s.isEmpty(), "inteiro vazio");
        // sem dígito nenhum sai "0", sem completar
        if (SoNumeros(c.valor).isEmpty())
            exigir(s == QLatin1String("0"), "inteiro sem dígitos diferente de 0");
        else
            exigir(s.size() >= c.largura, "inteiro menor que a largura");
    } else {
        exigir(s.isEmpty(), "tipo desconhecido com texto");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const Caso c = lerCaso(dados, tamanho);
    if (c.tipo.isNull())
        return 0;
    // larguras enormes só fariam textos enormes de zeros
    if (c.tipo.toUpper() == QLatin1String("I") && c.largura > 64)
        return 0;
    try {
        conferirSaida(c, FormataCampo(c.tipo, c.valor, c.largura));
    } catch (const ErroConversao&) {
    }

    // As rotinas de apoio com o mesmo texto.
    const QString sem = RemoveAcentos(QByteArrayView(c.bruto));
    exigir(RemoveAcentos(QStringView(c.valor)).size() <= c.valor.size() * 3 + 3,
           "RemoveAcentos cresceu demais");
    Q_UNUSED(sem);
    for (QChar ch : SoNumeros(c.valor))
        exigir(ch >= u'0' && ch <= u'9', "SoNumeros com não dígito");
    try {
        const QDate d = LeDataSuite(c.valor);
        exigir(c.valor.trimmed().isEmpty() || d.isValid(), "data lida inválida");
    } catch (const ErroConversao&) {
    }
    try {
        (void)LeNumeroSuite(c.valor);
    } catch (const ErroConversao&) {
    }
    qint64 dez = 0;
    if (LeDecimalSuite(c.valor, dez))
        (void)FormataMoedaBR(dez);
    else
        exigir(dez == 0, "leitura falha deixou valor");
    (void)Arredonda(double(c.largura) / 7.0, (c.largura & 0xffff) % 19);
    return 0;
}
