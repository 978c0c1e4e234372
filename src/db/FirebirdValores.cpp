// Valores lidos do banco, suas formas de texto na suíte e o Resultado.
#include "core/Win1252.h"
#include "db/Firebird.h"

#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace tceal::fb {

namespace {

// Sentinel Julian day stored by deData for an invalid QDate; data() turns it back into an invalid
// QDate, so no real day number is ever taken for "no date".
constexpr qint64 kDiaJulianoNulo = std::numeric_limits<qint64>::min();

const char* const kBrancos = "";

// `v` em `p` com zeros à esquerda até `largura` caracteres (o sinal conta, como
// no rightJustified); devolve o novo fim. Os textos de número e data são montados
// num buffer só: um valor por lançamento lido.
template <typename Inteiro> char* comZeros(char* p, Inteiro v, qsizetype largura) {
    // 24 bytes hold any 64-bit value with its sign (at most 20 characters), so to_chars cannot run
    // out of room here.
    char algarismos[24];
    const char* fim = std::to_chars(algarismos, algarismos + sizeof algarismos, v).ptr;
    // The width counts everything to_chars wrote, sign included: comZeros(p, 7, 2) writes "07",
    // and a width of 0 writes the plain digits.
    for (qsizetype n = fim - algarismos; n < largura; ++n)
        *p++ = '0';
    return std::copy(static_cast<const char*>(algarismos), fim, p);
}

QString textoHora(int ms) {
    // Milliseconds are cut to whole seconds and hours are not wrapped: 3723999 ms gives 3723 s and
    // "01:02:03".
    const int s = ms / 1000;
    char texto[48];
    char* p = comZeros(texto, s / 3600, 2);
    *p++ = ':';
    p = comZeros(p, s / 60 % 60, 2);
    *p++ = ':';
    p = comZeros(p, s % 60, 2);
    return QString::fromLatin1(texto, p - texto);
}

QString textoData(const QDate& d) {
    char texto[48];
    // Day and month are padded to two digits and the year to four, giving dd/mm/yyyy with "/"
    // between the parts.
    char* p = comZeros(texto, d.day(), 2);
    *p++ = '/';
    p = comZeros(p, d.month(), 2);
    *p++ = '/';
    p = comZeros(p, d.year(), 4);
    return QString::fromLatin1(texto, p - texto);
}

// Decimal exato: dígitos, vírgula, casas sem zeros à direita.
QString textoDecimal(qint64 v, int escala) {
    const bool negativo = v < 0;
    // em sem sinal para não estourar no menor int64
    quint64 a = negativo ? quint64(0) - quint64(v) : quint64(v);
    quint64 potencia = 1;
    for (int i = 0; i < escala; ++i)
        potencia *= 10;
    const quint64 inteira = a / potencia;
    quint64 fracao = a % potencia;
    char texto[64];
    char* p = texto;
    if (negativo && a != 0)
        *p++ = '-';
    p = comZeros(p, inteira, 0);
    if (fracao != 0) {
        int casas = escala;
        // Trailing zeros are dropped, but casas still pads leading ones: 1005 with escala 3 gives
        // fracao 5 and casas 3, so "1,005".
        while (fracao % 10 == 0) {
            fracao /= 10;
            --casas;
        }
        *p++ = ',';
        p = comZeros(p, fracao, casas);
    }
    return QString::fromLatin1(texto, p - texto);
}

// Como o FloatToStr da suíte: 15 dígitos significativos, notação científica
// quando a parte inteira passa de 15 dígitos ou o valor é menor que 0,00001.
QString textoReal(double r) {
    if (std::isnan(r))
        return QStringLiteral("NAN");
    if (std::isinf(r))
        return r < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (r == 0)
        return QStringLiteral("0");
    char buf[64];
    // %.14e yields exactly 15 significant digits: one before the point and fourteen after it,
    // followed by the exponent.
    std::snprintf(buf, sizeof buf, "%.14e", r);
    // buf: [-]d.dddddddddddddde[+-]xx
    const char* p = buf;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    QByteArray digitos;
    digitos += *p++;
    ++p; // ponto
    while (*p != 'e')
        digitos += *p++;
    ++p;
    const int expoente = std::atoi(p);
    // Trailing zeros are trimmed, keeping at least one digit: 1234.5 gives "123450000000000",
    // which becomes "12345" with exponent 3.
    while (digitos.size() > 1 && digitos.endsWith('0'))
        digitos.chop(1);
    QString s = negativo ? QStringLiteral("-") : QString();
    // Exponent 15 or more means 16 or more integer digits, and below -5 means a magnitude under
    // 0,00001; either case prints as mantissa and E, so 1e20 becomes "1E20".
    if (expoente >= 15 || expoente < -5) {
        s += QChar(digitos[0]);
        if (digitos.size() > 1)
            s += u',' + QString::fromLatin1(digitos.mid(1));
        s += u'E' + QString::number(expoente);
    } else if (expoente < 0) {
        // A negative exponent e puts -e-1 zeros after "0,": 0.00012 has exponent -4, giving "0," +
        // "000" + "12".
        s += QStringLiteral("0,") + QString(-expoente - 1, u'0') + QString::fromLatin1(digitos);
    } else {
        // The integer part is padded with zeros when there are fewer digits than exponent+1: 1000
        // has digits "1" and exponent 3, giving "1000"; 1234.5 gives "1234,5".
        const QByteArray inteira = digitos.left(expoente + 1).leftJustified(expoente + 1, '0');
        s += QString::fromLatin1(inteira);
        if (digitos.size() > expoente + 1)
            s += u',' + QString::fromLatin1(digitos.mid(expoente + 1));
    }
    return s;
}

} // namespace

Valor Valor::deTexto(const char* bytes, qsizetype tamanho) {
    Valor v;
    v.tipo_ = Tipo::Texto;
    // A null pointer is replaced by kBrancos, so bytes() never builds a view from a null pointer;
    // the bytes are not copied and must outlive the Valor.
    v.u_.p = bytes ? bytes : kBrancos;
    // aux_ holds the byte length for Texto, the scale for Decimal and the milliseconds for Hora
    // and DataHora.
    v.aux_ = qint32(tamanho);
    return v;
}

Valor Valor::deInteiro(qint64 i) {
    Valor v;
    v.tipo_ = Tipo::Inteiro;
    v.u_.i = i;
    return v;
}

Valor Valor::deDecimal(qint64 inteiro, int escala) {
    Valor v;
    v.tipo_ = Tipo::Decimal;
    v.u_.i = inteiro;
    v.aux_ = escala;
    return v;
}

Valor Valor::deReal(double r) {
    Valor v;
    v.tipo_ = Tipo::Real;
    v.u_.r = r;
    return v;
}

Valor Valor::deData(const QDate& d) {
    Valor v;
    v.tipo_ = Tipo::Data;
    v.u_.i = d.isValid() ? d.toJulianDay() : kDiaJulianoNulo;
    return v;
}

Valor Valor::deHora(int ms) {
    Valor v;
    v.tipo_ = Tipo::Hora;
    v.aux_ = ms;
    return v;
}

Valor Valor::deDataHora(const QDate& d, int ms) {
    // DataHora keeps the Julian day from deData in u_ and the time of day in aux_, so data()
    // serves both date types.
    Valor v = deData(d);
    v.tipo_ = Tipo::DataHora;
    v.aux_ = ms;
    return v;
}

Valor Valor::deLogico(bool b) {
    Valor v;
    v.tipo_ = Tipo::Logico;
    v.u_.i = b ? 1 : 0;
    return v;
}

QByteArrayView Valor::bytes() const {
    if (tipo_ != Tipo::Texto)
        return {};
    return QByteArrayView(u_.p, aux_);
}

QString Valor::texto() const {
    return tipo_ == Tipo::Texto ? deWin1252(bytes()) : QString();
}

qint64 Valor::inteiro() const {
    switch (tipo_) {
    case Tipo::Inteiro:
    case Tipo::Decimal:
    case Tipo::Logico:
        return u_.i;
    case Tipo::Real:
        // A Real converts by truncating toward zero, and types that hold no number give 0.
        return qint64(u_.r);
    default:
        return 0;
    }
}

fb::Decimal Valor::decimal() const {
    if (tipo_ == Tipo::Decimal || tipo_ == Tipo::Inteiro)
        return {u_.i, escala()};
    return {};
}

double Valor::real() const {
    switch (tipo_) {
    case Tipo::Real:
        return u_.r;
    case Tipo::Inteiro:
        return double(u_.i);
    case Tipo::Decimal:
        // The scaled integer is divided by ten to the scale: 12345 with scale 2 gives 123.45.
        return double(u_.i) / std::pow(10.0, aux_);
    default:
        return 0;
    }
}

QDate Valor::data() const {
    if ((tipo_ != Tipo::Data && tipo_ != Tipo::DataHora) || u_.i == kDiaJulianoNulo)
        return {};
    return QDate::fromJulianDay(u_.i);
}

QString textoSuite(const Valor& v) {
    switch (v.tipo()) {
    case Valor::Tipo::Nulo:
        return {};
    case Valor::Tipo::Texto:
        return v.texto();
    case Valor::Tipo::Inteiro: {
        char texto[24];
        // Width 0 gives the plain digits with the sign, with no padding.
        return QString::fromLatin1(texto, comZeros(texto, v.inteiro(), 0) - texto);
    }
    case Valor::Tipo::Decimal:
        return textoDecimal(v.inteiro(), v.escala());
    case Valor::Tipo::Real:
        return textoReal(v.real());
    case Valor::Tipo::Data:
        return textoData(v.data());
    case Valor::Tipo::Hora:
        return textoHora(v.milissegundos());
    case Valor::Tipo::DataHora:
        // meia-noite exata some, como no DateTimeToStr da suíte
        if (v.milissegundos() == 0)
            return textoData(v.data());
        return textoData(v.data()) + u' ' + textoHora(v.milissegundos());
    case Valor::Tipo::Logico:
        return v.logico() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

// Blocos de bytes do Resultado: nunca se movem, para que os valores de texto
// possam apontar para eles.
struct Resultado::Blocos {
    // Texts over a quarter of a block (64 KiB) get their own exact-size block; smaller texts share
    // 256 KiB blocks.
    static constexpr qsizetype kTamanho = 256 * 1024;
    // Moving the unique_ptrs when the vector grows leaves the char arrays in place, so pointers
    // returned by guardar stay valid until the Blocos is destroyed.
    std::vector<std::unique_ptr<char[]>> lista;
    char* livre = nullptr;
    qsizetype restante = 0;

    const char* guardar(const char* bytes, qsizetype n) {
        if (n == 0)
            return kBrancos;
        if (n > kTamanho / 4) {
            // texto grande (blob) ganha bloco próprio
            lista.push_back(std::make_unique_for_overwrite<char[]>(size_t(n)));
            std::memcpy(lista.back().get(), bytes, size_t(n));
            return lista.back().get();
        }
        // When a text does not fit, a fresh block is opened and what is left of the old one is
        // never used again.
        if (n > restante) {
            lista.push_back(std::make_unique_for_overwrite<char[]>(size_t(kTamanho)));
            livre = lista.back().get();
            restante = kTamanho;
        }
        char* destino = livre;
        std::memcpy(destino, bytes, size_t(n));
        livre += n;
        restante -= n;
        return destino;
    }
};

Resultado::Resultado() : blocos_(std::make_unique<Blocos>()) {}
Resultado::~Resultado() = default;
// A Resultado that was moved from may have a null blocos_, so guardar creates it again on demand.
Resultado::Resultado(Resultado&&) noexcept = default;
Resultado& Resultado::operator=(Resultado&&) noexcept = default;

namespace {

char16_t minusculaAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Espalhamento sem caixa de um nome só ASCII; vazio quando há outro caractere.
std::optional<quint32> espalhamentoAscii(QStringView nome) {
    // Each character is lowered before it is mixed in, so names that differ only in ASCII case
    // hash alike, which the lookup table needs.
    quint32 h = 2166136261u;
    for (QChar c : nome) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        h = (h ^ minusculaAscii(c.unicode())) * 16777619u;
    }
    return h;
}

bool iguaisAsciiSemCaixa(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (minusculaAscii(a[i].unicode()) != minusculaAscii(b[i].unicode()))
            return false;
    return true;
}

} // namespace

int Resultado::indiceLinear(QStringView nome) const {
    for (int i = 0; i < nomes_.size(); ++i)
        if (nomes_[i].size() == nome.size() && nomes_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Resultado::indice(QStringView nome) const {
    // O mesmo texto pedido de novo (os geradores pedem as colunas pelos mesmos
    // nomes a cada linha): a pista do endereço, confirmada pela igualdade exata —
    // nomes iguais sem caixa não se repetem, então o igual exato é a coluna.
    const quintptr endereco = reinterpret_cast<quintptr>(nome.data());
    Pista& pista = pistas_[((endereco >> 3) ^ (endereco >> 11)) % pistas_.size()];
    if (pista.dados == nome.data() && pista.indice >= 0 && pista.indice < nomes_.size() &&
        QStringView(nomes_[pista.indice]) == nome)
        return pista.indice;
    const int i = indiceSemPista(nome);
    // A hint is stored only on an exact match, so a request that differs in case is always
    // resolved by indiceSemPista.
    if (i >= 0 && QStringView(nomes_[i]) == nome)
        pista = {nome.data(), i};
    return i;
}

int Resultado::indiceSemPista(QStringView nome) const {
    // Nomes ASCII pela tabela: entre nomes ASCII, sem caixa é o mesmo que a dobra
    // de caixa do Qt.
    if (!porNome_.empty()) {
        if (const std::optional<quint32> h = espalhamentoAscii(nome)) {
            const size_t mascara = porNome_.size() - 1;
            // Linear probing over a power-of-two table; montarPorNome leaves at least half the
            // slots empty, so a -1 is always reached and the loop ends.
            for (size_t p = *h & mascara;; p = (p + 1) & mascara) {
                const int i = porNome_[p];
                if (i < 0)
                    return -1;
                if (iguaisAsciiSemCaixa(nomes_[i], nome))
                    return i;
            }
        }
    }
    // A non-ASCII name, or a table left empty by montarPorNome, falls back to the linear
    // case-insensitive search.
    return indiceLinear(nome);
}

void Resultado::montarPorNome() {
    porNome_.clear();
    std::vector<quint32> hs;
    for (const QString& n : std::as_const(nomes_)) {
        const std::optional<quint32> h = espalhamentoAscii(n);
        if (!h)
            return; // um nome fora do ASCII: busca coluna a coluna
        hs.push_back(*h);
    }
    // The table size is a power of two of at least 8 and at least twice the column count, so the
    // mask can replace the modulo: 3 names give 8 slots, 5 names give 16.
    size_t tamanho = 8;
    while (tamanho < 2 * hs.size())
        tamanho *= 2;
    porNome_.assign(tamanho, -1);
    for (size_t i = 0; i < hs.size(); ++i) {
        size_t p = hs[i] & (tamanho - 1);
        while (porNome_[p] >= 0)
            p = (p + 1) & (tamanho - 1);
        porNome_[p] = int(i);
    }
}

void Resultado::definirColunas(const QStringList& nomes) {
    nomes_.clear();
    porNome_.clear();
    pistas_ = {};
    valores_.clear();
    for (const QString& n : nomes) {
        QString unico = n;
        // Names are made unique regardless of case, which the hash lookup relies on: "ID", "id",
        // "ID" become "ID", "id_1", "ID_2", because "ID_1" already matches "id_1".
        for (int k = 1; indiceLinear(unico) >= 0; ++k)
            unico = n + u'_' + QString::number(k);
        nomes_ << unico;
    }
    montarPorNome();
}

Valor* Resultado::novaLinha() {
    const size_t inicio = valores_.size();
    // Appends one default row of column-count Valores; growing the vector can move the storage, so
    // the returned pointer is only good until the next novaLinha.
    valores_.resize(inicio + size_t(nomes_.size()));
    return valores_.data() + inicio;
}

const char* Resultado::guardar(const char* bytes, qsizetype tamanho) {
    if (!blocos_)
        blocos_ = std::make_unique<Blocos>();
    return blocos_->guardar(bytes, tamanho);
}

} // namespace tceal::fb
