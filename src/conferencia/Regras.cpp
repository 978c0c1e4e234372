/*
 * Shared helpers for the rule families. They turn field names into positions and build text keys
 * by joining a record's values with "/". They add money per key in first-seen order, compare two
 * such sums, and check that the codes a file uses exist in a registry file. Keys built with
 * chaveDe carry the unit code in front when the remittance has several units. Two tables' keys
 * only match when both were built the same way.
 */
#include "conferencia/Regras.h"

namespace tceal::conferencia {

std::vector<int> campos(Contexto& c, const Tabela& t, std::initializer_list<const char*> nomes) {
    std::vector<int> v;
    for (const char* n : nomes)
        v.push_back(c.campo(t, n));
    return v;
}

std::vector<int> chaveDe(Contexto& c, const Tabela& t, std::initializer_list<const char*> nomes) {
    std::vector<int> v = campos(c, t, nomes);
    if (c.variasUnidades())
        v.insert(v.begin(), c.campo(t, "CodUndGestora"));
    return v;
}

QString juntar(const Tabela& t, qsizetype registro, const std::vector<int>& campos) {
    QString s;
    for (size_t i = 0; i < campos.size(); ++i) {
        // No trailing separator. With every value empty the key is only slashes, e.g. "//" for
        // three fields.
        if (i > 0)
            s += QLatin1Char('/');
        s += t.texto(registro, campos[i]);
    }
    return s;
}

void Somas::somar(const QString& chave, Dinheiro v) {
    auto it = valor.find(chave);
    // A new key is appended to ordem so reports follow first appearance; later values are added in
    // place.
    if (it == valor.end()) {
        valor.insert(chave, v);
        ordem << chave;
    } else {
        *it += v;
    }
}

Somas somarPorChave(Contexto& c, const Tabela& t, const std::vector<int>& chave, int campoValor,
                    int campoSinal) {
    Somas s;
    for (qsizetype r = 0; r < t.quantidade(); ++r)
        s.somar(juntar(t, r, chave), campoSinal < 0 ? c.dinheiro(t, r, campoValor)
                                                    : c.assinado(t, r, campoValor, campoSinal));
    return s;
}

void compararSomas(Contexto& c, const Somas& a, const QString& arquivoA, const QString& ladoA,
                   const Somas& b, const QString& ladoB) {
    // Keys of a come first in their order, then the keys found only in b; a key missing on either
    // side reads as QHash's default value.
    QStringList chaves = a.ordem;
    for (const QString& k : b.ordem)
        if (!a.valor.contains(k))
            chaves << k;
    for (const QString& k : chaves) {
        const Dinheiro va = a.valor.value(k), vb = b.valor.value(k);
        // Every finding is filed under arquivoA, even for keys that exist only in b.
        if (va != vb)
            c.achado(arquivoA, k, comparacao(ladoA, va, ladoB, vb));
    }
}

QSet<QString> chavesDe(Contexto& c, const Tabela& t, std::initializer_list<const char*> nomes,
                       bool porUnidade) {
    const std::vector<int> k = porUnidade ? chaveDe(c, t, nomes) : campos(c, t, nomes);
    QSet<QString> s;
    for (qsizetype r = 0; r < t.quantidade(); ++r)
        s.insert(juntar(t, r, k));
    return s;
}

namespace {

QString nomesJuntos(std::initializer_list<const char*> nomes) {
    QStringList v;
    for (const char* n : nomes)
        v << QLatin1String(n);
    return v.join(QLatin1Char('/'));
}

} // namespace

void referencia(Contexto& c, const char* cadastro, std::initializer_list<Uso> usos,
                const QStringList& ignorados) {
    const Tabela& cad = c.tabela(QString::fromLatin1(cadastro));
    for (const Uso& u : usos) {
        const Tabela* t = c.opcional(QString::fromLatin1(u.arquivo));
        if (t == nullptr)
            continue; // não é desta referência, ou a moldura já o apontou
        // An empty camposCadastro means the registry uses the same field names as the using file.
        const auto nomesCad = u.camposCadastro.size() > 0 ? u.camposCadastro : u.campos;
        const QSet<QString> existentes = chavesDe(c, cad, nomesCad, u.porUnidade);
        const std::vector<int> k =
            u.porUnidade ? chaveDe(c, *t, u.campos) : campos(c, *t, u.campos);
        const std::vector<int> exibidos = campos(c, *t, u.campos);
        // Records whose semCampo field equals semValor byte for byte are skipped; -1 disables the
        // filter.
        const int filtro = u.semCampo ? c.campo(*t, u.semCampo) : -1;
        QHash<QString, qsizetype> contagem, primeiro; // por chave, com a unidade
        QStringList ordem;
        for (qsizetype r = 0; r < t->quantidade(); ++r) {
            if (filtro >= 0 && t->valor(r, filtro) == QByteArrayView(u.semValor))
                continue;
            const QString v = juntar(*t, r, k);
            // Codes found in the registry, or listed in ignorados as full keys (unit prefix
            // included when porUnidade), are not counted.
            if (existentes.contains(v) || ignorados.contains(v))
                continue;
            // Each missing code is counted and its first record kept, giving one finding per code,
            // placed at that record and quoting the count.
            if (contagem[v]++ == 0) {
                primeiro[v] = r;
                ordem << v;
            }
        }
        for (const QString& v : ordem) {
            // The displayed code leaves out the unit prefix. When every value is empty, the text
            // is only slashes, so its count of '/' equals its length and it is shown as "vazio".
            // Example: two empty fields give "/", with count 1 and size 1.
            const QString sem = juntar(*t, primeiro[v], exibidos);
            const QString codigo =
                sem.count(u'/') == sem.size() ? QStringLiteral("vazio") : u'"' + sem + u'"';
            c.achado(*t, primeiro[v],
                     QStringLiteral("%1 %2, usado em %3 registro(s) de %4, não está em %5.")
                         .arg(nomesJuntos(u.campos), codigo, QString::number(contagem[v]),
                              t->arquivo(), cad.arquivo()));
        }
    }
}

int mesDaData(QByteArrayView data) {
    QDate d;
    // Returns 0 when the text does not parse or the date is invalid, so callers match no month.
    return lerData(data, d) && d.isValid() ? d.month() : 0;
}

} // namespace tceal::conferencia
