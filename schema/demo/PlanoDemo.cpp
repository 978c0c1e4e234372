// Plano de contas do TCE da demonstração: os títulos fixos abaixo, os das contas
// bancárias e fichas extra (Contas.cpp) e, para cada conta usada, todos os seus
// ancestrais. Conta com filha é sintética ('S'); as demais, analíticas.
#include "Modelo.h"
#include "Plano.h"

#include <map>
#include <stdexcept>

namespace tceal::demo::modelo {

namespace {

// Pairs a dotted account with its title. montarPlano converts the account with codigoConta.
struct Titulo {
    const char* conta;
    const char* titulo;
};

// Every entry must pass codigoConta, or montarPlano throws std::invalid_argument. Together with
// the titles added elsewhere, the table must cover every ancestor of every account used, or
// montarPlano throws std::logic_error. Expense entries use two-digit segments from the fourth
// onward ("3.3.1.90.11.01"). The ICMS repasse entry fills all ten segments, ending with the
// four-digit one. Entry order does not matter, because lookup is by code.
const Titulo kTitulos[] = {
    {"1", "ATIVO"},
    {"1.1", "ATIVO CIRCULANTE"},
    {"1.1.1", "DISPONÍVEL"},
    {"1.1.1.1", "CAIXA E EQUIVALENTES DE CAIXA"},
    {"1.1.1.1.1", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"},
    {"1.1.2", "CRÉDITOS A CURTO PRAZO"},
    {"1.1.2.1", "CRÉDITOS TRIBUTÁRIOS A RECEBER"},
    {"1.2", "ATIVO NÃO CIRCULANTE"},
    {"1.2.3", "IMOBILIZADO"},
    {"1.2.3.1", "BENS MÓVEIS"},
    {"1.2.3.2", "BENS IMÓVEIS"},
    {"1.9", "ATIVO COMPENSADO"},
    {"1.9.1", "EXECUÇÃO DA RECEITA"},
    {"1.9.1.1", "PREVISÃO DA RECEITA"},
    {"1.9.1.1.1", "PREVISÃO INICIAL DA RECEITA"},
    {"1.9.2", "EXECUÇÃO DA DESPESA"},
    {"1.9.2.1", "DOTAÇÃO ORÇAMENTÁRIA"},
    {"1.9.2.1.1", "DOTAÇÃO INICIAL"},
    {"1.9.2.1.2", "CRÉDITOS ADICIONAIS"},
    {"1.9.2.4", "EMPENHOS"},
    {"1.9.2.4.1", "EMPENHOS DO EXERCÍCIO"},
    {"1.9.2.4.1.01", "EMPENHOS EMITIDOS"},
    {"1.9.2.4.1.01.01", "EMPENHOS A LIQUIDAR"},
    {"1.9.2.4.1.01.02", "EMPENHOS ANULADOS"},
    {"2", "PASSIVO"},
    {"2.1", "PASSIVO CIRCULANTE"},
    {"2.1.1", "OBRIGAÇÕES A CURTO PRAZO"},
    {"2.1.1.1", "FORNECEDORES E CONTAS A PAGAR"},
    {"2.1.1.1.1", "FORNECEDORES A PAGAR DO EXERCÍCIO"},
    {"2.1.2", "RESTOS A PAGAR"},
    {"2.1.2.1", "RESTOS A PAGAR PROCESSADOS"},
    {"2.1.8", "DEPÓSITOS E CONSIGNAÇÕES"},
    {"2.1.8.8", "VALORES RESTITUÍVEIS"},
    {"2.1.8.8.1", "CONSIGNAÇÕES E RETENÇÕES"},
    {"2.1.8.8.1.01", "INSS RETIDO NA FONTE"},
    {"2.1.8.8.1.02", "PENSÃO ALIMENTÍCIA"},
    {"2.1.8.8.1.03", "CONSIGNAÇÕES BANCÁRIAS"},
    {"2.2", "PASSIVO NÃO CIRCULANTE"},
    {"2.2.2", "EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO"},
    {"2.4", "PATRIMÔNIO LÍQUIDO"},
    {"2.4.1", "SALDO PATRIMONIAL"},
    {"2.9", "PASSIVO COMPENSADO"},
    {"2.9.1", "EXECUÇÃO DA RECEITA"},
    {"2.9.1.1", "RECEITA A REALIZAR"},
    {"2.9.1.1.1", "RECEITA A REALIZAR DO EXERCÍCIO"},
    {"2.9.2", "EXECUÇÃO DA DESPESA"},
    {"2.9.2.1", "CRÉDITO DISPONÍVEL"},
    {"2.9.2.1.1", "CRÉDITO DISPONÍVEL DO EXERCÍCIO"},
    {"2.9.2.4", "CRÉDITO EMPENHADO"},
    {"2.9.2.4.1", "CRÉDITO EMPENHADO DO EXERCÍCIO"},
    {"2.9.2.4.1.01", "CRÉDITO EMPENHADO EMITIDO"},
    {"2.9.2.4.1.01.01", "CRÉDITO EMPENHADO A LIQUIDAR"},
    {"3", "DESPESA"},
    {"3.3", "DESPESAS CORRENTES"},
    {"3.3.1", "PESSOAL E ENCARGOS SOCIAIS"},
    {"3.3.1.90", "APLICAÇÕES DIRETAS"},
    {"3.3.1.90.01", "APOSENTADORIAS E REFORMAS"},
    {"3.3.1.90.03", "PENSÕES"},
    {"3.3.1.90.11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"3.3.1.90.11.01", "VENCIMENTOS E SALÁRIOS"},
    {"3.3.1.90.11.02", "GRATIFICAÇÕES"},
    {"3.3.1.90.13", "OBRIGAÇÕES PATRONAIS"},
    {"3.3.1.91", "APLICAÇÃO DIRETA - OPERAÇÕES INTRAORÇAMENTÁRIAS"},
    {"3.3.1.91.13", "OBRIGAÇÕES PATRONAIS - INTRAORÇAMENTÁRIAS"},
    {"3.3.2", "JUROS E ENCARGOS DA DÍVIDA"},
    {"3.3.2.90", "APLICAÇÕES DIRETAS"},
    {"3.3.2.90.21", "JUROS SOBRE A DÍVIDA POR CONTRATO"},
    {"3.3.3", "OUTRAS DESPESAS CORRENTES"},
    {"3.3.3.50", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS"},
    {"3.3.3.50.43", "SUBVENÇÕES SOCIAIS"},
    {"3.3.3.90", "APLICAÇÕES DIRETAS"},
    {"3.3.3.90.14", "DIÁRIAS - CIVIL"},
    {"3.3.3.90.30", "MATERIAL DE CONSUMO"},
    {"3.3.3.90.30.01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"},
    {"3.3.3.90.30.07", "GÊNEROS DE ALIMENTAÇÃO"},
    {"3.3.3.90.30.09", "MATERIAL FARMACOLÓGICO"},
    {"3.3.3.90.30.16", "MATERIAL DE EXPEDIENTE"},
    {"3.3.3.90.30.99", "OUTROS MATERIAIS DE CONSUMO"},
    {"3.3.3.90.33", "PASSAGENS E DESPESAS COM LOCOMOÇÃO"},
    {"3.3.3.90.36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"3.3.3.90.39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"3.3.3.90.39.43", "SERVIÇOS DE ENERGIA ELÉTRICA"},
    {"3.3.3.90.39.79", "SERVIÇOS DE APOIO ADMINISTRATIVO, TÉCNICO E OPERACIONAL"},
    {"3.3.3.90.39.99", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"3.3.3.90.47", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS"},
    {"3.3.3.90.48", "OUTROS AUXÍLIOS FINANCEIROS A PESSOAS FÍSICAS"},
    {"3.4", "DESPESAS DE CAPITAL"},
    {"3.4.4", "INVESTIMENTOS"},
    {"3.4.4.90", "APLICAÇÕES DIRETAS"},
    {"3.4.4.90.51", "OBRAS E INSTALAÇÕES"},
    {"3.4.4.90.52", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
    {"3.4.6", "AMORTIZAÇÃO DA DÍVIDA"},
    {"3.4.6.90", "APLICAÇÕES DIRETAS"},
    {"3.4.6.90.71", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
    {"3.9", "RESERVA DE CONTINGÊNCIA"},
    {"3.9.9", "RESERVA DE CONTINGÊNCIA"},
    {"3.9.9.99", "RESERVA DE CONTINGÊNCIA"},
    {"3.9.9.99.99", "RESERVA DE CONTINGÊNCIA"},
    {"4", "RECEITA"},
    {"4.1", "RECEITAS CORRENTES"},
    {"4.1.1", "RECEITA TRIBUTÁRIA"},
    {"4.1.1.1", "IMPOSTOS"},
    {"4.1.1.1.2", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"},
    {"4.1.1.1.2.02", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU"},
    {"4.1.1.1.2.04", "IMPOSTO SOBRE A RENDA E PROVENTOS DE QUALQUER NATUREZA"},
    {"4.1.1.1.2.04.31", "IRRF - RENDIMENTOS DO TRABALHO"},
    {"4.1.1.1.2.08", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS - ITBI"},
    {"4.1.1.1.3", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"},
    {"4.1.1.1.3.05", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISSQN"},
    {"4.1.1.2", "TAXAS"},
    {"4.1.1.2.1", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
    {"4.1.1.2.1.25", "TAXA DE LICENÇA PARA FUNCIONAMENTO"},
    {"4.1.2", "RECEITA DE CONTRIBUIÇÕES"},
    {"4.1.2.1", "CONTRIBUIÇÕES SOCIAIS"},
    {"4.1.2.1.1", "CONTRIBUIÇÕES PREVIDENCIÁRIAS DO REGIME PRÓPRIO"},
    {"4.1.2.1.1.29", "CONTRIBUIÇÕES PARA O REGIME PRÓPRIO DE PREVIDÊNCIA"},
    {"4.1.2.1.1.29.01", "CONTRIBUIÇÃO PATRONAL - SERVIDOR ATIVO CIVIL"},
    {"4.1.2.1.1.29.07", "CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL"},
    {"4.1.2.2", "CONTRIBUIÇÕES ECONÔMICAS"},
    {"4.1.2.2.1", "CONTRIBUIÇÃO DE INTERVENÇÃO NO DOMÍNIO ECONÔMICO"},
    {"4.1.3", "RECEITA PATRIMONIAL"},
    {"4.1.3.2", "RECEITAS DE VALORES MOBILIÁRIOS"},
    {"4.1.3.2.5", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"4.1.4", "RECEITA AGROPECUÁRIA"},
    {"4.1.4.1", "RECEITA DA PRODUÇÃO VEGETAL"},
    {"4.1.7", "TRANSFERÊNCIAS CORRENTES"},
    {"4.1.7.2", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
    {"4.1.7.2.1", "TRANSFERÊNCIAS DA UNIÃO"},
    {"4.1.7.2.1.01", "PARTICIPAÇÃO NA RECEITA DA UNIÃO"},
    {"4.1.7.2.1.01.02", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"},
    {"4.1.7.2.1.01.02.01", "COTA-PARTE DO FPM - COTA MENSAL"},
    {"4.1.7.2.1.01.05", "COTA-PARTE DO IMPOSTO TERRITORIAL RURAL - ITR"},
    {"4.1.7.2.1.33", "TRANSFERÊNCIAS DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS"},
    {"4.1.7.2.1.34", "TRANSFERÊNCIAS DO FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL - FNAS"},
    {"4.1.7.2.1.35", "TRANSFERÊNCIAS DO FNDE"},
    {"4.1.7.2.1.35.01", "TRANSFERÊNCIAS DO SALÁRIO-EDUCAÇÃO"},
    {"4.1.7.2.2", "TRANSFERÊNCIAS DOS ESTADOS"},
    {"4.1.7.2.2.01", "PARTICIPAÇÃO NA RECEITA DOS ESTADOS"},
    {"4.1.7.2.2.01.01", "COTA-PARTE DO ICMS"},
    {"4.1.7.2.2.01.01.01", "COTA-PARTE DO ICMS - PARCELA DOS 75%"},
    {"4.1.7.2.2.01.01.01.01", "COTA-PARTE DO ICMS - ÍNDICE DE PARTICIPAÇÃO"},
    {"4.1.7.2.2.01.01.01.01.0001", "COTA-PARTE DO ICMS - REPASSE DO ESTADO DE ALAGOAS"},
    {"4.1.7.2.2.01.02", "COTA-PARTE DO IPVA"},
    {"4.1.7.2.4", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS"},
    {"4.1.7.2.4.01", "TRANSFERÊNCIAS DE RECURSOS DO FUNDEB"},
    {"4.1.7.6", "TRANSFERÊNCIAS DE CONVÊNIOS"},
    {"4.1.7.6.2", "TRANSFERÊNCIAS DE CONVÊNIOS DOS ESTADOS"},
    {"4.1.9", "OUTRAS RECEITAS CORRENTES"},
    {"4.1.9.9", "RECEITAS DIVERSAS"},
    {"4.1.9.9.9", "OUTRAS RECEITAS"},
    {"4.1.9.9.9.99", "OUTRAS RECEITAS CORRENTES"},
    {"4.2", "RECEITAS DE CAPITAL"},
    {"4.2.1", "OPERAÇÕES DE CRÉDITO"},
    {"4.2.1.1", "OPERAÇÕES DE CRÉDITO INTERNAS"},
    {"4.2.1.1.2", "OPERAÇÕES DE CRÉDITO INTERNAS - CONTRATUAIS"},
    {"4.2.4", "TRANSFERÊNCIAS DE CAPITAL"},
    {"4.2.4.7", "TRANSFERÊNCIAS DE CONVÊNIOS"},
    {"4.2.4.7.2", "TRANSFERÊNCIAS DE CONVÊNIOS DOS ESTADOS"},
    {"5", "RESULTADO DIMINUTIVO DO EXERCÍCIO"},
    {"5.1", "INTERFERÊNCIAS PASSIVAS"},
    {"5.1.1", "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS"},
    {"5.1.1.1", "TRANSFERÊNCIAS CONCEDIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA"},
    {"5.1.1.1.1", "DUODÉCIMOS E REPASSES CONCEDIDOS"},
    {"6", "RESULTADO AUMENTATIVO DO EXERCÍCIO"},
    {"6.1", "INTERFERÊNCIAS ATIVAS"},
    {"6.1.1", "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS"},
    {"6.1.1.1", "TRANSFERÊNCIAS RECEBIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA"},
    {"6.1.1.1.1", "DUODÉCIMOS E REPASSES RECEBIDOS"},
    {"9", "DEDUÇÕES DA RECEITA"},
    {"9.1", "DEDUÇÕES DA RECEITA CORRENTE"},
    {"9.1.1", "DEDUÇÕES DA RECEITA TRIBUTÁRIA"},
    {"9.1.1.1", "RESTITUIÇÕES DE IMPOSTOS"},
    {"9.1.7", "DEDUÇÕES DE TRANSFERÊNCIAS CORRENTES"},
    {"9.1.7.2", "DEDUÇÕES DE TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
    {"9.1.7.2.1", "DEDUÇÕES DE TRANSFERÊNCIAS DA UNIÃO"},
    {"9.1.7.2.1.01", "DEDUÇÕES DA PARTICIPAÇÃO NA RECEITA DA UNIÃO"},
    {"9.1.7.2.1.01.02", "DEDUÇÃO DO FPM PARA A FORMAÇÃO DO FUNDEB"},
    {"9.1.7.2.2", "DEDUÇÕES DE TRANSFERÊNCIAS DOS ESTADOS"},
    {"9.1.7.2.2.01", "DEDUÇÕES DA PARTICIPAÇÃO NA RECEITA DOS ESTADOS"},
    {"9.1.7.2.2.01.01", "DEDUÇÃO DO ICMS PARA A FORMAÇÃO DO FUNDEB"},
};

// Sistema contábil: compensado, financeiro, orçamentário ou patrimonial.
QString grupo(const QString& c) {
    // c is a 17-digit code, and the tests run in order. "19…"/"29…" gives C. "111…" or "21…" gives
    // F. Classes 3, 4 and 9 give O. Everything else, for example "112…", "24…", "5…" and "6…",
    // gives P.
    if ((c[0] == u'1' || c[0] == u'2') && c[1] == u'9')
        return QStringLiteral("C");
    if (c.startsWith(QStringLiteral("111")) || c.startsWith(QStringLiteral("21")))
        return QStringLiteral("F");
    if (c[0] == u'3' || c[0] == u'4' || c[0] == u'9')
        return QStringLiteral("O");
    return QStringLiteral("P");
}

// Classes 2, 4 and 6 give C. Every other class, including 1, 3, 5 and 9, gives D.
QString natureza(const QString& c) {
    const QChar k = c[0];
    return k == u'2' || k == u'4' || k == u'6' ? QStringLiteral("C") : QStringLiteral("D");
}

} // namespace

// Reads contas, extras, receitas, empenhos and the diary, so it must run after they are filled,
// including after montarDiario. It fills d.titulos first and then d.plano.
void montarPlano(Demonstracao& d) {
    // A malformed entry makes codigoConta throw here, before any plan row is built.
    for (const Titulo& t : kTitulos)
        d.titulos.insert(codigoConta(QString::fromLatin1(t.conta)), QString::fromUtf8(t.titulo));
    // Toda conta usada tem de existir com seus ancestrais.
    std::map<QString, bool> usadas;
    // Empty codes, such as records without a TCE account, are skipped. Because the map is keyed
    // and ordered by QString, duplicates merge and later passes run in ascending code order.
    auto usar = [&](const QString& c) {
        if (!c.isEmpty())
            usadas[c] = true;
    };
    // Every titled account counts as used, so the whole title table reaches the plan even without
    // movement.
    for (auto it = d.titulos.cbegin(); it != d.titulos.cend(); ++it)
        usar(it.key());
    for (const ContaBancaria& c : d.contas)
        usar(c.balcoTce);
    for (const FichaExtra& x : d.extras)
        usar(x.balcoTce);
    for (const FichaReceita& r : d.receitas)
        usar(r.balcoTce);
    for (const Empenho& e : d.empenhos)
        usar(e.balcoTce);
    for (const Lancamento& l : d.diario)
        usar(l.balco);
    // The value is true once any descendant is seen. Because codes are zero-padded, a parent
    // always sorts before its children.
    std::map<QString, bool> plano; // código -> tem filha
    for (const auto& [c, _] : usadas) {
        // A used code that breaks the level rules throws std::invalid_argument here.
        const Niveis n = niveisConta(c);
        // try_emplace never clears a true already set by a descendant. Leaf codes enter as false.
        plano.try_emplace(c, false);
        // The loop covers n[0]..n[nivel-2], the proper ancestors. Level 6 "33190110100000000"
        // marks the padded "3", "33", "331", "33190" and "3319011" as synthetic.
        for (int k = 0; k < n.nivel - 1; ++k)
            plano[n.n[size_t(k)]] = true;
    }
    // Ancestors added only by the loop above need a title too. Iteration is ascending, so d.plano
    // comes out sorted by code.
    for (const auto& [c, sintetica] : plano) {
        const auto t = d.titulos.constFind(c);
        if (t == d.titulos.constEnd())
            throw std::logic_error(("Conta sem título no plano: " + c).toStdString());
        // Stores code, title, 'S' or 'A', the grupo letter and the natureza letter, in that order.
        d.plano.push_back(
            {c, *t, sintetica ? QStringLiteral("S") : QStringLiteral("A"), grupo(c), natureza(c)});
    }
}

} // namespace tceal::demo::modelo
