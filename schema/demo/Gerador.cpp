/*
 * Builds the demonstration's execution in memory by appending rows to the vectors of the
 * Demonstracao d. Each row gets a provisional key equal to the vector's new size. liquidar may add
 * a fiscal note or a ticket. pagar chains an order, its SUBORD link, net and discount rateio rows,
 * and, for each positive discount, a retention plus a collection in the same bank account. Monthly
 * side totals (retido, arrecadado) and counters for sub-numbers, cheques and notes live in the
 * Gerador. renumerar must run last: it reorders rows by date and rewrites every key and
 * cross-reference.
 */
#include "Gerador.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tceal::demo::modelo {

Gerador::Gerador(Demonstracao& demo) : d(demo), s(20120102) {}

// Clamps the day to the month's length: dia(4, 31) gives 30 April of kAno, because April has 30
// days; the result is the first of the month plus (day - 1) days.
QDate Gerador::dia(int mes, int dia) {
    const QDate primeiro(kAno, mes, 1);
    return primeiro.addDays(std::min(dia, primeiro.daysInMonth()) - 1);
}

// Adding 50 before the integer division rounds half up for positive values: parte(1005, 10) =
// (10050 + 50) / 100 = 101 centavos, and parte(1001, 30) = 30080 / 100 = 300.
Centavos Gerador::parte(Centavos valor, int pct) {
    return (valor * pct + 50) / 100;
}

// Only non-extra fichas (extra "N") get a balcoTce: "3" followed by category, group, modality,
// element and desdobro, padded with zeros to 17 characters. The defaults give "333903000", which
// becomes "33390300000000000". pkemp stays 0 until empenhar.
Empenho Gerador::documento(int ficha, QDate data, Centavos valor, int codif,
                           const QString& produ) const {
    const FichaDespesa& f = d.ficha(ficha);
    Empenho e;
    e.ficha = ficha;
    e.datae = data;
    e.vadem = valor;
    e.codif = codif;
    e.produ = produ;
    e.vingrupo = f.vingrupo;
    e.vincodigo = f.vincodigo;
    if (f.extra == QStringLiteral("N"))
        e.balcoTce =
            (QStringLiteral("3") + f.categoria + f.grupo + f.modalidade + f.elemento + f.desdobro)
                .leftJustified(17, u'0');
    return e;
}

// The provisional PKEMP is the new vector size, so empenho(pkemp) finds the row at index pkemp - 1
// until renumerar reorders the vector.
int Gerador::empenhar(const Empenho& e) {
    Empenho x = e;
    x.pkemp = int(d.empenhos.size()) + 1;
    d.empenhos.push_back(x);
    return x.pkemp;
}

int Gerador::liquidar(int pkemp, QDate data, Centavos valor, const QString& doc,
                      const QString& produ) {
    // NUMSUB counts from 1 for each empenho, since the hash starts every new key at 0.
    const int numsub = ++proximoSub_[pkemp];
    Liquidacao l;
    l.pkemp = pkemp;
    l.numsub = numsub;
    l.datae = data;
    l.vadem = valor;
    l.doc = doc;
    l.produ = produ.isNull() ? empenho(pkemp).produ : produ;
    d.liquidacoes.push_back(l);
    // Zero or negative liquidations are still recorded but get neither a note nor a ticket.
    if (valor <= 0)
        return numsub;
    if (doc.contains(QStringLiteral("NOTA"))) {
        NotaFiscal n;
        n.pkemp = pkemp;
        n.numsub = numsub;
        // Note numbers are shared by all empenhos: the first is 1001 padded to six digits,
        // "001001".
        n.nota = QStringLiteral("%1").arg(++notas_ + 1000, 6, 10, QChar(u'0'));
        n.dtlan = data.addDays(-s.entre(0, 3));
        n.autorizanf = QStringLiteral("%1").arg(s.entre(100000, 999999));
        n.serie = s.chance(70) ? QStringLiteral("1") : QStringLiteral("A");
        n.valor = valor;
        d.notas.push_back(n);
    } else if (doc.contains(QStringLiteral("BILHETE")) && s.chance(85)) {
        // sem a linha do bilhete o arquivo usa empenho.liquidação
        Bilhete b;
        b.pkemp = pkemp;
        b.numsub = numsub;
        b.numbilh = QStringLiteral("957%1").arg(s.digitos(7));
        b.databilh = data.addDays(-s.entre(1, 5));
        b.valorbilh = valor;
        d.bilhetes.push_back(b);
    }
    return numsub;
}

// The year check uses the payment date, so a payment dated after kAno leaves no order, rateio or
// retention at all, and its empenho stays liquidated but unpaid.
void Gerador::pagar(int pkemp, int numsub, QDate data, Centavos bruto,
                    const std::vector<Desconto>& descontos, const QString& conta,
                    const QString& tipodoc) {
    if (data.year() > kAno || bruto <= 0)
        return;
    const Empenho& e = empenho(pkemp);
    const int empresa = empresaDaFicha(e.ficha);
    OrdemPagamento o;
    o.ordpg = int(d.ordens.size()) + 1;
    o.empresa = empresa;
    o.produ = QStringLiteral("PAGAMENTO REF. ") + e.produ.left(200);
    o.dtpag = data;
    d.ordens.push_back(o);
    d.subordens.push_back({pkemp, numsub, o.ordpg});

    const Centavos totalRetido =
        std::accumulate(descontos.begin(), descontos.end(), Centavos(0),
                        [](Centavos a, const Desconto& x) { return a + x.valor; });
    // An account whose DESCON balco is "3111" counts as cash and never gets a cheque number.
    const bool caixa = d.conta(conta).balco == QStringLiteral("3111");
    Rateio r;
    r.empresa = empresa;
    r.pkemp = pkemp;
    r.numsub = numsub;
    r.ordpg = o.ordpg;
    r.dtlan = data;
    r.conta = conta;
    r.tipodocfinan = tipodoc;
    r.valor = bruto - totalRetido;
    // Cheque numbers run per account from 850001, and only for tipodoc "1" on non-cash accounts;
    // every other payment keeps an empty cheqn.
    r.cheqn = tipodoc == QStringLiteral("1") && !caixa
                  ? QStringLiteral("%1").arg(850000 + ++cheques_[conta])
                  : QString(QStringLiteral(""));
    r.id = int(d.rateios.size()) + 1;
    d.rateios.push_back(r);
    // The discount row reuses the net row's fields, so it keeps date, account, order and document
    // type and changes only value, cheqn and id.
    if (totalRetido > 0) {
        r.valor = totalRetido;
        r.cheqn = QStringLiteral("DESCONTO");
        r.id = int(d.rateios.size()) + 1;
        d.rateios.push_back(r);
    }
    for (const Desconto& x : descontos) {
        if (x.valor <= 0)
            continue;
        d.retencoes.push_back({pkemp, numsub, x.fichaReceita, x.valor});
        arrecadar(x.fichaReceita, data, x.valor, conta);
        const FichaReceita& fr = d.receita(x.fichaReceita);
        if (fr.fichaExtra)
            retido_(*fr.fichaExtra, data.month(), x.valor);
    }
}

// Unlike pagar, there is no year check, no SUBORD link and no NUMSUB: the rateio keeps numsub
// empty and records a type "2" document with no cheque.
void Gerador::pagarExtra(int pkemp, QDate data, Centavos valor, const QString& conta) {
    const Empenho& e = empenho(pkemp);
    OrdemPagamento o;
    o.ordpg = int(d.ordens.size()) + 1;
    o.empresa = empresaDaFicha(e.ficha);
    o.produ = QStringLiteral("RECOLHIMENTO REF. ") + e.produ.left(200);
    o.dtpag = data;
    d.ordens.push_back(o);
    Rateio r;
    r.empresa = o.empresa;
    r.pkemp = pkemp;
    r.ordpg = o.ordpg;
    r.dtlan = data;
    r.valor = valor;
    r.conta = conta;
    r.cheqn = QStringLiteral("");
    r.tipodocfinan = QStringLiteral("2");
    r.id = int(d.rateios.size()) + 1;
    d.rateios.push_back(r);
}

// Only months 1 to 12 of each 13-slot array are written here; an account seen for the first time
// starts from zeros.
int Gerador::arrecadar(int ficha, QDate data, Centavos valor, const QString& conta) {
    Arrecadacao a;
    a.nlanc = int(d.arrecadacoes.size()) + 1;
    a.ficha = ficha;
    a.varec = valor;
    a.dtlan = data;
    a.conta = conta;
    a.cheque = QStringLiteral("");
    a.tipodocfinan = QStringLiteral("2");
    d.arrecadacoes.push_back(a);
    arrecadado[conta][size_t(data.month())] += valor;
    return a.nlanc;
}

void Gerador::transferir(const QString& origem, const QString& destino, QDate data,
                         Centavos valor) {
    if (valor <= 0)
        return;
    Transferencia t;
    t.nlanc = int(d.transferencias.size()) + 1;
    t.contaorigem = origem;
    t.contadestino = destino;
    t.dtlan = data;
    t.valor = valor;
    d.transferencias.push_back(t);
}

// Returns the first ficha matching both entity and code; a missing pair throws std::logic_error
// with the code in the message.
int Gerador::fichaReceita(int empresa, const QString& codre) const {
    for (const FichaReceita& r : d.receitas)
        if (r.empresa == empresa && r.codre == codre)
            return r.ficha;
    throw std::logic_error(("Receita inexistente: " + codre).toStdString());
}

void Gerador::retido_(int extra, int mes, Centavos valor) {
    retido[extra][size_t(mes)] += valor;
}

namespace {

// Ordem estável pela data: devolve a permutação.
template <class T, class Data>
std::vector<size_t> ordemPorData(const std::vector<T>& v, Data data) {
    std::vector<size_t> ordem(v.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return data(v[a]) < data(v[b]); });
    return ordem;
}

template <class T>
std::vector<T> permutar(const std::vector<T>& v, const std::vector<size_t>& ordem) {
    std::vector<T> r;
    r.reserve(v.size());
    for (size_t i : ordem)
        r.push_back(v[i]);
    return r;
}

} // namespace

// Each old-to-new map is built before its vector is permuted. Empenhos and orders are handled
// before rateios because the rateio loop reads nempgDoPk and seqDaOp.
void Gerador::renumerar() {
    // Empenhos: PKEMP pela data, NEMPG sequencial em cada entidade.
    const auto ordemEmp = ordemPorData(d.empenhos, [](const Empenho& e) { return e.datae; });
    // Indexed by the old key, which empenhar issues as 1..n, so slot 0 stays 0. Example: empenhos
    // 1, 2, 3 dated March, January, February give ordemEmp [1, 2, 0], so novoPk[2] = 1, novoPk[3]
    // = 2 and novoPk[1] = 3.
    std::vector<int> novoPk(d.empenhos.size() + 1, 0);
    for (size_t i = 0; i < ordemEmp.size(); ++i)
        novoPk[size_t(d.empenhos[ordemEmp[i]].pkemp)] = int(i) + 1;
    d.empenhos = permutar(d.empenhos, ordemEmp);
    QHash<int, int> nempg;
    QHash<int, int> nempgDoPk;
    for (Empenho& e : d.empenhos) {
        e.pkemp = novoPk[size_t(e.pkemp)];
        if (e.pkempa)
            e.pkempa = novoPk[size_t(*e.pkempa)];
        e.nempg = ++nempg[empresaDaFicha(e.ficha)];
        nempgDoPk.insert(e.pkemp, e.nempg);
    }
    for (Liquidacao& l : d.liquidacoes)
        l.pkemp = novoPk[size_t(l.pkemp)];
    for (NotaFiscal& n : d.notas)
        n.pkemp = novoPk[size_t(n.pkemp)];
    for (Bilhete& b : d.bilhetes)
        b.pkemp = novoPk[size_t(b.pkemp)];
    for (Retencao& r : d.retencoes)
        r.pkemp = novoPk[size_t(r.pkemp)];
    for (LiquidacaoOrdem& o : d.subordens)
        o.pkemp = novoPk[size_t(o.pkemp)];

    // Ordens de pagamento: ORDPG pela data, ORDPGSEQ em cada entidade.
    const auto ordemOp = ordemPorData(d.ordens, [](const OrdemPagamento& o) { return o.dtpag; });
    std::vector<int> novaOp(d.ordens.size() + 1, 0);
    for (size_t i = 0; i < ordemOp.size(); ++i)
        novaOp[size_t(d.ordens[ordemOp[i]].ordpg)] = int(i) + 1;
    d.ordens = permutar(d.ordens, ordemOp);
    QHash<int, int> seq;
    QHash<int, int> seqDaOp;
    for (OrdemPagamento& o : d.ordens) {
        o.ordpg = novaOp[size_t(o.ordpg)];
        o.ordpgseq = ++seq[o.empresa];
        seqDaOp.insert(o.ordpg, o.ordpgseq);
    }
    for (LiquidacaoOrdem& o : d.subordens)
        o.ordpg = novaOp[size_t(o.ordpg)];

    d.rateios =
        permutar(d.rateios, ordemPorData(d.rateios, [](const Rateio& r) { return r.dtlan; }));
    int id = 0;
    for (Rateio& r : d.rateios) {
        r.id = ++id;
        r.pkemp = novoPk[size_t(r.pkemp)];
        r.nempg = nempgDoPk.value(r.pkemp);
        // Dereferences ordpg, so every rateio must come from pagar or pagarExtra, which always set
        // it.
        r.ordpg = novaOp[size_t(*r.ordpg)];
        r.ordpgseq = seqDaOp.value(*r.ordpg);
    }

    d.arrecadacoes = permutar(
        d.arrecadacoes, ordemPorData(d.arrecadacoes, [](const Arrecadacao& a) { return a.dtlan; }));
    int nlanc = 0;
    for (Arrecadacao& a : d.arrecadacoes)
        a.nlanc = ++nlanc;
    d.transferencias =
        permutar(d.transferencias,
                 ordemPorData(d.transferencias, [](const Transferencia& t) { return t.dtlan; }));
    nlanc = 0;
    for (Transferencia& t : d.transferencias)
        t.nlanc = ++nlanc;
}

} // namespace tceal::demo::modelo
