// Orçamento da demonstração: fichas de despesa (DESDIS e DESORC), fichas de
// receita (RECDIS e RECORC) e os decretos de crédito com suas alterações.
#include "Modelo.h"
#include "Plano.h"

#include <stdexcept>

namespace tceal::demo::modelo {

namespace {

// One row of the expense budget. fichasDespesa turns each row into one FichaDespesa and numbers it
// by its position in kLinhas. It splits the text fields into the ficha's code fields, so funcional
// needs four dot-separated parts, natureza needs five, and vinculo needs two parts separated by a
// slash.
struct LinhaDef {
    const char* chave; // para os decretos e o plano plurianual
    int empresa;
    const char* poder;
    const char* orgao;
    const char* funcional; // função.subfunção.programa.projeto/atividade
    const char* natureza;  // categoria.grupo.modalidade.elemento.desdobro
    const char* vinculo;   // grupo/código
    // Whole reais, multiplied by 100 and by Demonstracao::escala to get centavos. A zero here
    // keeps the ficha out of orcadas, so its money can only come from a decree.
    qint64 reais;
    Perfil perfil;
    // An empty string means no credit type; any other text is copied as it stands, as "EX" is on
    // the flood ficha.
    const char* credito;
    const char* historico;
};

using P = Perfil;

// Row order fixes the ficha numbers: the first row becomes ficha 1, the next 2, and so on.
// Reordering, inserting or removing rows renumbers every later ficha and all the extra fichas that
// follow. Each chave must be unique, because a repeated key overwrites the earlier entry in
// Demonstracao::chaves.
const LinhaDef kLinhas[] = {
    {"gab-folha", kPrefeitura, "02", "01", "04.122.0002.2002", "3.1.90.11.01", "001/001", 480000,
     P::Folha, "", "FOLHA DE PAGAMENTO DO GABINETE DO PREFEITO"},
    {"gab-exped", kPrefeitura, "02", "01", "04.122.0002.2002", "3.3.90.30.16", "001/001", 40000,
     P::Material, "", "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA O GABINETE"},
    {"gab-diaria", kPrefeitura, "02", "01", "04.122.0002.2002", "3.3.90.14.00", "001/001", 30000,
     P::Diaria, "", "DIÁRIAS A SERVIDORES DO GABINETE EM VIAGEM A SERVIÇO"},
    {"gab-passagem", kPrefeitura, "02", "01", "04.122.0002.2002", "3.3.90.33.00", "001/001", 25000,
     P::Passagem, "", "PASSAGENS AÉREAS PARA SERVIDORES DO GABINETE"},
    {"adm-folha", kPrefeitura, "02", "02", "04.122.0002.2003", "3.1.90.11.01", "001/001", 1200000,
     P::Folha, "", "FOLHA DE PAGAMENTO DA SECRETARIA DE ADMINISTRAÇÃO"},
    {"adm-patronal", kPrefeitura, "02", "02", "04.122.0002.2003", "3.1.90.13.00", "001/001", 900000,
     P::Patronal, "", "OBRIGAÇÕES PATRONAIS DEVIDAS AO INSS"},
    {"adm-intra", kPrefeitura, "02", "02", "04.122.0002.2003", "3.1.91.13.00", "001/001", 600000,
     P::Patronal, "", "CONTRIBUIÇÃO PATRONAL AO EXEMPLOPREV"},
    {"adm-servicos", kPrefeitura, "02", "02", "04.123.0002.2003", "3.3.90.39.99", "001/001", 350000,
     P::ServicoPJ, "", "SERVIÇOS DE INFORMÁTICA E GRÁFICOS PARA A ADMINISTRAÇÃO"},
    {"adm-combust", kPrefeitura, "02", "02", "04.122.0002.2003", "3.3.90.30.01", "001/001", 180000,
     P::Material, "", "AQUISIÇÃO DE COMBUSTÍVEIS PARA A FROTA MUNICIPAL"},
    {"adm-energia", kPrefeitura, "02", "02", "04.122.0002.2003", "3.3.90.39.43", "001/001", 220000,
     P::Energia, "", "FORNECIMENTO DE ENERGIA ELÉTRICA AOS PRÉDIOS PÚBLICOS"},
    {"adm-pf", kPrefeitura, "02", "02", "04.122.0002.2003", "3.3.90.36.00", "001/001", 60000,
     P::ServicoPF, "", "SERVIÇOS DE MANUTENÇÃO PRESTADOS POR PESSOA FÍSICA"},
    {"adm-suprimento", kPrefeitura, "02", "02", "04.122.0002.2003", "3.3.90.30.99", "001/001",
     30000, P::Suprimento, "", "SUPRIMENTO DE FUNDOS PARA DESPESAS DE PRONTO PAGAMENTO"},
    {"adm-juros", kPrefeitura, "02", "02", "28.843.0009.2012", "3.2.90.21.00", "001/001", 120000,
     P::Divida, "", "JUROS DO FINANCIAMENTO DE MÁQUINAS - BANCO DO BRASIL"},
    {"adm-amortiz", kPrefeitura, "02", "02", "28.843.0009.2012", "4.6.90.71.00", "001/001", 360000,
     P::Divida, "", "AMORTIZAÇÃO DO FINANCIAMENTO DE MÁQUINAS - BANCO DO BRASIL"},
    {"reserva", kPrefeitura, "02", "02", "99.999.9999.9999", "9.9.99.99.00", "001/001", 200000,
     P::Reserva, "", "RESERVA DE CONTINGÊNCIA"},
    {"edu-folha-mde", kPrefeitura, "02", "03", "12.361.0003.2004", "3.1.90.11.01", "001/002",
     1500000, P::Folha, "", "FOLHA DE PAGAMENTO DO ENSINO FUNDAMENTAL - MDE"},
    {"edu-folha-fundeb", kPrefeitura, "02", "03", "12.361.0003.2005", "3.1.90.11.01", "001/003",
     3600000, P::Folha, "", "FOLHA DE PAGAMENTO DO MAGISTÉRIO - FUNDEB 60%"},
    {"edu-patronal", kPrefeitura, "02", "03", "12.361.0003.2005", "3.1.90.13.00", "001/003", 700000,
     P::Patronal, "", "OBRIGAÇÕES PATRONAIS DO MAGISTÉRIO"},
    {"edu-merenda", kPrefeitura, "02", "03", "12.361.0003.2004", "3.3.90.30.07", "001/002", 600000,
     P::Material, "", "AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR"},
    {"edu-transporte", kPrefeitura, "02", "03", "12.361.0003.2004", "3.3.90.39.79", "001/004",
     900000, P::Contrato, "", "LOCAÇÃO DE VEÍCULOS PARA O TRANSPORTE ESCOLAR"},
    {"edu-infantil", kPrefeitura, "02", "03", "12.365.0003.2006", "3.3.90.30.16", "002/003", 250000,
     P::Material, "", "MATERIAL DIDÁTICO PARA A EDUCAÇÃO INFANTIL"},
    {"edu-escola", kPrefeitura, "02", "03", "12.361.0003.1001", "4.4.90.51.00", "004/001", 1200000,
     P::Obra, "", "CONSTRUÇÃO DA ESCOLA MUNICIPAL JOSÉ CÂNDIDO"},
    {"edu-equip", kPrefeitura, "02", "03", "12.361.0003.1001", "4.4.90.52.00", "001/002", 300000,
     P::Equipamento, "", "AQUISIÇÃO DE CARTEIRAS E EQUIPAMENTOS ESCOLARES"},
    {"sau-folha", kPrefeitura, "02", "04", "10.301.0004.2007", "3.1.90.11.01", "001/005", 1400000,
     P::Folha, "", "FOLHA DE PAGAMENTO DA SAÚDE"},
    {"sau-medic", kPrefeitura, "02", "04", "10.301.0004.2007", "3.3.90.30.09", "002/002", 800000,
     P::Material, "", "AQUISIÇÃO DE MEDICAMENTOS PARA A FARMÁCIA BÁSICA"},
    {"sau-servicos", kPrefeitura, "02", "04", "10.302.0004.2008", "3.3.90.39.99", "002/002", 700000,
     P::ServicoPJ, "", "EXAMES LABORATORIAIS E DE IMAGEM"},
    {"sau-plantao", kPrefeitura, "02", "04", "10.302.0004.2008", "3.3.90.36.00", "001/005", 200000,
     P::ServicoPF, "", "PLANTÕES MÉDICOS NO HOSPITAL MUNICIPAL"},
    {"sau-ambulancia", kPrefeitura, "02", "04", "10.302.0004.1003", "4.4.90.52.00", "001/005", 0,
     P::Equipamento, "", "AQUISIÇÃO DE AMBULÂNCIA PARA O HOSPITAL MUNICIPAL"},
    {"ass-auxilio", kPrefeitura, "02", "05", "08.244.0005.2009", "3.3.90.48.00", "002/001", 350000,
     P::Auxilio, "", "AUXÍLIO FINANCEIRO A FAMÍLIAS EM VULNERABILIDADE"},
    {"ass-alimentos", kPrefeitura, "02", "05", "08.244.0005.2009", "3.3.90.30.07", "002/001",
     150000, P::Material, "", "GÊNEROS ALIMENTÍCIOS PARA O CRAS"},
    {"ass-folha", kPrefeitura, "02", "05", "08.244.0005.2009", "3.1.90.11.01", "001/001", 300000,
     P::Folha, "", "FOLHA DE PAGAMENTO DA ASSISTÊNCIA SOCIAL"},
    {"obr-limpeza", kPrefeitura, "02", "06", "15.451.0006.2010", "3.3.90.39.79", "001/001", 1100000,
     P::Contrato, "", "COLETA DE LIXO E LIMPEZA URBANA"},
    {"obr-pavimento", kPrefeitura, "02", "06", "15.451.0006.1002", "4.4.90.51.00", "009/009",
     1000000, P::Obra, "", "PAVIMENTAÇÃO EM PARALELEPÍPEDO DE VIAS URBANAS"},
    {"obr-folha", kPrefeitura, "02", "06", "15.451.0006.2010", "3.1.90.11.01", "001/001", 600000,
     P::Folha, "", "FOLHA DE PAGAMENTO DA SECRETARIA DE OBRAS"},
    {"obr-enchente", kPrefeitura, "02", "06", "15.451.0006.1004", "3.3.90.30.07", "001/001", 0,
     P::Material, "EX", "CESTAS BÁSICAS PARA AS FAMÍLIAS ATINGIDAS PELAS ENCHENTES"},
    {"agr-combust", kPrefeitura, "02", "07", "20.606.0008.2011", "3.3.90.30.01", "001/001", 150000,
     P::Material, "", "COMBUSTÍVEL PARA OS TRATORES DA PATRULHA MECANIZADA"},
    {"agr-auxilio", kPrefeitura, "02", "07", "20.606.0008.2011", "3.3.90.48.00", "001/001", 120000,
     P::Auxilio, "", "AUXÍLIO AO PEQUENO PRODUTOR RURAL - SEMENTES"},
    {"cam-folha", kCamara, "01", "01", "01.031.0001.2001", "3.1.90.11.01", "001/001", 900000,
     P::Folha, "", "FOLHA DE PAGAMENTO DOS VEREADORES E SERVIDORES DA CÂMARA"},
    {"cam-patronal", kCamara, "01", "01", "01.031.0001.2001", "3.1.90.13.00", "001/001", 200000,
     P::Patronal, "", "OBRIGAÇÕES PATRONAIS DA CÂMARA MUNICIPAL"},
    {"cam-diaria", kCamara, "01", "01", "01.031.0001.2001", "3.3.90.14.00", "001/001", 60000,
     P::Diaria, "", "DIÁRIAS A VEREADORES EM VIAGEM A SERVIÇO"},
    {"cam-exped", kCamara, "01", "01", "01.031.0001.2001", "3.3.90.30.16", "001/001", 50000,
     P::Material, "", "MATERIAL DE EXPEDIENTE PARA A CÂMARA MUNICIPAL"},
    {"cam-servicos", kCamara, "01", "01", "01.031.0001.2001", "3.3.90.39.99", "001/001", 150000,
     P::ServicoPJ, "", "SERVIÇOS GRÁFICOS E DE INFORMÁTICA DA CÂMARA"},
    {"cam-energia", kCamara, "01", "01", "01.031.0001.2001", "3.3.90.39.43", "001/001", 40000,
     P::Energia, "", "ENERGIA ELÉTRICA DO PRÉDIO DA CÂMARA"},
    {"cam-equip", kCamara, "01", "01", "01.031.0001.2001", "4.4.90.52.00", "001/001", 60000,
     P::Equipamento, "", "AQUISIÇÃO DE EQUIPAMENTOS DE INFORMÁTICA PARA A CÂMARA"},
    {"prev-aposent", kPrevidencia, "02", "09", "09.272.0007.2013", "3.1.90.01.00", "003/001",
     1200000, P::Aposentadoria, "", "PROVENTOS DE APOSENTADORIA DOS SERVIDORES"},
    {"prev-pensao", kPrevidencia, "02", "09", "09.272.0007.2013", "3.1.90.03.00", "003/001", 300000,
     P::Aposentadoria, "", "PENSÕES DOS DEPENDENTES DE SERVIDORES"},
    {"prev-servicos", kPrevidencia, "02", "09", "09.272.0007.2014", "3.3.90.39.99", "003/001",
     120000, P::ServicoPJ, "", "SERVIÇOS DE CONSULTORIA ATUARIAL E DE SISTEMAS"},
    {"prev-exped", kPrevidencia, "02", "09", "09.272.0007.2014", "3.3.90.30.16", "003/001", 20000,
     P::Material, "", "MATERIAL DE EXPEDIENTE DO EXEMPLOPREV"},
    {"prev-folha", kPrevidencia, "02", "09", "09.272.0007.2014", "3.1.90.11.01", "003/001", 150000,
     P::Folha, "", "FOLHA DE PAGAMENTO DOS SERVIDORES DO EXEMPLOPREV"},
    {"prev-diaria", kPrevidencia, "02", "09", "09.272.0007.2014", "3.3.90.14.00", "003/001", 15000,
     P::Diaria, "", "DIÁRIAS DE CONSELHEIROS DO EXEMPLOPREV"},
};

// Returns the ficha number for a kLinhas key. It throws std::logic_error through fichaDaChave when
// the key was never registered, so it only works after fichasDespesa has run.
int fichaDe(const Demonstracao& d, const char* chave) {
    return d.fichaDaChave(QString::fromLatin1(chave));
}

// Builds every expense ficha: first one per kLinhas row, then one per entry already in d.extras. A
// single counter numbers them all, so fichas[n - 1] always holds ficha n, which is what
// Demonstracao::ficha checks. Each ficha also gets a UsoFicha entry with its Perfil and history
// text, in the same order.
void fichasDespesa(Demonstracao& d) {
    int ficha = 0;
    for (const LinhaDef& l : kLinhas) {
        // Example: "04.122.0002.2002" gives funcao "04", subfuncao "122", programa "0002" and
        // projativ "2002".
        const auto f = QString::fromLatin1(l.funcional).split(u'.');
        const auto n = QString::fromLatin1(l.natureza).split(u'.');
        const auto v = QString::fromLatin1(l.vinculo).split(u'/');
        FichaDespesa x;
        x.ficha = ++ficha;
        x.empresa = l.empresa;
        x.poder = QString::fromLatin1(l.poder);
        x.orgao = QString::fromLatin1(l.orgao);
        // Every budget ficha uses unit "01", so the first row's codlo is "02.01.01".
        x.unidade = QStringLiteral("01");
        x.codlo = x.poder + u'.' + x.orgao + u'.' + x.unidade;
        x.funcao = f[0];
        x.subfuncao = f[1];
        x.programa = f[2];
        x.projativ = f[3];
        x.categoria = n[0];
        x.grupo = n[1];
        x.modalidade = n[2];
        x.elemento = n[3];
        x.desdobro = n[4];
        x.vingrupo = v[0];
        x.vincodigo = v[1];
        // Example: 480000 reais at escala 1 gives 48000000 centavos.
        x.dotac = l.reais * 100 * d.escala;
        // Stores a null QString rather than the empty text when the row has no credit type.
        x.credito = *l.credito ? QString::fromLatin1(l.credito) : QString();
        // Joins the first four natureza parts without dots, so "3.1.90.11.01" gives "319011"; the
        // desdobro is left out.
        x.balco = x.categoria + x.grupo + x.modalidade + x.elemento;
        d.fichas.push_back(x);
        // Fichas with zero dotation stay in fichas but are left out of orcadas, so anything built
        // from the DESORC list skips them.
        if (x.dotac > 0)
            d.orcadas.push_back(x);
        d.usos.push_back({x.ficha, l.perfil, QString::fromUtf8(l.historico)});
        // Only budget fichas get a key; the extra fichas below can be reached by number alone.
        d.chaves.insert(QString::fromLatin1(l.chave), x.ficha);
    }
    // Fichas extraorçamentárias: os recolhimentos das retenções e os restos a pagar.
    for (const FichaExtra& e : d.extras) {
        // Picks the unit by a fixed position in d.unidades according to the entity, so d.unidades
        // must already hold at least nine entries. Any entity other than the Câmara and the
        // previdência gets index 2.
        const Unidade& u = e.empresa == kCamara        ? d.unidades[0]
                           : e.empresa == kPrevidencia ? d.unidades[8]
                                                       : d.unidades[2];
        FichaDespesa x;
        // Continues the same counter, so the extra fichas are numbered right after the last
        // kLinhas row. If d.extras is still empty, no extra fichas are made.
        x.ficha = ++ficha;
        x.empresa = e.empresa;
        x.poder = u.poder;
        x.orgao = u.orgao;
        x.unidade = u.unidade;
        x.codlo = u.codlo;
        // Extra fichas carry no functional or economic classification; their balco comes from the
        // FichaExtra instead of being built from the natureza.
        x.funcao = x.subfuncao = x.programa = x.projativ = QString();
        x.categoria = x.grupo = x.modalidade = x.elemento = x.desdobro = QString();
        x.extra = QStringLiteral("S");
        x.fichaExtra = e.extra;
        x.balco = e.balco;
        d.fichas.push_back(x);
        d.usos.push_back({x.ficha, Perfil::Extra, e.descricao});
    }
}

// One revenue budget line. conta is given only where the TCE account can't be derived from the
// revenue code.
struct ReceitaDef {
    int empresa;
    const char* codre;
    const char* conta; // conta do TCE; vazia: '4' + CODRE
    const char* vinculo;
    qint64 reais;
};

// As in kLinhas, row order fixes the revenue ficha numbers, and the revenues of all three entities
// share one sequence.
const ReceitaDef kReceitas[] = {
    {kPrefeitura, "1112020000", "", "001/001", 300000},        // IPTU
    {kPrefeitura, "1112043100", "", "001/001", 350000},        // IRRF
    {kPrefeitura, "1112080000", "", "001/001", 120000},        // ITBI
    {kPrefeitura, "1113050000", "", "001/001", 600000},        // ISS
    {kPrefeitura, "1121250000", "", "001/001", 60000},         // taxa de licença
    {kPrefeitura, "1325000000", "", "001/001", 80000},         // remuneração de depósitos
    {kPrefeitura, "1721010201", "", "001/001", 9600000},       // FPM
    {kPrefeitura, "1721010500", "", "001/001", 20000},         // ITR
    {kPrefeitura, "1721330000", "", "002/002", 2400000},       // SUS
    {kPrefeitura, "1721340000", "", "002/001", 500000},        // FNAS
    {kPrefeitura, "1721350100", "", "002/003", 400000},        // salário-educação
    {kPrefeitura, "1722010101010001", "", "001/001", 3000000}, // ICMS
    {kPrefeitura, "1722010200", "", "001/001", 250000},        // IPVA
    {kPrefeitura, "1724010000", "", "001/003", 6000000},       // FUNDEB
    {kPrefeitura, "1762000000", "", "004/001", 300000},        // convênio corrente
    {kPrefeitura, "1999990000", "", "009/009", 100000},        // outras receitas
    {kPrefeitura, "2472000000", "", "004/001", 1200000},       // convênio de capital
    {kPrefeitura, "9172101020", "9.1.7.2.1.01.02", "001/001", 1920000}, // dedução FPM
    {kPrefeitura, "9172201010", "9.1.7.2.2.01.01", "001/001", 600000},  // dedução ICMS
    {kCamara, "1325000000", "", "001/001", 6000},
    {kPrevidencia, "1211290100", "", "003/001", 1100000}, // contribuição patronal
    {kPrevidencia, "1211290700", "", "003/001", 700000},  // contribuição do servidor
    {kPrevidencia, "1325000000", "", "003/001", 200000},
};

// Builds the revenue fichas: one per kReceitas row, each also budgeted in receitasOrcadas, then
// one per retention in d.extras, which is not budgeted. They share one numbering, so receitas[n -
// 1] holds ficha n, as Demonstracao::receita requires.
void fichasReceita(Demonstracao& d) {
    int ficha = 0;
    for (const ReceitaDef& r : kReceitas) {
        const auto v = QString::fromLatin1(r.vinculo).split(u'/');
        FichaReceita x;
        x.ficha = ++ficha;
        x.empresa = r.empresa;
        x.codre = QString::fromLatin1(r.codre);
        // Example: codre "1112020000" with an empty conta becomes "41112020000", which is then
        // padded on the right with zeros up to kTamanhoConta characters.
        x.balcoTce = *r.conta ? codigoConta(QString::fromLatin1(r.conta))
                              : (u'4' + x.codre).leftJustified(kTamanhoConta, u'0');
        x.vingrupo = v[0];
        x.vincodigo = v[1];
        // Same conversion as the expense dotation: reais times 100 times escala.
        x.totor = r.reais * 100 * d.escala;
        d.receitas.push_back(x);
        d.receitasOrcadas.push_back({x.ficha, x.empresa, x.vingrupo, x.vincodigo, x.totor});
    }
    // Retenções extraorçamentárias (os restos a pagar não têm receita).
    for (const FichaExtra& e : d.extras) {
        // Extra entries with tipoTce 1 get no revenue ficha, so they also get no entry in
        // fichaRetencao.
        if (e.tipoTce == 1)
            continue;
        FichaReceita x;
        x.ficha = ++ficha;
        x.empresa = e.empresa;
        x.balcoTce = e.balcoTce;
        x.extra = QStringLiteral("S");
        x.fichaExtra = e.extra;
        d.receitas.push_back(x);
        // Maps the extra ficha code to this revenue ficha number, so later stages can find which
        // ficha receives a retention.
        d.fichaRetencao.insert(e.extra, x.ficha);
    }
}

// One credit decree. Each row becomes a Decreto plus one or two AlteracaoDotacao rows, which name
// their fichas by kLinhas key.
struct DecretoDef {
    int empresa;
    const char* lei; // vazio: a própria LOA
    // Used only when lei is not empty; otherwise the LOA date replaces it.
    QDate dtlei;
    QDate datapub;
    QDate dtlan;
    const char* acrescimo;
    const char* reducao; // vazio: sem anulação
    int ie;
    qint64 reais;
};

// Decree numbers follow row order across all entities, starting at 1. Every acrescimo and reducao
// key must exist in kLinhas, or decretos throws.
const DecretoDef kDecretos[] = {
    {kPrefeitura, "", {}, {2012, 1, 21}, {2012, 1, 20}, "adm-combust", "reserva", 1, 30000},
    {kPrefeitura,
     "476/2012",
     {2012, 2, 6},
     {2012, 2, 8},
     {2012, 2, 10},
     "sau-ambulancia",
     "",
     3,
     180000},
    {kPrefeitura, "", {}, {2012, 3, 16}, {2012, 3, 15}, "sau-medic", "", 2, 100000},
    {kPrefeitura, "479/2012", {2012, 4, 2}, {}, {2012, 4, 10}, "obr-limpeza", "reserva", 1, 50000},
    {kPrefeitura,
     "483/2012",
     {2012, 5, 4},
     {2012, 5, 7},
     {2012, 5, 8},
     "obr-enchente",
     "",
     2,
     150000},
    {kPrefeitura,
     "486/2012",
     {2012, 6, 12},
     {2012, 6, 14},
     {2012, 6, 20},
     "obr-pavimento",
     "",
     4,
     200000},
    {kPrefeitura,
     "490/2012",
     {2012, 7, 3},
     {2012, 7, 5},
     {2012, 7, 12},
     "edu-transporte",
     "edu-merenda",
     1,
     80000},
    {kPrefeitura, "", {}, {2012, 8, 16}, {2012, 8, 15}, "sau-servicos", "", 3, 60000},
    {kPrefeitura,
     "493/2012",
     {2012, 9, 10},
     {2012, 9, 12},
     {2012, 9, 18},
     "sau-folha",
     "",
     2,
     120000},
    {kPrefeitura,
     "497/2012",
     {2012, 10, 2},
     {2012, 10, 4},
     {2012, 10, 9},
     "agr-auxilio",
     "",
     8,
     10000},
    {kPrefeitura,
     "501/2012",
     {2012, 11, 6},
     {2012, 11, 8},
     {2012, 11, 14},
     "adm-energia",
     "reserva",
     1,
     90000},
    {kPrefeitura, "", {}, {2012, 12, 6}, {2012, 12, 5}, "gab-folha", "", 5, 25000},
    {kCamara, "", {}, {2012, 6, 11}, {2012, 6, 10}, "cam-diaria", "cam-exped", 1, 20000},
    {kPrevidencia,
     "488/2012",
     {2012, 8, 13},
     {2012, 8, 15},
     {2012, 8, 20},
     "prev-aposent",
     "",
     3,
     50000},
};

// Turns each kDecretos row into a decree and its dotation changes. It needs d.paramorc to hold the
// LOA as its first element, and fichasDespesa must have run already, since keys are resolved
// through d.chaves.
void decretos(Demonstracao& d) {
    const Paramorc& loa = d.paramorc.front();
    int decreto = 0;
    for (const DecretoDef& x : kDecretos) {
        Decreto c;
        c.decreto = ++decreto;
        // When lei is empty, the decree takes the LOA number and date from the first paramorc row,
        // and the row's own dtlei is ignored.
        c.lei = *x.lei ? QString::fromLatin1(x.lei) : loa.lei;
        c.dtlei = *x.lei ? x.dtlei : loa.dtlei;
        c.datapub = x.datapub;
        c.dtlan = x.dtlan;
        d.decretos.push_back(c);
        // Example: the first row, 30000 reais at escala 1, gives 3000000 centavos.
        const Centavos valor = x.reais * 100 * d.escala;
        AlteracaoDotacao a;
        a.ficha = fichaDe(d, x.acrescimo);
        a.decreto = c.decreto;
        a.dtlan = x.dtlan;
        a.ie = x.ie;
        a.valor = valor;
        // nlanc numbers the changes from 1 across all decrees, in push order. The first decree
        // yields 1 for its addition and 2 for its reduction; the second decree has no reduction
        // and yields 3.
        a.nlanc = int(d.alteracoes.size()) + 1;
        d.alteracoes.push_back(a);
        // The reduction reuses a with the same decree, date and ie. It only swaps the ficha and
        // negates the value, so the decree's addition and reduction cancel out.
        if (*x.reducao) {
            a.ficha = fichaDe(d, x.reducao);
            a.valor = -valor;
            a.nlanc = int(d.alteracoes.size()) + 1;
            d.alteracoes.push_back(a);
        }
    }
}

} // namespace

// The order matters: decretos resolves keys that fichasDespesa registers, while fichasReceita
// needs only d.extras.
void montarOrcamento(Demonstracao& d) {
    fichasDespesa(d);
    fichasReceita(d);
    decretos(d);
}

// Throws std::logic_error naming the key when it is absent, so a misspelled key in a table stops
// the generation instead of producing ficha 0.
int Demonstracao::fichaDaChave(const QString& chave) const {
    const auto it = chaves.constFind(chave);
    if (it == chaves.constEnd())
        throw std::logic_error(("Ficha sem chave: " + chave).toStdString());
    return *it;
}

// Reads ficha n at position n - 1 and checks that the stored number matches. It throws
// std::logic_error for 0, negative numbers, numbers past the end or a broken numbering.
const FichaDespesa& Demonstracao::ficha(int numero) const {
    if (numero < 1 || size_t(numero) > fichas.size() || fichas[size_t(numero - 1)].ficha != numero)
        throw std::logic_error("Ficha de despesa inexistente");
    return fichas[size_t(numero - 1)];
}

// Same positional lookup and checks as ficha, over the revenue fichas.
const FichaReceita& Demonstracao::receita(int numero) const {
    if (numero < 1 || size_t(numero) > receitas.size() ||
        receitas[size_t(numero - 1)].ficha != numero)
        throw std::logic_error("Ficha de receita inexistente");
    return receitas[size_t(numero - 1)];
}

} // namespace tceal::demo::modelo
