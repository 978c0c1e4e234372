#include "core/Funcoes.h"

#include "core/Erros.h"
#include "core/Win1252.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifndef TCEAL_VERSAO
#define TCEAL_VERSAO "0.0.0.0"
#endif

namespace tceal {

namespace {

// As duas tabelas de RemoveAcentos, na ordem da suíte (Windows-1252). "À" e "Ü"
// aparecem duas vezes; vale a primeira posição, e as duas dão a mesma troca.
constexpr char kDe[] =
    "*?!@\x87&\xE2\xEA\xEE\xF4\xFB\xE3\xF5\xE1\xE9\xED\xF3\xFA\xE0\xE8\xEC\xF2"
    "\xF9\xE7\xC0\xC2\xCA\xD4\xDB\xC3\xD5\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xCC\xD2"
    "\xD9\xC7\xDC\xBA\xB0\xAA\xE4\xEB\xEF\xF6\xFC\xC4\xCB\xCF\xD6\xDC#\xB4`\xA8^~"
    "\"><\xA7\xA2\xAC\xA3\xB3\xB2\xB9'\x0C,";
constexpr char kPara[] = "    cEaeiouaoaeiouaeioucAAEOUAOAEIOUAEIOUCUooaaeiouAEIOU"
                         "                    ";
static_assert(sizeof(kDe) - 1 == 75, "tabela de origem com 75 posições");
static_assert(sizeof(kPara) - 1 == 76, "tabela de troca com 76 posições");

struct TabelaAcentos {
    std::array<char, 256> troca{};
    TabelaAcentos() {
        for (int b = 0; b < 256; ++b)
            troca[size_t(b)] = char(b);
        // da última para a primeira: a primeira posição de um caractere repetido vence
        for (int i = 74; i >= 0; --i)
            troca[static_cast<unsigned char>(kDe[i])] = kPara[i];
    }
};

const TabelaAcentos& tabela() {
    static const TabelaAcentos t;
    return t;
}

[[noreturn]] void erroData(const QString& valor) {
    throw ErroConversao(QLatin1Char('\'') + valor + QStringLiteral("' is not a valid date"));
}

[[noreturn]] void erroNumero(const QString& valor) {
    throw ErroConversao(QLatin1Char('\'') + valor +
                        QStringLiteral("' is not a valid floating point value"));
}

// Divide um valor inteiro por 10^casas arredondando metade para o par.
qint64 divideParaPar(qint64 v, qint64 divisor) {
    qint64 q = v / divisor;
    qint64 r = v % divisor;
    if (r < 0)
        r = -r;
    const qint64 dobro = 2 * r;
    if (dobro > divisor || (dobro == divisor && (q % 2) != 0))
        q += v < 0 ? -1 : 1;
    return q;
}

// Texto de um inteiro em unidades de 10^-casas, com "." decimal.
QString textoFixo(qint64 unidades, int casas) {
    if (unidades == 0) {
        return casas == 1 ? QStringLiteral("0.0") : QStringLiteral("0.00");
    }
    const bool negativo = unidades < 0;
    const quint64 a = negativo ? quint64(-(unidades + 1)) + 1 : quint64(unidades);
    quint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    QString s = QString::number(a / escala) + QLatin1Char('.') +
                QStringLiteral("%1").arg(a % escala, casas, 10, QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + s : s;
}

// Número geral com 15 dígitos significativos, como o texto de ponto flutuante da
// suíte ("1,23456789012346E15").
QString textoGeral15(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    QString mantissa = s.left(e);
    const int expoente = s.mid(e + 1).toInt();
    if (expoente < 15 && expoente >= -5) {
        std::snprintf(buf, sizeof buf, "%.15g", v);
        return QString::fromLatin1(buf).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    mantissa.replace(QLatin1Char('.'), QLatin1Char(','));
    return mantissa + QLatin1Char('E') + QString::number(expoente);
}

QString formataData(const QString& valor) {
    if (valor.isEmpty())
        return QStringLiteral("00/00/0000");
    const QDate d = LeDataSuite(valor);
    return DataSuite(d);
}

QString formataValor(const QString& valor, int largura) {
    if (valor.isEmpty())
        return QStringLiteral("0.00");
    const double x = LeNumeroSuite(valor);
    const double produto = std::nearbyint(x * 10000.0); // empate para o par
    if (!std::isfinite(produto) || std::fabs(produto) > 9.2e18)
        erroNumero(valor);
    const auto dezMil = qint64(produto);
    if (largura == 1)
        return textoFixo(divideParaPar(dezMil, 1000), 1);
    return textoFixo(divideParaPar(dezMil, 100), 2);
}

QString formataTexto(const QString& valor, int largura) {
    if (largura <= 0)
        return {};
    return RemoveAcentos(paraWin1252(QStringView(valor).left(largura)));
}

QString formataInteiro(const QString& valor, int largura) {
    QString digitos = SoNumeros(valor);
    if (digitos.isEmpty())
        return QStringLiteral("0");
    QString s;
    if (digitos.size() <= 15) {
        qsizetype i = 0;
        while (i < digitos.size() - 1 && digitos[i] == QLatin1Char('0'))
            ++i;
        s = digitos.mid(i);
    } else {
        s = textoGeral15(std::strtod(digitos.toLatin1().constData(), nullptr));
    }
    if (s.size() < largura)
        s = QString(largura - s.size(), QLatin1Char('0')) + s;
    return s;
}

} // namespace

QString FormataCampo(const QString& tipo, const QString& valor, int largura) {
    const QChar t = tipo.isEmpty() ? QChar() : tipo.at(0).toUpper();
    switch (t.unicode()) {
    case 'D':
        return formataData(valor);
    case 'V':
        return formataValor(valor, largura);
    case 'S':
        return formataTexto(valor, largura);
    case 'I':
        return formataInteiro(valor, largura);
    default:
        return valor;
    }
}

QString RemoveAcentos(const QByteArray& textoWin1252) {
    QByteArray b = textoWin1252;
    const auto& troca = tabela().troca;
    bool alto = false;
    for (char& c : b) {
        c = troca[static_cast<unsigned char>(c)];
        alto = alto || static_cast<unsigned char>(c) >= 0x80;
    }
    if (!alto)
        return QString::fromLatin1(b);
    return QString::fromUtf8(b);
}

QString SoNumeros(const QString& texto) {
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            s.append(c);
    return s;
}

double Arredonda(double x, int n) {
    if (!std::isfinite(x))
        return x;
    // 18 dígitos significativos do valor, arredondados na casa n para longe do zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(x));
    // buf: d.ddddddddddddddddde±XX
    QByteArray digitos;
    digitos.append(buf[0]);
    digitos.append(buf + 2, 17);
    const int expoente = std::atoi(std::strchr(buf, 'e') + 1);
    // posição da casa decimal: dígitos[0] vale 10^expoente
    const int manter = expoente + 1 + n; // quantos dígitos ficam
    if (manter < 0)
        return 0.0;
    QByteArray mantidos = digitos.left(manter);
    while (mantidos.size() < manter)
        mantidos.append('0');
    bool sobe = manter < digitos.size() && digitos[manter] >= '5';
    // soma 1 à última casa mantida
    if (sobe) {
        int i = int(mantidos.size()) - 1;
        for (; i >= 0; --i) {
            if (mantidos[i] == '9') {
                mantidos[i] = '0';
            } else {
                mantidos[i] = char(mantidos[i] + 1);
                break;
            }
        }
        if (i < 0)
            mantidos.prepend('1');
    }
    if (mantidos.isEmpty())
        return 0.0;
    QByteArray texto = mantidos;
    if (n > 0) {
        while (texto.size() <= n)
            texto.prepend('0');
        texto.insert(texto.size() - n, '.');
    } else {
        for (int i = 0; i < -n; ++i)
            texto.append('0');
    }
    const double v = std::strtod(texto.constData(), nullptr);
    return x < 0 ? -v : v;
}

QString VersaoExe() {
    return QStringLiteral(TCEAL_VERSAO);
}

QString DataSuite(const QDate& data) {
    if (!data.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QDate LeDataSuite(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // d/m/yyyy, com hora opcional depois de um branco
    const QString dataParte = t.section(QLatin1Char(' '), 0, 0);
    const QStringList p = dataParte.split(QLatin1Char('/'));
    if (p.size() != 3)
        erroData(texto);
    bool okD = false, okM = false, okA = false;
    const int d = p[0].toInt(&okD);
    const int m = p[1].toInt(&okM);
    const int a = p[2].toInt(&okA);
    if (!okD || !okM || !okA || p[0].size() > 2 || p[1].size() > 2 || p[2].size() != 4)
        erroData(texto);
    const QDate data(a, m, d);
    if (!data.isValid())
        erroData(texto);
    return data;
}

double LeNumeroSuite(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char('.')))
        erroNumero(texto);
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        erroNumero(texto);
    return v;
}

bool LeDecimalSuite(const QString& texto, qint64& dezMilesimos) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    bool negativo = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativo = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 inteiro = 0;
    int digitos = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
        if (inteiro > 92233720368547LL)
            return false;
        inteiro = inteiro * 10 + (t[i].unicode() - '0');
    }
    qint64 fracao = 0;
    int casas = 0;
    bool resto = false, restoMeio = false, restoAcima = false;
    if (i < t.size() && t[i] == QLatin1Char(',')) {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
            const int dg = t[i].unicode() - '0';
            if (casas < 4) {
                fracao = fracao * 10 + dg;
                ++casas;
            } else if (!resto) {
                resto = true;
                restoMeio = dg == 5;
                restoAcima = dg > 5;
            } else if (dg != 0 && restoMeio) {
                restoMeio = false;
                restoAcima = true;
            }
        }
    }
    if (i != t.size() || digitos == 0)
        return false;
    while (casas < 4) {
        fracao *= 10;
        ++casas;
    }
    qint64 v = inteiro * 10000 + fracao;
    if (restoAcima || (restoMeio && (v % 2) != 0))
        ++v;
    dezMilesimos = negativo ? -v : v;
    return true;
}

QString FormataMoedaBR(qint64 dezMilesimos) {
    const bool negativo = dezMilesimos < 0;
    quint64 a = negativo ? quint64(-(dezMilesimos + 1)) + 1 : quint64(dezMilesimos);
    quint64 centavos = a / 100 + ((a % 100) >= 50 ? 1 : 0); // metade para longe do zero
    const QString inteiro = QString::number(centavos / 100);
    QString agrupado;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado.append(QLatin1Char('.'));
        agrupado.append(inteiro[i]);
    }
    QString s = agrupado + QLatin1Char(',') +
                QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return negativo && centavos != 0 ? QLatin1Char('-') + s : s;
}

} // namespace tceal
