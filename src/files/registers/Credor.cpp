// CREDOR: os fornecedores com empenho nos dois meses do bimestre, um registro por
// número de documento, com a conferência do CPF ou do CNPJ.

#include "core/Funcoes.h"
#include "db/TDM.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "files/registers/Documentos.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Texto),
    CampoExercicio(TipoCampo::Texto),
    // 20 e não 14: um documento com algarismos a mais sai inteiro e é acusado, em
    // vez de cortado em 14 e talvez aceito.
    DoGerador("CodCredor", 20),
    DaColuna("Nome", 100, "S", "NOME"),
    DaColuna("InscricaoEstadual", 15, "S", "INSCRICAOESTADUAL"),
    DaColuna("InscricaoMunicipal", 15, "S", "INSCRICAOMUNICIPAL"),
    DaColuna("Endereco", 100, "S", "ENDERECO"),
    DaColuna("Cidade", 50, "S", "CIDADE"),
    DaColuna("UF", 2, "S", "UF"),
    DoGerador("Cep", 8),
    DoGerador("Fone", 10),
    DoGerador("Fax", 10),
    DaColuna("Tipo", 1, "I", "TIPO"),
    DoGerador("NumerodoRegistro", 20),
};
const DefinicaoConjunto kCredor = Conjunto("Credor", kCampos);

// Números já gravados (cdstemp): o índice em `codigo` faz a busca de cada linha.
const DefinicaoConjunto kEscritos{"cdstemp", {{"codigo", TipoCampo::Texto, 20}}, "codigo"};

// Campos só preenchidos quando a coluna não é vazia: vazios ficam vazios, não "0".
struct Opcional {
    const char16_t* campo;
    const char* coluna;
    int largura;
};
constexpr Opcional kOpcionais[] = {{u"Cep", "CEP", 8}, {u"Fone", "FONE", 10}, {u"Fax", "FAX", 10}};

// Seguem Mes1, "', '", Mes2 e "')": só o mês, porque o banco é de um exercício.
const QString kConsulta = QStringLiteral(
    "SELECT distinct A.CODIF, C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM "
    "CADCLI) AS EXERCICIO, A.CODTIP, A.INSMF AS CODCREDOR, A.NOME, A.INEST AS "
    "INSCRICAOESTADUAL, A.INSCIM AS INSCRICAOMUNICIPAL, A.ender AS ENDERECO, A.CEPCI AS CIDADE, "
    "A.UF, A.CEP, A.TELEF AS FONE, A.FAX, '2' AS TIPO FROM DESFOR A inner JOIN DESPES B ON "
    "B.CODIF = A.CODIF INNER JOIN DESDIS C ON C.ficha = B.FICHA INNER JOIN TABEMPRESA D ON "
    "D.EMPRESA = C.EMPRESA WHERE C.EXTRA = 'N' AND EXTRACT(MONTH FROM B.DATAE) IN ('");

const QString kCorrecao =
    QStringLiteral("Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - "
                   "\"Fornecedores\" e efetue o acerto.");

// Achado impeditivo quando o documento falta ou não confere; o registro vai assim mesmo.
void conferirDocumento(ContextoArquivo& g, const QString& tipo, const QString& numero) {
    QString inicio;
    QString fim = QStringLiteral("Inválido!!!");
    if (g.coluna("CODCREDOR").trimmed().isEmpty()) {
        inicio = QStringLiteral("CPF/CNPJ do Fornecedor ");
        fim = QStringLiteral("não pode ser vazio!!!");
    } else if (tipo == QLatin1String("01")) {
        if (CnpjValido(numero))
            return;
        inicio = QStringLiteral("CNPJ do Fornecedor ");
    } else if (tipo == QLatin1String("02")) {
        if (CpfValido(numero))
            return;
        inicio = QStringLiteral("CPF do Fornecedor ");
    } else {
        // Tipo de pessoa desconhecido: acusado mesmo com número válido.
        inicio = QStringLiteral("CPF/CPNJ do Fornecedor ");
    }
    g.LOG("E", inicio + g.coluna("NOME") + " (Cod:" + g.coluna("CODIF") + ") " + fim, kCorrecao);
}

// Uma linha da consulta: a primeira de cada número decide tudo o que se grava;
// as seguintes (outro código, outra entidade, outro empenho) são puladas.
void credor(ContextoArquivo& g, ConjuntoRegistros& c, ConjuntoRegistros& escritos) {
    const QString tipo = g.coluna("CODTIP");
    const bool pessoaFisica = tipo == QLatin1String("02");
    // Sem algarismos o número é "0": todos os fornecedores sem documento se juntam.
    const QString chave = g.fc("I", "CODCREDOR", pessoaFisica ? 11 : 14);
    if (escritos.localizar(chave))
        return;
    escritos.acrescentar();
    escritos.definir(0, chave);
    escritos.gravar();

    c.acrescentar();
    PreencherCampos(g, c, kCampos);
    c.definir(u"CodCredor", chave);
    conferirDocumento(g, tipo, c.texto(u"CodCredor"));
    for (const Opcional& o : kOpcionais)
        if (!g.coluna(QLatin1String(o.coluna)).isEmpty())
            c.definir(o.campo, g.fc("I", QLatin1String(o.coluna), o.largura));
    if (pessoaFisica)
        c.definir(u"NumerodoRegistro", g.fc("S", "INSCRICAOMUNICIPAL", 20));
    c.gravar();
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    ConjuntoRegistros escritos(kEscritos);
    g.SQL(kConsulta + g.Mes1 + QStringLiteral("', '") + g.Mes2 + QStringLiteral("')"), true);
    ConjuntoConsulta& cds = g.CdsGeral();
    cds.primeiro();
    while (!cds.fim()) {
        credor(g, c, escritos);
        // Linha pulada também avança a barra e atende o cancelamento.
        if (!g.passo())
            return false;
    }
    return true;
}

} // namespace

const DefinicaoGerador CREDOR{"CREDOR", kCredor, &corpo};

} // namespace tceal
