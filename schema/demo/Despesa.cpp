// Execução da despesa: empenhos, reforços, anulações, liquidações e pagamentos
// de cada ficha, conforme a natureza do gasto, mês a mês.
#include "Gerador.h"

namespace tceal::demo::modelo {

namespace {

// For each ficha key: the procurement text and number copied into every empenho of that ficha.
// numlic 0 leaves Empenho::numlic unchanged.
struct LicitacaoDef {
    const char* chave;
    const char* texto;
    int numlic;
};

// Matched against the ficha key taken from d_.chaves. "ass-auxilio" sets licit to an empty text.
const LicitacaoDef kLicitacoes[] = {
    {"gab-exped", "CONVITE Nº 003/2012", 1},
    {"adm-combust", "PREGÃO PRESENCIAL Nº 010/2012", 4},
    {"agr-combust", "PREGÃO PRESENCIAL Nº 010/2012", 4},
    {"edu-merenda", "PREGÃO PRESENCIAL Nº 012/2012 - REGISTRO DE PREÇOS", 6},
    {"ass-alimentos", "PREGÃO PRESENCIAL Nº 012/2012 - REGISTRO DE PREÇOS", 6},
    {"edu-infantil", "PREGÃO ELETRÔNICO Nº 007/2012", 7},
    {"sau-medic", "PREGÃO ELETRÔNICO Nº 004/2012 - REGISTRO DE PREÇOS", 5},
    {"edu-equip", "PREGÃO ELETRÔNICO Nº 004/2012 - REGISTRO DE PREÇOS", 5},
    {"sau-ambulancia", "PREGÃO ELETRÔNICO Nº 009/2012", 7},
    {"cam-equip", "CONVITE Nº 001/2012", 1},
    {"obr-enchente", "DISPENSA DE LICITAÇÃO - ART. 24, IV, LEI 8.666/93", 0},
    {"cam-exped", "DISPENSA DE LICITAÇÃO - ART. 24, II, LEI 8.666/93", 0},
    {"prev-exped", "DISPENSA DE LICITAÇÃO - ART. 24, II, LEI 8.666/93", 0},
    {"adm-servicos", "TOMADA DE PREÇOS Nº 002/2012", 2},
    {"sau-servicos", "INEXIGIBILIDADE - CREDENCIAMENTO Nº 001/2012", 0},
    {"cam-servicos", "CONVITE Nº 002/2012", 1},
    {"prev-servicos", "DISPENSA DE LICITAÇÃO - ART. 24, II, LEI 8.666/93", 0},
    {"obr-limpeza", "CONCORRÊNCIA Nº 001/2012", 3},
    {"edu-transporte", "PREGÃO PRESENCIAL Nº 002/2011", 4},
    {"edu-escola", "CONCORRÊNCIA Nº 002/2012", 3},
    {"obr-pavimento", "TOMADA DE PREÇOS Nº 003/2012", 2},
    {"adm-energia", "INEXIGIBILIDADE DE LICITAÇÃO", 0},
    {"cam-energia", "INEXIGIBILIDADE DE LICITAÇÃO", 0},
    {"adm-juros", "NÃO SE APLICA", 0},
    {"adm-amortiz", "NÃO SE APLICA", 0},
    {"adm-pf", "DISPENSA DE LICITAÇÃO - ART. 24, II, LEI 8.666/93", 0},
    {"sau-plantao", "DISPENSA DE LICITAÇÃO - ART. 24, II, LEI 8.666/93", 0},
    {"gab-passagem", "DISPENSA DE LICITAÇÃO - ART. 24, II, LEI 8.666/93", 0},
    {"ass-auxilio", "", 0},
};

// Contexto de uma ficha numa repetição da escala.
struct Ficha {
    // The budget ficha and its usage entry, both owned by the Demonstracao.
    const FichaDespesa* f = nullptr;
    const UsoFicha* uso = nullptr;
    QString chave;
    Centavos base = 0; // orçamento da repetição (dotação e créditos)
    // A value of 13 means no credit ever reaches this ficha, so loops starting at mesInicial do
    // not run.
    int mesInicial = 1;
    int rep = 0;
    // Paying account from contaPagadora, used by every payment of this ficha.
    QString conta;
};

// Generates the expense execution through Gerador. For each repetition of the scale and each
// UsoFicha it builds a Ficha context and dispatches on the profile to a routine that empenha,
// liquida and pays.
class Despesa {
public:
    // Inverts the key-to-ficha map. If two keys point to the same ficha, whichever QHash iterates
    // last is the one kept.
    explicit Despesa(Gerador& g) : g_(g), d_(g.d) {
        for (auto it = d_.chaves.cbegin(); it != d_.chaves.cend(); ++it)
            chaveDaFicha_.insert(it.value(), it.key());
    }

    // Repeats every usage entry escala times. Each repetition works on total/escala, so the sum
    // stays near the budget.
    void gerar() {
        for (int rep = 0; rep < d_.escala; ++rep)
            for (const UsoFicha& u : d_.usos)
                ficha(u, rep);
    }

private:
    Gerador& g_;
    Demonstracao& d_;
    QHash<int, QString> chaveDaFicha_;
    // Shared by every ficha and repetition, so each pessoa() call takes the next creditor in the
    // "pessoas" list.
    int pessoa_ = 0;

    void ficha(const UsoFicha& u, int rep) {
        Ficha c;
        c.f = &d_.ficha(u.ficha);
        c.uso = &u;
        c.chave = chaveDaFicha_.value(u.ficha);
        c.rep = rep;
        // Budget is the dotação plus every positive alteration of this ficha. Reductions are
        // ignored.
        Centavos total = c.f->dotac;
        QDate credito;
        for (const AlteracaoDotacao& a : d_.alteracoes)
            if (a.ficha == u.ficha && a.valor > 0) {
                total += a.valor;
                if (!credito.isValid())
                    credito = a.dtlan;
            }
        // Integer division: 1000001 at scale 2 gives 500000 per repetition.
        c.base = total / d_.escala;
        // Fichas with no dotação start in the month of their first positive credit, in
        // d_.alteracoes order. For example, a credit dated in May gives 5.
        c.mesInicial = c.f->dotac > 0 ? 1 : (credito.isValid() ? credito.month() : 13);
        // Can throw logic_error when the entity has no movement account.
        c.conta = d_.contaPagadora(c.f->empresa, c.f->vingrupo, c.f->vincodigo);
        switch (u.perfil) {
        case Perfil::Folha:
        case Perfil::Aposentadoria:
            folha(c);
            break;
        case Perfil::Patronal:
            estimativo(c, QStringLiteral("GUIA DE RECOLHIMENTO"), 28, true);
            break;
        case Perfil::Energia:
            estimativo(c, QStringLiteral("FATURA DE ENERGIA ELÉTRICA"), 15, false);
            break;
        case Perfil::Material:
            compras(c);
            break;
        case Perfil::ServicoPJ:
        case Perfil::ServicoPF:
            servicos(c);
            break;
        case Perfil::Contrato:
            contrato(c);
            break;
        case Perfil::Diaria:
            diarias(c);
            break;
        case Perfil::Passagem:
            passagens(c);
            break;
        case Perfil::Obra:
            obra(c);
            break;
        case Perfil::Equipamento:
            equipamentos(c);
            break;
        case Perfil::Auxilio:
            auxilios(c);
            break;
        case Perfil::Suprimento:
            suprimentos(c);
            break;
        case Perfil::Divida:
            divida(c);
            break;
        // These profiles produce no documents.
        case Perfil::Reserva:
        case Perfil::Extra:
            break;
        }
        // Besides its regular services, "adm-servicos" also gets the RD document and its
        // reinforcement.
        if (c.chave == QStringLiteral("adm-servicos"))
            documentoRd(c);
    }

    // Every document goes through here, so the procurement data of the ficha key is applied
    // uniformly.
    Empenho doc(const Ficha& c, QDate data, Centavos valor, int codif, const QString& produ) {
        Empenho e = g_.documento(c.f->ficha, data, valor, codif, produ);
        for (const LicitacaoDef& l : kLicitacoes)
            if (c.chave == QLatin1String(l.chave)) {
                e.licit = QString::fromUtf8(l.texto);
                if (l.numlic)
                    e.numlic = l.numlic;
            }
        return e;
    }

    int pessoa() { return d_.credor(QStringLiteral("pessoas"), pessoa_++); }

    // Picks the creditor from elemento plus desdobro. i selects among food suppliers only, and the
    // other natures ignore it.
    int credorMaterial(const Ficha& c, int i) {
        const QString nat = c.f->elemento + c.f->desdobro;
        if (nat == QStringLiteral("3001"))
            return d_.credor(QStringLiteral("combustivel"));
        if (nat == QStringLiteral("3007"))
            return d_.credor(QStringLiteral("alimentos"), i);
        if (nat == QStringLiteral("3009"))
            return d_.credor(QStringLiteral("medicamentos"));
        return d_.credor(QStringLiteral("expediente"));
    }

    // Retenções da folha: previdência, imposto de renda, pensão e consignações.
    std::vector<Desconto> descontosFolha(const Ficha& c, Centavos v) {
        // Withholding on an extra-budgetary ficha found through fichaRetencao by number. A missing
        // number gives QHash's default value, 0.
        auto extra = [&](int ficha, int pct) {
            return Desconto{d_.fichaRetencao.value(ficha), Gerador::parte(v, pct)};
        };
        // The numbers match the kExtras rows of the same entity: 1 to 3 for the prefeitura, 5 for
        // the câmara and 6 otherwise. The prefeitura also withholds to a revenue ficha.
        switch (c.f->empresa) {
        case kPrefeitura:
            return {
                extra(1, 11),
                {g_.fichaReceita(kPrefeitura, QStringLiteral("1112043100")), Gerador::parte(v, 3)},
                {d_.fichaRetencao.value(2), Gerador::parte(v, 1) / 3},
                extra(3, 4)};
        case kCamara:
            return {extra(5, 11)};
        default:
            return {extra(6, 5)};
        }
    }

    // Used for purchases as well as services. Other entities get no withholding. For the
    // prefeitura, a person pays to extra ficha 1 and a company to a revenue ficha.
    std::vector<Desconto> descontosServico(const Ficha& c, Centavos v) {
        if (c.f->empresa != kPrefeitura)
            return {};
        if (c.uso->perfil == Perfil::ServicoPF)
            return {{d_.fichaRetencao.value(1), Gerador::parte(v, 11)}};
        return {{g_.fichaReceita(kPrefeitura, QStringLiteral("1113050000")), Gerador::parte(v, 5)}};
    }

    // One payroll a month from mesInicial through December, plus a 13th in December. Each is
    // base/13 scaled by Gerador::parte with a random 92–99 (90–97 for the 13th). Liquidation is on
    // the 24th and payment on the 28th (14th and 20th for the 13th).
    void folha(const Ficha& c) {
        const int credor = d_.credor(QStringLiteral("folha:%1").arg(c.f->empresa));
        auto pagarFolha = [&](QDate data, QDate pagamento, Centavos v, const QString& ref,
                              const QString& produ) {
            Empenho e = doc(c, data, v, credor, produ + QStringLiteral(" - ") + c.uso->historico);
            // Reference "MM/kAno" for the months, and the fixed "13/2012" for the 13th.
            e.reffolha = ref;
            const int pk = g_.empenhar(e);
            const int ns = g_.liquidar(pk, data, v, QStringLiteral("FOLHA DE PAGAMENTO"));
            g_.pagar(pk, ns, pagamento, v, descontosFolha(c, v), c.conta, QStringLiteral("2"));
        };
        for (int m = c.mesInicial; m <= 12; ++m) {
            const QString ref = QStringLiteral("%1/%2").arg(m, 2, 10, QChar(u'0')).arg(kAno);
            pagarFolha(Gerador::dia(m, 24), Gerador::dia(m, 28),
                       Gerador::parte(c.base / 13, g_.s.entre(92, 99)), ref,
                       QStringLiteral("FOLHA DE PAGAMENTO REF. ") + ref);
        }
        pagarFolha(Gerador::dia(12, 14), Gerador::dia(12, 20),
                   Gerador::parte(c.base / 13, g_.s.entre(90, 97)), QStringLiteral("13/2012"),
                   QStringLiteral("13º SALÁRIO DE 2012"));
    }

    // Estimativo anual com liquidações mensais, reforço em julho e anulação do saldo.
    void estimativo(const Ficha& c, const QString& documento, int diaLiquidacao,
                    bool pagaNoMesSeguinte) {
        // The "adm-intra" ficha pays the "rpps" creditor. Every other contribution pays "inss".
        const int credor = c.uso->perfil == Perfil::Energia ? d_.credor(QStringLiteral("energia"))
                           : c.chave == QStringLiteral("adm-intra")
                               ? d_.credor(QStringLiteral("rpps"))
                               : d_.credor(QStringLiteral("inss"));
        const Centavos anual = Gerador::parte(c.base, 80);
        Empenho e = doc(c, Gerador::dia(1, 3), anual, credor,
                        QStringLiteral("EMPENHO ESTIMATIVO - ") + c.uso->historico +
                            QStringLiteral(" - EXERCÍCIO DE 2012"));
        e.tpem = QStringLiteral("ES");
        const int pk = g_.empenhar(e);
        Centavos empenhado = anual, liquidado = 0;
        // This loop ignores mesInicial and always covers January to December.
        for (int m = 1; m <= 12; ++m) {
            // The July reinforcement points to the original by pkempa. Its value joins empenhado,
            // but later liquidations still reference pk.
            if (m == 7) {
                Empenho r =
                    doc(c, Gerador::dia(7, 2), Gerador::parte(c.base, 25), credor,
                        QStringLiteral("REFORÇO DO EMPENHO ESTIMATIVO - ") + c.uso->historico);
                r.tpem = QStringLiteral("ES");
                r.reforco = QStringLiteral("S");
                r.pkempa = pk;
                g_.empenhar(r);
                empenhado += r.vadem;
            }
            // Monthly share of base/12 with a random 86–96, so liquidations tend to stay below
            // what was committed.
            const Centavos v = Gerador::parte(c.base / 12, g_.s.entre(86, 96));
            const QDate data = Gerador::dia(m, diaLiquidacao);
            const int ns = g_.liquidar(
                pk, data, v, documento,
                documento +
                    QStringLiteral(" - COMPETÊNCIA %1/%2").arg(m, 2, 10, QChar(u'0')).arg(kAno));
            liquidado += v;
            // Paying in the next month moves December's payment to 20 January of kAno+1.
            const QDate pagamento =
                pagaNoMesSeguinte ? QDate(kAno, m, 20).addMonths(1) : Gerador::dia(m, 25);
            g_.pagar(pk, ns, pagamento, v, {}, c.conta, QStringLiteral("2"));
        }
        // A negative empenho, liquidado minus empenhado, dated 30 December, cancels the unused
        // balance. It is skipped when nothing is left over.
        if (empenhado > liquidado) {
            Empenho a = doc(c, Gerador::dia(12, 30), liquidado - empenhado, credor,
                            QStringLiteral("ANULAÇÃO DO SALDO DO EMPENHO ESTIMATIVO - ") +
                                c.uso->historico);
            a.tpem = QStringLiteral("ES");
            a.pkempa = pk;
            g_.empenhar(a);
        }
    }

    // Compra com nota fiscal; de vez em quando anula parte do empenho ou da liquidação.
    void comprar(const Ficha& c, QDate data, Centavos v, int credor, int prazo) {
        Empenho e = doc(c, data, v, credor, c.uso->historico);
        // Only the first repetition's January purchases of "adm-combust" carry the earlier
        // classification.
        if (c.chave == QStringLiteral("adm-combust") && c.rep == 0 && data.month() == 1) {
            // classificação anterior à reforma administrativa
            e.codloAnt = QStringLiteral("020201");
            e.cfproAnt = QStringLiteral("04.122.0002.2002");
        }
        const int pk = g_.empenhar(e);
        Centavos liquidar = v;
        // When chance(6) hits, only Gerador::parte(v, 90) is liquidated, and a negative empenho on
        // the 28th of the purchase month cancels the difference.
        if (g_.s.chance(6)) {
            liquidar = Gerador::parte(v, 90);
            Empenho a = doc(c, Gerador::dia(data.month(), 28), liquidar - v, credor,
                            QStringLiteral("ANULAÇÃO PARCIAL - ") + c.uso->historico);
            a.pkempa = pk;
            g_.empenhar(a);
        }
        const QDate dl = data.addDays(g_.s.entre(0, 4));
        const int ns = g_.liquidar(pk, dl, liquidar, QStringLiteral("NOTA FISCAL"));
        Centavos pago = liquidar;
        // A negative liquidation two days later reduces what is paid. The payment still references
        // the first liquidation, ns.
        if (g_.s.chance(5)) {
            const Centavos anulado = Gerador::parte(liquidar, 8);
            g_.liquidar(pk, dl.addDays(2), -anulado, QStringLiteral("NOTA FISCAL"),
                        QStringLiteral("ANULAÇÃO PARCIAL DA LIQUIDAÇÃO - ") + c.uso->historico);
            pago -= anulado;
        }
        // Due date is the liquidation date plus prazo plus 0 to 10 random days.
        g_.pagar(pk, ns, dl.addDays(prazo + g_.s.entre(0, 10)), pago, descontosServico(c, pago),
                 c.conta);
    }

    void compras(const Ficha& c) {
        // Emergency purchases of "obr-enchente" stop after July.
        const int ultimo = c.chave == QStringLiteral("obr-enchente") ? 7 : 12;
        for (int m = c.mesInicial; m <= ultimo; ++m) {
            // When chance(50) hits, the month's share base/12 is split into two purchases, and
            // each uses its index to pick the creditor.
            const int k = g_.s.chance(50) ? 2 : 1;
            for (int i = 0; i < k; ++i) {
                const Centavos v = Gerador::parte(c.base / 12 / k, g_.s.entre(60, 125));
                comprar(c, Gerador::dia(m, g_.s.entre(2, 24)), v, credorMaterial(c, i), 3);
            }
        }
    }

    // A person gets a new creditor each month and a RECIBO. A company alternates between two
    // "servicos" creditors by m % 2, shifted by 2 for "sau" keys (March on a "sau" key uses index
    // 3).
    void servicos(const Ficha& c) {
        const bool pf = c.uso->perfil == Perfil::ServicoPF;
        const int mais = c.chave.startsWith(QStringLiteral("sau")) ? 2 : 0;
        for (int m = c.mesInicial; m <= 12; ++m) {
            const Centavos v = Gerador::parte(c.base / 12, g_.s.entre(80, 110));
            const QDate data = Gerador::dia(m, g_.s.entre(5, 20));
            const int credor = pf ? pessoa() : d_.credor(QStringLiteral("servicos"), m % 2 + mais);
            Empenho e = doc(c, data, v, credor, c.uso->historico);
            const int pk = g_.empenhar(e);
            const int ns =
                g_.liquidar(pk, data.addDays(g_.s.entre(1, 5)), v,
                            pf ? QStringLiteral("RECIBO") : QStringLiteral("NOTA FISCAL"));
            g_.pagar(pk, ns, data.addDays(g_.s.entre(8, 15)), v, descontosServico(c, v), c.conta);
        }
    }

    // One global (GL) empenho with monthly installments. Cleaning starts in January and the other
    // contract in February, giving 12 or 11 installments. December takes the remainder: 1000001
    // over 11 gives 90909 for ten months and 90911 in December.
    void contrato(const Ficha& c) {
        const bool limpeza = c.chave == QStringLiteral("obr-limpeza");
        const int inicio = limpeza ? 1 : 2;
        const int credor =
            d_.credor(limpeza ? QStringLiteral("limpeza") : QStringLiteral("transporte"));
        const Centavos total = Gerador::parte(c.base, 95);
        Empenho e = doc(c, Gerador::dia(inicio, 10), total, credor,
                        c.uso->historico + QStringLiteral(" - CONTRATO GLOBAL DE 2012"));
        e.tpem = QStringLiteral("GL");
        e.contrato = limpeza ? QStringLiteral("0001") : QStringLiteral("0045");
        const int pk = g_.empenhar(e);
        const int parcelas = 13 - inicio;
        Centavos resto = total;
        for (int m = inicio; m <= 12; ++m) {
            const Centavos v = m == 12 ? resto : total / parcelas;
            resto -= v;
            const int ns =
                g_.liquidar(pk, Gerador::dia(m, 5), v, QStringLiteral("NOTA FISCAL"),
                            QStringLiteral("PARCELA %1/%2 - ").arg(m - inicio + 1).arg(parcelas) +
                                c.uso->historico);
            g_.pagar(pk, ns, Gerador::dia(m, 15), v, descontosServico(c, v), c.conta);
        }
    }

    // Prefeitura and câmara use their cash accounts 0001 and 0102. Other entities fall back to the
    // paying account. Each payment picks between the two by chance(50).
    void diarias(const Ficha& c) {
        const QString caixa = c.f->empresa == kPrefeitura ? QStringLiteral("0001")
                              : c.f->empresa == kCamara   ? QStringLiteral("0102")
                                                          : c.conta;
        for (int m = c.mesInicial; m <= 12; ++m) {
            const int k = g_.s.chance(50) ? 2 : 1;
            for (int i = 0; i < k; ++i) {
                const Centavos v = Gerador::parte(c.base / 12 / k, g_.s.entre(50, 110));
                const QDate data = Gerador::dia(m, g_.s.entre(3, 25));
                // o CPF inválido aparece numa diária de abril
                const bool invalido =
                    c.chave == QStringLiteral("gab-diaria") && c.rep == 0 && m == 4 && i == 0;
                // Only that April entry uses the "invalida" creditor. Every other daily allowance
                // goes to the next person.
                const int credor = invalido ? d_.credor(QStringLiteral("invalida")) : pessoa();
                const int pk = g_.empenhar(doc(c, data, v, credor, c.uso->historico));
                const int ns = g_.liquidar(pk, data, v, QStringLiteral("DIÁRIA"));
                g_.pagar(pk, ns, data, v, {}, g_.s.chance(50) ? caixa : c.conta);
            }
        }
    }

    // Even months only, each near base/6, with no regard to mesInicial. Liquidation is three days
    // after the empenho and payment seven days after.
    void passagens(const Ficha& c) {
        for (int m = 2; m <= 12; m += 2) {
            const Centavos v = Gerador::parte(c.base / 6, g_.s.entre(70, 110));
            const QDate data = Gerador::dia(m, g_.s.entre(3, 20));
            const int pk = g_.empenhar(
                doc(c, data, v, d_.credor(QStringLiteral("agencia")), c.uso->historico));
            const int ns =
                g_.liquidar(pk, data.addDays(3), v, QStringLiteral("BILHETE DE PASSAGEM"));
            g_.pagar(pk, ns, data.addDays(7), v, {}, c.conta);
        }
    }

    // The school starts on 20 February and the other work on 12 March. Measurements run from the
    // month after the start through December, numbered from 1; the school has 10 (March to
    // December). December takes the remainder, so the measurements add up to the total.
    void obra(const Ficha& c) {
        const bool escola = c.chave == QStringLiteral("edu-escola");
        const int inicio = escola ? 2 : 3;
        const int credor = d_.credor(QStringLiteral("obras"), escola ? 0 : 1);
        const Centavos total = Gerador::parte(c.base, escola ? 90 : 85);
        Empenho e = doc(c, Gerador::dia(inicio, escola ? 20 : 12), total, credor, c.uso->historico);
        e.contrato = escola ? QStringLiteral("0003") : QStringLiteral("0004");
        e.codobra = escola ? 1 : 2;
        if (escola)
            e.convenio = 1;
        const int pk = g_.empenhar(e);
        const int medicoes = 12 - inicio;
        Centavos resto = total;
        for (int m = inicio + 1; m <= 12; ++m) {
            const Centavos v = m == 12 ? resto : total / medicoes;
            resto -= v;
            const int ns =
                g_.liquidar(pk, Gerador::dia(m, 10), v, QStringLiteral("NOTA FISCAL"),
                            QStringLiteral("MEDIÇÃO Nº %1 - ").arg(m - inicio) + c.uso->historico);
            g_.pagar(pk, ns, Gerador::dia(m, 20), v, descontosServico(c, v), c.conta);
        }
        if (escola) {
            // aditivo do contrato no 3º bimestre: reforço liquidado em duas medições
            Empenho r = doc(c, Gerador::dia(5, 15), Gerador::parte(c.base, 8), credor,
                            QStringLiteral("REFORÇO - TERMO ADITIVO Nº 01 - ") + c.uso->historico);
            r.reforco = QStringLiteral("S");
            r.pkempa = pk;
            r.contrato = e.contrato;
            r.codobra = e.codobra;
            r.convenio = e.convenio;
            const int pr = g_.empenhar(r);
            // Odd values split unevenly: 10001 is paid as 5000 and then 5001.
            const Centavos metade = r.vadem / 2;
            const int n1 =
                g_.liquidar(pr, Gerador::dia(5, 25), metade, QStringLiteral("NOTA FISCAL"));
            g_.pagar(pr, n1, Gerador::dia(6, 5), metade, descontosServico(c, metade), c.conta);
            const int n2 = g_.liquidar(pr, Gerador::dia(6, 12), r.vadem - metade,
                                       QStringLiteral("NOTA FISCAL"));
            g_.pagar(pr, n2, Gerador::dia(6, 22), r.vadem - metade,
                     descontosServico(c, r.vadem - metade), c.conta);
        }
    }

    // By default, one May purchase of 90 parts. "edu-equip" buys in March and August at 45 each,
    // and "sau-ambulancia" buys in March at 95 from the second equipment creditor. Months before
    // mesInicial are skipped, and payment is due in 15 days plus 0 to 10.
    void equipamentos(const Ficha& c) {
        std::vector<int> meses = {5};
        int pct = 90;
        int credor = 0;
        if (c.chave == QStringLiteral("edu-equip")) {
            meses = {3, 8};
            pct = 45;
        } else if (c.chave == QStringLiteral("sau-ambulancia")) {
            meses = {3};
            pct = 95;
            credor = 1;
        }
        for (int m : meses)
            if (m >= c.mesInicial)
                comprar(c, Gerador::dia(m, g_.s.entre(5, 15)), Gerador::parte(c.base, pct),
                        d_.credor(QStringLiteral("equipamentos"), credor), 15);
    }

    // Two payments a month to new persons, each near base/24, empenhado and liquidated the same
    // day and paid the next day.
    void auxilios(const Ficha& c) {
        for (int m = c.mesInicial; m <= 12; ++m)
            for (int i = 0; i < 2; ++i) {
                const Centavos v = Gerador::parte(c.base / 24, g_.s.entre(60, 120));
                const QDate data = Gerador::dia(m, g_.s.entre(5, 25));
                const int pk = g_.empenhar(doc(c, data, v, pessoa(), c.uso->historico));
                const int ns = g_.liquidar(pk, data, v, QStringLiteral("RECIBO"));
                g_.pagar(pk, ns, data.addDays(1), v, {}, c.conta);
            }
    }

    // Adiantamento: paga-se o que foi gasto e anula-se a sobra ("DA").
    void suprimentos(const Ficha& c) {
        // Four advances, each a quarter of the base, in March, June, September and November,
        // regardless of mesInicial.
        for (int m : {3, 6, 9, 11}) {
            const Centavos v = Gerador::parte(c.base / 4, 100);
            const int credor = pessoa();
            Empenho e = doc(c, Gerador::dia(m, 5), v, credor,
                            QStringLiteral("SUPRIMENTO DE FUNDOS - ") + c.uso->historico);
            e.tpem = QStringLiteral("AD");
            const int pk = g_.empenhar(e);
            const Centavos gasto = Gerador::parte(v, 86);
            const int ns = g_.liquidar(pk, Gerador::dia(m, 6), gasto, QStringLiteral("RECIBO"));
            g_.pagar(pk, ns, Gerador::dia(m, 6), gasto, {}, c.conta);
            // gasto - v is negative and, linked by pkempa, cancels the unused part on the 25th.
            Empenho a = doc(c, Gerador::dia(m, 25), gasto - v, credor,
                            QStringLiteral("ANULAÇÃO DO SALDO NÃO UTILIZADO DO SUPRIMENTO"));
            a.tpem = QStringLiteral("DA");
            a.pkempa = pk;
            g_.empenhar(a);
        }
    }

    // Twelve equal installments of base/12, each empenhado, liquidated and paid on the 10th. The
    // remainder of the integer division is never committed.
    void divida(const Ficha& c) {
        for (int m = 1; m <= 12; ++m) {
            const Centavos v = c.base / 12;
            const QDate data = Gerador::dia(m, 10);
            const int pk =
                g_.empenhar(doc(c, data, v, d_.credor(QStringLiteral("banco")),
                                c.uso->historico + QStringLiteral(" - PARCELA %1/12").arg(m)));
            const int ns = g_.liquidar(pk, data, v, QStringLiteral("FATURA"));
            g_.pagar(pk, ns, data, v, {}, c.conta, QStringLiteral("2"));
        }
    }

    // Documento do tipo RD e um reforço dele: ficam fora do arquivo de empenhos.
    void documentoRd(const Ficha& c) {
        Empenho e = doc(c, Gerador::dia(2, 8), Gerador::parte(c.base, 4),
                        d_.credor(QStringLiteral("servicos")),
                        QStringLiteral("DESPESA RECONHECIDA DE EXERCÍCIO ANTERIOR - SERVIÇOS"));
        e.tpem = QStringLiteral("RD");
        const int pk = g_.empenhar(e);
        // The reinforcement reuses e.codif, so it goes to the same creditor as the RD document.
        Empenho r = doc(c, Gerador::dia(3, 8), Gerador::parte(c.base, 1), e.codif,
                        QStringLiteral("REFORÇO - DESPESA RECONHECIDA DE EXERCÍCIO ANTERIOR"));
        r.reforco = QStringLiteral("S");
        r.pkempa = pk;
        g_.empenhar(r);
    }
};

} // namespace

// The Despesa object lives only for this call, so the person counter restarts on every call.
void montarDespesa(Gerador& g) {
    Despesa(g).gerar();
}

} // namespace tceal::demo::modelo
