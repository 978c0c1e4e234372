// Família 4, saldos contra documentos: o balancete da despesa contra empenhos,
// liquidações, pagamentos e alterações; o da receita contra a receita e a lei
// orçamentária; a dotação inicial do orçamento contra a do balancete; os totais
// que o leiaute monta a partir das partes.

#include "conferencia/Regras.h"

namespace tceal::conferencia {

namespace {

// A célula do orçamento: órgão, unidade, função, subfunção, programa, projeto ou
// atividade, rubrica e vínculo.
const std::initializer_list<const char*> kCelula = {
    "CodOrgao",    "CodUndOrcamentaria", "CodFuncao",  "CodSubFuncao",
    "CodPrograma", "CodProjAtividade",   "CodRubrica", "CodRecVinculado"};

// Each name is kept as a constant because it is used twice per rule: once to load the table and
// once as the file argument of compararSomas.
const QString kBalanceteDespesa = QStringLiteral("BalanceteDespesa.xml");
const QString kBalanceteReceita = QStringLiteral("BalanceteReceita.xml");

// Groups one column by the eight kCelula columns, joined into one key. dotacaoInicial calls it on
// both the balance sheet and LoaDespesa.xml, so both sides of that comparison share the same key
// shape.
Somas colunaPorCelula(Contexto& c, const Tabela& t, const char* coluna) {
    return somarPorChave(c, t, chaveDe(c, t, kCelula), c.campo(t, coluna));
}

// Documentos somados na célula do seu empenho (a classificação vem de Empenho.xml;
// documento sem empenho no arquivo fica de fora e é achado de C01 e C04).
Somas documentosPorCelula(Contexto& c, const QString& arquivo) {
    // Empenho.xml is read first to map each NumEmpenho to its joined cell, because the liquidation
    // and payment files reach a cell only through their empenho number.
    const Tabela& emp = c.tabela(QStringLiteral("Empenho.xml"));
    const std::vector<int> numEmp = chaveDe(c, emp, {"NumEmpenho"});
    const std::vector<int> cel = chaveDe(c, emp, kCelula);
    QHash<QString, QString> celula;
    for (qsizetype r = 0; r < emp.quantidade(); ++r) {
        const QString n = juntar(emp, r, numEmp);
        // Only the first row of a repeated NumEmpenho sets its cell, so a number listed twice with
        // different classifications is summed under the first one.
        if (!celula.contains(n))
            celula.insert(n, juntar(emp, r, cel));
    }
    const Tabela& t = c.tabela(arquivo);
    const std::vector<int> num = chaveDe(c, t, {"NumEmpenho"});
    const int valor = c.campo(t, "Valor"), sinal = c.campo(t, "Sinal");
    Somas s;
    // Each document adds the amount c.assinado derives from its Valor and Sinal columns under its
    // empenho's cell. The lookup joins the document's NumEmpenho the same way the map keys were
    // joined.
    for (qsizetype r = 0; r < t.quantidade(); ++r) {
        const auto it = celula.constFind(juntar(t, r, num));
        if (it != celula.constEnd())
            s.somar(*it, c.assinado(t, r, valor, sinal));
    }
    return s;
}

// Empenhos carry the cell columns themselves. So, unlike liquidado and pago, the right side is
// summed straight from Empenho.xml with its Valor and Sinal, without going through
// documentosPorCelula.
void empenhado(Contexto& c) {
    const Tabela& emp = c.tabela(QStringLiteral("Empenho.xml"));
    compararSomas(c, colunaPorCelula(c, c.tabela(kBalanceteDespesa), "ValorEmpenhado"),
                  kBalanceteDespesa, QStringLiteral("Empenhado no balancete"),
                  somarPorChave(c, emp, chaveDe(c, emp, kCelula), c.campo(emp, "Valor"),
                                c.campo(emp, "Sinal")),
                  QStringLiteral("soma dos empenhos"));
}

// The left side is the balance sheet column per cell; the right side is the liquidations regrouped
// by their empenho's cell. pago below does the same with Pagamento.xml and ValorPago.
void liquidado(Contexto& c) {
    compararSomas(c, colunaPorCelula(c, c.tabela(kBalanceteDespesa), "ValorLiquidado"),
                  kBalanceteDespesa, QStringLiteral("Liquidado no balancete"),
                  documentosPorCelula(c, QStringLiteral("Liquidacao.xml")),
                  QStringLiteral("soma das liquidações"));
}

void pago(Contexto& c) {
    compararSomas(c, colunaPorCelula(c, c.tabela(kBalanceteDespesa), "ValorPago"),
                  kBalanceteDespesa, QStringLiteral("Pago no balancete"),
                  documentosPorCelula(c, QStringLiteral("Pagamento.xml")),
                  QStringLiteral("soma dos pagamentos"));
}

// Soma de todos os campos de uma lista, por chave.
Somas somaDeCampos(Contexto& c, const Tabela& t, std::initializer_list<const char*> chave,
                   const QStringList& nomes) {
    const std::vector<int> k = chaveDe(c, t, chave);
    std::vector<int> v;
    for (const QString& n : nomes)
        v.push_back(c.campo(t, n.toLatin1().constData()));
    Somas s;
    // Each row adds the total of all listed fields under its key: a Receita.xml row with 100 in
    // one month column and 50 in another contributes 150 to its account.
    for (qsizetype r = 0; r < t.quantidade(); ++r) {
        Dinheiro total = 0;
        for (int x : v)
            total += c.dinheiro(t, r, x);
        s.somar(juntar(t, r, k), total);
    }
    return s;
}

// Takes the sums by value and flips each negative total, so the absolute value applies per key
// after summing: rows of -30 and +10 under one key give 20, not 40.
Somas absolutas(Somas s) {
    for (Dinheiro& v : s.valor)
        v = v < 0 ? -v : v;
    return s;
}

void receitaRealizada(Contexto& c) {
    static const QStringList meses = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                      "Maio",     "Junho",     "Julho",    "Agosto",
                                      "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // Builds the twelve column names RealizadaJaneiro to RealizadaDezembro from the month list,
    // which is static so it is built only once.
    QStringList realizada;
    for (const QString& m : meses)
        realizada << QStringLiteral("Realizada") + m;
    const Tabela& br = c.tabela(kBalanceteReceita);
    // Both sides are keyed by CodContaReceita alone; only the Receita.xml side goes through
    // absolutas.
    compararSomas(c, somaDeCampos(c, br, {"CodContaReceita"}, {"ValorReceitaRealizada"}),
                  kBalanceteReceita, QStringLiteral("Realizado no balancete"),
                  absolutas(somaDeCampos(c, c.tabela(QStringLiteral("Receita.xml")),
                                         {"CodContaReceita"}, realizada)),
                  QStringLiteral("soma dos meses da receita"));
}

void receitaOrcada(Contexto& c) {
    // LoaReceita.xml is read through c.tabelaDe with c.orcamento() rather than c.tabela, matching
    // the O scope S05 declares for it.
    const Tabela& loa = c.tabelaDe(c.orcamento(), QStringLiteral("LoaReceita.xml"));
    const Tabela& br = c.tabela(kBalanceteReceita);
    const std::vector<int> k = chaveDe(c, br, {"CodContaReceita", "CodRecVinculado"});
    const int tipo = c.campo(br, "TipoNivelConta"), orcada = c.campo(br, "ValorReceitaOrcada");
    Somas balancete;
    // Only rows with TipoNivelConta "A" enter the balance sheet sum. Synthetic "S" rows repeat the
    // totals of the analytic rows (checked by S09) and would count them twice.
    for (qsizetype r = 0; r < br.quantidade(); ++r)
        if (br.valor(r, tipo) == "A")
            balancete.somar(juntar(br, r, k), c.dinheiro(br, r, orcada));
    compararSomas(c, balancete, kBalanceteReceita, QStringLiteral("Orçado no balancete"),
                  absolutas(somaDeCampos(c, loa, {"CodContaReceita", "CodRecVinculado"},
                                         {"ValorReceitaOrcada"})),
                  QStringLiteral("orçado na LoaReceita.xml"));
}

void dotacaoInicial(Contexto& c) {
    // Both sides go through colunaPorCelula, with the budget side read via c.tabelaDe from
    // c.orcamento().
    const Tabela& loa = c.tabelaDe(c.orcamento(), QStringLiteral("LoaDespesa.xml"));
    compararSomas(c, colunaPorCelula(c, c.tabela(kBalanceteDespesa), "DotacaoInicial"),
                  kBalanceteDespesa, QStringLiteral("Dotação inicial no balancete"),
                  colunaPorCelula(c, loa, "DotacaoInicial"),
                  QStringLiteral("dotação inicial na LoaDespesa.xml"));
}

// Uma coluna de créditos do balancete contra as alterações de certos tipos.
struct Credito {
    // The balance sheet column, used both for c.campo and for the finding label, e.g.
    // "CreditoSuplementar no balancete".
    const char* coluna;
    // The TipoAlteracao codes counted toward the column. They are matched as exact text, so the
    // leading zero of "03" matters.
    QStringList tipos;
};

void creditos(Contexto& c, std::initializer_list<Credito> lista) {
    const Tabela& bal = c.tabela(kBalanceteDespesa);
    const Tabela& alt = c.tabela(QStringLiteral("DecretoAltOrcamentaria.xml"));
    const std::vector<int> cel = chaveDe(c, alt, kCelula);
    const int tipo = c.campo(alt, "TipoAlteracao"), valor = c.campo(alt, "ValorAlteracao");
    // The alteration table is rescanned for each Credito, and ValorAlteracao is added as read with
    // no sign column applied, so a code listed under two entries counts in both.
    for (const Credito& cr : lista) {
        Somas alteracoes;
        for (qsizetype r = 0; r < alt.quantidade(); ++r)
            if (cr.tipos.contains(alt.texto(r, tipo)))
                alteracoes.somar(juntar(alt, r, cel), c.dinheiro(alt, r, valor));
        compararSomas(c, colunaPorCelula(c, bal, cr.coluna), bal.arquivo(),
                      QStringLiteral("%1 no balancete").arg(QLatin1String(cr.coluna)), alteracoes,
                      QStringLiteral("alterações do tipo %1").arg(cr.tipos.join(u'/')));
    }
}

// These codes map one-to-one onto their columns. They are kept apart from creditosAproximados so
// S07 and S08 can be registered with different severities.
void creditosExatos(Contexto& c) {
    creditos(c, {{"CreditoSuplementar", {"03"}}, {"CredEspReducao", {"07"}}});
}

void creditosAproximados(Contexto& c) {
    creditos(c, {{"ReducaoDotacoes", {"09"}},
                 {"CreditoExtraordinario", {"11"}},
                 {"CredEspSuperavit", {"05"}},
                 {"CredEspExcessoArrecadacao", {"06"}},
                 {"CredEspOpCredito", {"08"}}});
}

// Conta sintética do balancete da receita: a soma das analíticas abaixo do seu
// prefixo (o código sem os zeros do fim), como o próprio arquivo recalcula a meta.
void receitaSintetica(Contexto& c) {
    const Tabela& br = c.tabela(kBalanceteReceita);
    const int cod = c.campo(br, "CodContaReceita"), tipo = c.campo(br, "TipoNivelConta");
    const int unidade = c.campo(br, "CodUndGestora"); // cada entidade tem as suas linhas
    const std::vector<int> valores =
        campos(c, br, {"ValorReceitaOrcada", "MetaArrecadacaoBimestral", "ValorReceitaRealizada"});
    // Analytic row indexes are gathered once, so each synthetic row scans only them; the cost is
    // synthetic rows times analytic rows.
    std::vector<qsizetype> analiticas;
    for (qsizetype r = 0; r < br.quantidade(); ++r)
        if (br.valor(r, tipo) == "A")
            analiticas.push_back(r);
    for (qsizetype r = 0; r < br.quantidade(); ++r) {
        if (br.valor(r, tipo) != "S")
            continue;
        const QString codigo = br.texto(r, cod);
        QString prefixo = codigo;
        // Trailing zeros are dropped to get the level prefix: code "41120000" gives "4112", which
        // takes in "41121000" and "41129900" of the same unit. An all-zero code gives an empty
        // prefix that takes in every analytic row of its unit.
        while (prefixo.endsWith(u'0'))
            prefixo.chop(1);
        prefixo = prefixo.trimmed();
        std::vector<Dinheiro> soma(valores.size(), 0);
        for (qsizetype a : analiticas) {
            const QString outro = br.texto(a, cod);
            // An analytic row with the very same code is skipped, and rows of another
            // CodUndGestora never count even when the code matches.
            if (outro != codigo && outro.startsWith(prefixo) &&
                br.valor(a, unidade) == br.valor(r, unidade))
                for (size_t i = 0; i < valores.size(); ++i)
                    soma[i] += c.dinheiro(br, a, valores[i]);
        }
        // The three fields are checked separately, so one synthetic row can raise up to three
        // findings, each naming its field from the layout.
        for (size_t i = 0; i < valores.size(); ++i) {
            const Dinheiro propria = c.dinheiro(br, r, valores[i]);
            if (propria != soma[i])
                c.achado(br, r,
                         comparacao(br.leiaute().campos[size_t(valores[i])].nome + " da conta",
                                    propria, QStringLiteral("soma das analíticas abaixo"),
                                    soma[i]));
        }
    }
}

// Total de um registro contra a soma das suas partes.
void total(Contexto& c, const char* arquivo, const char* campoTotal, const QStringList& partes) {
    // A null table from c.opcional ends the check with no finding.
    const Tabela* t = c.opcional(QString::fromLatin1(arquivo));
    if (t == nullptr)
        return;
    const int tot = c.campo(*t, campoTotal);
    std::vector<int> k;
    for (const QString& p : partes)
        k.push_back(c.campo(*t, p.toLatin1().constData()));
    // Each row's total field must equal the sum of its parts exactly. The label names only the
    // first and last part, e.g. "soma de MetaFisica1Ano a MetaFisica4Ano", so partes must not be
    // empty.
    for (qsizetype r = 0; r < t->quantidade(); ++r) {
        Dinheiro soma = 0;
        for (int x : k)
            soma += c.dinheiro(*t, r, x);
        const Dinheiro v = c.dinheiro(*t, r, tot);
        if (v != soma)
            c.achado(
                *t, r,
                comparacao(QString::fromLatin1(campoTotal), v,
                           QStringLiteral("soma de %1 a %2").arg(partes.first(), partes.last()),
                           soma));
    }
}

// Places the numbers 1 to n between the two texts: ("MetaFisica", "Ano", 4) gives MetaFisica1Ano
// through MetaFisica4Ano.
QStringList numerados(const char* antes, const char* depois, int n) {
    QStringList v;
    for (int i = 1; i <= n; ++i)
        v << QLatin1String(antes) + QString::number(i) + QLatin1String(depois);
    return v;
}

void totais(Contexto& c) {
    // Each call is independent and tolerates its file being absent; Ppa.xml is checked twice, once
    // per total.
    total(c, "Ppa.xml", "MetaFisicaTotal", numerados("MetaFisica", "Ano", 4));
    total(c, "Ppa.xml", "MetaFinanceiraTotal", numerados("MetaFinanceira", "Ano", 4));
    total(c, "LoaReceita.xml", "ValorReceitaOrcada", numerados("MetaArrecadacao", "Bimestre", 6));
    total(c, "LoaDespesa.xml", "DotacaoInicial",
          {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
           "Outubro", "Novembro", "Dezembro"});
}

} // namespace

std::vector<Regra> RegrasSaldos() {
    // Single-letter aliases keep the rule table short. Every rule is Familia::Saldos, all but S10
    // use Aplica::Bimestre, and only S05 and S08 are Indicativo.
    const auto B = Aplica::Bimestre;
    const auto E = Severidade::Impeditivo, I = Severidade::Indicativo;
    const auto F = Familia::Saldos;
    const auto R = Alcance::Remessa, O = Alcance::Orcamento;
    // Shared by S01, S02 and S03, the three per-cell comparisons that go through Empenho.xml.
    const char* celula =
        "empenho com classificação anterior (CODLO_ANT, CFPRO_ANT), que o arquivo de empenhos "
        "usa e o balancete não; empenho com vínculo diferente do da ficha; documento sem "
        "empenho no arquivo (veja C01 e C04); ficha sem dotação e sem alteração até o "
        "bimestre, que fica fora do balancete.";
    return {
        {"S01",
         F,
         E,
         B,
         {{R, "BalanceteDespesa.xml"}, {R, "Empenho.xml"}},
         "por célula, ValorEmpenhado = soma assinada dos empenhos da célula",
         "os dois somam os empenhos, reforços e anulações de janeiro ao fim do bimestre, sem "
         "os documentos RD, nas fichas orçamentárias",
         celula,
         empenhado},
        {"S02",
         F,
         E,
         B,
         {{R, "BalanceteDespesa.xml"}, {R, "Liquidacao.xml"}, {R, "Empenho.xml"}},
         "por célula, ValorLiquidado = soma assinada das liquidações dos empenhos da célula",
         "os dois somam as liquidações de janeiro ao fim do bimestre nas fichas orçamentárias",
         celula,
         liquidado},
        {"S03",
         F,
         E,
         B,
         {{R, "BalanceteDespesa.xml"}, {R, "Pagamento.xml"}, {R, "Empenho.xml"}},
         "por célula, ValorPago = soma assinada dos pagamentos dos empenhos da célula",
         "os dois somam as linhas do rateio dos pagamentos de janeiro ao fim do bimestre",
         celula,
         pago},
        {"S04",
         F,
         E,
         B,
         {{R, "BalanceteReceita.xml"}, {R, "Receita.xml"}},
         "por conta, ValorReceitaRealizada do balancete = soma dos meses da receita (sem sinal)",
         "os dois somam os lançamentos das fichas com a conta ou abaixo dela, de janeiro ao fim "
         "do bimestre; a receita troca o sinal das deduções e o balancete tira todos os sinais",
         "dúvida do leiaute: ficha lançada numa conta sintética (a linha do nível conta os "
         "lançamentos dela no balancete e não na receita); ou arquivos de remessas diferentes.",
         receitaRealizada},
        {"S05",
         F,
         I,
         B,
         {{R, "BalanceteReceita.xml"}, {O, "LoaReceita.xml"}},
         "por conta analítica e vínculo, ValorReceitaOrcada do balancete = ValorReceitaOrcada "
         "da LoaReceita.xml (sem sinal)",
         "os dois trazem a previsão de cada ficha de receita, agrupada por conta e vínculo",
         "previsão da ficha (RECDIS.TOTOR) diferente da soma do orçamento (RECORC), ficha sem "
         "vínculo da suíte (fica fora da lei), ou reestimativa depois do orçamento.",
         receitaOrcada},
        {"S06",
         F,
         E,
         B,
         {{R, "BalanceteDespesa.xml"}, {O, "LoaDespesa.xml"}},
         "por célula, DotacaoInicial do balancete = DotacaoInicial da LoaDespesa.xml",
         "os dois somam a dotação inicial das fichas da célula",
         "dotação da ficha (DESDIS) diferente do orçamento aprovado (DESORC), ficha "
         "extraorçamentária no orçamento, ou orçamento regerado depois de mudanças.",
         dotacaoInicial},
        {"S07",
         F,
         E,
         B,
         {{R, "BalanceteDespesa.xml"}, {R, "DecretoAltOrcamentaria.xml"}},
         "por célula, CreditoSuplementar = soma das alterações do tipo 03 e CredEspReducao = "
         "soma das do tipo 07",
         "os tipos 03 e 07 são exatamente os créditos por anulação de dotação (fonte 1) "
         "positivos em fichas com e sem dotação inicial, que essas colunas somam",
         "alteração cujo decreto não está cadastrado (fica fora do arquivo de alterações) ou "
         "lançada em outro exercício.",
         creditosExatos},
        {"S08",
         F,
         I,
         B,
         {{R, "BalanceteDespesa.xml"}, {R, "DecretoAltOrcamentaria.xml"}},
         "por célula, ReducaoDotacoes = tipo 09, CreditoExtraordinario = tipo 11, "
         "CredEspSuperavit = tipo 05, CredEspExcessoArrecadacao = tipo 06 e CredEspOpCredito "
         "= tipo 08",
         "os tipos correspondem às colunas, mas o arquivo de alterações não tem sinal e alguns "
         "tipos juntam fontes",
         "anulação de crédito especial ou extraordinário (o arquivo a escreve sem sinal), "
         "fonte 5 somada ao tipo 05, ou redução de outra fonte que não a 1.",
         creditosAproximados},
        {"S09",
         F,
         E,
         B,
         {{R, "BalanceteReceita.xml"}},
         "cada conta sintética do balancete da receita tem orçado, meta e realizado iguais à "
         "soma das contas analíticas abaixo do seu prefixo",
         "as linhas de nível somam as fichas abaixo da conta e o gerador recalcula a meta das "
         "sintéticas pela mesma soma",
         "ficha lançada numa conta sintética, ou plano de contas cujo código não segue os "
         "níveis.",
         receitaSintetica},
        {"S10",
         F,
         E,
         Aplica::Orcamento,
         {{R, "Ppa.xml, LoaReceita.xml, LoaDespesa.xml"}},
         "MetaFisicaTotal e MetaFinanceiraTotal do PPA são as somas dos quatro anos; "
         "ValorReceitaOrcada é a soma das seis metas bimestrais; DotacaoInicial é a soma dos "
         "doze meses",
         "o gerador soma os anos e a consulta reparte o total com o resto no último bimestre "
         "ou mês",
         "arquivo editado à mão.",
         totais},
    };
}

} // namespace tceal::conferencia
