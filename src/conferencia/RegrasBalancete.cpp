// Família 5, balancete de verificação: débitos iguais a créditos, saldo anterior
// mais movimento igual ao atual, sintéticas iguais à soma das filhas, contas
// bancárias contra o cadastro de contas, o saldo anterior contra o atual do
// bimestre anterior, e o movimento de receitas e empenhos contra os documentos.

#include "conferencia/Regras.h"

#include <array>

namespace tceal::conferencia {

namespace {

// The file every rule here reads from the current folder; B06 also reads the previous bimester's
// copy.
const QString kBalancete = QStringLiteral("BalanceteVerificacao.xml");

// As seis colunas, na ordem do arquivo: anterior, movimento e atual, débito e crédito.
constexpr std::array<const char*, 6> kColunas = {
    "SaldoAntContaDevedora", "SaldoAntContaCredora",    "MovContaDevedora",
    "MovContaCredora",       "SaldoAtualContaDevedora", "SaldoAtualContaCredora"};

// One trial-balance row. The amounts follow kColunas: even indexes are debit and odd are credit,
// with pairs 0-1 previous balance, 2-3 movement and 4-5 current.
struct Conta {
    qsizetype registro;
    QString codigo;
    // Parsed with toInt, so a non-numeric level becomes 0; such a row is never level 1 and never
    // looks for a parent.
    int nivel;
    // True only when TipoNivelConta is exactly "S".
    bool sintetica;
    std::array<Dinheiro, 6> v;
};

std::vector<Conta> contas(Contexto& c, const Tabela& t) {
    // Field positions are looked up once before the loop. Each rule calls contas again, so the
    // table is walked once per rule.
    const int cod = c.campo(t, "CodContaBalancete"), niv = c.campo(t, "NumNivelConta");
    const int tipo = c.campo(t, "TipoNivelConta");
    std::array<int, 6> k;
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = c.campo(t, kColunas[i]);
    std::vector<Conta> v;
    v.reserve(size_t(t.quantidade()));
    for (qsizetype r = 0; r < t.quantidade(); ++r) {
        Conta x{r, t.texto(r, cod), t.texto(r, niv).toInt(), t.valor(r, tipo) == "S", {}};
        for (size_t i = 0; i < k.size(); ++i)
            x.v[i] = c.dinheiro(t, r, k[i]);
        v.push_back(std::move(x));
    }
    return v;
}

QString semZerosNoFim(QString codigo) {
    // Example: "1110000" becomes "111". An all-zero code becomes empty, and an empty prefix
    // matches every code.
    while (codigo.endsWith(u'0'))
        codigo.chop(1);
    return codigo;
}

void debitosECreditos(Contexto& c) {
    const Tabela& t = c.tabela(kBalancete);
    std::array<Dinheiro, 6> soma{};
    // Only level 1 is summed, because each account already holds its subtree's totals; adding
    // deeper levels would count movements twice.
    for (const Conta& x : contas(c, t))
        if (x.nivel == 1)
            for (size_t i = 0; i < soma.size(); ++i)
                soma[i] += x.v[i];
    const char* nomes[3] = {"saldo anterior", "movimento", "saldo atual"};
    // Compares the column pairs (0,1), (2,3) and (4,5). Example: previous debits 1000 against
    // credits 990 give one "saldo anterior" finding, filed under "nível 1" rather than a row.
    for (size_t i = 0; i < 3; ++i)
        if (soma[2 * i] != soma[2 * i + 1])
            c.achado(t.arquivo(), QStringLiteral("nível 1"),
                     comparacao(QStringLiteral("Débitos do %1").arg(QLatin1String(nomes[i])),
                                soma[2 * i], QStringLiteral("créditos"), soma[2 * i + 1]));
}

void anteriorMaisMovimento(Contexto& c) {
    const Tabela& t = c.tabela(kBalancete);
    for (const Conta& x : contas(c, t))
        for (size_t lado = 0; lado < 2; ++lado)
            if (x.v[lado] + x.v[2 + lado] != x.v[4 + lado])
                c.achado(t, x.registro,
                         comparacao(QStringLiteral("Saldo anterior mais movimento (%1)")
                                        .arg(lado == 0 ? QStringLiteral("débito")
                                                       : QStringLiteral("crédito")),
                                    x.v[lado] + x.v[2 + lado], QStringLiteral("saldo atual"),
                                    x.v[4 + lado]));
}

// A mãe de uma conta do nível k é a conta do nível k - 1 de prefixo mais longo
// (o código sem os zeros do fim) que começa o código dela.
void sinteticasESuasFilhas(Contexto& c) {
    const Tabela& t = c.tabela(kBalancete);
    const std::vector<Conta> v = contas(c, t);
    // Row indexes grouped by level, so a parent is searched only one level up.
    QHash<int, std::vector<size_t>> porNivel;
    for (size_t i = 0; i < v.size(); ++i)
        porNivel[v[i].nivel].push_back(i);
    // filhas accumulates each parent's children per column. temFilhas marks the parents that
    // received a child, so leaf accounts are never compared with zero sums.
    std::vector<std::array<Dinheiro, 6>> filhas(v.size(), std::array<Dinheiro, 6>{});
    std::vector<bool> temFilhas(v.size(), false);
    for (size_t i = 0; i < v.size(); ++i) {
        // Level 1 has no parent, and neither do level 0 rows from unreadable levels.
        if (v[i].nivel <= 1)
            continue;
        qsizetype mae = -1, melhor = -1;
        for (size_t j : porNivel.value(v[i].nivel - 1)) {
            const QString p = semZerosNoFim(v[j].codigo);
            // The longest stripped prefix wins. Example: child "11110" with candidates "1100"
            // (prefix "11") and "1110" (prefix "111") picks "1110". On equal length, the first in
            // file order stays, since the comparison is strict.
            if (p.size() > melhor && v[i].codigo.startsWith(p)) {
                mae = qsizetype(j);
                melhor = p.size();
            }
        }
        // A row with no matching account one level up is skipped and added to no parent.
        if (mae < 0)
            continue;
        temFilhas[size_t(mae)] = true;
        // Only direct children are added, using their amounts as written in the file, so each
        // level is checked against the level just below it.
        for (size_t k = 0; k < 6; ++k)
            filhas[size_t(mae)][k] += v[i].v[k];
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!temFilhas[i])
            continue;
        for (size_t k = 0; k < 6; ++k)
            if (v[i].v[k] != filhas[i][k])
                c.achado(t, v[i].registro,
                         comparacao(QLatin1String(kColunas[k]) + QStringLiteral(" da conta"),
                                    v[i].v[k], QStringLiteral("soma das contas filhas"),
                                    filhas[i][k]));
    }
}

// Grupo das contas de caixa e equivalentes no plano do tribunal.
const QString kDisponibilidades = QStringLiteral("11111");

void contasBancariasNoBalancete(Contexto& c) {
    const Tabela& t = c.tabela(kBalancete);
    QHash<QString, bool> analitica;
    // Code to analytic flag; a code repeated in the balance keeps the last row's type.
    for (const Conta& x : contas(c, t))
        analitica.insert(x.codigo, !x.sintetica);
    const Tabela& cad = c.tabela(QStringLiteral("ContaDisponibilidade.xml"));
    const int k = c.campo(cad, "CodContaBalancete");
    QSet<QString> vistas;
    for (qsizetype r = 0; r < cad.quantidade(); ++r) {
        const QString conta = cad.texto(r, k);
        // A code repeated in the registry is checked once, at its first record.
        if (vistas.contains(conta))
            continue;
        vistas.insert(conta);
        const auto it = analitica.constFind(conta);
        // Either the account is absent from the balance, or it is present but synthetic.
        if (it == analitica.constEnd())
            c.achado(cad, r,
                     QStringLiteral("A conta %1 não está no balancete de verificação.").arg(conta));
        else if (!*it)
            c.achado(cad, r,
                     QStringLiteral("A conta %1 é sintética no balancete de verificação; conta "
                                    "bancária é analítica.")
                         .arg(conta));
    }
}

void disponibilidadesNoCadastro(Contexto& c) {
    const Tabela& cad = c.tabela(QStringLiteral("ContaDisponibilidade.xml"));
    // O balancete é do plano inteiro, sem unidade.
    const QSet<QString> cadastradas = chavesDe(c, cad, {"CodContaBalancete"}, false);
    const Tabela& t = c.tabela(kBalancete);
    for (const Conta& x : contas(c, t)) {
        // Skips synthetic accounts, accounts outside the 11111 group and accounts already
        // registered.
        if (x.sintetica || !x.codigo.startsWith(kDisponibilidades) ||
            cadastradas.contains(x.codigo))
            continue;
        // An unregistered account with all six columns zero is ignored. The message quotes only
        // the current debit and credit.
        if (std::any_of(x.v.begin(), x.v.end(), [](Dinheiro d) { return d != 0; }))
            c.achado(t, x.registro,
                     QStringLiteral("A conta de caixa ou banco %1 tem saldo ou movimento (saldo "
                                    "atual %2 a débito, %3 a crédito), mas não está no "
                                    "ContaDisponibilidade.xml.")
                         .arg(x.codigo, textoDinheiro(x.v[4]), textoDinheiro(x.v[5])));
    }
}

void anteriorIgualAoAtualDoBimestreAnterior(Contexto& c) {
    Pasta& ant = c.anterior();
    // tabelaDe reads the balance from the previous bimester's folder that Contexto supplies.
    const Tabela& antes = c.tabelaDe(ant, kBalancete);
    const Tabela& agora = c.tabela(kBalancete);
    QHash<QString, std::array<Dinheiro, 6>> antigo;
    for (const Conta& x : contas(c, antes))
        antigo.insert(x.codigo, x.v);
    for (const Conta& x : contas(c, agora)) {
        // take removes each matched code, so only the accounts missing from the current balance
        // remain afterwards. A code that is new this bimester is compared with default-constructed
        // amounts.
        const std::array<Dinheiro, 6> a = antigo.take(x.codigo);
        // The previous debit (0) is checked against the earlier current debit (4), and the
        // previous credit (1) against the earlier current credit (5).
        for (size_t lado = 0; lado < 2; ++lado)
            if (x.v[lado] != a[4 + lado])
                c.achado(agora, x.registro,
                         comparacao(QStringLiteral("Saldo anterior (%1)")
                                        .arg(lado == 0 ? QStringLiteral("débito")
                                                       : QStringLiteral("crédito")),
                                    x.v[lado], QStringLiteral("saldo atual em %1").arg(ant.nome()),
                                    a[4 + lado]));
    }
    // Leftover accounts are reported only when their earlier current balance was non-zero; they
    // are filed under the file name and the code, with no row.
    for (auto it = antigo.cbegin(); it != antigo.cend(); ++it)
        if ((*it)[4] != 0 || (*it)[5] != 0)
            c.achado(agora.arquivo(), it.key(),
                     QStringLiteral("A conta tinha saldo em %1 e não está neste balancete.")
                         .arg(ant.nome()));
}

// Meses do bimestre da pasta, como na data dd/mm/aaaa.
std::pair<int, int> mesesDoBimestre(const IdentificacaoPasta& id) {
    // Example: bimester 3 gives months 5 and 6.
    return {2 * id.bimestre - 1, 2 * id.bimestre};
}

void receitaNoRazao(Contexto& c) {
    // Suffixes of the Receita.xml column names this rule builds, e.g. RealizadaMarco for March.
    static const char* meses[12] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                    "Maio",     "Junho",     "Julho",    "Agosto",
                                    "Setembro", "Outubro",   "Novembro", "Dezembro"};
    const auto [m1, m2] = mesesDoBimestre(c.id());
    const Tabela& rec = c.tabela(QStringLiteral("Receita.xml"));
    const int cod = c.campo(rec, "CodContaReceita");
    // Example: bimester 2 reads RealizadaMarco and RealizadaAbril; a bimester outside 1 to 6 would
    // index outside meses.
    const int k1 = c.campo(
        rec,
        QStringLiteral("Realizada%1").arg(QLatin1String(meses[m1 - 1])).toLatin1().constData());
    const int k2 = c.campo(
        rec,
        QStringLiteral("Realizada%1").arg(QLatin1String(meses[m2 - 1])).toLatin1().constData());
    const Tabela& t = c.tabela(kBalancete);
    for (const Conta& x : contas(c, t)) {
        // Only level-1 accounts whose code starts with 4 or 9.
        if (x.nivel != 1 || !(x.codigo.startsWith(u'4') || x.codigo.startsWith(u'9')))
            continue;
        Dinheiro receita = 0;
        // Adds both months of every Receita.xml row whose account code equals the level-1 code
        // exactly, scanning the whole file for each account.
        for (qsizetype r = 0; r < rec.quantidade(); ++r)
            if (rec.texto(r, cod) == x.codigo)
                receita += c.dinheiro(rec, r, k1) + c.dinheiro(rec, r, k2);
        // Credit minus debit of the movement. Example: credit 500 and debit 20 must match 480
        // collected.
        const Dinheiro razao = x.v[3] - x.v[2];
        if (razao != receita)
            c.achado(t, x.registro,
                     comparacao(QStringLiteral("Movimento do bimestre no razão (crédito menos "
                                               "débito)"),
                                razao, QStringLiteral("arrecadado no bimestre na Receita.xml"),
                                receita));
    }
}

// Conta do razão dos empenhos emitidos, a mesma da verificação antes da geração.
const QString kEmpenhosEmitidos = QStringLiteral("192410101");

void empenhosNoRazao(Contexto& c) {
    const Tabela& t = c.tabela(kBalancete);
    const Conta* conta = nullptr;
    const std::vector<Conta> v = contas(c, t);
    // Takes the lowest-level account whose code begins with 192410101, the first one on ties. The
    // pointer aims into v and is used only while v lives.
    for (const Conta& x : v)
        if (x.codigo.startsWith(kEmpenhosEmitidos) && (conta == nullptr || x.nivel < conta->nivel))
            conta = &x;
    // Without that account the rule cannot be checked, and it says so through NaoConferida instead
    // of a finding.
    if (conta == nullptr)
        throw NaoConferida{QStringLiteral("o balancete não tem a conta %1 dos empenhos emitidos")
                               .arg(kEmpenhosEmitidos),
                           false};
    const auto [m1, m2] = mesesDoBimestre(c.id());
    const Tabela& emp = c.tabela(QStringLiteral("Empenho.xml"));
    const int data = c.campo(emp, "Data"), valor = c.campo(emp, "Valor");
    const int sinal = c.campo(emp, "Sinal"), tipo = c.campo(emp, "Tipo");
    Dinheiro emitidos = 0;
    for (qsizetype r = 0; r < emp.quantidade(); ++r) {
        const int mes = mesDaData(emp.valor(r, data));
        // Counts only records dated in the bimester's two months, with sign exactly "+" and type
        // other than "0". An unparseable date gives month 0 and is skipped, and the year is not
        // compared.
        if ((mes == m1 || mes == m2) && emp.valor(r, sinal) == "+" && emp.valor(r, tipo) != "0")
            emitidos += c.dinheiro(emp, r, valor);
    }
    // Debit minus credit here, the reverse of B07.
    const Dinheiro razao = conta->v[2] - conta->v[3];
    if (razao != emitidos)
        c.achado(t, conta->registro,
                 comparacao(QStringLiteral("Movimento do bimestre no razão (débito menos "
                                           "crédito)"),
                            razao, QStringLiteral("empenhos positivos do bimestre"), emitidos));
}

} // namespace

// Builds the eight trial-balance rules, B01 to B08, all for bimester folders. Each pairs an id
// with its severity, the files it reads, three explanatory texts and its check function.
std::vector<Regra> RegrasBalancete() {
    const auto B = Aplica::Bimestre;
    const auto E = Severidade::Impeditivo, I = Severidade::Indicativo;
    const auto F = Familia::Balancete;
    const auto R = Alcance::Remessa;
    // The current remittance's balance; B06 adds the previous folder's copy through
    // Alcance::Anterior.
    const ArquivoLido bal{R, "BalanceteVerificacao.xml"};
    // Likely-cause text shared by B01.
    const char* diario = "lançamento do diário numa conta que não está no plano do tribunal "
                         "(fica fora do balancete), partida sem contrapartida, ou arquivo "
                         "editado à mão.";
    return {
        {"B01",
         F,
         E,
         B,
         {bal},
         "nas contas do nível 1, soma dos débitos = soma dos créditos, no saldo anterior, no "
         "movimento e no saldo atual",
         "cada conta do nível 1 soma todos os lançamentos das contas abaixo dela, e todo "
         "lançamento tem débito e crédito iguais",
         diario,
         debitosECreditos},
        {"B02",
         F,
         E,
         B,
         {bal},
         "em cada conta, saldo anterior + movimento = saldo atual, a débito e a crédito "
         "(débito e crédito nunca se compensam)",
         "o anterior soma os meses antes do bimestre, o movimento os dois meses e o atual até o "
         "fim do bimestre",
         "lançamento de abertura (IE 1 ou menos) com data fora de janeiro, ou lançamento de "
         "outro exercício no diário.",
         anteriorMaisMovimento},
        {"B03",
         F,
         E,
         B,
         {bal},
         "cada conta com filhas tem as seis colunas iguais à soma das filhas (a filha de uma "
         "conta do nível k é a do nível k + 1 cujo código começa pelo dela sem os zeros do fim)",
         "cada conta soma os lançamentos de toda a sua subárvore",
         "lançamento numa conta sintética, ou plano de contas cujo código não segue os níveis.",
         sinteticasESuasFilhas},
        {"B04",
         F,
         E,
         B,
         {bal, {R, "ContaDisponibilidade.xml"}},
         "toda conta de ContaDisponibilidade.xml é conta analítica do balancete",
         "o balancete traz todas as contas do plano do tribunal, e a conta bancária leva o "
         "código do tribunal (DESCON.BALCO_TCE)",
         "conta bancária com código do tribunal que não está no plano (CONPLA_TCE).",
         contasBancariasNoBalancete},
        {"B05",
         F,
         I,
         B,
         {bal, {R, "ContaDisponibilidade.xml"}},
         "toda conta analítica de caixa e equivalentes (11111...) com saldo ou movimento está "
         "em ContaDisponibilidade.xml",
         "o dinheiro do razão está em contas bancárias que o cadastro de contas lista",
         "conta bancária sem vínculo da suíte (fica fora do cadastro de contas), ou lançamento "
         "do diário numa conta de banco que não é de nenhuma conta bancária.",
         disponibilidadesNoCadastro},
        {"B06",
         F,
         E,
         B,
         {bal, {Alcance::Anterior, "BalanceteVerificacao.xml"}},
         "o saldo anterior de cada conta é o saldo atual dela no bimestre anterior, a débito e "
         "a crédito",
         "o anterior soma os lançamentos dos meses antes do bimestre, o atual do bimestre "
         "anterior os mesmos meses",
         "lançamento retroativo no diário depois do envio do bimestre anterior.",
         anteriorIgualAoAtualDoBimestreAnterior},
        {"B07",
         F,
         I,
         B,
         {bal, {R, "Receita.xml"}},
         "nas contas 4 e 9 do nível 1, crédito menos débito do movimento = o arrecadado nos "
         "dois meses na Receita.xml",
         "a verificação antes da geração exige que as receitas do bimestre estejam no diário; "
         "a dedução, que a Receita.xml escreve negativa, é lançada a débito da conta 9",
         "rotina do diário não refeita depois de lançar receitas, ou remessa de outra entidade "
         "ou de todas (o balancete é sempre da unidade contábil 1).",
         receitaNoRazao},
        {"B08",
         F,
         I,
         B,
         {bal, {R, "Empenho.xml"}},
         "débito menos crédito do movimento da conta 192410101 = soma dos empenhos positivos "
         "dos dois meses com tipo 1 a 3",
         "a verificação antes da geração compara o diário com os empenhos positivos OR, GL, "
         "ES e AD do bimestre",
         "dúvida do leiaute: reforço de um documento RD, que a verificação e o diário contam e "
         "o arquivo de empenhos não; rotina do diário não refeita; ou remessa de outra "
         "entidade ou de todas (o balancete é sempre da unidade contábil 1).",
         empenhosNoRazao},
    };
}

} // namespace tceal::conferencia
