// Diário em contas do TCE, feito a partir dos próprios lançamentos da demonstração:
// assim a receita orçamentária (contas 4) e os empenhos (contas 192410101) batem
// com o módulo de contas em qualquer bimestre, entidade e escala.
#include "Modelo.h"

#include <stdexcept>

namespace tceal::demo::modelo {

namespace {

// Tipos de lançamento (IE) do diário; acima de 30 nada entra nos balancetes.
enum Ie {
    Abertura = 1,
    Previsao = 2,
    Credito = 3,
    Empenhos = 4,
    Liquidacoes = 5,
    Pagamentos = 6,
    Arrecadacoes = 7,
    Transferencias = 9
};

class Razao {
public:
    explicit Razao(Demonstracao& d) : d_(d) {}

    void montar() {
        abertura();
        orcamento();
        for (const AlteracaoDotacao& a : d_.alteracoes)
            partida(a.dtlan, contas::kCreditosAdicionais, contas::kCreditoDisponivel, a.valor,
                    Credito, d_.ficha(a.ficha).empresa);
        for (const Empenho& e : d_.empenhos)
            empenho(e);
        QHash<int, const Empenho*> porPk;
        for (const Empenho& e : d_.empenhos)
            porPk.insert(e.pkemp, &e);
        for (const Liquidacao& l : d_.liquidacoes) {
            const Empenho& e = *porPk.value(l.pkemp);
            partida(l.datae, e.balcoTce, contas::kFornecedores, l.vadem, Liquidacoes,
                    d_.ficha(e.ficha).empresa);
        }
        for (const Rateio& r : d_.rateios) {
            const FichaDespesa& f = d_.ficha(porPk.value(r.pkemp)->ficha);
            const QString devedora =
                f.fichaExtra ? d_.extra(*f.fichaExtra).balcoTce : contas::kFornecedores;
            partida(r.dtlan, devedora, d_.conta(r.conta).balcoTce, r.valor, Pagamentos, f.empresa);
        }
        for (const Arrecadacao& a : d_.arrecadacoes)
            arrecadacao(a);
        for (const Transferencia& t : d_.transferencias)
            transferencia(t);
    }

private:
    Demonstracao& d_;

    // Débito e crédito do mesmo valor; valor negativo inverte as contas.
    void partida(QDate data, const QString& debito, const QString& credito, Centavos valor, int ie,
                 int ug) {
        if (valor == 0)
            return;
        const bool inverte = valor < 0;
        const Centavos v = inverte ? -valor : valor;
        Lancamento l;
        l.datae = data;
        l.ie = ie;
        l.ug = ug;
        l.balco = inverte ? credito : debito;
        l.debit = v;
        l.nlanc = int(d_.diario.size()) + 1;
        d_.diario.push_back(l);
        l.balco = inverte ? debito : credito;
        l.debit = 0;
        l.credi = v;
        l.nlanc = int(d_.diario.size()) + 1;
        d_.diario.push_back(l);
    }

    void abertura() {
        const QDate inicio(kAno, 1, 1);
        for (const ContaBancaria& c : d_.contas)
            partida(inicio, c.balcoTce, contas::kSaldoPatrimonial, d_.saldos.value(c.conta),
                    Abertura, c.empresa);
        for (const FichaExtra& x : d_.extras)
            partida(inicio, contas::kSaldoPatrimonial, x.balcoTce, x.saldoInicial, Abertura,
                    x.empresa);
    }

    void orcamento() {
        const QDate inicio(kAno, 1, 1);
        QHash<int, Centavos> receita, despesa;
        for (const FichaReceita& r : d_.receitas)
            if (r.extra == QStringLiteral("N"))
                receita[r.empresa] += r.codre.startsWith(u'9') ? -r.totor : r.totor;
        for (const FichaDespesa& f : d_.fichas)
            if (f.extra == QStringLiteral("N"))
                despesa[f.empresa] += f.dotac;
        for (const Entidade& e : d_.entidades) {
            partida(inicio, contas::kPrevisaoReceita, contas::kReceitaARealizar,
                    receita.value(e.empresa), Previsao, e.empresa);
            partida(inicio, contas::kDotacaoInicial, contas::kCreditoDisponivel,
                    despesa.value(e.empresa), Previsao, e.empresa);
        }
    }

    // Só os empenhos que a checagem conta (OR, GL, ES e AD positivos de ficha
    // orçamentária) tocam a conta 192410101; anulações vão para a conta irmã.
    void empenho(const Empenho& e) {
        const FichaDespesa& f = d_.ficha(e.ficha);
        if (f.extra != QStringLiteral("N"))
            return;
        static const QStringList contados = {"OR", "GL", "ES", "AD"};
        if (e.vadem > 0 && contados.contains(e.tpem))
            partida(e.datae, contas::kEmpenhosEmitidos, contas::kCreditoEmpenhado, e.vadem,
                    Empenhos, f.empresa);
        else if (e.vadem < 0)
            partida(e.datae, contas::kCreditoEmpenhado, contas::kEmpenhosAnulados, -e.vadem,
                    Empenhos, f.empresa);
    }

    // Receita orçamentária credita a conta 4 da ficha; dedução debita a conta 9;
    // retenção extraorçamentária credita o passivo da ficha extra.
    void arrecadacao(const Arrecadacao& a) {
        const FichaReceita& r = d_.receita(a.ficha);
        const QString banco = d_.conta(a.conta).balcoTce;
        const bool orcamentaria = r.extra == QStringLiteral("N");
        if (orcamentaria && !r.codre.startsWith(u'9') && !r.balcoTce.startsWith(u'4'))
            throw std::logic_error("Receita orçamentária fora das contas 4");
        if (orcamentaria && r.codre.startsWith(u'9'))
            partida(a.dtlan, r.balcoTce, banco, a.varec, Arrecadacoes, r.empresa);
        else
            partida(a.dtlan, banco, r.balcoTce, a.varec, Arrecadacoes, r.empresa);
    }

    void transferencia(const Transferencia& t) {
        const ContaBancaria& o = d_.conta(t.contaorigem);
        const ContaBancaria& c = d_.conta(t.contadestino);
        if (o.empresa == c.empresa) {
            partida(t.dtlan, c.balcoTce, o.balcoTce, t.valor, Transferencias, o.empresa);
            return;
        }
        partida(t.dtlan, contas::kTransferenciasConcedidas, o.balcoTce, t.valor, Transferencias,
                o.empresa);
        partida(t.dtlan, c.balcoTce, contas::kTransferenciasRecebidas, t.valor, Transferencias,
                c.empresa);
    }
};

} // namespace

void montarDiario(Demonstracao& d) {
    Razao(d).montar();
    // nenhum outro lançamento pode tocar as contas que as checagens somam
    for (const Lancamento& l : d.diario)
        if (l.ie != Arrecadacoes && l.balco.startsWith(u'4'))
            throw std::logic_error("Conta de receita fora da arrecadação");
}

} // namespace tceal::demo::modelo
