/*
 * Plain value rows, one struct per suite table named in the trailing comment, with defaults that
 * agree with each other. Entidade 1, poder/órgão/unidade 02/02/01, função 04, subfunção 122,
 * programa 0002, projeto/atividade 2001 and vínculo 001/001 recur in Unidade, AcaoPlano,
 * FichaDespesa and the revenue structs. std::optional marks columns that can be absent, as
 * distinct from zero, and a default QDate is the null date. Fixture::inserir turns a struct into a
 * row, while the demo model's Gerador fills the structs in memory and rewrites their keys before
 * they are written.
 */
#pragma once
// Uma estrutura por tabela da suíte, com os valores padrão que um teste pode
// deixar de lado. Chave 0 numa tabela de numeração própria pede o próximo
// número (Fixture). Texto nulo (QString()) grava NULL; valores em centavos.

#include <QDate>
#include <QString>
#include <optional>

namespace tceal::demo {

using Centavos = qint64;

// The defaults "2012" and entidade 1 match the year in Contrato.ano and Publicacao.exercicio and
// the Entidade default.
struct Instalacao { // CADCLI
    QString mexer = QStringLiteral("2012");
    QString clnt1 = QStringLiteral("MUNICÍPIO DE EXEMPLO/AL");
    int empresa = 1;
};

struct Entidade { // TABEMPRESA
    int empresa = 1;
    QString nome = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO");
    QString cgc = QStringLiteral("12.345.678/0001-95");
    int tipo = 1;
};

struct Poder { // TABPODER
    QString poder = QStringLiteral("02");
    QString nome = QStringLiteral("PODER EXECUTIVO");
};

struct Unidade { // TABUNIDADE
    QString poder = QStringLiteral("02");
    QString orgao = QStringLiteral("02");
    QString unidade = QStringLiteral("01");
    QString codlo{};
    QString nome = QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO");
    std::optional<int> codaudesp = 1;
};

// One struct serves three tables; Fixture writes it through funcao, subfuncao or projativ rather
// than an inserir overload.
struct Classificacao { // TABFUNCAO, TABSUBFUNCAO, TABPROJATIV (código e nome)
    QString codigo{};
    QString nome{};
};

struct Programa { // TABPROGRAMA
    QString programa = QStringLiteral("0002");
    QString nome = QStringLiteral("GESTÃO ADMINISTRATIVA");
    QString objetivo{};
    QString publico{};
};

struct Fornecedor { // DESFOR
    // Following the key rule, codif 0 asks Fixture for the next free code.
    int codif = 0;
    QString codtip = QStringLiteral("01");
    QString insmf = QStringLiteral("11.222.333/0001-81");
    QString nome = QStringLiteral("FORNECEDOR DE EXEMPLO LTDA");
    QString inest{}, inscim{}, ender{}, cepci{}, uf{}, cep{}, telef{}, fax{};
};

struct VinculoSuite { // VINCODIGO
    QString vingrupo = QStringLiteral("001");
    QString vincodigo = QStringLiteral("001");
    QString nome = QStringLiteral("RECURSOS ORDINÁRIOS");
    QString classe{};
    QString vinculoTce = QStringLiteral("001000000");
};

struct Licitacao { // CADLIC
    int numlic = 1;
    QString registropreco = QStringLiteral("N");
};

struct Contrato { // CONTRATOS
    QString codigo{};
    int ano = 2012;
    QDate dtassi{};
};

struct Convenio { // CADCONV
    int convenio = 1;
    QString numconv{};
};

struct Obra { // CADOBRA
    int sequencial = 1;
    QString numero{};
};

struct ContaBancaria { // DESCON
    QString conta = QStringLiteral("0001");
    int empresa = 1;
    QString banco = QStringLiteral("001");
    QString agencia{};
    // The default balco is not "3111", so Gerador::pagar treats a default account as non-cash and
    // numbers its cheques.
    QString balco = QStringLiteral("311201");
    QString balcoTce{};
    QString contaXml{};
    QString vingrupo = QStringLiteral("001");
    QString vincodigo = QStringLiteral("001");
    QString tipoAl = QStringLiteral("2");
    QString classAl = QStringLiteral("1");
};

struct Paramorc { // PARAMORC
    QString lei{};
    QDate dtlei{}, dtpublicacao{};
    // Decimal text in the same form that textoValor produces.
    QString perce = QStringLiteral("30.00");
};

struct LeiPlano { // PPA_CADASTRO
    int codlei = 0;
    QString modulo = QStringLiteral("PPA");
    QString lei{};
    QDate dtlei{}, dtpubl{}, dtinialt{};
};

struct ProgramaPlano { // PPA_PROGRAMA
    int codprog = 0;
    QString programa{};
};

struct MetasPlano { // META1..4 e ANO1..4
    // Four meta/ano pairs, typed as Centavos and zero by default.
    Centavos meta[4] = {0, 0, 0, 0};
    Centavos ano[4] = {0, 0, 0, 0};
};

struct AcaoPlano { // PPA_ACOES
    int codacao = 0;
    int codlei = 1;
    int codprog = 1;
    int empresa = 1;
    QString poder = QStringLiteral("02"), orgao = QStringLiteral("02"),
            unidade = QStringLiteral("01");
    QString funcao = QStringLiteral("04"), subfuncao = QStringLiteral("122"),
            projativ = QStringLiteral("2001");
    QString tipoLanc = QStringLiteral("NV");
    MetasPlano metas;
};

struct AlteracaoAcao { // PPA_ACAOALT
    int codacao = 0;
    int codlei = 0;
    MetasPlano metas;
};

// DESDIS; DESORC grava as colunas que tem em comum.
struct FichaDespesa {
    int ficha = 0;
    int empresa = 1;
    QString poder = QStringLiteral("02"), orgao = QStringLiteral("02"),
            unidade = QStringLiteral("01");
    QString funcao = QStringLiteral("04"), subfuncao = QStringLiteral("122"),
            programa = QStringLiteral("0002"), projativ = QStringLiteral("2001");
    QString categoria = QStringLiteral("3"), grupo = QStringLiteral("3"),
            modalidade = QStringLiteral("90"), elemento = QStringLiteral("30"),
            desdobro = QStringLiteral("00");
    QString vingrupo = QStringLiteral("001"), vincodigo = QStringLiteral("001");
    Centavos dotac = 0;
    QString codlo{};
    QString credito{};
    // Only "N" makes Gerador::documento derive the empenho's balcoTce from category through
    // desdobro.
    QString extra = QStringLiteral("N");
    std::optional<int> fichaExtra{};
    QString balco{};
};

struct FichaExtra { // EXTRA
    int empresa = 1;
    int extra = 0;
    QString balco{};
    QString balcoTce{};
    QString descricao{};
    Centavos saldoInicial = 0;
    QString vingrupo = QStringLiteral("001"), vincodigo = QStringLiteral("001");
    std::optional<int> tipoTce = 3;
};

struct FichaReceita { // RECDIS
    int ficha = 0;
    int empresa = 1;
    QString codre{};
    QString balcoTce{};
    QString extra = QStringLiteral("N");
    // When set, retentions credited to this revenue ficha are also added to Gerador::retido under
    // that extra ficha and month.
    std::optional<int> fichaExtra{};
    QString vingrupo = QStringLiteral("001"), vincodigo = QStringLiteral("001");
    Centavos totor = 0;
};

struct ReceitaOrcada { // RECORC
    int ficha = 0;
    int empresa = 1;
    QString vingrupo = QStringLiteral("001"), vincodigo = QStringLiteral("001");
    Centavos totor = 0;
};

struct Decreto { // CADDECRETO
    int decreto = 0;
    QString lei{};
    QDate dtlei{}, datapub{}, dtlan{};
};

struct AlteracaoDotacao { // DESALD
    // nlanc 0 asks for the next number; an empty decreto links no decree.
    int nlanc = 0;
    int ficha = 0;
    std::optional<int> decreto{};
    QDate dtlan{};
    int ie = 1;
    Centavos valor = 0;
};

// pkemp 0 is replaced first by empenhar's provisional key and then by renumerar, which also remaps
// pkempa and fills nempg per entity.
struct Empenho { // DESPES
    int pkemp = 0;
    std::optional<int> pkempa{};
    int ficha = 0;
    int nempg = 0;
    QDate datae{};
    Centavos vadem = 0;
    QString tpem = QStringLiteral("OR");
    QString tpemResto{};
    QString reforco = QStringLiteral("N");
    QString codloAnt{}, cfproAnt{};
    QString balcoTce{};
    QString vingrupo = QStringLiteral("001"), vincodigo = QStringLiteral("001");
    int codif = 1;
    QString produ{};
    QString licit{};
    std::optional<int> numlic{};
    QString contrato{};
    std::optional<int> convenio{}, codobra{};
    QString reffolha{};
};

// numsub is set by Gerador::liquidar, counting from 1 for each empenho.
struct Liquidacao { // DESSUB (NUMLIQ = NUMSUB)
    int pkemp = 0;
    int numsub = 1;
    QDate datae{};
    Centavos vadem = 0;
    QString produ{};
    // The default text contains "NOTA", so Gerador::liquidar also creates a fiscal note when the
    // value is positive.
    QString doc = QStringLiteral("NOTA FISCAL");
};

struct NotaFiscal { // NOTA
    int pkemp = 0;
    int numsub = 1;
    QString nota{};
    QDate dtlan{};
    QString autorizanf{}, serie{};
    Centavos valor = 0;
};

struct Bilhete { // DESPESAD
    int pkemp = 0;
    int numsub = 1;
    QString numbilh{};
    QDate databilh{};
    Centavos valorbilh = 0;
};

struct Retencao { // DESCSUB
    int pkemp = 0;
    int numsub = 1;
    int ficha = 0;
    Centavos valor = 0;
};

struct OrdemPagamento { // ORDPAG
    int ordpg = 0;
    int ordpgseq = 0; // 0: o próprio ORDPG
    int empresa = 1;
    QString produ{};
    QString comp = QStringLiteral("S");
    QDate dtpag{};
};

// Links one liquidation (pkemp, numsub) to the order that paid it; Gerador::pagar adds one per
// payment.
struct LiquidacaoOrdem { // SUBORD
    int pkemp = 0;
    int numsub = 1;
    int ordpg = 0;
};

struct Rateio { // RATEIO_PAGAMENTO
    int id = 0;
    int empresa = 1;
    int pkemp = 0;
    // Left empty by Gerador::pagarExtra, whose payments have no liquidation.
    std::optional<int> numsub{};
    int nempg = 0;
    // Gerador::renumerar reads ordpg without checking and fills ordpgseq from the renumbered
    // orders.
    std::optional<int> ordpg{}, ordpgseq{};
    QDate dtlan{};
    Centavos valor = 0;
    QString conta{};
    // A cheque number, empty, or "DESCONTO" on the row that holds the retained values.
    QString cheqn{};
    // Gerador::pagarExtra overrides this default with "2", while pagar takes it from its tipodoc
    // argument.
    QString tipodocfinan = QStringLiteral("1");
};

struct Arrecadacao { // RECEIT
    // Gerador::arrecadar gives a provisional number that renumerar replaces in date order.
    int nlanc = 0;
    int ficha = 0;
    Centavos varec = 0;
    QDate dtlan{};
    QString conta{};
    QString cheque{};
    // Gerador::arrecadar always sets "2" instead of this default.
    QString tipodocfinan = QStringLiteral("1");
};

struct Transferencia { // TRANSFERENCIA
    int nlanc = 0;
    QString contaorigem{}, contadestino{};
    QDate dtlan{};
    Centavos valor = 0;
};

// Same defaults as the parameters of Fixture::conta.
struct ContaPlano { // CONPLA_TCE (N1..N10 calculados do código)
    QString balco{};
    QString titco{};
    QString tipo = QStringLiteral("A");
    QString grupo = QStringLiteral("F");
    QString dc = QStringLiteral("D");
};

// Each entry carries a debit or a credit for one account. Fixture::partida writes the pair and
// swaps the accounts for a negative value; ie 2 and ug 1 match its defaults.
struct Lancamento { // CONDIA_TCE
    int nlanc = 0;
    QDate datae{};
    QString balco{};
    Centavos debit = 0, credi = 0;
    int ie = 2;
    int ug = 1;
};

struct GrupoTce { // TCEAL_GRUPO
    QString grupo{}, descricao{};
    QString tce = QStringLiteral("S");
    QString desdobra = QStringLiteral("S");
};

struct SubgrupoTce { // TCEAL_SUBGRUPO
    QString grupo{}, subgrupo{}, descricao{};
    QString tce = QStringLiteral("S");
    QString desdobra = QStringLiteral("S");
};

struct VinculoTce { // TCEAL_VINCULO (VINCULO_TCE vem do gatilho)
    QString grupo{}, subgrupo{}, desdobro{}, descricao{}, finalidade{}, tipo{};
    QString tce = QStringLiteral("S");
};

struct Publicacao { // TCEAL_PUBL
    // id 0 asks for the next number.
    int id = 0;
    QString tipo = QStringLiteral("RGF");
    QString bimestre = QStringLiteral("1");
    QString exercicio = QStringLiteral("2012");
    QString local{};
    QDate data{};
    QString texto{};
};

} // namespace tceal::demo
