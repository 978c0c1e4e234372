/*
 * Turns the bytes of one SICAP file into a Tabela. lerTabela maps the file, or takes bytes already
 * read, and LeitorSicap walks them once from front to back. It splits the Sicap root into records,
 * and each record's child elements into fields matched forward against the layout order. Each
 * value is kept as a Trecho, an offset and length into the file bytes or, for values with
 * entities, into copias_, flagged by kCopiado; Tabela's accessors turn these back into views.
 * Non-fatal deviations are collected as ProblemaLeitura and parsing goes on, while the first fatal
 * error stops it and marks the table malformed, keeping the records already read.
 */
#include "conferencia/LeitorSicap.h"

#include "core/Erros.h"
#include "core/Win1252.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace tceal::conferencia {

// Key positions are resolved once here, so chave() need not search by name. Key names missing from
// this layout are dropped, and if none remain the records are labelled "registro N".
Tabela::Tabela(QString arquivo, LeiauteArquivo leiaute)
    : arquivo_(std::move(arquivo)), leiaute_(std::move(leiaute)) {
    for (const QString& c : camposChave(leiaute_.arquivo)) {
        const int i = campo(c);
        if (i >= 0)
            chave_.push_back(i);
    }
}

Tabela::~Tabela() = default;

// A linear search in file order with exact comparison, so case matters.
int Tabela::campo(QStringView nome) const {
    for (size_t i = 0; i < leiaute_.campos.size(); ++i)
        if (leiaute_.campos[i].nome == nome)
            return int(i);
    return -1;
}

QByteArrayView Tabela::valor(qsizetype registro, int campo) const {
    // A negative campo, which is what campo() returns for an unknown name, yields an empty view,
    // the same as an absent field.
    if (campo < 0)
        return {};
    // Values are stored row-major, one Trecho per layout field per record. With 5 fields, record 2
    // field 3 sits at index 2*5+3 = 13.
    const Trecho& t = valores_[size_t(registro) * leiaute_.campos.size() + size_t(campo)];
    if (t.tam == kAusente)
        return {};
    // The high bit marks an offset into copias_ for entity-decoded values, and masking it off
    // gives the real offset. Every other value points into the file buffer at base_.
    if (t.pos & kCopiado)
        return QByteArrayView(copias_.constData() + (t.pos & ~kCopiado), t.tam);
    return QByteArrayView(base_ + t.pos, t.tam);
}

QString Tabela::texto(qsizetype registro, int campo) const {
    return deWin1252(valor(registro, campo));
}

bool Tabela::presente(qsizetype registro, int campo) const {
    // Tells an empty element (present, length 0) from a field that never came in the record.
    // valor() returns an empty view for both.
    return campo >= 0 &&
           valores_[size_t(registro) * leiaute_.campos.size() + size_t(campo)].tam != kAusente;
}

QString Tabela::chave(qsizetype registro) const {
    // Record numbers shown to users are one-based.
    if (chave_.empty())
        return QStringLiteral("registro %1").arg(registro + 1);
    QString s;
    for (size_t i = 0; i < chave_.size(); ++i) {
        if (i > 0)
            s += QLatin1Char('/');
        // Key values are joined in camposChave order. An absent key field adds an empty piece
        // between the slashes.
        s += texto(registro, chave_[i]);
    }
    return s;
}

namespace {

// Quantos problemas de um tipo um arquivo guarda (os achados têm limite próprio).
constexpr int kMaximoPorTipo = 200;

bool nomeXml(char c) {
    // Accepts only ASCII name characters, so any other byte ends a tag name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// Tamanho de uma sequência UTF-8 de vários bytes que começa em p (0: não é).
int sequenciaUtf8(const unsigned char* p, const unsigned char* fim) {
    const unsigned char c = *p;
    // The lead byte sets the length: 0xC2–0xDF means two bytes, 0xE0–0xEF three, 0xF0–0xF4 four.
    // Any other byte gives 0.
    const int n = c >= 0xC2 && c <= 0xDF   ? 2
                  : c >= 0xE0 && c <= 0xEF ? 3
                  : c >= 0xF0 && c <= 0xF4 ? 4
                                           : 0;
    // A sequence cut short by the end of the value does not count as UTF-8.
    if (n == 0 || fim - p < n)
        return 0;
    // Each following byte must be 10xxxxxx. For example, 0xC3 0xA9 gives 2, but 0xC3 followed by a
    // space gives 0.
    for (int i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

// Primeira ocorrência de `agulha` em [ini, fim); fim quando não há.
const char* procurar(const char* ini, const char* fim, std::string_view agulha) {
    return std::search(ini, fim, agulha.begin(), agulha.end());
}

bool inteiro32(QByteArrayView v) {
    if (v.isEmpty())
        return true; // inteiro nulo: elemento vazio
    // An optional leading minus sign; a lone "-" is rejected.
    qsizetype i = v[0] == '-' ? 1 : 0;
    if (i == v.size())
        return false;
    qint64 n = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9')
            return false;
        n = n * 10 + (v[i] - '0');
        // Accumulation stops once it passes 2147483648, so long digit strings cannot overflow
        // qint64.
        if (n > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    // 2147483648 is allowed only when negated: "-2147483648" passes and "2147483648" fails.
    return v[0] == '-' || n <= std::numeric_limits<qint32>::max();
}

} // namespace

// O analisador: um passo sobre os bytes, contando linhas, sem voltar atrás.
class LeitorSicap {
public:
    // Layout field names are turned into Latin-1 bytes once, so field tags are compared byte for
    // byte. fim_ is the base plus the byte count the caller passes in.
    LeitorSicap(Tabela& t, std::vector<ProblemaLeitura>& problemas, qint64 tamanho)
        : t_(t), problemas_(problemas), ini_(t.base_), p_(t.base_), fim_(t.base_ + tamanho),
          elemento_(t.leiaute_.elemento().toLatin1()) {
        for (const DefinicaoCampo& c : t.leiaute_.campos)
            nomes_.push_back(c.nome.toLatin1());
    }

    void ler() {
        if (!analisar())
            t_.malformado_ = true;
        // Runs even after a fatal error, on the values scanned so far. UTF-8 is reported on a BOM,
        // or when some well-formed multibyte sequences appeared and no stray high byte did. For
        // example, 12 sequences and 0 stray bytes gives "12 caracteres de vários bytes", while a
        // single high byte that starts no valid sequence suppresses the report.
        if (bomUtf8_ || (utf8Validos_ > 0 && altosInvalidos_ == 0))
            problema(
                ProblemaLeitura::Tipo::Codificacao, -1,
                QStringLiteral("o arquivo está em UTF-8 (%1), não em Windows-1252: os "
                               "acentos chegam trocados ao tribunal")
                    .arg(bomUtf8_
                             ? QStringLiteral("marca de ordem de bytes no início")
                             : QStringLiteral("%1 caracteres de vários bytes").arg(utf8Validos_)));
    }

private:
    bool analisar() {
        // A leading BOM is skipped and remembered, so the declaration check finds "<?xml" at the
        // start.
        if (fim_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) {
            bomUtf8_ = true;
            p_ += 3;
        }
        if (p_ == fim_)
            return fatal(QStringLiteral("o arquivo está vazio"));
        // A missing declaration is only an Estrutura problem. declaracao fails only when an opened
        // "<?xml" never closes.
        if (!declaracao())
            return false;
        espacos();
        if (p_ >= fim_)
            return fatal(QStringLiteral("o arquivo termina antes do elemento <Sicap>"));
        // The next thing must be a start tag, not an end tag or loose text.
        if (*p_ != '<' || p_ + 1 >= fim_ || p_[1] == '/')
            return fatal(QStringLiteral("não começa pelo elemento <Sicap>"));
        ++p_;
        const QByteArray raiz = nome();
        if (raiz != "Sicap")
            return fatal(QStringLiteral("não é um arquivo do SICAP: o elemento principal é <%1>, "
                                        "não <Sicap>")
                             .arg(QString::fromLatin1(raiz)));
        // "<Sicap/>" is accepted as a file with zero records.
        bool vazio = false;
        if (!fimDaMarca(vazio))
            return false;
        if (!vazio && !registros())
            return false;
        // Only whitespace, comments and processing instructions may follow </Sicap>.
        espacos();
        if (p_ < fim_)
            return fatal(QStringLiteral("há conteúdo depois de </Sicap>"));
        return true;
    }

    // Primeira linha: <?xml version="1.0" encoding="ISO-8859-1"?>.
    bool declaracao() {
        if (fim_ - p_ < 5 || std::memcmp(p_, "<?xml", 5) != 0) {
            problema(ProblemaLeitura::Tipo::Estrutura, -1,
                     QStringLiteral("falta a declaração <?xml ... ?> na primeira linha"));
            return true;
        }
        const char* f = procurar(p_, fim_, "?>");
        if (f == fim_)
            return fatal(QStringLiteral("a declaração <?xml não termina"));
        const QByteArray decl(p_, f - p_);
        p_ = f + 2;
        const qsizetype i = decl.indexOf("encoding=");
        QByteArray cod;
        // Worked case: in encoding="ISO-8859-1", decl[i+9] is the opening quote (either kind) and
        // the value runs from i+10 up to the next matching quote. The i+10 < size test guarantees
        // at least one byte after the quote.
        if (i >= 0 && i + 10 < decl.size()) {
            const char aspa = decl[i + 9];
            const qsizetype j = decl.indexOf(aspa, i + 10);
            if (j > 0)
                cod = decl.mid(i + 10, j - i - 10).toUpper();
        }
        // The value was uppercased, so "iso-8859-1" is accepted. A missing or unclosed encoding
        // leaves cod empty and produces the "não diz a codificação" message.
        if (cod != "ISO-8859-1" && cod != "WINDOWS-1252")
            problema(ProblemaLeitura::Tipo::Codificacao, -1,
                     cod.isEmpty() ? QStringLiteral("a declaração não diz a codificação "
                                                    "(o leiaute pede ISO-8859-1)")
                                   : QStringLiteral("a declaração diz encoding=\"%1\"; o "
                                                    "leiaute pede ISO-8859-1")
                                         .arg(QString::fromLatin1(cod)));
        return true;
    }

    bool registros() {
        for (;;) {
            espacos();
            if (p_ >= fim_)
                return fatal(QStringLiteral("o arquivo termina antes de </Sicap> (truncado)"));
            if (*p_ != '<')
                return fatal(QStringLiteral("texto solto entre os registros"));
            // The only end tag allowed at record level is </Sicap>.
            if (p_ + 1 < fim_ && p_[1] == '/') {
                p_ += 2;
                const QByteArray n = nome();
                if (n != "Sicap")
                    return fatal(QStringLiteral("</%1> sem o início correspondente")
                                     .arg(QString::fromLatin1(n)));
                return fechaMarca();
            }
            ++p_;
            if (!registro())
                return false;
        }
    }

    bool registro() {
        // Keeps the line of the record's opening "<" for Tabela::linha().
        const int linha = linha_;
        const QByteArray n = nome();
        if (n.isEmpty())
            return fatal(QStringLiteral("marca sem nome"));
        const qsizetype reg = qsizetype(t_.linhas_.size());
        t_.linhas_.push_back(linha);
        // Each layout field starts as a Trecho with tam = kAusente, so fields that are never
        // matched stay absent.
        t_.valores_.resize(t_.valores_.size() + nomes_.size());
        QStringList faltas;
        // A wrong element name is a complaint about the record only; its fields are still read.
        if (n != elemento_)
            faltas << QStringLiteral("o elemento do registro é <%1>, não <%2>")
                          .arg(QString::fromLatin1(n), QString::fromLatin1(elemento_));
        bool vazio = false;
        if (!fimDaMarca(vazio))
            return false;
        // esperado is the index of the next layout field a child may match, and it only moves
        // forward.
        size_t esperado = 0;
        while (!vazio) {
            espacos();
            if (p_ >= fim_)
                return fatal(QStringLiteral("o arquivo termina dentro de um registro (truncado)"));
            if (*p_ != '<')
                return fatal(QStringLiteral("texto solto dentro do registro <%1>")
                                 .arg(QString::fromLatin1(n)));
            if (p_ + 1 < fim_ && p_[1] == '/') {
                p_ += 2;
                const QByteArray f = nome();
                if (f != n)
                    return fatal(QStringLiteral("</%1> fecha o registro <%2>")
                                     .arg(QString::fromLatin1(f), QString::fromLatin1(n)));
                if (!fechaMarca())
                    return false;
                break;
            }
            ++p_;
            if (!campo(reg, esperado, faltas))
                return false;
        }
        for (size_t i = esperado; i < nomes_.size(); ++i)
            faltas << QStringLiteral("falta o campo <%1>").arg(QString::fromLatin1(nomes_[i]));
        // All complaints about one record become a single Estrutura problem, joined with "; ".
        if (!faltas.isEmpty())
            problema(ProblemaLeitura::Tipo::Estrutura, reg, faltas.join(QStringLiteral("; ")));
        return true;
    }

    // Um campo <Nome>valor</Nome>, casado com o próximo campo esperado do leiaute.
    bool campo(qsizetype reg, size_t& esperado, QStringList& faltas) {
        const QByteArray f = nome();
        if (f.isEmpty())
            return fatal(QStringLiteral("marca sem nome"));
        bool vazio = false;
        if (!fimDaMarca(vazio))
            return false;
        // <Campo/> and <Campo></Campo> both give pos 0, tam 0: present but empty, unlike kAusente.
        Tabela::Trecho valor{0, 0};
        if (!vazio) {
            if (!texto(valor))
                return false;
            // The text must be followed at once by an end tag; a nested element makes the file
            // unreadable.
            if (fim_ - p_ < 2 || p_[0] != '<' || p_[1] != '/')
                return fatal(QStringLiteral("o campo <%1> contém outro elemento")
                                 .arg(QString::fromLatin1(f)));
            p_ += 2;
            if (nome() != f)
                return fatal(
                    QStringLiteral("o campo <%1> não fecha com </%1>").arg(QString::fromLatin1(f)));
            if (!fechaMarca())
                return false;
        }
        // Worked case: layout A,B,C with children A,C,B. A matches at 0 (esperado 1). C matches at
        // 2, B is reported missing, and esperado becomes 3. B then finds nothing ahead, is a known
        // name, and is reported out of order or repeated, and its value is discarded.
        size_t k = esperado;
        while (k < nomes_.size() && nomes_[k] != f)
            ++k;
        if (k == nomes_.size()) {
            const bool conhecido = std::find(nomes_.begin(), nomes_.end(), f) != nomes_.end();
            faltas << (conhecido ? QStringLiteral("o campo <%1> está fora de ordem ou repetido")
                                 : QStringLiteral("o campo <%1> não é do leiaute"))
                          .arg(QString::fromLatin1(f));
            return true;
        }
        for (size_t i = esperado; i < k; ++i)
            faltas << QStringLiteral("falta o campo <%1>").arg(QString::fromLatin1(nomes_[i]));
        esperado = k + 1;
        t_.valores_[size_t(reg) * nomes_.size() + k] = valor;
        // conferirTamanho reads the value back through valor(), so it must follow the store above.
        conferirTamanho(reg, k, valor);
        return true;
    }

    void conferirTamanho(qsizetype reg, size_t k, const Tabela::Trecho& trecho) {
        const DefinicaoCampo& d = t_.leiaute_.campos[k];
        const QByteArrayView v = t_.valor(reg, int(k));
        // Integer fields must fit in 32 bits, empty allowed, and only the first 40 bytes of a bad
        // value are quoted. For text, the length checked is trecho.tam, counted in bytes after
        // entity decoding.
        if (d.tipo == TipoCampo::Inteiro && !inteiro32(v))
            problema(ProblemaLeitura::Tipo::Tamanho, reg,
                     QStringLiteral("o campo <%1> deve ser um inteiro e contém \"%2\"")
                         .arg(d.nome, deWin1252(v.first(qMin<qsizetype>(v.size(), 40)))));
        else if (d.tipo == TipoCampo::Texto && trecho.tam > quint32(d.tamanho))
            problema(ProblemaLeitura::Tipo::Tamanho, reg,
                     QStringLiteral("o campo <%1> tem %2 caracteres; o máximo é %3")
                         .arg(d.nome)
                         .arg(trecho.tam)
                         .arg(d.tamanho));
    }

    // Texto até o próximo "<"; entidades decodificadas numa cópia.
    bool texto(Tabela::Trecho& trecho) {
        const char* ini = p_;
        // The value ends at the first "<" after the tag.
        const char* lt = static_cast<const char*>(std::memchr(p_, '<', size_t(fim_ - p_)));
        if (lt == nullptr)
            return fatal(QStringLiteral("o arquivo termina dentro de um valor (truncado)"));
        bool entidades = false;
        // One pass counts newlines for line numbers, flags entities, and tallies valid UTF-8
        // sequences against stray high bytes for the check in ler().
        for (const char* q = ini; q < lt; ++q) {
            const auto c = static_cast<unsigned char>(*q);
            if (c == '\n')
                ++linha_;
            else if (c == '&')
                entidades = true;
            else if (c >= 0x80) {
                const int n = sequenciaUtf8(reinterpret_cast<const unsigned char*>(q),
                                            reinterpret_cast<const unsigned char*>(lt));
                if (n > 0) {
                    ++utf8Validos_;
                    // Skips the continuation bytes so they are not counted as stray.
                    q += n - 1;
                } else {
                    ++altosInvalidos_;
                }
            }
        }
        p_ = lt;
        if (!entidades) {
            // Without entities the value is only an offset and length into the file buffer, with
            // no copy. The offset is measured from ini_, the same base valor() uses.
            trecho = {quint32(ini - ini_), quint32(lt - ini)};
            return true;
        }
        QByteArray v;
        for (const char* q = ini; q < lt; ++q) {
            if (*q != '&') {
                v += *q;
                continue;
            }
            // The entity runs to the next ";" inside the value. Without one, ent is empty and the
            // value is fatal.
            const char* fimEnt = static_cast<const char*>(std::memchr(q, ';', size_t(lt - q)));
            const QByteArray ent = fimEnt ? QByteArray(q + 1, fimEnt - q - 1) : QByteArray();
            int cod = -1;
            if (ent == "amp")
                cod = '&';
            else if (ent == "lt")
                cod = '<';
            else if (ent == "gt")
                cod = '>';
            else if (ent == "quot")
                cod = '"';
            else if (ent == "apos")
                cod = '\'';
            else if (ent.startsWith('#')) {
                bool ok = false;
                // "#x" means hexadecimal and "#" alone decimal. Zero, negative values and values
                // above 0x10FFFF are rejected.
                cod = ent.startsWith("#x") ? ent.mid(2).toInt(&ok, 16) : ent.mid(1).toInt(&ok);
                if (!ok || cod <= 0 || cod > 0x10FFFF)
                    cod = -1;
            }
            if (cod < 0)
                return fatal(QStringLiteral("\"&\" sem uma entidade válida"));
            // Code points below 0x100 outside 0x80–0x9F are kept as the same byte, so &#233; gives
            // byte 233. The others go through byteWin1252, and a negative result is stored as "?".
            const int b =
                cod < 0x100 && (cod < 0x80 || cod > 0x9F) ? cod : byteWin1252(char16_t(cod));
            v += char(b < 0 ? '?' : b);
            // q lands on ";" and the loop increment steps past it.
            q = fimEnt;
        }
        // The decoded bytes go to the end of copias_, and the offset carries kCopiado so valor()
        // reads them from there.
        trecho = {quint32(t_.copias_.size()) | Tabela::kCopiado, quint32(v.size())};
        t_.copias_ += v;
        return true;
    }

    QByteArray nome() {
        const char* ini = p_;
        // Reads the longest run of name characters. The result may be empty, which callers treat
        // as a nameless or mismatched tag.
        while (p_ < fim_ && nomeXml(*p_))
            ++p_;
        return QByteArray(ini, p_ - ini);
    }

    // Depois do nome de uma marca de início: atributos ignorados, ">" ou "/>".
    bool fimDaMarca(bool& vazio) {
        // Attributes are skipped up to the next ">", and newlines inside them are still counted.
        const char* f = static_cast<const char*>(std::memchr(p_, '>', size_t(fim_ - p_)));
        if (f == nullptr)
            return fatal(QStringLiteral("o arquivo termina dentro de uma marca (truncado)"));
        linha_ += int(std::count(p_, f, '\n'));
        // "/>" marks an empty element; the f > p_ test guards the look-back.
        vazio = f > p_ && f[-1] == '/';
        p_ = f + 1;
        return true;
    }

    bool fechaMarca() {
        // Only spaces and tabs may sit between an end tag's name and ">".
        while (p_ < fim_ && (*p_ == ' ' || *p_ == '\t'))
            ++p_;
        if (p_ >= fim_ || *p_ != '>')
            return fatal(QStringLiteral("marca de fim sem \">\" (truncado?)"));
        ++p_;
        return true;
    }

    // Brancos, comentários e instruções de processamento entre as marcas.
    void espacos() {
        for (;;) {
            while (p_ < fim_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) {
                if (*p_ == '\n')
                    ++linha_;
                ++p_;
            }
            const char* f = nullptr;
            if (fim_ - p_ >= 4 && std::memcmp(p_, "<!--", 4) == 0)
                f = procurar(p_ + 4, fim_, "-->");
            else if (fim_ - p_ >= 2 && std::memcmp(p_, "<?", 2) == 0)
                f = procurar(p_ + 2, fim_, "?>");
            else
                return;
            if (f == fim_)
                return; // o resto do arquivo é comentário: o chamador acusa o fim
            linha_ += int(std::count(p_, f, '\n'));
            // The terminator that was found sets the step: "-->" is three bytes and "?>" is two.
            p_ = f + (*f == '-' ? 3 : 2);
        }
    }

    bool fatal(const QString& texto) {
        // Erro no último byte: o arquivo acaba no meio de uma marca ou de um valor.
        const bool noFim = p_ >= fim_ && !texto.contains(QLatin1String("truncado"));
        problema(
            ProblemaLeitura::Tipo::Malformado, -1,
            QStringLiteral("linha %1: %2%3")
                .arg(linha_)
                .arg(texto, noFim ? QStringLiteral(" (o arquivo acaba aí: truncado)") : QString()));
        // Always returns false, so callers can write "return fatal(...)" and unwind every level of
        // the parse.
        return false;
    }

    void problema(ProblemaLeitura::Tipo tipo, qsizetype reg, const QString& texto) {
        // Every problem is counted, but only the first 200 of each type are kept. contagem_ has
        // one slot per Tipo value.
        if (++contagem_[int(tipo)] <= kMaximoPorTipo)
            problemas_.push_back({tipo, reg, texto});
    }

    Tabela& t_;
    std::vector<ProblemaLeitura>& problemas_;
    const char* ini_;
    const char* p_;
    const char* fim_;
    QByteArray elemento_;
    std::vector<QByteArray> nomes_;
    // One-based current line, advanced wherever a newline is consumed.
    int linha_ = 1;
    qint64 utf8Validos_ = 0, altosInvalidos_ = 0;
    bool bomUtf8_ = false;
    int contagem_[4] = {0, 0, 0, 0};
};

std::unique_ptr<Tabela> lerTabela(const QString& caminho, const QString& nome,
                                  const LeiauteArquivo& leiaute,
                                  std::vector<ProblemaLeitura>& problemas) {
    std::unique_ptr<Tabela> t(new Tabela(nome, leiaute));
    auto arquivo = std::make_unique<QFile>(caminho);
    // Failing to open is the only case that throws; every parse problem goes to `problemas`.
    if (!arquivo->open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler \"") + caminho +
                          QStringLiteral("\": ") + arquivo->errorString());
    const qint64 tamanho = arquivo->size();
    // Offsets must stay below the kCopiado bit, so a file that large is refused: the table comes
    // back with no records, marked malformed.
    if (tamanho >= qint64(Tabela::kCopiado)) {
        problemas.push_back({ProblemaLeitura::Tipo::Malformado, -1,
                             QStringLiteral("arquivo de %1 bytes, grande demais").arg(tamanho)});
        t->malformado_ = true;
        return t;
    }
    // Mapeado, o arquivo fica no cache de páginas e não na memória do programa.
    uchar* mapa = tamanho > 0 ? arquivo->map(0, tamanho) : nullptr;
    // An empty file is never mapped, and mapping may fail. In both cases the bytes are read whole
    // and parsed by the other overload.
    if (mapa == nullptr)
        return lerTabela(arquivo->readAll(), nome, leiaute, problemas);
    t->base_ = reinterpret_cast<const char*>(mapa);
    // The QFile stays in the table because closing it releases the mapping that base_ points into.
    t->mapeado_ = std::move(arquivo);
    LeitorSicap(*t, problemas, tamanho).ler();
    return t;
}

std::unique_ptr<Tabela> lerTabela(QByteArray bytes, const QString& nome,
                                  const LeiauteArquivo& leiaute,
                                  std::vector<ProblemaLeitura>& problemas) {
    std::unique_ptr<Tabela> t(new Tabela(nome, leiaute));
    // The bytes are moved into the table so base_ stays valid for as long as the table lives.
    t->bytes_ = std::move(bytes);
    t->base_ = t->bytes_.constData();
    LeitorSicap(*t, problemas, t->bytes_.size()).ler();
    return t;
}

} // namespace tceal::conferencia
