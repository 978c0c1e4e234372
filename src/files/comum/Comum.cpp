/*
 * Helpers shared by the generators. A Campo describes one output field and where its value comes
 * from: a query column, the bimester, the exercise year, or the generator itself. Conjunto turns a
 * field list into a set definition in the same order, and PreencherCampos later writes each row's
 * values by that same index, so both must get the same list. GerarPorLinha runs the query and
 * fills every row through percorrer. The remaining functions format numbers, commitment numbers,
 * creditor codes and SQL CASE expressions.
 */
#include "files/comum/Comum.h"

#include "core/Erros.h"
#include "core/Funcoes.h"
#include "gerador/ContextoArquivo.h"

#include <QVarLengthArray>
#include <charconv>

namespace tceal {

Campo DaColuna(const QString& nome, int tamanho, const char* formato, const QString& coluna,
               int largura) {
    // A width of zero or less falls back to the field size, e.g. DaColuna("CodOrgao", 2, "S",
    // "CODORGAO") gets width 2.
    return {nome,
            TipoCampo::Texto,
            tamanho,
            Fonte::Coluna,
            QString::fromLatin1(formato),
            coluna,
            largura > 0 ? largura : tamanho};
}

Campo DoGerador(const QString& nome, int tamanho, TipoCampo tipo) {
    // No format, column or width: PreencherCampos skips these, so the generator must fill them
    // itself.
    return {nome, tipo, tamanho, Fonte::Gerador, {}, {}, 0};
}

Campo CampoUndGestora(const QString& coluna) {
    return DaColuna(QStringLiteral("CodUndGestora"), 14, "I", coluna);
}

Campo CampoBimestre(TipoCampo tipo) {
    return {QStringLiteral("Bimestre"), tipo, 1, Fonte::Bimestre, QStringLiteral("I"), {}, 1};
}

Campo CampoExercicio(TipoCampo tipo) {
    return {QStringLiteral("Exercicio"), tipo, 4, Fonte::Exercicio, QStringLiteral("S"), {}, 4};
}

DefinicaoConjunto Conjunto(const QString& nome, const std::vector<Campo>& campos) {
    std::vector<DefinicaoCampo> definicoes;
    definicoes.reserve(campos.size());
    for (const Campo& c : campos)
        definicoes.emplace_back(c.nome, c.tipo, c.tamanho);
    return DefinicaoConjunto(nome, std::move(definicoes));
}

void PreencherCampos(ContextoArquivo& g, ConjuntoRegistros& conjunto,
                     const std::vector<Campo>& campos) {
    for (size_t i = 0; i < campos.size(); ++i) {
        const Campo& c = campos[i];
        QString valor;
        switch (c.fonte) {
        case Fonte::Coluna:
            valor = g.coluna(c.coluna); // consulta sem linha: vazio, como nulo
            break;
        case Fonte::Bimestre:
            valor = g.Bim;
            break;
        case Fonte::Exercicio:
            valor = g.Ano;
            break;
        case Fonte::Gerador:
            continue;
        }
        // Os campos estão na ordem da declaração: o índice é a posição no conjunto.
        conjunto.definir(qsizetype(i), FormataCampo(c.formato, valor, c.largura));
    }
}

bool GerarPorLinha(ContextoArquivo& g, ConjuntoRegistros& conjunto, const QString& sql,
                   const std::vector<Campo>& campos, const std::function<void()>& extra) {
    g.SQL(sql, true);
    return g.percorrer(conjunto, [&] {
        PreencherCampos(g, conjunto, campos);
        // extra runs after the listed fields are written for the row, so it can fill Gerador
        // fields or overwrite others.
        if (extra)
            extra();
    });
}

const QString& PorReferencia(const ContextoArquivo& g, const QString& orcamento,
                             const QString& bimestre) {
    // Bimester "00" selects the budget text; the result refers to one of the arguments, so they
    // must outlive its use.
    return g.Bim == QLatin1String("00") ? orcamento : bimestre;
}

qint64 LeInteiro(const QString& texto) {
    // Only exactly empty text gives 0; whitespace is trimmed and handed to LeInteiroSuite, and
    // rejected text raises ValorInvalido with the untrimmed original.
    if (texto.isEmpty())
        return 0;
    if (const auto v = LeInteiroSuite(texto.trimmed(), std::numeric_limits<qint64>::max()))
        return *v;
    throw ValorInvalido(texto, u"integer value");
}

qint64 InteiroDaColuna(const ContextoArquivo& g, const QString& coluna) {
    return LeInteiro(g.coluna(coluna));
}

QString ComZeros(qint64 valor, int digitos) {
    // Roda em cada empenho de cada linha: sem QString::arg, que custa milhares de
    // instruções por chamada. Em sem sinal para não estourar no menor int64.
    const quint64 absoluto = valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
    // 24 bytes hold the 20 digits of the largest unsigned 64-bit value.
    char algarismos[24];
    const char* fim = std::to_chars(algarismos, algarismos + sizeof algarismos, absoluto).ptr;
    const qsizetype n = fim - algarismos;
    // Zeros go after the sign, and numbers longer than the width stay whole: ComZeros(-42, 5)
    // gives "-00042", ComZeros(123456, 2) gives "123456".
    const qsizetype zeros = qMax(qsizetype(digitos) - n, qsizetype(0));
    QVarLengthArray<char, 32> texto;
    if (valor < 0)
        texto.append('-');
    texto.resize(texto.size() + zeros, '0');
    texto.append(algarismos, n);
    return QString::fromLatin1(texto.data(), texto.size());
}

QString CasoDeRegras(std::initializer_list<Regra> regras, const QString& senao,
                     const QString& alias) {
    // Example: one rule with condition "X = 1", empty complement and code "'A'", senao "'Z'" and
    // alias "K" give "CASE WHEN X = 1 THEN 'A' ELSE 'Z' END AS K"; condition and complement are
    // joined with no space, and an empty senao leaves out ELSE.
    QString texto = QStringLiteral("CASE");
    for (const Regra& r : regras)
        texto += QStringLiteral(" WHEN ") + QString::fromUtf8(r.condicao) +
                 QString::fromUtf8(r.complemento) + QStringLiteral(" THEN ") +
                 QString::fromUtf8(r.codigo);
    if (!senao.isEmpty())
        texto += QStringLiteral(" ELSE ") + senao;
    return texto + QStringLiteral(" END AS ") + alias;
}

QString EmpenhoComposto(const ContextoArquivo& g, const QString& colunaNumero) {
    // um texto só, sem os intermediários de a + b + c
    QString numero = g.coluna(QStringLiteral("ANOEMPENHO"));
    // Example: ANOEMPENHO text Y, month 3 and sequence 45 give Y followed by "03" and "0000045"; a
    // four-character year makes the 13 characters NumeroEmpenho formats.
    const QString mes = ComZeros(InteiroDaColuna(g, QStringLiteral("MESEMPENHO")), 2);
    const QString sequencia = ComZeros(InteiroDaColuna(g, colunaNumero), 7);
    numero.reserve(numero.size() + mes.size() + sequencia.size());
    numero += mes;
    numero += sequencia;
    return numero;
}

QString NumeroEmpenho(const ContextoArquivo& g, const QString& colunaNumero) {
    return FormataCampo(QStringLiteral("S"), EmpenhoComposto(g, colunaNumero), 13);
}

QString CodigoCredor(const ContextoArquivo& g) {
    const QString tipo = g.coluna(QStringLiteral("CODTIP"));
    // CODTIP "01" formats the code at width 14, "02" at width 11, and any other type yields an
    // empty string.
    if (tipo == QLatin1String("01"))
        return FormataCampo(QStringLiteral("I"), g.coluna(QStringLiteral("CODCREDOR")), 14);
    if (tipo == QLatin1String("02"))
        return FormataCampo(QStringLiteral("I"), g.coluna(QStringLiteral("CODCREDOR")), 11);
    return {};
}

std::vector<Campo> CamposDotacao() {
    // The seven fields keep this order, which both the set definition and PreencherCampos use as
    // field positions.
    return {
        DaColuna("CodOrgao", 2, "S", "CODORGAO"),
        DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
        DaColuna("CodFuncao", 2, "S", "CODFUNCAO"),
        DaColuna("CodSubFuncao", 3, "S", "CODSUBFUNCAO"),
        DaColuna("CodPrograma", 4, "S", "CODPROGRAMA"),
        DaColuna("CodProjAtividade", 4, "S", "CODPROJATIVIDADE"),
        DaColuna("CodRubrica", 17, "S", "CODRUBRICA"),
    };
}

std::vector<Campo> Juntar(std::initializer_list<std::vector<Campo>> partes) {
    std::vector<Campo> campos;
    // Parts are appended in the given order, and duplicate fields are kept.
    for (const auto& parte : partes)
        campos.insert(campos.end(), parte.begin(), parte.end());
    return campos;
}

} // namespace tceal
