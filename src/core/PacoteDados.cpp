/*
 * Reads and writes DATAPACKET XML. METADATA/FIELDS describes each column's attrname, fieldtype,
 * WIDTH and DECIMALS, and each ROW under ROWDATA holds one record as attributes named after those
 * columns. Reading passes bytes through emUtf8 to Leitor, which records the columns with one Forma
 * each and converts every attribute with lerValor into the suite's text form (dd/MM/yyyy, comma
 * decimals). paraXml reverses this with escreverValor and escreverAtributo, and salvar goes
 * through GravarArquivoInteiro. Inside a row, null means an absent attribute and empty means
 * present but empty.
 */
#include "core/PacoteDados.h"

#include "core/Erros.h"
#include "core/GravacaoSegura.h"
#include "core/Win1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace tceal {

namespace {

// Chooses how a fieldtype's values are converted; any type formaDe does not recognise is handled
// as Texto.
enum class Forma { Texto, Numero, Data, DataHora, Hora, Logico };

// Comparisons ignore case: "FIXED" and "fixed" both give Numero, while "string" or an unknown type
// give Texto.
Forma formaDe(QStringView tipo) {
    static const QStringList numericos = {
        QStringLiteral("r8"),       QStringLiteral("r4"),  QStringLiteral("fixed"),
        QStringLiteral("fixedFMT"), QStringLiteral("i1"),  QStringLiteral("i2"),
        QStringLiteral("i4"),       QStringLiteral("i8"),  QStringLiteral("ui1"),
        QStringLiteral("ui2"),      QStringLiteral("ui4"), QStringLiteral("ui8")};
    if (numericos.contains(tipo, Qt::CaseInsensitive))
        return Forma::Numero;
    if (tipo.compare(u"date", Qt::CaseInsensitive) == 0)
        return Forma::Data;
    if (tipo.compare(u"dateTime", Qt::CaseInsensitive) == 0 ||
        tipo.compare(u"SQLdateTime", Qt::CaseInsensitive) == 0)
        return Forma::DataHora;
    if (tipo.compare(u"time", Qt::CaseInsensitive) == 0)
        return Forma::Hora;
    if (tipo.compare(u"boolean", Qt::CaseInsensitive) == 0)
        return Forma::Logico;
    return Forma::Texto;
}

// An empty view counts as all digits, which lets lerHoraPacote accept a time with nothing after
// the seconds.
bool soDigitos(QStringView t) {
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "hh:mm:ss" seguido ou não dos milissegundos colados ("10:20:30000").
bool lerHoraPacote(QStringView t, QTime& hora) {
    // Only the first eight characters are parsed. Anything after them must be digits and is
    // discarded: "10:20:30000" gives 10:20:30, while "25:00:00" fails because QTime rejects hour
    // 25.
    if (t.size() < 8 || t[2] != u':' || t[5] != u':')
        return false;
    const QStringView h = t.mid(0, 2), m = t.mid(3, 2), s = t.mid(6, 2), ms = t.mid(8);
    if (!soDigitos(h) || !soDigitos(m) || !soDigitos(s) || !soDigitos(ms))
        return false;
    hora = QTime(h.toInt(), m.toInt(), s.toInt());
    return hora.isValid();
}

bool lerDataPacote(QStringView t, QDate& data) {
    // Exactly eight digits are read as yyyyMMdd. "20001331" passes the digit test but fails in
    // QDate because month 13 is invalid.
    if (t.size() != 8 || !soDigitos(t))
        return false;
    data = QDate(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    return data.isValid();
}

const QString kFormaData = QStringLiteral("dd/MM/yyyy");
const QString kFormaHora = QStringLiteral("HH:mm:ss");

// Do arquivo para a forma de texto da suíte; nulo quando o valor não se lê.
QString lerValor(Forma forma, const QString& v) {
    // Empty stays empty and non-null, so a present-but-empty attribute is never taken as
    // unreadable.
    if (v.isEmpty())
        return v;
    QDate data;
    QTime hora;
    switch (forma) {
    case Forma::Numero: {
        // Only the separator is swapped, so "12.50" becomes "12,50"; the digits are not checked
        // when reading.
        QString t = v;
        return t.replace(u'.', u',');
    }
    case Forma::Data:
        return lerDataPacote(v, data) ? data.toString(kFormaData) : QString();
    case Forma::DataHora: {
        // Without a T the whole value is the date. With one, the part after it must be a time:
        // "yyyyMMddT14:05:00000" gives "dd/MM/yyyy 14:05:00".
        const qsizetype t = v.indexOf(u'T');
        if (!lerDataPacote(QStringView(v).left(t < 0 ? v.size() : t), data))
            return {};
        if (t >= 0 && !lerHoraPacote(QStringView(v).mid(t + 1), hora))
            return {};
        // meia-noite mostra só a data, como a suíte
        if (t < 0 || hora == QTime(0, 0))
            return data.toString(kFormaData);
        return data.toString(kFormaData) + u' ' + hora.toString(kFormaHora);
    }
    case Forma::Hora:
        return lerHoraPacote(v, hora) ? hora.toString(kFormaHora) : QString();
    case Forma::Texto:
    case Forma::Logico:
        break;
    }
    return v;
}

// Da forma da suíte para o arquivo; nulo quando o campo fica sem valor.
QString escreverValor(Forma forma, const QString& v, const QString& campo) {
    // A null value leaves the attribute out. An empty value does too, except for text, which is
    // written as an empty attribute.
    if (v.isNull() || (v.isEmpty() && forma != Forma::Texto))
        return {};
    QDate data;
    QTime hora;
    const QString t = v.trimmed();
    switch (forma) {
    case Forma::Numero: {
        // The trimmed text, with its comma turned into a dot, must parse as a double. " 1,5" is
        // written "1.5", while "1,5,0" throws ErroConversao.
        QString numero = t;
        numero.replace(u',', u'.');
        bool ok = false;
        numero.toDouble(&ok);
        if (!ok)
            throw ErroConversao(
                QStringLiteral("'%1' não é um número válido para o campo '%2'").arg(v, campo));
        return numero;
    }
    case Forma::Data:
    case Forma::DataHora:
        if (!lerDataHora(t, data, hora))
            throw ValorInvalido(v, u"date");
        // Dates go out as yyyyMMdd. Date-times add T, HH:mm:ss and a literal "000" for
        // milliseconds, the layout lerHoraPacote reads back.
        if (forma == Forma::Data)
            return data.toString(QStringLiteral("yyyyMMdd"));
        return data.toString(QStringLiteral("yyyyMMdd")) + u'T' + hora.toString(kFormaHora) +
               QStringLiteral("000");
    case Forma::Hora:
        // Seconds are optional and single-digit parts are accepted, so "9:5" is written
        // "09:05:00000".
        hora = QTime::fromString(t, QStringLiteral("H:m:s"));
        if (!hora.isValid())
            hora = QTime::fromString(t, QStringLiteral("H:m"));
        if (!hora.isValid())
            throw ValorInvalido(v, u"time");
        return hora.toString(kFormaHora) + QStringLiteral("000");
    case Forma::Logico:
        // Only "true" or "false", in any letter case, are accepted; anything else throws.
        if (t.compare(u"true", Qt::CaseInsensitive) == 0)
            return QStringLiteral("TRUE");
        if (t.compare(u"false", Qt::CaseInsensitive) == 0)
            return QStringLiteral("FALSE");
        throw ValorInvalido(v, u"boolean value", campo);
    case Forma::Texto:
        break;
    }
    // Text is returned untrimmed, so leading and trailing spaces survive, unlike numbers, dates
    // and booleans.
    return v;
}

// Atributo entre aspas duplas; quebras de linha como referências para que
// voltem iguais na leitura.
void escreverAtributo(QString& saida, QStringView v) {
    for (QChar c : v) {
        switch (c.unicode()) {
        case u'&':
            saida += u"&amp;";
            break;
        case u'<':
            saida += u"&lt;";
            break;
        case u'>':
            saida += u"&gt;";
            break;
        case u'"':
            saida += u"&quot;";
            break;
        // An XML reader normalises literal CR, LF and tab in attribute values to spaces, so they
        // are written as character references to come back unchanged.
        case u'\r':
            saida += u"&#13;";
            break;
        case u'\n':
            saida += u"&#10;";
            break;
        case u'\t':
            saida += u"&#9;";
            break;
        default:
            // os demais controles não existem em XML 1.0
            saida += c.unicode() < 0x20 ? QChar(u'?') : c;
        }
    }
}

// Bytes do pacote em UTF-8 para o leitor. A declaração de codificação manda:
// ISO-8859-1 e windows-1252 vêm do Windows e são lidos como Windows-1252 (que
// contém o ISO-8859-1 imprimível). Sem declaração, o componente da suíte grava
// Windows-1252: bytes que não são UTF-8 válido são lidos assim.
QByteArray emUtf8(const QByteArray& xml) {
    // marcas de ordem de bytes dizem a codificação ao próprio leitor
    if (xml.startsWith("\xEF\xBB\xBF") || xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF"))
        return xml;
    // Group 1 captures the opening quote so that the closing one must match; group 2 is the
    // encoding name.
    static const QRegularExpression reCodificacao(
        QStringLiteral(R"(encoding\s*=\s*(["'])([^"']*)\1)"));
    // The declaration text stops before "?>". A document that does not start with "<?xml" has no
    // declaration and takes the undeclared branch.
    const qsizetype fimDeclaracao = xml.startsWith("<?xml") ? xml.indexOf("?>") : -1;
    const QString declaracao =
        fimDeclaracao < 0 ? QString() : QString::fromLatin1(xml.left(fimDeclaracao));
    const auto m = reCodificacao.match(declaracao);
    if (!m.hasMatch()) {
        // The whole buffer is decoded statelessly, so any invalid UTF-8 sequence sets hasError and
        // every byte is then read as Windows-1252. Valid UTF-8 is passed on untouched.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString comoUtf8 = utf8.decode(xml);
        return utf8.hasError() ? deWin1252(xml).toUtf8() : xml;
    }
    static const QStringList ocidentais = {
        QStringLiteral("ISO-8859-1"), QStringLiteral("ISO8859-1"), QStringLiteral("latin1"),
        QStringLiteral("windows-1252"), QStringLiteral("cp1252")};
    // Other declared encodings, UTF-8 included, are left for QXmlStreamReader to decode itself.
    if (!ocidentais.contains(m.captured(2), Qt::CaseInsensitive))
        return xml;
    QString texto = deWin1252(xml);
    // The declaration is rewritten to say UTF-8; otherwise the reader would decode the converted
    // bytes a second time as the declared encoding.
    texto.replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("UTF-8"));
    return texto.toUtf8();
}

// Custom errors and any code not listed fall back to the reader's own errorString.
QString descreverErro(const QXmlStreamReader& r) {
    switch (r.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("o arquivo termina antes do fim do XML");
    case QXmlStreamReader::NotWellFormedError:
        return QStringLiteral("XML malformado na coluna %1").arg(r.columnNumber());
    case QXmlStreamReader::UnexpectedElementError:
        return QStringLiteral("elemento inesperado");
    case QXmlStreamReader::CustomError:
    case QXmlStreamReader::NoError:
        break;
    }
    return r.errorString();
}

class Leitor {
public:
    // vazio_ is taken from the raw bytes before conversion, so a file holding only whitespace is
    // reported as empty, not as an XML error.
    Leitor(const QByteArray& xml, const QString& origem)
        : r_(emUtf8(xml)), origem_(origem), vazio_(xml.trimmed().isEmpty()) {}

    PacoteDados ler() {
        if (vazio_)
            throw falha(QStringLiteral("arquivo vazio"));
        if (!r_.readNextStartElement())
            throw falha(r_.hasError() ? descreverErro(r_) : QStringLiteral("arquivo sem XML"));
        // The first start element must be DATAPACKET.
        if (r_.name() != u"DATAPACKET")
            throw falha(QStringLiteral("o elemento principal é %1, e não DATAPACKET")
                            .arg(r_.name().toString()));
        bool temMetadados = false;
        while (r_.readNextStartElement()) {
            if (r_.name() == u"METADATA") {
                temMetadados = true;
                lerMetadados();
            } else if (r_.name() == u"ROWDATA") {
                // Rows are converted with each column's Forma, so the columns must be known before
                // any ROW.
                if (!temMetadados)
                    throw falha(QStringLiteral("ROWDATA antes de METADATA"));
                lerLinhas();
            } else {
                r_.skipCurrentElement();
            }
        }
        // o que vem depois do DATAPACKET também precisa ser XML válido
        while (!r_.hasError() && !r_.atEnd())
            r_.readNext();
        if (r_.hasError())
            throw falha(descreverErro(r_));
        if (!temMetadados)
            throw falha(QStringLiteral("pacote sem METADATA"));
        return std::move(p_);
    }

private:
    // Returns the exception rather than throwing it, so callers write throw falha(...). The line
    // number is the reader's position when the problem was found.
    ErroArquivo falha(const QString& motivo) const {
        return ErroArquivo(QStringLiteral("Arquivo de dados inválido: %1 (linha %2: %3)")
                               .arg(origem_, QString::number(r_.lineNumber()), motivo));
    }

    void lerMetadados() {
        while (r_.readNextStartElement()) {
            if (r_.name() != u"FIELDS") {
                r_.skipCurrentElement();
                continue;
            }
            while (r_.readNextStartElement()) {
                if (r_.name() == u"FIELD") {
                    const auto a = r_.attributes();
                    CampoPacote c;
                    c.nome = a.value(QLatin1StringView("attrname")).toString();
                    if (c.nome.isEmpty())
                        throw falha(QStringLiteral("campo sem attrname"));
                    c.tipo = a.value(QLatin1StringView("fieldtype")).toString();
                    // A missing WIDTH or DECIMALS reads as 0, which paraXml then leaves out when
                    // writing.
                    c.largura = a.value(QLatin1StringView("WIDTH")).toInt();
                    c.decimais = a.value(QLatin1StringView("DECIMALS")).toInt();
                    // campos and formas_ grow together, so an index valid in one is valid in the
                    // other.
                    p_.campos.append(c);
                    formas_.append(formaDe(c.tipo));
                }
                // This also closes a FIELD just read; any other child of FIELDS is skipped whole.
                r_.skipCurrentElement();
            }
        }
    }

    void lerLinhas() {
        while (r_.readNextStartElement()) {
            if (r_.name() == u"ROW") {
                // Each row starts with one null entry per column, and a column with no attribute
                // stays null to mark it absent.
                QStringList linha(p_.campos.size());
                for (const QXmlStreamAttribute& a : r_.attributes()) {
                    const qsizetype i = campoDoAtributo(a.name());
                    if (i < 0)
                        continue;
                    // A present but empty value becomes a non-null empty string, so it stays
                    // distinguishable from an absent one.
                    const QString bruto =
                        a.value().isEmpty() ? QStringLiteral("") : a.value().toString();
                    linha[i] = lerValor(formas_[i], bruto);
                    // Null from lerValor means the value did not parse, for example "abc" in a
                    // date column failing the eight-digit test.
                    if (linha[i].isNull())
                        throw falha(QStringLiteral("valor '%1' inválido para o campo %2 (%3)")
                                        .arg(bruto, p_.campos[i].nome, p_.campos[i].tipo));
                }
                p_.linhas.append(std::move(linha));
            }
            r_.skipCurrentElement();
        }
    }

    // An exact name match wins first. Only when none exists does the case-insensitive search
    // decide, so columns "Nome" and "NOME" each keep their own attribute.
    qsizetype campoDoAtributo(QStringView nome) const {
        for (qsizetype i = 0; i < p_.campos.size(); ++i)
            if (p_.campos[i].nome == nome)
                return i;
        return p_.indiceCampo(nome);
    }

    QXmlStreamReader r_;
    QString origem_;
    bool vazio_;
    PacoteDados p_;
    QList<Forma> formas_;
};

} // namespace

// Returns the first column whose name matches while ignoring case, or -1.
qsizetype PacoteDados::indiceCampo(QStringView nome) const {
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (nome.compare(campos[i].nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString PacoteDados::valor(qsizetype linha, QStringView campo) const {
    const qsizetype i = indiceCampo(campo);
    if (i < 0)
        throw Erro(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    // An absent attribute, or a row shorter than the column list, gives null, which is returned as
    // an empty string.
    const QString v = linhas[linha].value(i);
    return v.isNull() ? QStringLiteral("") : v;
}

// Each case gets its own message: a missing file, a file that cannot be opened, and a read error
// after opening.
PacoteDados PacoteDados::carregar(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.exists())
        throw ErroArquivo(QStringLiteral("Arquivo de dados não encontrado: %1").arg(caminho));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo de dados %1").arg(caminho));
    const QByteArray xml = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo de dados %1").arg(caminho));
    return deXml(xml, caminho);
}

PacoteDados PacoteDados::deXml(const QByteArray& xml, const QString& origem) {
    return Leitor(xml, origem).ler();
}

QByteArray PacoteDados::paraXml() const {
    // No encoding is declared and the body is UTF-8. On reading, emUtf8 finds no encoding, the
    // strict UTF-8 check passes and the bytes go on unchanged.
    QString s = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                               "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    QList<Forma> formas;
    for (const CampoPacote& c : campos) {
        s += u"<FIELD attrname=\"";
        escreverAtributo(s, c.nome);
        s += u"\" fieldtype=\"";
        escreverAtributo(s, c.tipo);
        s += u'"';
        // A WIDTH or DECIMALS of zero is left out, matching how a missing attribute reads back as
        // 0.
        if (c.largura > 0)
            s += QStringLiteral(" WIDTH=\"%1\"").arg(c.largura);
        if (c.decimais > 0)
            s += QStringLiteral(" DECIMALS=\"%1\"").arg(c.decimais);
        s += u"/>";
        formas.append(formaDe(c.tipo));
    }
    s += u"</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const QStringList& linha : linhas) {
        s += u"<ROW";
        // The loop is bounded by both sizes: extra row entries are ignored and missing ones write
        // no attribute.
        for (qsizetype i = 0; i < campos.size() && i < linha.size(); ++i) {
            const QString v = escreverValor(formas[i], linha[i], campos[i].nome);
            // Null means no value, so the attribute is left out and reads back as null.
            if (v.isNull())
                continue;
            s += u' ';
            escreverAtributo(s, campos[i].nome);
            s += u"=\"";
            escreverAtributo(s, v);
            s += u'"';
        }
        s += u"/>";
    }
    s += u"</ROWDATA></DATAPACKET>\r\n";
    return s.toUtf8();
}

void PacoteDados::salvar(const QString& caminho) const {
    GravarArquivoInteiro(caminho, paraXml());
}

PacoteDados PacoteDados::deConjunto(const ConjuntoRegistros& conjunto) {
    PacoteDados p;
    // Each TipoCampo maps to a fieldtype. Text becomes string with the field size as WIDTH,
    // integer becomes i4 and date becomes date; their values then go through escreverValor as
    // Texto, Numero and Data.
    for (qsizetype c = 0; c < conjunto.quantidadeCampos(); ++c) {
        const DefinicaoCampo& d = conjunto.campo(c);
        switch (d.tipo) {
        case TipoCampo::Texto:
            p.campos.append({d.nome, QStringLiteral("string"), d.tamanho, 0});
            break;
        case TipoCampo::Inteiro:
            p.campos.append({d.nome, QStringLiteral("i4"), 0, 0});
            break;
        case TipoCampo::Data:
            p.campos.append({d.nome, QStringLiteral("date"), 0, 0});
            break;
        }
    }
    const qsizetype n = conjunto.quantidade();
    p.linhas.reserve(n);
    for (qsizetype pos = 0; pos < n; ++pos) {
        QStringList linha(conjunto.quantidadeCampos());
        for (qsizetype c = 0; c < conjunto.quantidadeCampos(); ++c)
            linha[c] = conjunto.textoEm(pos, c);
        p.linhas.append(std::move(linha));
    }
    return p;
}

void PacoteDados::paraConjunto(ConjuntoRegistros& conjunto) const {
    conjunto.limpar();
    // origem[c] is the packet column for set field c, found by name while ignoring case, or -1
    // when the packet lacks it.
    QList<qsizetype> origem(conjunto.quantidadeCampos());
    for (qsizetype c = 0; c < conjunto.quantidadeCampos(); ++c)
        origem[c] = indiceCampo(conjunto.campo(c).nome);
    for (const QStringList& linha : linhas) {
        conjunto.acrescentar();
        for (qsizetype c = 0; c < origem.size(); ++c) {
            // Missing columns and absent attributes give null and are not set, so those fields
            // keep whatever acrescentar left in them.
            const QString v = origem[c] < 0 ? QString() : linha.value(origem[c]);
            if (!v.isNull())
                conjunto.definir(c, v);
        }
        conjunto.gravar();
    }
}

} // namespace tceal
