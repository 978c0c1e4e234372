// Família 3, cadeias de documentos: liquidação de um empenho que existe, pagamento
// de uma liquidação que existe, nada liquidado além do empenhado nem pago além do
// liquidado, pagamento igual às suas partes, transferências em pares e documentos
// já enviados sem mudança.

#include "conferencia/Regras.h"

#include <QMultiHash>

namespace tceal::conferencia {

namespace {

// Key of one empenho. It is used for the C01 lookup and for the per-empenho totals of C05 and C06,
// so every liquidation or payment row of the same empenho adds into one sum.
const std::initializer_list<const char*> kEmpenho = {"NumEmpenho"};
// A liquidation is identified by the pair, so the same NumLiquidacao under two different empenhos
// gives two distinct keys.
const std::initializer_list<const char*> kLiquidacao = {"NumEmpenho", "NumLiquidacao"};

// Looks up the table by file name and sums its Valor column per key, passing the Sinal column so
// the totals are signed. C05, C06 and C07 all go through here, while comprovantesDaLiquidacao
// builds its sums without the sign column.
Somas somaAssinada(Contexto& c, const QString& arquivo, std::initializer_list<const char*> chave) {
    const Tabela& t = c.tabela(arquivo);
    return somarPorChave(c, t, chaveDe(c, t, chave), c.campo(t, "Valor"), c.campo(t, "Sinal"));
}

// a <= b em cada chave que os dois lados têm (as que faltam num lado são de C01 e C04).
void naoExcede(Contexto& c, const Somas& a, const QString& arquivoA, const QString& nomeA,
               const Somas& b, const QString& nomeB) {
    // Walks a in a.ordem, so findings come out in that order rather than in hash order. Only a
    // strictly larger a is reported: liquidado 150.00 against empenhado 100.00 gives a finding,
    // 100.00 against 100.00 does not, and a key absent from b is skipped.
    for (const QString& k : a.ordem) {
        const auto it = b.valor.constFind(k);
        if (it != b.valor.constEnd() && a.valor.value(k) > *it)
            c.achado(arquivoA, k, comparacao(nomeA, a.valor.value(k), nomeB, *it));
    }
}

void liquidacaoDeEmpenho(Contexto& c) {
    // Check of C01: the NumEmpenho values of Liquidacao.xml are looked up in Empenho.xml, as the
    // C01 text in the catalog below states.
    referencia(c, "Empenho.xml", {{"Liquidacao.xml", kEmpenho}});
}

void comprovanteDeLiquidacao(Contexto& c) {
    referencia(c, "Liquidacao.xml", {{"ComprovanteLiquidacao.xml", kLiquidacao}});
}

void liquidacaoComComprovante(Contexto& c) {
    // Reverse direction of C02: each liquidation pair is searched for in
    // ComprovanteLiquidacao.xml. The extra "Sinal" and "-" arguments go with C03's text, which
    // asks for a receipt only for positive liquidations.
    referencia(c, "ComprovanteLiquidacao.xml", {{"Liquidacao.xml", kLiquidacao, {}, "Sinal", "-"}});
}

void pagamentoDeLiquidacao(Contexto& c) {
    // Check of C04, with the same pair key as C02, so a payment must name both its empenho and a
    // liquidation that exists in Liquidacao.xml under that empenho.
    referencia(c, "Liquidacao.xml", {{"Pagamento.xml", kLiquidacao}});
}

void liquidadoAteEmpenhado(Contexto& c) {
    // Both sides are keyed by NumEmpenho only, so all liquidations of one empenho add up before
    // the comparison. Example: empenho 12 with 1000.00, a reinforcement of 200.00 and an annulment
    // of 100.00 signed negative sums to 1100.00. Liquidations of 600.00 and 600.00 give 1200.00,
    // which produces a finding on Liquidacao.xml for key 12.
    naoExcede(c, somaAssinada(c, QStringLiteral("Liquidacao.xml"), kEmpenho),
              QStringLiteral("Liquidacao.xml"), QStringLiteral("Liquidado"),
              somaAssinada(c, QStringLiteral("Empenho.xml"), kEmpenho),
              QStringLiteral("empenhado"));
}

void pagoAteLiquidado(Contexto& c) {
    // Payments are also summed per empenho, not per liquidation. A payment that overshoots one
    // liquidation but stays within the empenho's total liquidated is therefore not reported here.
    naoExcede(c, somaAssinada(c, QStringLiteral("Pagamento.xml"), kEmpenho),
              QStringLiteral("Pagamento.xml"), QStringLiteral("Pago"),
              somaAssinada(c, QStringLiteral("Liquidacao.xml"), kEmpenho),
              QStringLiteral("liquidado"));
}

void pagamentoEmPartes(Contexto& c) {
    // Three-part key shared by all three tables, so a payment is compared only with the financial
    // rows and retentions that name the same empenho, payment and liquidation.
    const std::initializer_list<const char*> k = {"NumEmpenho", "NumPagamento", "NumLiquidacao"};
    const Somas pagos = somaAssinada(c, QStringLiteral("Pagamento.xml"), k);
    Somas partes = somaAssinada(c, QStringLiteral("PagamentoFinanceiro.xml"), k);
    const Somas retencoes = somaAssinada(c, QStringLiteral("DepositoPagamento.xml"), k);
    // Retentions are added into the financial totals key by key. Example: a payment of 1000.00
    // with a financial row of 900.00 and a retention of 100.00 gives 1000.00 on both sides and no
    // finding.
    for (const QString& chave : retencoes.ordem)
        partes.somar(chave, retencoes.valor.value(chave));
    compararSomas(c, pagos, QStringLiteral("Pagamento.xml"), QStringLiteral("Pagamento"), partes,
                  QStringLiteral("financeiro mais retenções"));
}

void comprovantesDaLiquidacao(Contexto& c) {
    const Tabela& comp = c.tabela(QStringLiteral("ComprovanteLiquidacao.xml"));
    // Receipts are summed without a sign column, so every receipt value counts as written.
    const Somas comprovado =
        somarPorChave(c, comp, chaveDe(c, comp, kLiquidacao), c.campo(comp, "Valor"));
    const Tabela& liq = c.tabela(QStringLiteral("Liquidacao.xml"));
    const std::vector<int> k = chaveDe(c, liq, kLiquidacao);
    const int valor = c.campo(liq, "Valor"), sinal = c.campo(liq, "Sinal");
    Somas liquidado;
    // Only rows whose Sinal is exactly "+" are added; rows with "-" or any other text are left
    // out. A negative row under the same key therefore does not lower the amount the receipts must
    // match.
    for (qsizetype r = 0; r < liq.quantidade(); ++r)
        if (liq.valor(r, sinal) == "+")
            liquidado.somar(juntar(liq, r, k), c.dinheiro(liq, r, valor));
    // Keys with no positive liquidation are skipped, and C02 reports receipts whose liquidation is
    // missing. The test is equality: receipts of 300.00 and 200.00 match a liquidation of 500.00,
    // while 300.00 alone gives a finding on ComprovanteLiquidacao.xml.
    for (const QString& chave : comprovado.ordem) {
        const auto it = liquidado.valor.constFind(chave);
        if (it != liquidado.valor.constEnd() && *it != comprovado.valor.value(chave))
            c.achado(comp.arquivo(), chave,
                     comparacao(QStringLiteral("Comprovantes"), comprovado.valor.value(chave),
                                QStringLiteral("liquidação"), *it));
    }
}

// Cada transferência sai duas vezes: pela conta de origem (a creditada) e pela de
// destino (a debitada), com o valor do dia. Sem a unidade na chave: cada lado é da
// entidade da sua conta.
void transferenciasEmPares(Contexto& c) {
    const Tabela& t = c.tabela(QStringLiteral("Transferencias.xml"));
    // The pair key is day, credited account and debited account. Both rows of one transfer share
    // it, whichever side wrote them.
    const std::vector<int> par = campos(c, t, {"Data", "CodContaCreditada", "CodContaDebitada"});
    // CodContaBalancete is the account whose side this row records; it decides which of the two
    // sums the row goes into.
    const int conta = c.campo(t, "CodContaBalancete"), valor = c.campo(t, "Valor");
    const int cred = c.campo(t, "CodContaCreditada"), deb = c.campo(t, "CodContaDebitada");
    Somas origem, destino;
    for (qsizetype r = 0; r < t.quantidade(); ++r) {
        const QString k = juntar(t, r, par);
        const Dinheiro v = c.dinheiro(t, r, valor);
        // Raw bytes are compared, so an account written "0012" in one field and "12" in another
        // counts as different.
        const QByteArrayView propria = t.valor(r, conta);
        // Example: a transfer of 500.00 from A to B on one day is written once with own account A,
        // going into origem, and once with own account B, going into destino. Both rows use the
        // same key, so both sums then hold 500.00 for it.
        if (propria == t.valor(r, cred))
            origem.somar(k, v);
        if (propria == t.valor(r, deb))
            destino.somar(k, v);
        // The two tests above are independent. A row whose own account is both the credited and
        // the debited one goes into both sums, and a row matching neither is reported and added to
        // neither.
        if (propria != t.valor(r, cred) && propria != t.valor(r, deb))
            c.achado(t, r,
                     QStringLiteral("A conta do registro não é a creditada nem a debitada da "
                                    "transferência."));
    }
    // Per C09, each key must carry the same total in origem and destino, which happens only when
    // both sides of every transfer were written with the same day and value.
    compararSomas(c, origem, t.arquivo(), QStringLiteral("Saída pela conta creditada"), destino,
                  QStringLiteral("entrada pela conta debitada"));
}

// Registro inteiro sem o Bimestre, para comparar remessas.
QString semBimestre(const Tabela& t, qsizetype r) {
    QString s;
    // Every layout field except Bimestre is appended with U+001F after it, so field boundaries
    // stay distinct: fields "ab" and "c" give a different string from "a" and "bc".
    for (int k = 0; k < int(t.leiaute().campos.size()); ++k)
        if (t.leiaute().campos[size_t(k)].nome != QLatin1String("Bimestre"))
            s += t.texto(r, k) + QChar(0x1F);
    return s;
}

// Campos que mudaram entre dois registros de mesma chave.
QString diferencas(const Tabela& a, qsizetype ra, const Tabela& b, qsizetype rb) {
    QStringList v;
    for (int k = 0; k < int(a.leiaute().campos.size()); ++k) {
        const QString& nome = a.leiaute().campos[size_t(k)].nome;
        // The field is looked up by name in b, so the two tables are matched by field name rather
        // than by position; Bimestre is left out, as in semBimestre.
        const int kb = b.campo(nome);
        if (nome != QLatin1String("Bimestre") && a.texto(ra, k) != b.texto(rb, kb))
            v << QStringLiteral("%1 era \"%2\" e agora é \"%3\"")
                     .arg(nome, a.texto(ra, k), b.texto(rb, kb));
    }
    // Each changed field gives one phrase such as Valor era "100.00" e agora é "90.00", and the
    // phrases are joined with "; ".
    return v.join(QStringLiteral("; "));
}

void documentosEnviados(Contexto& c) {
    // Folder of the previous remittance, compared file by file with the current one for the seven
    // accumulating files below.
    Pasta& ant = c.anterior();
    for (const char* arquivo : {"DecretoAltOrcamentaria.xml", "Empenho.xml", "Liquidacao.xml",
                                "ComprovanteLiquidacao.xml", "Pagamento.xml",
                                "DepositoPagamento.xml", "PagamentoFinanceiro.xml"}) {
        const Tabela& antes = c.tabelaDe(ant, QString::fromLatin1(arquivo));
        const Tabela& agora = c.tabela(QString::fromLatin1(arquivo));
        // atuais maps each current row's whole text without Bimestre to its row, and porChave maps
        // each row's key to its row. Both are multi-hashes, so duplicate rows are all kept.
        QMultiHash<QString, qsizetype> atuais, porChave;
        for (qsizetype r = 0; r < agora.quantidade(); ++r) {
            atuais.insert(semBimestre(agora, r), r);
            porChave.insert(agora.chave(r), r);
        }
        for (qsizetype r = 0; r < antes.quantidade(); ++r) {
            const auto it = atuais.find(semBimestre(antes, r));
            if (it != atuais.end()) {
                // Erasing the match lets each current row answer only one old row, so two
                // identical old rows need two identical current rows or the second is reported.
                // Current rows left over are new documents and are not reported, since the files
                // accumulate.
                atuais.erase(it);
                continue;
            }
            const QString chave = antes.chave(r);
            // With no current row of the same key, the old record is reported as gone. Otherwise
            // it is reported as changed, listing the field differences against the current row
            // this lookup returns.
            const auto mesma = porChave.constFind(chave);
            c.achado(agora.arquivo(), chave,
                     mesma == porChave.constEnd()
                         ? QStringLiteral("O registro enviado na remessa %1 não está nesta.")
                               .arg(ant.nome())
                         : QStringLiteral("O registro enviado na remessa %1 mudou: %2.")
                               .arg(ant.nome(), diferencas(antes, r, agora, *mesma)));
        }
    }
}

} // namespace

std::vector<Regra> RegrasCadeias() {
    // One-letter aliases keep the table short. Each entry lists the code, family, severity, when
    // the rule applies, the files read with their scope, the rule, why it holds, the likely causes
    // and the check function.
    const auto B = Aplica::Bimestre;
    const auto E = Severidade::Impeditivo, I = Severidade::Indicativo;
    const auto F = Familia::Cadeias;
    const auto R = Alcance::Remessa;
    // Shared cause text for C01 to C04, whose checks all depend on how the documents are numbered.
    const char* numeracao =
        "dúvida do leiaute: a liquidação de um reforço ou de uma anulação leva o número "
        "próprio do documento com o ano e o mês do empenho pai, o comprovante e o pagamento o "
        "número e o mês próprios, e o arquivo de empenhos o número do pai; ou documento do "
        "tipo RD, que fica fora do arquivo de empenhos.";
    return {
        {"C01",
         F,
         E,
         B,
         {{R, "Liquidacao.xml"}, {R, "Empenho.xml"}},
         "todo NumEmpenho de Liquidacao.xml está em Empenho.xml",
         "os dois arquivos acumulam desde janeiro até o último mês do bimestre; o empenho de "
         "uma liquidação do período é do período",
         numeracao,
         liquidacaoDeEmpenho},
        {"C02",
         F,
         E,
         B,
         {{R, "ComprovanteLiquidacao.xml"}, {R, "Liquidacao.xml"}},
         "todo par NumEmpenho/NumLiquidacao de ComprovanteLiquidacao.xml está em "
         "Liquidacao.xml",
         "os comprovantes são das liquidações positivas do mesmo período",
         numeracao,
         comprovanteDeLiquidacao},
        {"C03",
         F,
         I,
         B,
         {{R, "Liquidacao.xml"}, {R, "ComprovanteLiquidacao.xml"}},
         "toda liquidação positiva de Liquidacao.xml tem comprovante em "
         "ComprovanteLiquidacao.xml",
         "a consulta dos comprovantes lê as mesmas liquidações positivas",
         numeracao,
         liquidacaoComComprovante},
        {"C04",
         F,
         E,
         B,
         {{R, "Pagamento.xml"}, {R, "Liquidacao.xml"}},
         "todo par NumEmpenho/NumLiquidacao de Pagamento.xml está em Liquidacao.xml",
         "só se paga o que foi liquidado; os dois arquivos acumulam desde janeiro",
         numeracao,
         pagamentoDeLiquidacao},
        {"C05",
         F,
         E,
         B,
         {{R, "Liquidacao.xml"}, {R, "Empenho.xml"}},
         "por empenho, a soma assinada das liquidações não passa da soma assinada do empenho, "
         "dos reforços e das anulações",
         "não se liquida mais do que foi empenhado",
         "anulação de empenho lançada depois da liquidação, ou liquidação de outro empenho.",
         liquidadoAteEmpenhado},
        {"C06",
         F,
         E,
         B,
         {{R, "Pagamento.xml"}, {R, "Liquidacao.xml"}},
         "por empenho, a soma assinada dos pagamentos não passa da soma assinada das "
         "liquidações",
         "não se paga mais do que foi liquidado",
         "anulação de liquidação depois do pagamento, ou rateio do pagamento para o empenho "
         "errado.",
         pagoAteLiquidado},
        {"C07",
         F,
         E,
         B,
         {{R, "Pagamento.xml"}, {R, "PagamentoFinanceiro.xml"}, {R, "DepositoPagamento.xml"}},
         "por NumEmpenho/NumPagamento/NumLiquidacao, Pagamento = PagamentoFinanceiro + "
         "DepositoPagamento (valores com sinal)",
         "o pagamento soma todas as linhas do rateio; o financeiro, as que não são desconto; "
         "as retenções, os descontos da liquidação na ordem paga",
         "linha de desconto do rateio diferente das retenções da liquidação, ordem de "
         "pagamento sem a marca de compensada, ou data do rateio em outro mês que a do "
         "pagamento.",
         pagamentoEmPartes},
        {"C08",
         F,
         I,
         B,
         {{R, "ComprovanteLiquidacao.xml"}, {R, "Liquidacao.xml"}},
         "por liquidação, a soma dos comprovantes é o valor da liquidação positiva",
         "recibos e demais documentos levam o valor da liquidação; nota e bilhete, o seu",
         "nota fiscal ou bilhete com valor diferente do liquidado, ou mais de uma nota para "
         "uma liquidação.",
         comprovantesDaLiquidacao},
        {"C09",
         F,
         E,
         B,
         {{R, "Transferencias.xml"}},
         "por dia e par de contas, o valor pela conta creditada (saída) é o valor pela conta "
         "debitada (entrada)",
         "cada transferência é escrita uma vez pela conta de origem e uma pela de destino",
         "transferência entre contas de entidades diferentes numa remessa de uma só entidade "
         "(um dos lados fica de fora), ou registro apagado à mão.",
         transferenciasEmPares},
        {"C10",
         F,
         E,
         B,
         {{R, "Empenho.xml, Liquidacao.xml, ComprovanteLiquidacao.xml, Pagamento.xml, "
              "DepositoPagamento.xml, PagamentoFinanceiro.xml, DecretoAltOrcamentaria.xml"},
          {Alcance::Anterior, "os mesmos arquivos"}},
         "todo registro desses arquivos na remessa do bimestre anterior está igual nesta "
         "(menos o Bimestre)",
         "eles acumulam desde janeiro: os documentos dos meses já enviados se repetem",
         "documento de um mês já enviado alterado, excluído ou lançado com data retroativa "
         "depois do envio.",
         documentosEnviados},
    };
}

} // namespace tceal::conferencia
