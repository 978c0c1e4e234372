// Família 2, referências: todo código que os arquivos de execução usam existe nos
// arquivos de cadastro da mesma remessa.

#include "conferencia/Regras.h"

#include <QSet>

namespace tceal::conferencia {

namespace {

void orgao(Contexto& c) {
    // Each listed file's CodOrgao values are looked up in Orgao.xml, as R01 states.
    referencia(c, "Orgao.xml",
               {{"UndOrcamentaria.xml", {"CodOrgao"}},
                {"Empenho.xml", {"CodOrgao"}},
                {"BalanceteDespesa.xml", {"CodOrgao"}},
                {"DecretoAltOrcamentaria.xml", {"CodOrgao"}},
                {"LoaDespesa.xml", {"CodOrgao"}},
                {"Ppa.xml", {"CodOrgao"}}});
}

void unidade(Contexto& c) {
    // Unit codes are looked up together with the organ, so the same CodUndOrcamentaria under two
    // organs counts as two units, and each pair must exist on its own.
    const std::initializer_list<const char*> k = {"CodOrgao", "CodUndOrcamentaria"};
    referencia(c, "UndOrcamentaria.xml",
               {{"Empenho.xml", k},
                {"BalanceteDespesa.xml", k},
                {"DecretoAltOrcamentaria.xml", k},
                {"LoaDespesa.xml", k},
                {"Ppa.xml", k}});
}

// Um código da classificação usado pelos arquivos da despesa (e do PPA).
// O cadastro de rubricas é o plano do tribunal, listado só para a entidade da
// instalação: a rubrica não é conferida por unidade.
template <const char* Cadastro, const char* Campo, bool Ppa, bool PorUnidade = true>
void classificacao(Contexto& c) {
    // Ppa is a template argument, so each instantiation keeps one branch. With Ppa, the list also
    // takes Ppa.xml and every entry keeps its defaults. Without it, PorUnidade goes into each
    // entry, and only the rubric check, R07, passes false.
    if (Ppa)
        referencia(c, Cadastro,
                   {{"Empenho.xml", {Campo}},
                    {"BalanceteDespesa.xml", {Campo}},
                    {"DecretoAltOrcamentaria.xml", {Campo}},
                    {"LoaDespesa.xml", {Campo}},
                    {"Ppa.xml", {Campo}}});
    else
        referencia(c, Cadastro,
                   {{"Empenho.xml", {Campo}, {}, nullptr, nullptr, PorUnidade},
                    {"BalanceteDespesa.xml", {Campo}, {}, nullptr, nullptr, PorUnidade},
                    {"DecretoAltOrcamentaria.xml", {Campo}, {}, nullptr, nullptr, PorUnidade},
                    {"LoaDespesa.xml", {Campo}, {}, nullptr, nullptr, PorUnidade}});
}

// A template argument of type const char* must name an object with linkage, not a string literal,
// so the file and field names are kept as namespace-scope constexpr arrays.
constexpr char kFuncao[] = "Funcao.xml", kCodFuncao[] = "CodFuncao";
constexpr char kSubFuncao[] = "SubFuncao.xml", kCodSubFuncao[] = "CodSubFuncao";
constexpr char kPrograma[] = "Programa.xml", kCodPrograma[] = "CodPrograma";
constexpr char kProjAtiv[] = "ProjAtividade.xml", kCodProjAtiv[] = "CodProjAtividade";
constexpr char kRubrica[] = "RubricaDespesa.xml", kCodRubrica[] = "CodRubrica";

// The BalanceteReceita entry carries TipoNivelConta "S", and the call ends with the value
// "000000000". These extra arguments are used only here, for the synthetic lines described below.
void recurso(Contexto& c) {
    const std::initializer_list<const char*> k = {"CodRecVinculado"};
    // As linhas sintéticas do balancete da receita levam "000000000" ou o vínculo
    // do nível 1, não o de uma fonte.
    referencia(c, "RecursoVinculado.xml",
               {{"Empenho.xml", k},
                {"BalanceteDespesa.xml", k},
                {"DecretoAltOrcamentaria.xml", k},
                {"ContaDisponibilidade.xml", k},
                {"BalanceteReceita.xml", k, {}, "TipoNivelConta", "S"},
                {"LoaDespesa.xml", k},
                {"LoaReceita.xml", k}},
               {QStringLiteral("000000000")});
}

// Credores do ano: o Credor.xml de cada bimestre só traz os credores dos empenhos
// dos seus dois meses, então o do empenho de um mês anterior está numa remessa
// anterior.
void credor(Contexto& c) {
    // Starts with the codes of the current Credor.xml. anteriores fills faltam with the earlier
    // remittances named in the message as missing, and the Credor.xml of each folder it returns is
    // merged in.
    QSet<QString> credores = chavesDe(c, c.tabela(QStringLiteral("Credor.xml")), {"CodCredor"});
    QStringList faltam;
    for (Pasta* p : c.anteriores(faltam))
        credores += chavesDe(c, c.tabelaDe(*p, QStringLiteral("Credor.xml")), {"CodCredor"});
    int semConclusao = 0;
    for (const char* arquivo : {"Empenho.xml", "Liquidacao.xml"}) {
        const Tabela& t = c.tabela(QString::fromLatin1(arquivo));
        // k is the raw CodCredor column, used to skip rows without a creditor; chave builds the
        // lookup string compared with the set.
        const int k = c.campo(t, "CodCredor");
        const std::vector<int> chave = chaveDe(c, t, {"CodCredor"});
        QSet<QString> vistos;
        for (qsizetype r = 0; r < t.quantidade(); ++r) {
            const QString v = juntar(t, r, chave);
            // vistos is reset for each file, so an unknown creditor is reported or counted at most
            // once per file. One that appears in both Empenho.xml and Liquidacao.xml is handled
            // twice.
            if (t.valor(r, k).isEmpty() || credores.contains(v) || vistos.contains(v))
                continue;
            vistos.insert(v);
            // With any earlier remittance missing, an unknown creditor may still be listed there,
            // so it is counted instead of reported.
            if (!faltam.isEmpty()) {
                ++semConclusao;
                continue;
            }
            c.achado(t, r,
                     QStringLiteral("O credor %1 não está no Credor.xml desta remessa nem no "
                                    "das remessas anteriores do ano.")
                         .arg(v));
        }
    }
    // One naoConferida message replaces the individual findings. Example: three unknown creditors
    // with two earlier remittances missing give a single message counting 3 and naming the two.
    if (semConclusao > 0)
        c.naoConferida(QStringLiteral("%1 credor(es) não estão no Credor.xml desta remessa e "
                                      "podem estar no das remessas anteriores que faltam ao "
                                      "lado (%2); ponha-as ao lado para conferir")
                           .arg(semConclusao)
                           .arg(faltam.join(QStringLiteral(", "))));
}

void contaBancaria(Contexto& c) {
    const std::initializer_list<const char*> banco = {"CodBanco", "CodAgenciaBanco",
                                                      "NumContaCorrente"};
    const std::initializer_list<const char*> completa = {"CodContaBalancete", "CodBanco",
                                                         "CodAgenciaBanco", "NumContaCorrente"};
    // Each file is matched with its own key. The financial payment uses balance account and
    // account number, the extra-budget file uses bank, agency and account number, and transfers
    // use all four fields.
    referencia(c, "ContaDisponibilidade.xml",
               {{"PagamentoFinanceiro.xml", {"CodContaBalancete", "NumContaCorrente"}},
                {"RecDespExtraOrcamentarias.xml", banco},
                {"Transferencias.xml", completa}});
}

// Banco e agência do pagamento financeiro lidos como números, contra o cadastro.
void formaDoBanco(Contexto& c) {
    const Tabela& cad = c.tabela(QStringLiteral("ContaDisponibilidade.xml"));
    const Tabela& pf = c.tabela(QStringLiteral("PagamentoFinanceiro.xml"));
    // Accounts in both files are matched by balance account and account number; bank and agency
    // are compared separately below.
    const std::vector<int> kc = chaveDe(c, cad, {"CodContaBalancete", "NumContaCorrente"});
    const std::vector<int> kp = chaveDe(c, pf, {"CodContaBalancete", "NumContaCorrente"});
    const int bc = c.campo(cad, "CodBanco"), ac = c.campo(cad, "CodAgenciaBanco");
    const int bp = c.campo(pf, "CodBanco"), ap = c.campo(pf, "CodAgenciaBanco");
    QHash<QString, QString> cadastro; // conta -> banco/agência
    // Bank and agency are stored as one text joined by '/', and split again when a payment row is
    // checked.
    for (qsizetype r = 0; r < cad.quantidade(); ++r)
        cadastro.insert(juntar(cad, r, kc), cad.texto(r, bc) + u'/' + cad.texto(r, ac));
    // Keeps only the digits and reads them as a number, or 0 when there are none, so leading zeros
    // and punctuation do not count. "0729-1" and "07291" both read 7291, while "0729-" reads 729
    // and differs.
    const auto numero = [](const QString& s) {
        QString d;
        for (QChar ch : s)
            if (ch.isDigit())
                d += ch;
        return d.isEmpty() ? 0 : d.toLongLong();
    };
    // Fields shown in the message to name the account.
    const std::vector<int> exibida = campos(c, pf, {"CodContaBalancete", "NumContaCorrente"});
    QSet<QString> vistas;
    for (qsizetype r = 0; r < pf.quantidade(); ++r) {
        const QString conta = juntar(pf, r, kp);
        const auto it = cadastro.constFind(conta);
        // Accounts missing from the register are left to R10. An account already reported is
        // skipped, so each account gives at most one finding, on its first mismatching row.
        if (it == cadastro.constEnd() || vistas.contains(conta))
            continue;
        const QStringList ba = it->split(u'/');
        if (numero(pf.texto(r, bp)) == numero(ba[0]) && numero(pf.texto(r, ap)) == numero(ba[1]))
            continue;
        // Only a mismatch marks the account as seen. Rows that match therefore do not stop a later
        // mismatching row of the same account from being reported.
        vistas.insert(conta);
        c.achado(pf, r,
                 QStringLiteral("A conta %1 aparece com banco \"%2\" e agência \"%3\"; no "
                                "ContaDisponibilidade.xml, banco \"%4\" e agência \"%5\".")
                     .arg(juntar(pf, r, exibida), pf.texto(r, bp), pf.texto(r, ap), ba[0], ba[1]));
    }
}

void receitaEBalancete(Contexto& c) {
    const std::initializer_list<const char*> k = {"CodContaReceita"};
    // Calling referencia in both directions means each file's accounts must exist in the other, so
    // the two sets of accounts are the same, as R12 states.
    referencia(c, "BalanceteReceita.xml", {{"Receita.xml", k}});
    referencia(c, "Receita.xml", {{"BalanceteReceita.xml", k}});
}

} // namespace

std::vector<Regra> RegrasReferencias() {
    // Aliases keep the table short; R09 to R12 apply only to bimester folders.
    const auto T = Aplica::Todas, B = Aplica::Bimestre;
    const auto E = Severidade::Impeditivo, I = Severidade::Indicativo;
    const auto F = Familia::Referencias;
    const auto R = Alcance::Remessa;
    // desp names the four expense files shared by several entries, and causaCadastro is the shared
    // cause text of R01 to R06.
    const char* desp = "Empenho.xml, BalanceteDespesa.xml, DecretoAltOrcamentaria.xml, "
                       "LoaDespesa.xml";
    const char* causaCadastro =
        "código da tabela da suíte sem nome (o cadastro só lista o que tem nome), "
        "empenho com classificação anterior (CODLO_ANT, CFPRO_ANT), ou arquivo de outra "
        "remessa na pasta.";
    return {
        {"R01",
         F,
         E,
         T,
         {{R, "Orgao.xml"}, {R, "UndOrcamentaria.xml"}, {R, desp}, {R, "Ppa.xml"}},
         "todo CodOrgao da despesa, das unidades e do PPA está em Orgao.xml",
         "o cadastro de órgãos lista os poderes das fichas que os arquivos da despesa usam",
         causaCadastro,
         orgao},
        {"R02",
         F,
         E,
         T,
         {{R, "UndOrcamentaria.xml"}, {R, desp}, {R, "Ppa.xml"}},
         "todo par CodOrgao/CodUndOrcamentaria da despesa e do PPA está em UndOrcamentaria.xml",
         "o cadastro de unidades lista as unidades das fichas",
         causaCadastro,
         unidade},
        {"R03",
         F,
         E,
         T,
         {{R, "Funcao.xml"}, {R, desp}},
         "todo CodFuncao da despesa está em Funcao.xml",
         "o cadastro de funções lista as funções das fichas",
         causaCadastro,
         classificacao<kFuncao, kCodFuncao, false>},
        {"R04",
         F,
         E,
         T,
         {{R, "SubFuncao.xml"}, {R, desp}},
         "todo CodSubFuncao da despesa está em SubFuncao.xml",
         "o cadastro de subfunções lista as subfunções das fichas",
         causaCadastro,
         classificacao<kSubFuncao, kCodSubFuncao, false>},
        {"R05",
         F,
         E,
         T,
         {{R, "Programa.xml"}, {R, desp}, {R, "Ppa.xml"}},
         "todo CodPrograma da despesa e do PPA está em Programa.xml",
         "o cadastro de programas lista os programas das fichas e das ações do PPA",
         causaCadastro,
         classificacao<kPrograma, kCodPrograma, true>},
        {"R06",
         F,
         E,
         T,
         {{R, "ProjAtividade.xml"}, {R, desp}, {R, "Ppa.xml"}},
         "todo CodProjAtividade da despesa e do PPA está em ProjAtividade.xml",
         "o cadastro de projetos e atividades lista os das fichas e das ações do PPA",
         causaCadastro,
         classificacao<kProjAtiv, kCodProjAtiv, true>},
        {"R07",
         F,
         E,
         T,
         {{R, "RubricaDespesa.xml"}, {R, desp}},
         "todo CodRubrica da despesa está em RubricaDespesa.xml",
         "o cadastro de rubricas lista as contas de despesa do plano do tribunal",
         "conta de despesa da ficha ou do empenho que não está no plano do tribunal "
         "(CONPLA_TCE), ou remessa de entidade que não é a da instalação (o cadastro de "
         "rubricas só sai para ela).",
         classificacao<kRubrica, kCodRubrica, false, false>},
        {"R08",
         F,
         E,
         T,
         {{R, "RecursoVinculado.xml"},
          {R, desp},
          {R, "ContaDisponibilidade.xml, BalanceteReceita.xml, LoaReceita.xml"}},
         "todo CodRecVinculado da despesa, das contas, da receita orçada e das linhas "
         "analíticas do balancete da receita está em RecursoVinculado.xml",
         "o cadastro de recursos lista os vínculos do tribunal das fichas, receitas e contas",
         "vínculo da suíte sem o código do tribunal (janela \"Vinculo TCE/AL\"), ou código do "
         "tribunal fora da classificação de vínculos.",
         recurso},
        {"R09",
         F,
         E,
         B,
         {{R, "Credor.xml"},
          {Alcance::Anteriores, "Credor.xml"},
          {R, "Empenho.xml"},
          {R, "Liquidacao.xml"}},
         "todo CodCredor de Empenho.xml e Liquidacao.xml está no Credor.xml desta remessa ou "
         "de uma remessa anterior do ano",
         "cada Credor.xml lista os credores dos empenhos do seu bimestre; os arquivos de "
         "execução acumulam desde janeiro",
         "fornecedor sem CPF/CNPJ, ou remessa anterior não enviada.",
         credor},
        {"R10",
         F,
         E,
         B,
         {{R, "ContaDisponibilidade.xml"},
          {R, "PagamentoFinanceiro.xml, RecDespExtraOrcamentarias.xml, Transferencias.xml"}},
         "toda conta bancária do pagamento financeiro, da extraorçamentária e das "
         "transferências está em ContaDisponibilidade.xml",
         "o cadastro de contas lista toda conta da suíte que tem vínculo, sem filtro de período",
         "conta bancária sem vínculo da suíte (fica fora do cadastro), ou conta de outra "
         "entidade.",
         contaBancaria},
        {"R11",
         F,
         I,
         B,
         {{R, "ContaDisponibilidade.xml"}, {R, "PagamentoFinanceiro.xml"}},
         "banco e agência de cada conta do pagamento financeiro, lidos como números, são os do "
         "ContaDisponibilidade.xml",
         "são as mesmas contas; só a forma de escrever difere",
         "dúvida do leiaute: o pagamento financeiro escreve banco e agência como estão na "
         "suíte, cortados em 5 caracteres (\"0729-1\" vira \"0729-\"), e o cadastro de contas "
         "os escreve com 5 dígitos (\"07291\").",
         formaDoBanco},
        {"R12",
         F,
         E,
         B,
         {{R, "Receita.xml"}, {R, "BalanceteReceita.xml"}},
         "Receita.xml e BalanceteReceita.xml têm as mesmas contas de receita",
         "os dois arquivos saem das mesmas fichas orçamentárias, dos seus ancestrais nos "
         "níveis 1 a 9 e das contas sintéticas sem ficha",
         "arquivos de remessas diferentes na mesma pasta.",
         receitaEBalancete},
    };
}

} // namespace tceal::conferencia
