/*
 * Holds the state shared while rules run on one remessa: the folder, its siblings, the current
 * rule, the findings and the counters. definirRegra must set the rule before achado or
 * naoConferida are called. Table accessors throw NaoConferida, marked as own or sibling, when a
 * file is absent or malformed, and anterior throws NaoAplicavel when no previous bimestre exists.
 * Findings gain the rule's usual cause and are capped per rule and file. Unparseable money or sign
 * values yield one M09 finding each and count as zero or positive.
 */
#include "conferencia/Contexto.h"

namespace tceal::conferencia {

namespace {

// Achados de uma regra num arquivo além deste número viram uma linha de resumo.
constexpr int kMaximoPorArquivo = 50;

// Picks the reason: a file this folder does not require, an absent file, or a file present but not
// readable to the end.
QString motivoDoArquivo(Pasta& p, const QString& arquivo, const Tabela* t) {
    if (!p.exige(arquivo))
        return QStringLiteral("%1 não é arquivo da remessa %2").arg(arquivo, p.nome());
    if (t == nullptr)
        return QStringLiteral("falta %1 em %2").arg(arquivo, p.nome());
    return QStringLiteral("%1 de %2 não se lê até o fim").arg(t->arquivo(), p.nome());
}

} // namespace

Contexto::Contexto(Pasta& remessa, std::vector<std::unique_ptr<Pasta>> irmas)
    : remessa_(remessa), irmas_(std::move(irmas)) {}

const Tabela& Contexto::tabela(const QString& arquivo) {
    const Tabela* t = remessa_.tabela(arquivo);
    // irma false: conferir counts the rule as not checked without adding a finding.
    if (t == nullptr || t->malformado())
        throw NaoConferida{motivoDoArquivo(remessa_, arquivo, t), false};
    return *t;
}

const Tabela* Contexto::opcional(const QString& arquivo) {
    const Tabela* t = remessa_.tabela(arquivo);
    // Same test without throwing, for files a rule can do without.
    return t == nullptr || t->malformado() ? nullptr : t;
}

const Tabela& Contexto::tabelaDe(Pasta& pasta, const QString& arquivo) {
    // The remessa itself goes through tabela so its failures stay marked as own files, not sibling
    // ones.
    if (&pasta == &remessa_)
        return tabela(arquivo);
    const Tabela* t = pasta.tabela(arquivo);
    if (t == nullptr || t->malformado())
        throw NaoConferida{motivoDoArquivo(pasta, arquivo, t), true};
    return *t;
}

Pasta& Contexto::anterior() {
    // An ORC_INICIAL or bimestre 1 has no previous remessa, so the rule does not apply.
    if (id().orcamento || id().bimestre <= 1)
        throw NaoAplicavel{};
    IdentificacaoPasta ant = id();
    ant.bimestre -= 1;
    for (const auto& p : irmas_)
        if (!p->id.orcamento && p->id.bimestre == ant.bimestre)
            return *p;
    // irma true: conferir turns this into an indicativo not-checked finding naming the missing
    // folder.
    throw NaoConferida{QStringLiteral("falta a pasta %1 ao lado de %2 (remessa do bimestre "
                                      "anterior); ponha-a ao lado para conferir")
                           .arg(ant.nome(), remessa_.nome()),
                       true};
}

std::vector<Pasta*> Contexto::anteriores(QStringList& faltam) {
    std::vector<Pasta*> v;
    if (id().orcamento)
        return v;
    // Example: for bimestre 4 it looks for 1, 2 and 3; absent ones are named in faltam, found ones
    // returned in order, nothing thrown; with duplicates the last match in irmas_ wins.
    for (int b = 1; b < id().bimestre; ++b) {
        Pasta* achada = nullptr;
        for (const auto& p : irmas_)
            if (!p->id.orcamento && p->id.bimestre == b)
                achada = p.get();
        if (achada != nullptr)
            v.push_back(achada);
        else
            faltam << IdentificacaoPasta{false, b, id().ano}.nome();
    }
    return v;
}

Pasta& Contexto::orcamento() {
    for (const auto& p : irmas_)
        if (p->id.orcamento)
            return *p;
    throw NaoConferida{QStringLiteral("falta a pasta ORC_INICIAL de %1 ao lado de %2; ponha-a "
                                      "ao lado para conferir")
                           .arg(id().ano)
                           .arg(remessa_.nome()),
                       true};
}

bool Contexto::variasUnidades() {
    // Cached answer: -1 not yet computed, 0 one unit, 1 several.
    if (variasUnidades_ >= 0)
        return variasUnidades_ == 1;
    QSet<QByteArray> unidades;
    for (const LeiauteArquivo* l : remessa_.exigidos()) {
        const Tabela* t = opcional(l->arquivo);
        const int k = t ? t->campo(u"CodUndGestora") : -1;
        // Stops once two distinct CodUndGestora values are seen; files lacking the field or not
        // readable are skipped.
        for (qsizetype r = 0; k >= 0 && r < t->quantidade() && unidades.size() < 2; ++r)
            unidades.insert(t->valor(r, k).toByteArray());
    }
    variasUnidades_ = unidades.size() > 1 ? 1 : 0;
    return variasUnidades_ == 1;
}

int Contexto::campo(const Tabela& t, const char* nome) {
    const int c = t.campo(QString::fromLatin1(nome));
    // A field absent from the layout makes the rule not checked as an own-file problem.
    if (c < 0)
        throw NaoConferida{QStringLiteral("o leiaute de %1 não tem o campo %2")
                               .arg(t.arquivo(), QLatin1String(nome)),
                           false};
    return c;
}

void Contexto::achado(const QString& arquivo, const QString& registro, const QString& mensagem) {
    QString m = mensagem;
    // The cause is appended only when the rule has a non-empty one.
    if (regra_->causa != nullptr && *regra_->causa != '\0')
        m += QStringLiteral(" Causa usual: ") + QString::fromUtf8(regra_->causa);
    achadoDe(*regra_, arquivo, registro, m);
}

void Contexto::achado(const Tabela& t, qsizetype registro, const QString& mensagem) {
    achado(t.arquivo(), t.chave(registro), mensagem);
}

void Contexto::achadoDe(const Regra& r, const QString& arquivo, const QString& registro,
                        const QString& mensagem) {
    // Key is rule id, tab, file name; the 51st and later findings for a key are counted but not
    // stored, and achados() adds their summary.
    const QString chave = QString::fromLatin1(r.id) + QLatin1Char('\t') + arquivo;
    if (++porRegraArquivo_[chave] > kMaximoPorArquivo)
        return;
    achados_.push_back({QString::fromLatin1(r.id), r.severidade, arquivo, registro, mensagem});
}

void Contexto::naoConferida(const QString& motivo) {
    // The finding attaches to the first own required file the rule reads, with no registro, and is
    // not subject to the per-file cap.
    ++naoConferidas_;
    // O primeiro arquivo da própria remessa que a regra lê.
    QString arquivo;
    for (const ArquivoLido& a : regra_->arquivos)
        for (const QString& nome : QString::fromUtf8(a.arquivo).split(QStringLiteral(", ")))
            if (arquivo.isEmpty() && a.alcance == Alcance::Remessa && remessa_.exige(nome))
                arquivo = nome;
    achados_.push_back({QString::fromLatin1(regra_->id), Severidade::Indicativo, arquivo, QString(),
                        QStringLiteral("Regra não conferida: ") + motivo + u'.'});
}

Dinheiro Contexto::dinheiro(const Tabela& t, qsizetype registro, int campo) {
    Dinheiro v = 0;
    const QByteArrayView texto = t.valor(registro, campo);
    if (lerDinheiro(texto, v))
        return v;
    const QString nome = t.leiaute().campos[size_t(campo)].nome;
    // The marker joins file, record number and field name so a bad cell read by several rules is
    // reported once; the M09 finding carries M09's severity and no cause.
    const QString marca = t.arquivo() + QString::number(registro) + nome;
    if (!valoresRuins_.contains(marca)) {
        valoresRuins_.insert(marca);
        achadoDe(RegraDoCatalogo("M09"), t.arquivo(), t.chave(registro),
                 QStringLiteral("O campo %1 contém \"%2\", que não é um valor na forma do "
                                "tribunal (1234.56); conta como zero nas somas.")
                     .arg(nome, t.texto(registro, campo)));
    }
    return 0;
}

Dinheiro Contexto::assinado(const Tabela& t, qsizetype registro, int campoValor, int campoSinal) {
    const Dinheiro v = dinheiro(t, registro, campoValor);
    const QByteArrayView s = t.valor(registro, campoSinal);
    // "-" negates; "+" keeps the value; anything else is reported once per record under M09 and
    // treated as positive.
    if (s == "-")
        return -v;
    if (s != "+") {
        const QString marca = t.arquivo() + QString::number(registro) + QStringLiteral("Sinal");
        if (!valoresRuins_.contains(marca)) {
            valoresRuins_.insert(marca);
            achadoDe(RegraDoCatalogo("M09"), t.arquivo(), t.chave(registro),
                     QStringLiteral("O campo Sinal contém \"%1\"; o leiaute usa \"+\" ou \"-\". "
                                    "O valor conta como positivo.")
                         .arg(t.texto(registro, campoSinal)));
        }
    }
    return v;
}

std::vector<Achado> Contexto::achados() const {
    std::vector<Achado> v = achados_;
    for (auto it = porRegraArquivo_.cbegin(); it != porRegraArquivo_.cend(); ++it) {
        if (it.value() <= kMaximoPorArquivo)
            continue;
        const QStringList partes = it.key().split(QLatin1Char('\t'));
        // The catalog lookup recovers the rule's severity for the summary line.
        const Regra& r = RegraDoCatalogo(partes[0].toLatin1().constData());
        // O resumo vai logo depois do último achado mostrado da regra no arquivo.
        auto pos = v.end();
        // Example: 53 findings of one rule in one file store 50, and "… e mais 3" is inserted
        // right after the 50th.
        for (auto j = v.begin(); j != v.end(); ++j)
            if (j->regra == partes[0] && j->arquivo == partes[1])
                pos = j + 1;
        v.insert(pos, {partes[0], r.severidade, partes[1], QString(),
                       QStringLiteral("… e mais %1 achados desta regra neste arquivo.")
                           .arg(it.value() - kMaximoPorArquivo)});
    }
    return v;
}

// The difference is a − b, so a smaller left side gives a negative difference.
QString comparacao(const QString& ladoA, Dinheiro a, const QString& ladoB, Dinheiro b) {
    return QStringLiteral("%1 %2; %3 %4; diferença %5.")
        .arg(ladoA, textoDinheiro(a), ladoB, textoDinheiro(b), textoDinheiro(a - b));
}

} // namespace tceal::conferencia
