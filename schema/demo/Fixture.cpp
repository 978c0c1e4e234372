/*
 * Fills a test database with demo rows through one fb::Conexao. criarBanco recreates the file and
 * runs the schema script. Each inserir overload maps one record onto its table's columns and
 * passes them to gravar, which prepares one INSERT per table and reuses it. Keys given as zero are
 * numbered by chave and proximo from a per-column cache seeded by SELECT MAX. Amounts in centavos
 * are written as decimal text. Null strings, invalid dates and empty optionals become SQL NULL.
 */
#include "Fixture.h"

#include "Esquema.h"
#include "Plano.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tceal::demo {

namespace {

// Only a null QString becomes NULL; an empty but non-null string is still written as ''.
QVariant txt(const QString& s) {
    return s.isNull() ? QVariant() : QVariant(s);
}
QVariant dat(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}
// Money is passed as decimal text from textoValor, never as a float, so no cents are rounded away.
QVariant val(Centavos c) {
    return QVariant(textoValor(c));
}
QVariant opc(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Colunas de metas do PPA na ordem META1..4, ANO1..4.
void metas(QVariantList& v, const MetasPlano& m) {
    // The values pushed here must line up one for one with the eight names in kColunasMetas, or
    // the INSERT gets too many or too few parameters.
    for (Centavos c : m.meta)
        v << val(c);
    for (Centavos c : m.ano)
        v << val(c);
}

const QStringList kColunasMetas = {"META1", "META2", "META3", "META4",
                                   "ANO1",  "ANO2",  "ANO3",  "ANO4"};

} // namespace

QString textoValor(Centavos valor) {
    // The sign is handled apart, so a % 100 is never negative. For -12345 this gives "-123.45",
    // and for 5 it gives "0.05".
    const Centavos a = valor < 0 ? -valor : valor;
    return QStringLiteral("%1%2.%3")
        .arg(valor < 0 ? "-" : "")
        .arg(a / 100)
        .arg(int(a % 100), 2, 10, QChar(u'0'));
}

Fixture::Fixture(fb::Conexao& conexao) : c_(conexao) {}
Fixture::~Fixture() = default;

void Fixture::criarBanco(fb::Conexao& conexao, const QString& arquivo) {
    // Any open connection is closed first, and the old file is deleted, so creation always starts
    // from an empty database. The parent directory is created when it is absent.
    if (conexao.aberta())
        conexao.fechar();
    QFile::remove(arquivo);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    fb::Conexao::Parametros p;
    p.banco = arquivo;
    conexao.criarBanco(p);
    conexao.executarRoteiro(esquema::ddl());
}

void Fixture::gravar(const QString& tabela, const QStringList& colunas,
                     const QVariantList& valores) {
    // The first call for a table default-inserts an empty entry, and that entry is then filled
    // with a prepared statement. The cache is keyed by table name only, so every later call for
    // that table must pass the same column list in the same order.
    auto& cmd = comandos_[tabela];
    if (!cmd) {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        cmd = c_.preparar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, colunas.join(u','), marcas.join(u',')));
    }
    cmd->executar(valores);
}

int Fixture::proximo(const QString& tabela, const QString& coluna) {
    // The cache key is "TABELA.COLUNA". MAX is read once per key, and later numbers come from
    // memory. An empty table or a NULL MAX starts at 0, so the first key is 1. With MAX 7 the
    // calls return 8, then 9.
    const QString k = tabela + u'.' + coluna;
    auto it = ultimos_.find(k);
    if (it == ultimos_.end()) {
        const auto r = c_.consultar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(coluna, tabela));
        const int maior = r.linhas() && !r.valor(0, 0).nulo() ? int(r.valor(0, 0).inteiro()) : 0;
        it = ultimos_.insert(k, maior);
    }
    return ++it.value();
}

int Fixture::chave(int informada, const QString& tabela, const QString& coluna) {
    // Zero means the key is numbered automatically. An explicit key only raises an already cached
    // counter, so with a cached 5 and a given 10 the next automatic key is 11. A key that is not
    // cached yet is seen later through MAX, because the row has been inserted by then.
    if (informada == 0)
        return proximo(tabela, coluna);
    const QString k = tabela + u'.' + coluna;
    auto it = ultimos_.find(k);
    if (it != ultimos_.end() && it.value() < informada)
        it.value() = informada;
    return informada;
}

void Fixture::inserir(const Instalacao& l) {
    // Singleton-style tables take their keys as given and are not numbered through chave.
    gravar("CADCLI", {"MEXER", "CLNT1", "EMPRESA"}, {l.mexer, txt(l.clnt1), l.empresa});
}

void Fixture::inserir(const Entidade& l) {
    gravar("TABEMPRESA", {"EMPRESA", "NOME", "CGC", "TIPO"},
           {l.empresa, txt(l.nome), txt(l.cgc), l.tipo});
}

void Fixture::inserir(const Poder& l) {
    gravar("TABPODER", {"PODER", "NOME"}, {l.poder, txt(l.nome)});
}

void Fixture::inserir(const Unidade& l) {
    gravar("TABUNIDADE", {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODAUDESP"},
           {l.poder, l.orgao, l.unidade, txt(l.codlo), txt(l.nome), opc(l.codaudesp)});
}

void Fixture::funcao(const Classificacao& l) {
    gravar("TABFUNCAO", {"FUNCAO", "NOME"}, {l.codigo, txt(l.nome)});
}

void Fixture::subfuncao(const Classificacao& l) {
    gravar("TABSUBFUNCAO", {"SUBFUNCAO", "NOME"}, {l.codigo, txt(l.nome)});
}

void Fixture::projativ(const Classificacao& l) {
    gravar("TABPROJATIV", {"PROJATIV", "NOME"}, {l.codigo, txt(l.nome)});
}

void Fixture::inserir(const Programa& l) {
    gravar("TABPROGRAMA", {"PROGRAMA", "NOME", "OBJETIVO", "PUBLICO"},
           {l.programa, txt(l.nome), txt(l.objetivo), txt(l.publico)});
}

int Fixture::inserir(const Fornecedor& l) {
    // The key actually used is returned, so callers can point dependent rows at it.
    const int k = chave(l.codif, "DESFOR", "CODIF");
    gravar("DESFOR",
           {"CODIF", "CODTIP", "INSMF", "NOME", "INEST", "INSCIM", "ENDER", "CEPCI", "UF", "CEP",
            "TELEF", "FAX"},
           {k, txt(l.codtip), txt(l.insmf), txt(l.nome), txt(l.inest), txt(l.inscim), txt(l.ender),
            txt(l.cepci), txt(l.uf), txt(l.cep), txt(l.telef), txt(l.fax)});
    return k;
}

void Fixture::inserir(const VinculoSuite& l) {
    gravar("VINCODIGO", {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "CLASSE", "VINCULO_TCE"},
           {l.vingrupo, l.vincodigo, txt(l.nome), txt(l.classe), txt(l.vinculoTce)});
}

void Fixture::inserir(const Licitacao& l) {
    gravar("CADLIC", {"NUMLIC", "REGISTROPRECO"}, {l.numlic, txt(l.registropreco)});
}

void Fixture::inserir(const Contrato& l) {
    gravar("CONTRATOS", {"CODIGO", "ANO", "DTASSI"}, {l.codigo, l.ano, dat(l.dtassi)});
}

void Fixture::inserir(const Convenio& l) {
    gravar("CADCONV", {"CONVENIO", "NUMCONV"}, {l.convenio, txt(l.numconv)});
}

void Fixture::inserir(const Obra& l) {
    gravar("CADOBRA", {"SEQUENCIAL", "NUMERO"}, {l.sequencial, txt(l.numero)});
}

void Fixture::inserir(const ContaBancaria& l) {
    gravar("DESCON",
           {"CONTA", "EMPRESA", "BANCO", "AGENCIA", "BALCO", "BALCO_TCE", "CONTA_XML", "VINGRUPO",
            "VINCODIGO", "TIPO_AL", "CLASS_AL"},
           {l.conta, l.empresa, l.banco, txt(l.agencia), l.balco, txt(l.balcoTce), txt(l.contaXml),
            l.vingrupo, l.vincodigo, txt(l.tipoAl), txt(l.classAl)});
}

void Fixture::inserir(const Paramorc& l) {
    gravar("PARAMORC", {"LEI", "DTLEI", "DTPUBLICACAO", "PERCE"},
           {l.lei, dat(l.dtlei), dat(l.dtpublicacao), txt(l.perce)});
}

int Fixture::inserir(const LeiPlano& l) {
    const int k = chave(l.codlei, "PPA_CADASTRO", "CODLEI");
    gravar("PPA_CADASTRO", {"CODLEI", "MODULO", "LEI", "DTLEI", "DTPUBL", "DTINIALT"},
           {k, txt(l.modulo), txt(l.lei), dat(l.dtlei), dat(l.dtpubl), dat(l.dtinialt)});
    return k;
}

int Fixture::inserir(const ProgramaPlano& l) {
    const int k = chave(l.codprog, "PPA_PROGRAMA", "CODPROG");
    gravar("PPA_PROGRAMA", {"CODPROG", "PROGRAMA"}, {k, txt(l.programa)});
    return k;
}

int Fixture::inserir(const AcaoPlano& l) {
    const int k = chave(l.codacao, "PPA_ACOES", "CODACAO");
    // CODLEI and CODPROG are written as given and are not checked against earlier inserts.
    QVariantList v = {k,
                      l.codlei,
                      l.codprog,
                      l.empresa,
                      txt(l.poder),
                      txt(l.orgao),
                      txt(l.unidade),
                      txt(l.funcao),
                      txt(l.subfuncao),
                      txt(l.projativ),
                      txt(l.tipoLanc)};
    metas(v, l.metas);
    gravar("PPA_ACOES",
           QStringList{"CODACAO", "CODLEI", "CODPROG", "EMPRESA", "PODER", "ORGAO", "UNIDADE",
                       "FUNCAO", "SUBFUNCAO", "PROJATIV", "TIPO_LANC"} +
               kColunasMetas,
           v);
    return k;
}

void Fixture::inserir(const AlteracaoAcao& l) {
    // The key pair is written as given, and the eight goal values follow it in kColunasMetas
    // order.
    QVariantList v = {l.codacao, l.codlei};
    metas(v, l.metas);
    gravar("PPA_ACAOALT", QStringList{"CODACAO", "CODLEI"} + kColunasMetas, v);
}

int Fixture::inserir(const FichaDespesa& l) {
    // The returned key is the one orcamento needs in l.ficha, because orcamento writes l.ficha
    // unchanged.
    const int k = chave(l.ficha, "DESDIS", "FICHA");
    gravar("DESDIS", {"FICHA",      "EMPRESA",   "PODER",       "ORGAO",    "UNIDADE",   "CODLO",
                      "FUNCAO",     "SUBFUNCAO", "PROGRAMA",    "PROJATIV", "CATEGORIA", "GRUPO",
                      "MODALIDADE", "ELEMENTO",  "DESDOBRO",    "VINGRUPO", "VINCODIGO", "DOTAC",
                      "CREDITO",    "EXTRA",     "FICHA_EXTRA", "BALCO"},
           {k,
            l.empresa,
            txt(l.poder),
            txt(l.orgao),
            txt(l.unidade),
            txt(l.codlo),
            txt(l.funcao),
            txt(l.subfuncao),
            txt(l.programa),
            txt(l.projativ),
            txt(l.categoria),
            txt(l.grupo),
            txt(l.modalidade),
            txt(l.elemento),
            txt(l.desdobro),
            txt(l.vingrupo),
            txt(l.vincodigo),
            val(l.dotac),
            txt(l.credito),
            txt(l.extra),
            opc(l.fichaExtra),
            txt(l.balco)});
    return k;
}

void Fixture::orcamento(const FichaDespesa& l) {
    // The budget row reuses the ficha fields but takes no generated key.
    gravar("DESORC",
           {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
            "PROJATIV", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "VINGRUPO",
            "VINCODIGO", "DOTAC"},
           {l.ficha, l.empresa, txt(l.poder), txt(l.orgao), txt(l.unidade), txt(l.funcao),
            txt(l.subfuncao), txt(l.programa), txt(l.projativ), txt(l.categoria), txt(l.grupo),
            txt(l.modalidade), txt(l.elemento), txt(l.desdobro), txt(l.vingrupo), txt(l.vincodigo),
            val(l.dotac)});
}

int Fixture::inserir(const FichaExtra& l) {
    // The table and its key column are both named EXTRA, so the cache key is "EXTRA.EXTRA".
    const int k = chave(l.extra, "EXTRA", "EXTRA");
    gravar("EXTRA",
           {"EMPRESA", "EXTRA", "BALCO", "BALCO_TCE", "DESCRICAO", "SALDO_INICIAL", "VINGRUPO",
            "VINCODIGO", "TIPO_TCE"},
           {l.empresa, k, txt(l.balco), txt(l.balcoTce), txt(l.descricao), val(l.saldoInicial),
            txt(l.vingrupo), txt(l.vincodigo), opc(l.tipoTce)});
    return k;
}

int Fixture::inserir(const FichaReceita& l) {
    const int k = chave(l.ficha, "RECDIS", "FICHA");
    gravar("RECDIS",
           {"FICHA", "EMPRESA", "CODRE", "BALCO_TCE", "EXTRA", "FICHA_EXTRA", "VINGRUPO",
            "VINCODIGO", "TOTOR"},
           {k, l.empresa, txt(l.codre), txt(l.balcoTce), txt(l.extra), opc(l.fichaExtra),
            txt(l.vingrupo), txt(l.vincodigo), val(l.totor)});
    return k;
}

void Fixture::inserir(const ReceitaOrcada& l) {
    gravar("RECORC", {"FICHA", "EMPRESA", "VINGRUPO", "VINCODIGO", "TOTOR"},
           {l.ficha, l.empresa, txt(l.vingrupo), txt(l.vincodigo), val(l.totor)});
}

int Fixture::inserir(const Decreto& l) {
    const int k = chave(l.decreto, "CADDECRETO", "DECRETO");
    gravar("CADDECRETO", {"DECRETO", "LEI", "DTLEI", "DATAPUB", "DTLAN"},
           {k, txt(l.lei), dat(l.dtlei), dat(l.datapub), dat(l.dtlan)});
    return k;
}

int Fixture::inserir(const AlteracaoDotacao& l) {
    const int k = chave(l.nlanc, "DESALD", "NLANC");
    gravar("DESALD", {"NLANC", "FICHA", "DECRETO", "DTLAN", "IE", "VALOR"},
           {k, l.ficha, opc(l.decreto), dat(l.dtlan), l.ie, val(l.valor)});
    return k;
}

int Fixture::inserir(const Empenho& l) {
    const int k = chave(l.pkemp, "DESPES", "PKEMP");
    gravar("DESPES", {"PKEMP",    "PKEMPA",     "FICHA",   "NEMPG",     "DATAE",     "VADEM",
                      "TPEM",     "TPEM_RESTO", "REFORCO", "CODLO_ANT", "CFPRO_ANT", "BALCO_TCE",
                      "VINGRUPO", "VINCODIGO",  "CODIF",   "PRODU",     "LICIT",     "NUMLIC",
                      "CONTRATO", "CONVENIO",   "CODOBRA", "REFFOLHA"},
           {k,
            opc(l.pkempa),
            l.ficha,
            l.nempg,
            dat(l.datae),
            val(l.vadem),
            txt(l.tpem),
            txt(l.tpemResto),
            txt(l.reforco),
            txt(l.codloAnt),
            txt(l.cfproAnt),
            txt(l.balcoTce),
            txt(l.vingrupo),
            txt(l.vincodigo),
            l.codif,
            txt(l.produ),
            txt(l.licit),
            opc(l.numlic),
            txt(l.contrato),
            opc(l.convenio),
            opc(l.codobra),
            txt(l.reffolha)});
    return k;
}

void Fixture::inserir(const Liquidacao& l) {
    gravar("DESSUB", {"PKEMP", "NUMSUB", "NUMLIQ", "DATAE", "VADEM", "PRODU", "DOC"},
           {l.pkemp, l.numsub, l.numsub, dat(l.datae), val(l.vadem), txt(l.produ), txt(l.doc)});
}

void Fixture::inserir(const NotaFiscal& l) {
    gravar(
        "NOTA", {"PKEMP", "NUMSUB", "NOTA", "DTLAN", "AUTORIZANF", "SERIE", "VALOR"},
        {l.pkemp, l.numsub, l.nota, dat(l.dtlan), txt(l.autorizanf), txt(l.serie), val(l.valor)});
}

void Fixture::inserir(const Bilhete& l) {
    gravar("DESPESAD", {"PKEMP", "NUMSUB", "NUMBILH", "DATABILH", "VALORBILH"},
           {l.pkemp, l.numsub, txt(l.numbilh), dat(l.databilh), val(l.valorbilh)});
}

void Fixture::inserir(const Retencao& l) {
    gravar("DESCSUB", {"PKEMP", "NUMSUB", "FICHA", "VALOR"},
           {l.pkemp, l.numsub, l.ficha, val(l.valor)});
}

int Fixture::inserir(const OrdemPagamento& l) {
    const int k = chave(l.ordpg, "ORDPAG", "ORDPG");
    gravar("ORDPAG", {"ORDPG", "ORDPGSEQ", "EMPRESA", "PRODU", "COMP", "DTPAG"},
           {k, l.ordpgseq ? l.ordpgseq : k, l.empresa, txt(l.produ), txt(l.comp), dat(l.dtpag)});
    return k;
}

void Fixture::inserir(const LiquidacaoOrdem& l) {
    gravar("SUBORD", {"PKEMP", "NUMSUB", "ORDPG"}, {l.pkemp, l.numsub, l.ordpg});
}

int Fixture::inserir(const Rateio& l) {
    const int k = chave(l.id, "RATEIO_PAGAMENTO", "ID");
    // Only ID is numbered here. ORDPG, ORDPGSEQ and NUMSUB stay NULL when their optionals are
    // empty.
    gravar("RATEIO_PAGAMENTO",
           {"ID", "EMPRESA", "PKEMP", "NUMSUB", "NEMPG", "ORDPG", "ORDPGSEQ", "DTLAN", "VALOR",
            "CONTA", "CHEQN", "TIPODOCFINAN"},
           {k, l.empresa, l.pkemp, opc(l.numsub), l.nempg, opc(l.ordpg), opc(l.ordpgseq),
            dat(l.dtlan), val(l.valor), txt(l.conta), txt(l.cheqn), txt(l.tipodocfinan)});
    return k;
}

int Fixture::inserir(const Arrecadacao& l) {
    const int k = chave(l.nlanc, "RECEIT", "NLANC");
    gravar(
        "RECEIT", {"NLANC", "FICHA", "VAREC", "DTLAN", "CONTA", "CHEQUE", "TIPODOCFINAN"},
        {k, l.ficha, val(l.varec), dat(l.dtlan), txt(l.conta), txt(l.cheque), txt(l.tipodocfinan)});
    return k;
}

int Fixture::inserir(const Transferencia& l) {
    const int k = chave(l.nlanc, "TRANSFERENCIA", "NLANC");
    gravar("TRANSFERENCIA", {"NLANC", "CONTAORIGEM", "CONTADESTINO", "DTLAN", "VALOR"},
           {k, l.contaorigem, l.contadestino, dat(l.dtlan), val(l.valor)});
    return k;
}

void Fixture::inserir(const ContaPlano& l) {
    // The column list names N1 to N10, so the level list from niveisConta has to supply exactly
    // ten entries.
    const Niveis n = niveisConta(l.balco);
    QVariantList v = {l.balco, txt(l.titco), txt(l.tipo), txt(l.grupo), txt(l.dc)};
    for (const QString& nk : n.n)
        v << nk;
    gravar("CONPLA_TCE",
           {"BALCO", "TITCO", "TIPO", "GRUPO", "D_C", "N1", "N2", "N3", "N4", "N5", "N6", "N7",
            "N8", "N9", "N10"},
           v);
}

// Only the classification codes are set here, and Fornecedor gets the explicit key 1. The other
// rows use their records' defaults, and dependent demo rows reference them.
void Fixture::cadastrosBasicos() {
    inserir(Instalacao{});
    inserir(Entidade{});
    inserir(Poder{});
    inserir(Unidade{});
    funcao({QStringLiteral("04"), QStringLiteral("ADMINISTRAÇÃO")});
    subfuncao({QStringLiteral("122"), QStringLiteral("ADMINISTRAÇÃO GERAL")});
    inserir(Programa{});
    projativ({QStringLiteral("2001"), QStringLiteral("MANUTENÇÃO DA ADMINISTRAÇÃO")});
    inserir(VinculoSuite{});
    inserir(Fornecedor{.codif = 1});
}

void Fixture::partida(QDate data, const QString& debito, const QString& credito, Centavos valor,
                      int ie, int ug) {
    // A negative amount swaps the accounts and writes the absolute value. With -500, debito A and
    // credito B, B is debited 5.00 and A is credited 5.00. Zero writes two rows of 0.00.
    const bool inverte = valor < 0;
    const Centavos v = inverte ? -valor : valor;
    inserir(Lancamento{
        .datae = data, .balco = inverte ? credito : debito, .debit = v, .ie = ie, .ug = ug});
    inserir(Lancamento{
        .datae = data, .balco = inverte ? debito : credito, .credi = v, .ie = ie, .ug = ug});
}

// The dotted code is converted once, and that converted form is both stored and returned, so
// callers use the stored code for postings.
QString Fixture::conta(QStringView pontilhado, const QString& titulo, const QString& tipo,
                       const QString& grupo, const QString& dc) {
    ContaPlano c{codigoConta(pontilhado), titulo, tipo, grupo, dc};
    inserir(c);
    return c.balco;
}

int Fixture::inserir(const Lancamento& l) {
    // Each posting row gets its own key, so one call to partida consumes two numbers.
    const int k = chave(l.nlanc, "CONDIA_TCE", "NLANC");
    gravar("CONDIA_TCE", {"NLANC", "DATAE", "BALCO", "DEBIT", "CREDI", "IE", "UG"},
           {k, dat(l.datae), l.balco, val(l.debit), val(l.credi), l.ie, l.ug});
    return k;
}

void Fixture::inserir(const GrupoTce& l) {
    gravar("TCEAL_GRUPO", {"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
           {l.grupo, txt(l.descricao), txt(l.tce), txt(l.desdobra)});
}

void Fixture::inserir(const SubgrupoTce& l) {
    gravar("TCEAL_SUBGRUPO", {"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
           {l.grupo, l.subgrupo, txt(l.descricao), txt(l.tce), txt(l.desdobra)});
}

void Fixture::inserir(const VinculoTce& l) {
    gravar("TCEAL_VINCULO",
           {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "FINALIDADE", "TIPO", "TCE"},
           {l.grupo, l.subgrupo, l.desdobro, txt(l.descricao), txt(l.finalidade), txt(l.tipo),
            txt(l.tce)});
}

int Fixture::inserir(const Publicacao& l) {
    // o gerador do gatilho tem de acompanhar, senão a janela repetiria um ID
    int k = l.id;
    // Zero draws from the sequence rather than MAX, so the table's generator moves forward
    // together with the inserted IDs. An explicit id does not advance it.
    if (k == 0) {
        const auto r = c_.consultar(
            QStringLiteral("SELECT NEXT VALUE FOR GEN_TCEAL_PUBL_ID FROM RDB$DATABASE"));
        // Reads the first cell directly, relying on the query returning one row.
        k = int(r.valor(0, 0).inteiro());
    }
    gravar("TCEAL_PUBL", {"ID", "TIPO", "BIMESTRE", "EXERCICIO", "LOCAL", "DATA", "TEXTO"},
           {k, l.tipo, l.bimestre, l.exercicio, txt(l.local), dat(l.data), txt(l.texto)});
    return k;
}

} // namespace tceal::demo
