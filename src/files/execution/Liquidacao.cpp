// LIQUIDACAO e COMPROVANTELIQUIDACAO: as liquidações (e anulações) do exercício
// até o último mês do bimestre e o documento que comprova cada liquidação positiva.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

const std::vector<Campo> kCamposLiquidacao{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Inteiro),
    DoGerador("NumEmpenho", 13),
    DoGerador("NumLiquidacao", 13),
    DaColuna("Data", 10, "D", "DATA"),
    DaColuna("Valor", 20, "V", "VALOR", 2),
    DaColuna("Sinal", 1, "S", "SINAL"),
    DaColuna("Historico", 255, "S", "HISTORICO"),
    DaColuna("CodOperacao", 3, "S", "CODOPERACAO"),
    DoGerador("NumProcesso", 15),
    DoGerador("CodCredor", 14),
    DaColuna("Referencia", 7, "S", "REFERENCIA"),
};
const DefinicaoConjunto kLiquidacao = Conjunto("Liquidacao", kCamposLiquidacao);

const std::vector<Campo> kCamposComprovante{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DoGerador("NumEmpenho", 13),
    DoGerador("NumLiquidacao", 13),
    DaColuna("TipoDocumento", 1, "I", "TIPODOCUMENTO"),
    DaColuna("NumDocumento", 15, "S", "NUMDOCUMENTO"),
    DaColuna("DataDocumento", 10, "D", "DATADOCUMENTO"),
    DaColuna("Descricao", 255, "S", "DESCRICAO"),
    DoGerador("AutorizacaoNotaFiscal", 15),
    DoGerador("ModeloNotaFiscal", 15),
    DaColuna("Valor", 15, "V", "VALOR", 2),
};
const DefinicaoConjunto kComprovante = Conjunto("ComprovanteLiquidacao", kCamposComprovante);

// Coluna inteira escrita com `digitos` algarismos e zeros à esquerda.
QString comZerosDaColuna(const ContextoArquivo& g, const char* coluna, int digitos) {
    return FormataCampo("S", ComZeros(InteiroDaColuna(g, coluna), digitos), digitos);
}

// O número do empenho é o do próprio empenho liquidado (B); ano e mês vêm do
// empenho pai (F) quando B é reforço ou anulação e o pai existe.
QString consultaLiquidacao(const QString& mes2) {
    const QStringList colunas{
        "C.EMPRESA",
        "D.CGC AS CODUNDGESTORA",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO",
        "B.NEMPG AS NUMEROEMPENHO",
        "CASE WHEN B.REFORCO = 'S' THEN COALESCE(EXTRACT(YEAR FROM F.DATAE), EXTRACT(YEAR FROM "
        "B.DATAE)) WHEN B.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM F.DATAE), EXTRACT(YEAR FROM "
        "B.DATAE)) ELSE  EXTRACT(YEAR FROM B.DATAE) END AS ANOEMPENHO",
        "CASE WHEN B.REFORCO = 'S' THEN COALESCE(EXTRACT(MONTH FROM F.DATAE), EXTRACT(MONTH FROM "
        "B.DATAE)) WHEN B.VADEM < 0 THEN COALESCE(EXTRACT(MONTH FROM F.DATAE), EXTRACT(MONTH FROM "
        "B.DATAE)) ELSE  EXTRACT(MONTH FROM B.DATAE) END AS MESEMPENHO",
        "A.NUMSUB AS NUMLIQUIDACAO",
        "A.DATAE AS DATA",
        "CASE WHEN A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR",
        "CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL",
        "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO",
        "'000' AS CODOPERACAO",
        "b.nempg AS NUMPROCESSO",
        "E.INSMF AS CODCREDOR",
        "E.CODTIP",
        "B.REFFOLHA AS REFERENCIA",
    };
    const QString tabelas = QStringLiteral(
        "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = "
        "B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA INNER JOIN DESFOR E ON E.CODIF "
        "= B.CODIF LEFT JOIN DESPES F ON F.PKEMP = B.PKEMPA");
    // A última condição já traz o seu AND. Valor zero fica de fora.
    const QStringList filtros{
        "(C.EXTRA = 'N')",
        "A.VADEM <> 0",
        "EXTRACT(MONTH FROM A.DATAE) <= '" + mes2 + "'",
    };
    return "SELECT " + colunas.join(", ") + " " + tabelas + " WHERE " + filtros.join(" AND ") +
           " " + "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)";
}

// Tipo do documento pela descrição A.DOC; a nota vem primeiro, então "NOTA" e
// "RECIBO" juntos dão nota fiscal.
QString tipoDocumento() {
    return CasoDeRegras(
        {
            {"A.DOC LIKE '%NOTA%'", "'1'"},
            {"A.DOC LIKE '%RECIBO%'", "'2'"},
            {"A.DOC LIKE '%DIÁRIA%'", "'3'"},
            {"A.DOC LIKE '%FOLHA%'", "'4'"},
            {"A.DOC LIKE '%BILHETE%'", "'5'"},
        },
        QStringLiteral("'9'"), QStringLiteral("TIPODOCUMENTO"));
}

// Nota: número, data e valor da tabela NOTA; bilhete: da DESPESAD quando há
// linha; os demais: empenho.liquidação, data e valor da própria liquidação.
// Ano e mês do empenho são sempre os do empenho liquidado.
QString consultaComprovante(const QString& mes2) {
    const QStringList colunas{
        "C.empresa",
        "D.CGC AS CODUNDGESTORA",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO",
        "B.NEMPG AS NUMEMPENHO",
        "EXTRACT(MONTH FROM B.DATAE) AS MESEMPENHO",
        "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO",
        "A.NUMSUB AS NUMLIQUIDACAO",
        tipoDocumento(),
        "CASE WHEN A.DOC LIKE '%NOTA%' THEN F.NOTA WHEN A.DOC LIKE '%BILHETE%' THEN "
        "COALESCE(E.NUMBILH, B.NEMPG||'.'||A.NUMSUB) ELSE B.NEMPG||'.'||A.NUMSUB END AS "
        "NUMDOCUMENTO",
        "CASE WHEN A.DOC LIKE '%NOTA%' THEN CAST(F.DTLAN AS DATE) WHEN A.DOC LIKE '%BILHETE%' "
        "THEN COALESCE(CAST(E.databilh AS DATE), CAST(A.DATAE AS DATE)) ELSE CAST(A.DATAE AS "
        "DATE) END AS DATADOCUMENTO",
        "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO",
        "CASE WHEN A.DOC LIKE '%NOTA%' THEN F.autorizanf ELSE NULL END AS AUTORIZACAONOTAFISCAL",
        "CASE WHEN A.DOC LIKE '%NOTA%' THEN F.SERIE ELSE NULL END AS MODELONOTAFISCAL",
        "CASE WHEN A.DOC LIKE '%NOTA%' THEN F.VALOR WHEN A.DOC LIKE '%BILHETE%' THEN "
        "COALESCE(E.valorbilh, A.VADEM) ELSE A.VADEM END AS VALOR",
    };
    const QString tabelas = QStringLiteral(
        "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = "
        "B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN DESPESAD E ON "
        "E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB LEFT JOIN NOTA F ON F.PKEMP = A.PKEMP AND "
        "F.NUMSUB = A.NUMSUB");
    // Só liquidações positivas: anulação não tem comprovante.
    const QStringList filtros{
        "C.EXTRA = 'N'",
        "A.VADEM > 0",
        "EXTRACT(MONTH FROM A.DATAE) <= '" + mes2 + "'",
    };
    return "SELECT " + colunas.join(", ") + " " + tabelas + " WHERE " + filtros.join(" AND ") +
           " " + "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) ";
}

void preencherLiquidacao(ContextoArquivo& g, ConjuntoRegistros& c) {
    c.definir(u"NumEmpenho", NumeroEmpenho(g));
    c.definir(u"NumLiquidacao", comZerosDaColuna(g, "NUMLIQUIDACAO", 13));
    c.definir(u"NumProcesso", comZerosDaColuna(g, "NUMPROCESSO", 15));
    c.definir(u"CodCredor", CodigoCredor(g));
}

bool corpoLiquidacao(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consultaLiquidacao(g.Mes2), kCamposLiquidacao,
                         [&] { preencherLiquidacao(g, c); });
}

// Campo da nota fiscal; vazio vira aviso com o número simples do empenho e a
// liquidação sem zeros, e o registro sai assim mesmo.
void campoDaNota(ContextoArquivo& g, ConjuntoRegistros& c, const char* campo, const char* coluna,
                 const QString& problema, const QString& correcao) {
    const QString valor = g.coluna(coluna);
    c.definir(QString::fromLatin1(campo), FormataCampo("S", valor, 15));
    if (valor.isEmpty())
        g.LOG("I", problema + g.coluna("numempenho") + " - Liq: " + g.coluna("numliquidacao") + ")",
              correcao);
}

void preencherComprovante(ContextoArquivo& g, ConjuntoRegistros& c) {
    c.definir(u"NumEmpenho", NumeroEmpenho(g, "NUMEMPENHO"));
    c.definir(u"NumLiquidacao", comZerosDaColuna(g, "NUMLIQUIDACAO", 13));
    if (g.coluna("TipoDocumento") != QLatin1String("1"))
        return;
    campoDaNota(g, c, "AutorizacaoNotaFiscal", "AutorizacaoNotafiscal",
                "Autorização da Nota Fiscal não pode ser vazio (Empenho: ",
                "Altere a liquidação e informe a Autorização na tela de Nota Fiscal!!!");
    campoDaNota(g, c, "ModeloNotaFiscal", "ModeloNotafiscal",
                "Número de Série da Nota Fiscal não pode ser vazio (Empenho: ",
                "Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!");
}

bool corpoComprovante(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consultaComprovante(g.Mes2), kCamposComprovante,
                         [&] { preencherComprovante(g, c); });
}

} // namespace

const DefinicaoGerador LIQUIDACAO{"LIQUIDACAO", kLiquidacao, &corpoLiquidacao};
const DefinicaoGerador COMPROVANTELIQUIDACAO{"COMPROVANTELIQUIDACAO", kComprovante,
                                             &corpoComprovante};

} // namespace tceal
