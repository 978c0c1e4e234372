// Contas de caixa e bancos, fichas extraorçamentárias e os títulos das contas do
// TCE que elas usam (o caixa e cada banco descem até o nível 10 do plano).
#include "Modelo.h"
#include "Plano.h"

#include <stdexcept>

namespace tceal::demo::modelo {

namespace {

// One row per cash or bank account. tipo, agente, empresa and recurso become levels 6 to 9 of the
// TCE code through dois(). tipo, empresa and recurso are also direct indexes into kTipos,
// kEntidades and kRecursos, so they must stay inside those arrays.
struct ContaDef {
    const char* conta;
    int empresa;
    const char* banco;
    const char* agencia;
    const char* contaXml;
    // Local code of the account. Only codes starting with "3112" can be registered or chosen as
    // the paying account of a link in defineContaPagadora and contaPagadora.
    const char* balco;
    int tipo;    // 1 caixa, 2 conta movimento, 3 aplicação
    int agente;  // 1 tesouraria ou Banco do Brasil, 2 Caixa Econômica
    int recurso; // nível 9 do plano
    // With empresa, vingrupo and vincodigo form the key in contaDoVinculo, built by chaveVinculo.
    const char* vingrupo;
    const char* vincodigo;
    const char* tipoAl; // nulo: a janela de contas bancárias completa
    const char* classAl;
    const char* descricao;
    // montarContas turns this into centavos times the scale. For example, 12500 at scale 1 becomes
    // 1250000.
    qint64 saldo; // saldo de abertura em reais
};

// Table order matters in two ways. The level-10 sequence of each level-9 prefix follows it. The
// first movement account of each (empresa, vingrupo, vincodigo) becomes that link's paying
// account.
const ContaDef kContas[] = {
    {"0001", kPrefeitura, "000", "", nullptr, "3111", 1, 1, 1, "001", "001", "1", "1",
     "CAIXA DA PREFEITURA", 12500},
    {"0002", kPrefeitura, "001", "0729-1", "12345-6", "311201", 2, 1, 1, "001", "001", "2", "1",
     "BB 12345-6 - FPM E RECURSOS PRÓPRIOS", 850000},
    {"0003", kPrefeitura, "001", "0729-1", "22456-0", "311202", 2, 1, 2, "001", "002", "2", "1",
     "BB 22456-0 - MDE", 120000},
    {"0004", kPrefeitura, "001", "0729-1", "33567-X", "311203", 2, 1, 3, "001", "003", "2", "1",
     "BB 33567-X - FUNDEB", 210000},
    {"0005", kPrefeitura, "104", "1234", "00600012-3", "311204", 2, 2, 4, "001", "005", "2", "1",
     "CEF 600012-3 - SAÚDE RECURSOS PRÓPRIOS", 95000},
    {"0006", kPrefeitura, "104", "1234", "00600034-5", "311205", 2, 2, 5, "002", "001", "2", "1",
     "CEF 600034-5 - FNAS", 40000},
    {"0007", kPrefeitura, "001", "0729-1", "44678-9", "311206", 2, 1, 9, "002", "002", "2", "1",
     "BB 44678-9 - SUS", 180000},
    {"0008", kPrefeitura, "104", "1234", "00600056-7", "311207", 2, 2, 6, "004", "001", nullptr,
     nullptr, "CEF 600056-7 - CONVÊNIO ESTADUAL", 0},
    {"0009", kPrefeitura, "001", "0729-1", "912345-6", "311301", 3, 1, 1, "001", "001", "3", "1",
     "BB 912345-6 - APLICAÇÃO FPM", 1500000},
    // agência com dígito verificador "X"
    {"0010", kPrefeitura, "001", "3344-X", "55789-0", "311208", 2, 1, 8, "002", "003", "2", "1",
     "BB 55789-0 - SALÁRIO-EDUCAÇÃO", 60000},
    {"0101", kCamara, "001", "0729-1", "77901-2", "311201", 2, 1, 1, "001", "001", "2", "2",
     "BB 77901-2 - CÂMARA MUNICIPAL", 35000},
    {"0102", kCamara, "000", "", nullptr, "3111", 1, 1, 1, "001", "001", "1", "2",
     "CAIXA DA CÂMARA MUNICIPAL", 1500},
    {"0201", kPrevidencia, "104", "1234", "00600078-9", "311201", 2, 2, 7, "003", "001", "2", "3",
     "CEF 600078-9 - EXEMPLOPREV", 150000},
    {"0202", kPrevidencia, "104", "1234", "00600090-1", "311301", 3, 2, 7, "003", "001", "3", "3",
     "CEF 600090-1 - APLICAÇÃO EXEMPLOPREV", 4800000},
};

// Index 0 is empty so that tipo 1 to 3 can index the array directly.
const char* const kTipos[] = {"", "CAIXA", "BANCOS CONTA MOVIMENTO",
                              "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA"};
const char* const kEntidades[] = {"", "PREFEITURA MUNICIPAL", "CÂMARA MUNICIPAL", "EXEMPLOPREV"};
// Indexed by ContaDef::recurso (1 to 9), which is also the level-9 digit pair.
const char* const kRecursos[] = {"",
                                 "RECURSOS ORDINÁRIOS",
                                 "EDUCAÇÃO - MDE",
                                 "FUNDEB",
                                 "SAÚDE - RECURSOS PRÓPRIOS",
                                 "ASSISTÊNCIA SOCIAL",
                                 "CONVÊNIOS",
                                 "PREVIDÊNCIA",
                                 "SALÁRIO-EDUCAÇÃO",
                                 "SISTEMA ÚNICO DE SAÚDE"};

// Zero-pads to at least two digits: 3 gives "03" and 12 gives "12". A value of 100 or more keeps
// all its digits.
QString dois(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// One extra-budgetary record. conta is the dotted TCE code that codigoConta converts. tipo may be
// empty, and it is copied as is into FichaExtra::tipoTce.
struct ExtraDef {
    int extra;
    int empresa;
    const char* balco;
    const char* conta; // pontilhada
    const char* descricao;
    std::optional<int> tipo;
    qint64 saldo;
};

// Rows 1 and 5 share the local balco "218801" but belong to different entities and have distinct
// dotted codes, so their titles do not overwrite each other.
const ExtraDef kExtras[] = {
    {1, kPrefeitura, "218801", "2.1.8.8.1.01.01", "INSS RETIDO NA FONTE - PREFEITURA", 3, 38000},
    {2, kPrefeitura, "218802", "2.1.8.8.1.02.01", "PENSÃO ALIMENTÍCIA", std::nullopt, 1700},
    {3, kPrefeitura, "218803", "2.1.8.8.1.03.01", "CONSIGNAÇÕES BANCÁRIAS - EMPRÉSTIMOS", 3, 14000},
    {4, kPrefeitura, "212101", "2.1.2.1", "RESTOS A PAGAR PROCESSADOS - EXERCÍCIO DE 2011", 1,
     240000},
    {5, kCamara, "218801", "2.1.8.8.1.01.02", "INSS RETIDO NA FONTE - CÂMARA", 3, 7500},
    {6, kPrevidencia, "218803", "2.1.8.8.1.03.02", "CONSIGNAÇÕES BANCÁRIAS - EXEMPLOPREV", 3, 6000},
};

} // namespace

// Fills d.contas, d.saldos, d.titulos, d.extras and the paying-account links. It reads d.escala,
// so the scale must be set before the call.
void montarContas(Demonstracao& d) {
    // Counts the accounts already numbered under each level-9 prefix, so level 10 restarts at 0001
    // for every new prefix.
    QHash<QString, int> sequencia;
    for (const ContaDef& c : kContas) {
        ContaBancaria b;
        b.conta = QString::fromLatin1(c.conta);
        b.empresa = c.empresa;
        b.banco = QString::fromLatin1(c.banco);
        b.agencia = QString::fromLatin1(c.agencia);
        // Cash rows have no XML account and get a null QString instead.
        b.contaXml = c.contaXml ? QString::fromLatin1(c.contaXml) : QString();
        b.balco = QString::fromLatin1(c.balco);
        b.vingrupo = QString::fromLatin1(c.vingrupo);
        b.vincodigo = QString::fromLatin1(c.vincodigo);
        b.tipoAl = c.tipoAl ? QString::fromLatin1(c.tipoAl) : QString();
        b.classAl = c.classAl ? QString::fromLatin1(c.classAl) : QString();
        // Caixa e bancos: tipo, agente, entidade e recurso, do nível 6 ao 9.
        const QString n6 = QStringLiteral("1.1.1.1.1.") + dois(c.tipo);
        const QString n7 = n6 + u'.' + dois(c.agente);
        const QString n8 = n7 + u'.' + dois(c.empresa);
        const QString n9 = n8 + u'.' + dois(c.recurso);
        // QHash::operator[] starts a new prefix at 0, so the first account gets ".0001". For
        // example, account 0003 (tipo 2, agente 1, recurso 2) ends in ".02.01.<empresa>.02.0001".
        const QString n10 = n9 + QStringLiteral(".%1").arg(++sequencia[n9], 4, 10, QChar(u'0'));
        // A cash row (tipo 1) is titled as the treasury whatever its agente.
        const QString agente = c.tipo == 1     ? QStringLiteral("TESOURARIA")
                               : c.agente == 1 ? QStringLiteral("BANCO DO BRASIL S.A.")
                                               : QStringLiteral("CAIXA ECONÔMICA FEDERAL");
        // Accounts that share a level rewrite its title with the same text, because each title
        // depends only on that level's digits.
        d.titulos[codigoConta(n6)] = QString::fromUtf8(kTipos[c.tipo]);
        d.titulos[codigoConta(n7)] = agente;
        d.titulos[codigoConta(n8)] = QString::fromUtf8(kEntidades[c.empresa]);
        d.titulos[codigoConta(n9)] = QString::fromUtf8(kRecursos[c.recurso]);
        b.balcoTce = codigoConta(n10);
        d.titulos[b.balcoTce] = QString::fromUtf8(c.descricao);
        d.contas.push_back(b);
        // Reais to centavos, times the scale. For example, 850000 at scale 2 gives 170000000.
        d.saldos[b.conta] = c.saldo * 100 * d.escala;
        // Must follow push_back: defineContaPagadora looks the account up with conta() and throws
        // if it is not yet in d.contas.
        d.defineContaPagadora(c.empresa, b.vingrupo, b.vincodigo, b.conta);
    }
    for (const ExtraDef& e : kExtras) {
        FichaExtra x;
        x.empresa = e.empresa;
        x.extra = e.extra;
        x.balco = QString::fromLatin1(e.balco);
        // The same codigoConta key used for the bank levels, so extra-budgetary titles share the
        // d.titulos map.
        x.balcoTce = codigoConta(QString::fromLatin1(e.conta));
        x.descricao = QString::fromUtf8(e.descricao);
        x.saldoInicial = e.saldo * 100 * d.escala;
        x.tipoTce = e.tipo;
        d.titulos[x.balcoTce] = x.descricao;
        d.extras.push_back(x);
    }
}

// Key like "1/001/002" for empresa 1, group "001" and code "002".
static QString chaveVinculo(int empresa, const QString& g, const QString& c) {
    return QStringLiteral("%1/%2/%3").arg(empresa).arg(g, c);
}

// Lookup order is the exact link first, then the entity's "001/001" link, then the first "3112"
// account of the entity in d.contas order. For example, an entity with no "003/005" link falls
// back to its "001/001" account. It throws logic_error when all three fail.
QString Demonstracao::contaPagadora(int empresa, const QString& vingrupo,
                                    const QString& vincodigo) const {
    const auto it = contaDoVinculo.find(chaveVinculo(empresa, vingrupo, vincodigo));
    if (it != contaDoVinculo.end())
        return *it;
    const auto ord = contaDoVinculo.find(chaveVinculo(empresa, "001", "001"));
    if (ord != contaDoVinculo.end())
        return *ord;
    // entidade sem recursos ordinários (o fundo): sua primeira conta movimento
    for (const ContaBancaria& c : contas)
        if (c.empresa == empresa && c.balco.startsWith(QStringLiteral("3112")))
            return c.conta;
    throw std::logic_error("Entidade sem conta movimento");
}

// The first registration wins: later accounts with the same key are ignored, and so are cash and
// investment accounts. It throws through conta() if the code is unknown.
void Demonstracao::defineContaPagadora(int empresa, const QString& vingrupo,
                                       const QString& vincodigo, const QString& conta) {
    // a primeira conta de movimento do vínculo paga; caixa e aplicação não
    const QString k = chaveVinculo(empresa, vingrupo, vincodigo);
    const ContaBancaria& b = this->conta(conta);
    if (!contaDoVinculo.contains(k) && b.balco.startsWith(QStringLiteral("3112")))
        contaDoVinculo.insert(k, conta);
}

// Linear search that returns the first match and throws logic_error naming the code when none
// matches.
const ContaBancaria& Demonstracao::conta(const QString& codigo) const {
    for (const ContaBancaria& c : contas)
        if (c.conta == codigo)
            return c;
    throw std::logic_error(("Conta inexistente: " + codigo).toStdString());
}

// Same linear search, over the extra-budgetary records by number.
const FichaExtra& Demonstracao::extra(int numero) const {
    for (const FichaExtra& e : extras)
        if (e.extra == numero)
            return e;
    throw std::logic_error("Ficha extra inexistente");
}

} // namespace tceal::demo::modelo
