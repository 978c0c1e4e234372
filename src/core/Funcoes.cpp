#include "core/Funcoes.h"

#include "core/Erros.h"
#include "core/Win1252.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#ifndef TCEAL_VERSAO
#define TCEAL_VERSAO "0.0.0.0"
#endif

namespace tceal {

namespace {

// As duas tabelas de RemoveAcentos, na ordem da suíte (bytes Windows-1252), uma
// linha por grupo. "À" e "Ü" aparecem duas vezes: vale a primeira posição.
constexpr char kDe[] = "*?!@"                         // 1-4
                       "\x87"                         // 5 ‡
                       "&"                            // 6
                       "\xE2\xEA\xEE\xF4\xFB"         // 7-11 â ê î ô û
                       "\xE3\xF5"                     // 12-13 ã õ
                       "\xE1\xE9\xED\xF3\xFA"         // 14-18 á é í ó ú
                       "\xE0\xE8\xEC\xF2\xF9"         // 19-23 à è ì ò ù
                       "\xE7"                         // 24 ç
                       "\xC0\xC2\xCA\xD4\xDB"         // 25-29 À Â Ê Ô Û
                       "\xC3\xD5"                     // 30-31 Ã Õ
                       "\xC1\xC9\xCD\xD3\xDA"         // 32-36 Á É Í Ó Ú
                       "\xC0\xC8\xCC\xD2\xD9"         // 37-41 À È Ì Ò Ù
                       "\xC7"                         // 42 Ç
                       "\xDC"                         // 43 Ü
                       "\xBA\xB0\xAA"                 // 44-46 º ° ª
                       "\xE4\xEB\xEF\xF6\xFC"         // 47-51 ä ë ï ö ü
                       "\xC4\xCB\xCF\xD6\xDC"         // 52-56 Ä Ë Ï Ö Ü
                       "#\xB4`\xA8^~"                 // 57-62
                       "\"><"                         // 63-65
                       "\xA7\xA2\xAC\xA3\xB3\xB2\xB9" // 66-72 § ¢ ¬ £ ³ ² ¹
                       "'\x0C,";                      // 73-75
constexpr char kPara[] = "    "
                         "c"
                         "E"
                         "aeiou"
                         "ao"
                         "aeiou"
                         "aeiou"
                         "c"
                         "AAEOU"
                         "AO"
                         "AEIOU"
                         "AEIOU"
                         "C"
                         "U"
                         "ooa"
                         "aeiou"
                         "AEIOU"
                         "      "
                         "   "
                         "       "
                         "   "
                         " "; // posição 76, nunca usada
static_assert(sizeof(kDe) - 1 == 75, "tabela de origem com 75 posições");
static_assert(sizeof(kPara) - 1 == 76, "tabela de troca com 76 posições");

// Troca byte a byte montada das tabelas; da última posição para a primeira, para
// que a primeira de um caractere repetido vença.
constexpr std::array<unsigned char, 256> montaTroca() {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = static_cast<unsigned char>(b);
    for (int i = 74; i >= 0; --i)
        t[static_cast<unsigned char>(kDe[i])] = static_cast<unsigned char>(kPara[i]);
    return t;
}
constexpr std::array<unsigned char, 256> kTroca = montaTroca();

[[noreturn]] void erroData(const QString& valor) {
    throw ValorInvalido(valor, u"date");
}

[[noreturn]] void erroNumero(const QString& valor) {
    throw ValorInvalido(valor, u"floating point value");
}

bool ehDigito(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

using Digitos = QVarLengthArray<char, 32>;

// Soma 1 ao número decimal d[0..n); quando todos eram 9, d vira 100...0 e a
// resposta é true (o número ganhou um dígito, que o chamador conta no expoente).
bool somaUm(char* d, qsizetype n) {
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (d[i] != '9') {
            ++d[i];
            return false;
        }
        d[i] = '0';
    }
    if (n > 0)
        d[0] = '1';
    return true;
}

// Comprimento da sequência UTF-8 bem formada que começa em p (0 quando não há):
// sem formas longas, sem substitutos, até U+10FFFF.
int sequenciaUtf8(const unsigned char* p, qsizetype resta) {
    const unsigned b = p[0];
    int n = 0;
    unsigned min1 = 0x80, max1 = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            min1 = 0xA0;
        else if (b == 0xED)
            max1 = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            min1 = 0x90;
        else if (b == 0xF4)
            max1 = 0x8F;
    } else {
        return 0;
    }
    if (resta < n || p[1] < min1 || p[1] > max1)
        return 0;
    for (int i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return n;
}

// Número da suíte decomposto: ±digitos × 10^expoente, dígitos sem zeros à esquerda
// (vazio quando o valor é zero).
struct NumeroTexto {
    bool negativo = false;
    Digitos digitos;
    qint64 expoente = 0;
};

bool leNumero(QStringView t, NumeroTexto& n) {
    t = t.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        n.negativo = t[i] == u'-';
        ++i;
    }
    bool algum = false;
    for (; i < t.size() && ehDigito(t[i]); ++i) {
        algum = true;
        if (!n.digitos.isEmpty() || t[i] != u'0')
            n.digitos.append(char(t[i].unicode()));
    }
    if (i < t.size() && t[i] == u',') {
        for (++i; i < t.size() && ehDigito(t[i]); ++i) {
            algum = true;
            if (!n.digitos.isEmpty() || t[i] != u'0')
                n.digitos.append(char(t[i].unicode()));
            --n.expoente;
        }
    }
    if (!algum)
        return false;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        bool negativo = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
            negativo = t[i] == u'-';
            ++i;
        }
        if (i == t.size())
            return false;
        qint64 e = 0;
        for (; i < t.size() && ehDigito(t[i]); ++i)
            e = std::min<qint64>(e * 10 + (t[i].unicode() - '0'), 1000000000);
        n.expoente += negativo ? -e : e;
    }
    return i == t.size();
}

// Acrescenta ao fim de buf (escrito de trás para a frente a partir de fim) os dígitos
// de v; devolve o novo início.
char* escreveDireita(char* fim, quint64 v) {
    do {
        *--fim = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return fim;
}

QString formataData(const QString& valor) {
    if (valor.isEmpty())
        return QStringLiteral("00/00/0000");
    return DataSuite(LeDataSuite(valor));
}

QString formataValor(const QString& valor, int largura) {
    if (valor.isEmpty())
        return QStringLiteral("0.00");
    // dobro, vezes 10000 e inteiro mais próximo (empate para o par): quatro casas exatas
    const double produto = LeNumeroSuite(valor) * 10000.0;
    if (!(produto >= -9223372036854775808.0 && produto < 9223372036854775808.0))
        throw ErroConversao(QStringLiteral("Invalid floating point operation"));
    const auto dezMil = static_cast<qint64>(std::nearbyint(produto));

    // uma ou duas casas, empate para o dígito par, sobre o inteiro exato
    const int casas = largura == 1 ? 1 : 2;
    const quint64 divisor = casas == 1 ? 1000 : 100;
    const bool negativo = dezMil < 0;
    const quint64 a = negativo ? quint64(0) - quint64(dezMil) : quint64(dezMil);
    quint64 q = a / divisor;
    const quint64 r = a % divisor;
    if (2 * r > divisor || (2 * r == divisor && (q & 1) != 0))
        ++q;

    char buf[32];
    char* fim = buf + sizeof buf;
    char* p = fim;
    quint64 resto = q;
    for (int i = 0; i < casas; ++i) {
        *--p = char('0' + resto % 10);
        resto /= 10;
    }
    *--p = '.';
    p = escreveDireita(p, resto);
    // zero depois do arredondamento não leva sinal
    if (negativo && q != 0)
        *--p = '-';
    return QString::fromLatin1(p, fim - p);
}

QString formataTexto(const QString& valor, int largura) {
    if (largura <= 0)
        return {};
    const QStringView parte = QStringView(valor).left(largura);
    // Caminho comum, só ASCII: a troca leva ASCII em ASCII, caractere a caractere,
    // e a releitura como UTF-8 não muda nada; sem troca, o próprio texto.
    qsizetype i = 0;
    bool troca = false;
    for (; i < parte.size(); ++i) {
        const char16_t c = parte[i].unicode();
        if (c >= 0x80)
            break;
        troca = troca || kTroca[c] != c;
    }
    if (i == parte.size()) {
        if (!troca)
            return parte.size() == valor.size() ? valor : parte.toString();
        QString s(parte.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < parte.size(); ++k)
            s[k] = QChar(char16_t(kTroca[parte[k].unicode()]));
        return s;
    }
    return RemoveAcentos(QByteArrayView(paraWin1252(parte)));
}

// Forma geral de 15 dígitos da suíte para 16 dígitos ou mais: o valor passa pelos
// 18 dígitos do número estendido (metade para o par) e é arredondado nos 15
// (metade para cima): 1234567890123456 -> 1,23456789012346E15.
QString cientifico15(const Digitos& sig) {
    const qsizetype n = sig.size();
    qint64 expoente = n - 1;
    char m[18];
    for (qsizetype i = 0; i < 18; ++i)
        m[i] = i < n ? sig[i] : '0';
    if (n > 18) {
        bool resto = false;
        for (qsizetype i = 19; i < n && !resto; ++i)
            resto = sig[i] != '0';
        const char c = sig[18];
        const bool sobe = c > '5' || (c == '5' && (resto || ((m[17] - '0') & 1) != 0));
        if (sobe && somaUm(m, 18))
            ++expoente;
    }
    if (m[15] >= '5' && somaUm(m, 15))
        ++expoente;
    int fim = 15;
    while (fim > 1 && m[fim - 1] == '0')
        --fim;
    QString s;
    s.reserve(fim + 8);
    s += QLatin1Char(m[0]);
    if (fim > 1) {
        s += QLatin1Char(',');
        s += QLatin1String(m + 1, fim - 1);
    }
    s += QLatin1Char('E');
    s += QString::number(expoente);
    return s;
}

QString formataInteiro(const QString& valor, int largura) {
    bool algum = false;
    Digitos sig;
    for (QChar c : valor) {
        if (!ehDigito(c))
            continue;
        algum = true;
        if (!sig.isEmpty() || c != u'0')
            sig.append(char(c.unicode()));
    }
    if (!algum)
        return QStringLiteral("0");
    if (sig.isEmpty())
        sig.append('0');
    const QString s =
        sig.size() > 15 ? cientifico15(sig) : QString::fromLatin1(sig.data(), sig.size());
    if (s.size() >= largura)
        return s;
    QString r;
    r.reserve(largura);
    r.fill(QLatin1Char('0'), largura - s.size());
    r += s;
    return r;
}

} // namespace

QString FormataCampo(const QString& tipo, const QString& valor, int largura) {
    if (tipo.size() != 1)
        return {};
    // só letras ASCII importam: a maiúscula sem passar pelas tabelas do Qt
    char16_t t = tipo[0].unicode();
    if (t >= u'a' && t <= u'z')
        t = char16_t(t - 32);
    else if (t >= 0x80)
        t = tipo[0].toUpper().unicode();
    switch (t) {
    case 'D':
        return formataData(valor);
    case 'V':
        return formataValor(valor, largura);
    case 'S':
        return formataTexto(valor, largura);
    case 'I':
        return formataInteiro(valor, largura);
    default:
        return {};
    }
}

QString RemoveAcentos(QByteArrayView textoWin1252) {
    const qsizetype n = textoWin1252.size();
    QVarLengthArray<unsigned char, 256> b(n);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = kTroca[static_cast<unsigned char>(textoWin1252[i])];

    // releitura como UTF-8, um U+FFFD por byte que não forma sequência
    QString s(n, Qt::Uninitialized);
    QChar* o = s.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n;) {
        const unsigned c = b[i];
        if (c < 0x80) {
            o[k++] = QChar(char16_t(c));
            ++i;
            continue;
        }
        const int len = sequenciaUtf8(b.data() + i, n - i);
        if (len == 0) {
            o[k++] = QChar(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int j = 1; j < len; ++j)
            cp = (cp << 6) | (b[i + j] & 0x3F);
        if (cp > 0xFFFF) {
            o[k++] = QChar(QChar::highSurrogate(cp));
            o[k++] = QChar(QChar::lowSurrogate(cp));
        } else {
            o[k++] = QChar(char16_t(cp));
        }
        i += len;
    }
    s.truncate(k);
    return s;
}

QString RemoveAcentos(QStringView texto) {
    return RemoveAcentos(QByteArrayView(paraWin1252(texto)));
}

QString UmaLinha(QString texto) {
    for (QChar& c : texto)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return texto;
}

QString SoNumeros(const QString& texto) {
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        if (ehDigito(c))
            s.append(c);
    return s;
}

double Arredonda(double x, int n) {
    if (!std::isfinite(x) || x == 0)
        return x;
    n = std::clamp(n, 0, 18);
    // 18 dígitos significativos: d.ddddddddddddddddde±xx (sem idioma da máquina)
    char buf[48];
    const auto [fimEsc, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
    if (ec != std::errc())
        return x;
    char d[19];
    d[0] = buf[0];
    for (int i = 0; i < 17; ++i)
        d[1 + i] = buf[2 + i];
    int expoente = 0;
    const char* e = buf + 20; // depois de "e"
    if (*e == '+')
        ++e;
    std::from_chars(e, fimEsc, expoente);

    // dígitos que ficam: os inteiros mais n casas; com 18 ou mais, nada a arredondar
    const int manter = expoente + 1 + n;
    if (manter >= 18)
        return x;
    if (manter < 0)
        return 0.0;
    // resultado: inteiro dos dígitos mantidos (com o vai-um) vezes 10^-n
    char texto[48];
    char* p = texto;
    if (x < 0)
        *p++ = '-';
    *p++ = '0'; // folga para o vai-um
    for (int i = 0; i < manter; ++i)
        *p++ = d[i];
    if (d[manter] >= '5')
        somaUm(texto + (x < 0 ? 1 : 0), manter + 1);
    *p++ = 'e';
    *p++ = '-';
    p = std::to_chars(p, texto + sizeof texto, n).ptr;
    double v = 0;
    std::from_chars(texto, p, v);
    return v;
}

QString VersaoExe() {
    // sempre quatro números, mesmo que a compilação traga menos partes
    static const QString versao = [] {
        const QStringList partes = QStringLiteral(TCEAL_VERSAO).split(QLatin1Char('.'));
        QStringList numeros;
        for (int i = 0; i < 4; ++i)
            numeros << QString::number(i < partes.size() ? partes[i].toUInt() : 0u);
        return numeros.join(QLatin1Char('.'));
    }();
    return versao;
}

QString DataSuite(const QDate& data) {
    if (!data.isValid())
        return {};
    char buf[16];
    char* fim = buf + sizeof buf;
    char* p = fim;
    const int ano = data.year();
    int a = ano < 0 ? -ano : ano;
    for (int i = 0; i < 4 || a != 0; ++i) {
        *--p = char('0' + a % 10);
        a /= 10;
    }
    *--p = '/';
    *--p = char('0' + data.month() % 10);
    *--p = char('0' + data.month() / 10);
    *--p = '/';
    *--p = char('0' + data.day() % 10);
    *--p = char('0' + data.day() / 10);
    return QString::fromLatin1(p, fim - p);
}

QDate LeDataSuite(const QString& texto) {
    if (texto.isEmpty())
        return {};
    const QStringView t = QStringView(texto).trimmed();
    qsizetype i = 0;
    // número de minDig a maxDig dígitos
    const auto numero = [&](int minDig, int maxDig, int& v) {
        int lidos = 0;
        v = 0;
        for (; i < t.size() && lidos < maxDig && ehDigito(t[i]); ++i, ++lidos)
            v = v * 10 + (t[i].unicode() - '0');
        return lidos >= minDig && !(i < t.size() && ehDigito(t[i]));
    };
    int dia = 0, mes = 0, ano = 0;
    if (!numero(1, 2, dia) || i >= t.size() || t[i++] != u'/' || !numero(1, 2, mes) ||
        i >= t.size() || t[i++] != u'/' || !numero(4, 4, ano))
        erroData(texto);
    // hora depois de um branco (colunas com data e hora): só dígitos, ":" e "."
    if (i < t.size()) {
        if (t[i] != u' ')
            erroData(texto);
        for (++i; i < t.size(); ++i)
            if (!ehDigito(t[i]) && t[i] != u':' && t[i] != u'.' && t[i] != u' ')
                erroData(texto);
    }
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        erroData(texto);
    return data;
}

std::optional<qint64> LeInteiroSuite(QStringView texto, qint64 maximo) {
    qsizetype i = 0;
    bool negativo = false;
    if (!texto.isEmpty() && (texto[0] == u'+' || texto[0] == u'-')) {
        negativo = texto[0] == u'-';
        i = 1;
    }
    if (i >= texto.size())
        return std::nullopt;
    // acumulado sem sinal: o menor negativo (-maximo-1) ainda cabe
    const quint64 limite = quint64(maximo) + (negativo ? 1 : 0);
    quint64 valor = 0;
    for (; i < texto.size(); ++i) {
        if (!ehDigito(texto[i]))
            return std::nullopt;
        const quint64 d = quint64(texto[i].unicode() - '0');
        if (d > limite || valor > (limite - d) / 10)
            return std::nullopt;
        valor = valor * 10 + d;
    }
    return negativo ? qint64(0 - valor) : qint64(valor);
}

double LeNumeroSuite(const QString& texto) {
    NumeroTexto n;
    if (!leNumero(texto, n))
        erroNumero(texto);
    if (n.digitos.isEmpty())
        return n.negativo ? -0.0 : 0.0;
    // forma do C ("-123e-2") lida sem depender do idioma da máquina
    QVarLengthArray<char, 64> c;
    if (n.negativo)
        c.append('-');
    c.append(n.digitos.data(), n.digitos.size());
    c.append('e');
    char e[24];
    const char* fimE = std::to_chars(e, e + sizeof e, n.expoente).ptr;
    c.append(e, fimE - e);
    double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // pequeno demais vira zero; grande demais não cabe no dobro
        if (n.digitos.size() + n.expoente < 0)
            return n.negativo ? -0.0 : 0.0;
        erroNumero(texto);
    }
    if (r.ec != std::errc() || r.ptr != c.data() + c.size())
        erroNumero(texto);
    return v;
}

bool LeDecimalSuite(QStringView texto, qint64& dezMilesimos) {
    dezMilesimos = 0;
    NumeroTexto n;
    if (!leNumero(texto, n))
        return false;
    // valor × 10^4 = digitos × 10^(expoente + 4)
    const qint64 escala = n.expoente + 4;
    const qsizetype nd = n.digitos.size();
    qsizetype inteiros = nd;
    if (escala < 0)
        inteiros = escala + nd > 0 ? qsizetype(escala + nd) : 0;
    if (inteiros + std::max<qint64>(escala, 0) > 19)
        return false;
    quint64 v = 0;
    for (qsizetype i = 0; i < inteiros; ++i)
        v = v * 10 + quint64(n.digitos[i] - '0');
    for (qint64 i = 0; i < escala; ++i)
        v *= 10;
    if (inteiros < nd) {
        // casas além da quarta: metade para o par
        const char c = n.digitos[inteiros];
        bool resto = false;
        for (qsizetype i = inteiros + 1; i < nd && !resto; ++i)
            resto = n.digitos[i] != '0';
        // zeros omitidos entre a quarta casa e o primeiro dígito: abaixo da metade
        const bool primeiro = escala + nd >= 0;
        if (primeiro && (c > '5' || (c == '5' && (resto || (v & 1) != 0))))
            ++v;
    }
    if (v > quint64(std::numeric_limits<qint64>::max()))
        return false;
    dezMilesimos = n.negativo ? -qint64(v) : qint64(v);
    return true;
}

QString FormataMoedaBR(qint64 dezMilesimos) {
    const bool negativo = dezMilesimos < 0;
    const quint64 a = negativo ? quint64(0) - quint64(dezMilesimos) : quint64(dezMilesimos);
    const quint64 centavos = a / 100 + (a % 100 >= 50 ? 1 : 0); // metade para longe do zero
    char buf[40];
    char* fim = buf + sizeof buf;
    char* p = fim;
    *--p = char('0' + centavos % 10);
    *--p = char('0' + centavos / 10 % 10);
    *--p = ',';
    quint64 inteiro = centavos / 100;
    int grupo = 0;
    do {
        if (grupo == 3) {
            *--p = '.';
            grupo = 0;
        }
        *--p = char('0' + inteiro % 10);
        inteiro /= 10;
        ++grupo;
    } while (inteiro != 0);
    if (negativo && centavos != 0)
        *--p = '-';
    return QString::fromLatin1(p, fim - p);
}

} // namespace tceal
