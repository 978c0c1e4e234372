// Arrecadação da receita, recolhimento das retenções e pagamento de restos a
// pagar pelas fichas extraorçamentárias, e transferências entre contas.
#include "Gerador.h"

namespace tceal::demo::modelo {

namespace {

// Generates movement through the shared Gerador: receipts, extra-budget collections and payments,
// and account transfers, each repeated escala times.
class Receita {
public:
    explicit Receita(Gerador& g) : g_(g), d_(g.d) {}

    // Transfers come last because naConta reads g_.arrecadado, which the receipt pass feeds.
    // Collections read g_.retido.
    void gerar() {
        // Only budget sheets ("N") not starting with 9 get their own receipts. Deductions enter as
        // the deducao argument of mensal.
        for (int rep = 0; rep < d_.escala; ++rep)
            for (const FichaReceita& r : d_.receitas)
                if (r.extra == QStringLiteral("N") && !r.codre.startsWith(u'9'))
                    arrecadacao(r);
        for (int rep = 0; rep < d_.escala; ++rep)
            for (const FichaDespesa& f : d_.fichas)
                if (f.fichaExtra)
                    recolhimentos(f, rep);
        for (int rep = 0; rep < d_.escala; ++rep)
            transferencias();
    }

private:
    Gerador& g_;
    Demonstracao& d_;

    // Passes v, together with a value drawn between minimo and maximo, to Gerador::parte.
    Centavos variado(Centavos v, int minimo, int maximo) {
        return Gerador::parte(v, g_.s.entre(minimo, maximo));
    }

    // Lança nos dias dados do mês; `deducao` recebe a parte do FUNDEB.
    void mensal(const FichaReceita& r, int mes, std::initializer_list<int> dias, Centavos valor,
                const QString& conta, const QString& deducao = QString()) {
        // Each listed day produces one receipt. When a deduction code is given, a second receipt
        // on the same date and account goes to that entity's deduction sheet.
        for (int dia : dias) {
            const Centavos v = variado(valor, 85, 115);
            const QDate data = Gerador::dia(mes, dia);
            g_.arrecadar(r.ficha, data, v, conta);
            // Only the default null QString means there is no deduction.
            if (!deducao.isNull())
                g_.arrecadar(g_.fichaReceita(r.empresa, deducao), data, Gerador::parte(v, 20),
                             conta);
        }
    }

    void arrecadacao(const FichaReceita& r) {
        // Each repetition handles one escala-th of the annual forecast, and integer division drops
        // the remainder.
        const Centavos base = r.totor / d_.escala;
        // Receipts of the Previdência entity with this code go to account "0202". All others use
        // the paying account chosen by the binding group and code.
        const QString conta = r.empresa == kPrevidencia && r.codre == QStringLiteral("1325000000")
                                  ? QStringLiteral("0202")
                                  : d_.contaPagadora(r.empresa, r.vingrupo, r.vincodigo);
        const QString caixa = QStringLiteral("0001");
        const QString& c = r.codre;
        for (int m = 1; m <= 12; ++m) {
            if (c == QStringLiteral("1112020000")) { // IPTU: cota única e parcelas no início
                // Months 1-4 post on day 10 with the larger share, and later months post on day
                // 15.
                mensal(r, m, {m <= 4 ? 10 : 15}, Gerador::parte(base, m <= 4 ? 18 : 3), caixa);
                if (m == 6) // restituição de IPTU pago em duplicidade
                    g_.arrecadar(r.ficha, Gerador::dia(6, 18), -125000, caixa);
            } else if (c == QStringLiteral("1112043100")) {
                // o IRRF vem só das retenções da folha
            } else if (c == QStringLiteral("1113050000") || c == QStringLiteral("1121250000")) {
                // One base/20 per month adds up to 12/20 of base over the year, before variation.
                mensal(r, m, {12}, base / 20, caixa);
            } else if (c == QStringLiteral("1721010201")) { // FPM por decêndio
                // 3 days × 12 months × base/36 = base.
                mensal(r, m, {10, 20, 30}, base / 36, conta, QStringLiteral("9172101020"));
            } else if (c == QStringLiteral("1722010101010001")) { // ICMS semanal
                // 4 × 12 × base/48 = base.
                mensal(r, m, {5, 12, 19, 26}, base / 48, conta, QStringLiteral("9172201010"));
            } else if (c == QStringLiteral("1724010000")) { // FUNDEB semanal
                mensal(r, m, {6, 13, 20, 27}, base / 48, conta);
            } else if (c == QStringLiteral("1722010200")) { // IPVA concentrado no início
                mensal(r, m, {16}, Gerador::parte(base, m <= 4 ? 15 : 5), conta);
            } else if (c == QStringLiteral("1721010500")) { // ITR
                // Two months × base/2 = base.
                if (m == 3 || m == 9)
                    mensal(r, m, {22}, base / 2, conta);
            } else if (c == QStringLiteral("1762000000") || c == QStringLiteral("2472000000")) {
                const bool capital = c.startsWith(u'2');
                // Capital codes (starting with 2) post on day 25 of months 3, 6, 9 and 12. Current
                // ones post on day 14 of months 2, 5, 8 and 11. 4 × base/4 = base.
                if (m % 3 == (capital ? 0 : 2))
                    mensal(r, m, {capital ? 25 : 14}, base / 4, conta);
            } else if (c == QStringLiteral("1325000000")) {
                mensal(r, m, {31}, base / 12, conta);
            } else {
                // The day ranges from 10 to 24 by sheet. Sheet 37 gives day 17.
                mensal(r, m, {10 + r.ficha % 15}, base / 12, conta);
            }
        }
    }

    // Recolhe no dia 20 o que foi retido no mês anterior (em janeiro, o saldo que
    // veio de 2011); os restos a pagar saem em seis parcelas.
    void recolhimentos(const FichaDespesa& f, int rep) {
        // gerar only passes sheets whose fichaExtra is set.
        const FichaExtra& x = d_.extra(*f.fichaExtra);
        const QString conta = d_.contaPagadora(f.empresa, x.vingrupo, x.vincodigo);
        // tipoTce 1 pays the opening balance in six equal installments. The other types collect
        // monthly.
        const bool restos = x.tipoTce == 1;
        int credor = 0;
        for (int m = 1; m <= (restos ? 6 : 12); ++m) {
            Centavos total = restos ? x.saldoInicial / 6
                                    : (m == 1 ? x.saldoInicial : g_.retido[x.extra][size_t(m - 1)]);
            Centavos v = total / d_.escala;
            // The last repetition takes the remainder, so a total of 1000 with escala 3 is paid as
            // 333, 333 and 334.
            if (rep == d_.escala - 1)
                v = total - v * (d_.escala - 1);
            // Zero or negative amounts create no document.
            if (v <= 0)
                continue;
            // Restos alternate between "obras" in odd months and "servicos" in even months.
            const QString papel =
                restos         ? (m % 2 ? QStringLiteral("obras") : QStringLiteral("servicos"))
                : x.extra == 2 ? QStringLiteral("pessoas")
                : x.extra == 1 || x.extra == 5 ? QStringLiteral("inss")
                                               : QStringLiteral("banco");
            const QDate data = Gerador::dia(m, 20);
            // The competence is the previous month, padded to two digits ("03"). January and
            // restos use 12 of kAno-1.
            const QString produ =
                (restos ? QStringLiteral("PAGAMENTO DE ") : QStringLiteral("RECOLHIMENTO - ")) +
                x.descricao +
                QStringLiteral(" - COMPETÊNCIA %1/%2")
                    .arg(restos ? 12 : (m == 1 ? 12 : m - 1), 2, 10, QChar(u'0'))
                    .arg(m == 1 || restos ? kAno - 1 : kAno);
            const int pk =
                g_.empenhar(g_.documento(f.ficha, data, v, d_.credor(papel, credor++), produ));
            g_.pagarExtra(pk, data, v, conta);
        }
    }

    // Indexed directly by the month (1-12) and divided by escala, because transfers run once per
    // repetition.
    Centavos naConta(const QString& conta, int mes) const {
        return g_.arrecadado.value(conta)[size_t(mes)] / d_.escala;
    }

    void transferencias() {
        // The Câmara's total appropriation is spread over 12 months × escala runs. With 1,200,000
        // and escala 2, each transfer is 50,000.
        Centavos duodecimo = 0;
        for (const FichaDespesa& f : d_.fichas)
            if (f.empresa == kCamara)
                duodecimo += f.dotac;
        duodecimo /= 12 * d_.escala;
        for (int m = 1; m <= 12; ++m) {
            const QDate fim = Gerador::dia(m, 31);
            // Amounts come from what each account collected in the month, not from its balance.
            g_.transferir("0001", "0002", fim, Gerador::parte(naConta("0001", m), 90));
            g_.transferir("0002", "0003", fim, Gerador::parte(naConta("0002", m), 15));
            g_.transferir("0002", "0005", fim, Gerador::parte(naConta("0002", m), 10));
            g_.transferir("0002", "0101", Gerador::dia(m, 20), duodecimo);
            g_.transferir("0201", "0202", Gerador::dia(m, 28),
                          Gerador::parte(naConta("0201", m), 30));
        }
    }
};

} // namespace

void montarReceitaExtraTransferencias(Gerador& g) {
    Receita(g).gerar();
}

// Despesa runs first on the same Gerador. Receipts, collections and transfers follow, and
// renumerar runs once every document exists.
void montarMovimento(Demonstracao& d) {
    Gerador g(d);
    montarDespesa(g);
    montarReceitaExtraTransferencias(g);
    g.renumerar();
}

} // namespace tceal::demo::modelo
