// EMPENHOS: os empenhos, reforços e anulações do exercício, de janeiro até o
// último mês do bimestre (o arquivo é acumulado).

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

const std::vector<Campo> kCampos =
    Juntar({{
                CampoUndGestora(),
                CampoBimestre(TipoCampo::Texto),
                CampoExercicio(TipoCampo::Texto),
                DoGerador("NumEmpenho", 13),
                DaColuna("Data", 10, "D", "DATA"),
                DaColuna("Valor", 20, "V", "VALOR", 2),
                DaColuna("Sinal", 1, "S", "SINAL"),
            },
            CamposDotacao(),
            {
                DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
                DoGerador("ContraPartida", 9), // nunca preenchido
                DoGerador("CodCredor", 14),
                DaColuna("Historico", 255, "S", "HISTORICO"),
                DaColuna("ModalLicita", 2, "S", "MODALLICITA"),
                DaColuna("CaracPeculiar", 3, "S", "CARACPECULIAR"),
                DoGerador("NumProcesso", 15),
                DoGerador("NumContrato", 15),
                DaColuna("DataContrato", 10, "D", "DATACONTRATO"),
                DoGerador("NumConvenio", 15),
                DoGerador("NumObra", 15),
                DaColuna("Tipo", 1, "I", "TIPO"),
            }});
// Binds the set name "Empenhos" to the field list; this is the definition that EMPENHOS publishes.
const DefinicaoConjunto kEmpenhos = Conjunto("Empenhos", kCampos);

// Appended to the convite, tomada, concorrência and pregão rules. Because CADCLI G is a LEFT JOIN,
// an empenho with no licitação row has a NULL flag, so it still counts as "without price
// registry".
const char* const kSemRegistroPreco = " AND (G.registropreco = 'N' or G.REGISTROPRECO IS NULL)";
// Only an explicit 'S' matches; a missing CADLIC row never does.
const char* const kComRegistroPreco = " AND G.registropreco = 'S'";

// Modalidade da licitação pelo texto A.LICIT e pelo registro de preços do processo.
// Os padrões levam as maiúsculas acentuadas de "PREGÃO" e "ELETRÔNICO".
QString modalidadeLicitacao() {
    // The rules are listed in priority order, as in a CASE. Example: "PREGÃO ELETRÔNICO" with
    // registropreco 'S' fails rule '08' (not 'N'/NULL) and matches '10'; a convite with 'S' passes
    // every pregão rule and falls to the generic '06'. Text that matches nothing gets '99'.
    return CasoDeRegras(
        {
            {"(A.LICIT IS NULL or SUBSTRING(A.LICIT FROM 1 FOR 1) = '')", "'01'"},
            {"A.LICIT LIKE '%DISPENSA%'", "'01'"},
            {"A.LICIT LIKE '%INEX%'", "'02'"},
            {"A.LICIT LIKE '%CONVITE%'", "'03'", kSemRegistroPreco},
            {"A.LICIT LIKE '%TOMADA%'", "'04'", kSemRegistroPreco},
            {"A.LICIT LIKE '%CONCORR%'", "'05'", kSemRegistroPreco},
            {"A.LICIT LIKE '%PREGÃO PRESENCIAL%'", "'07'", kSemRegistroPreco},
            {"A.LICIT LIKE '%PREGÃO ELETRÔNICO%'", "'08'", kSemRegistroPreco},
            {"A.LICIT LIKE '%PREGÃO PRESENCIAL%'", "'09'", kComRegistroPreco},
            {"A.LICIT LIKE '%PREGÃO ELETRÔNICO%'", "'10'", kComRegistroPreco},
            {"G.registropreco = 'S'", "'06'"},
        },
        QStringLiteral("'99'"), QStringLiteral("MODALLICITA"));
}

// Tipo do empenho (1 global, 2 estimativo, 3 ordinário); restos a pagar (3211...)
// usam TPEM_RESTO e anulações o tipo do empenho pai. Sem regra: nulo, escrito "0".
QString tipoEmpenho() {
    // For an annulment (VADEM < 0), the type comes from the parent D. If D is missing, only the
    // 'DA' rule can still match. VADEM = 0 matches only the 3211 rules. Example: VADEM -50 with
    // D.TPEM 'ES' gives 2.
    return CasoDeRegras(
        {
            {"B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'GL'", "1"},
            {"A.VADEM > 0 AND A.TPEM = 'GL'", "1"},
            {"A.VADEM < 0 AND D.TPEM = 'GL'", "1"},
            {"B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'ES'", "2"},
            {"A.VADEM > 0 AND A.TPEM = 'ES'", "2"},
            {"A.VADEM < 0 AND D.TPEM = 'ES'", "2"},
            {"B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'OR'", "3"},
            {"A.VADEM > 0 AND A.TPEM = 'OR'", "3"},
            {"A.VADEM < 0 AND D.TPEM = 'OR'", "3"},
            {"A.VADEM > 0 AND A.TPEM = 'AD'", "3"},
            {"A.VADEM < 0 AND A.TPEM = 'DA'", "3"},
        },
        QString(), QStringLiteral("TIPO"));
}

// Reforços e anulações saem com número, ano e mês do empenho a que pertencem
// (D), quando ele existe; a classificação anterior (CODLO_ANT, CFPRO_ANT) vence
// a da ficha.
QString consulta(const QString& mes2) {
    // VALOR is always positive and SINAL carries the sign: VADEM -120.50 gives 120.50 and '-'.
    // CFPRO_ANT is cut at positions 1-2, 4-6, 8-11 and 13-16, which skips the separators at 3, 7
    // and 12. Without a VINCODIGO row the resource code defaults to '001000000'. The scalar
    // subquery on CADCLI expects a single row there.
    const QStringList colunas{
        "B.EMPRESA",
        "C.CGC AS CODUNDGESTORA",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO",
        "CASE WHEN A.REFORCO = 'S' THEN COALESCE(D.NEMPG, A.NEMPG) WHEN A.VADEM < 0 THEN "
        "COALESCE(D.NEMPG, A.NEMPG) ELSE A.NEMPG END AS NUMEROEMPENHO",
        "CASE WHEN A.REFORCO = 'S' THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM "
        "A.DATAE)) WHEN A.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM "
        "A.DATAE)) ELSE  EXTRACT(YEAR FROM A.DATAE) END AS ANOEMPENHO",
        "CASE WHEN A.REFORCO = 'S' THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM "
        "A.DATAE)) WHEN A.VADEM < 0 THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM "
        "A.DATAE)) ELSE  EXTRACT(MONTH FROM A.DATAE) END AS MESEMPENHO",
        "CAST(A.DATAE AS DATE) AS DATA",
        "CASE WHEN A.vadem < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR",
        "CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL",
        "COALESCE(SUBSTRING(A.CODLO_ANT FROM 1 FOR 2), B.PODER) AS CODORGAO",
        "COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 4), B.ORGAO||B.UNIDADE) AS CODUNDORCAMENTARIA",
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS CODFUNCAO",
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS CODSUBFUNCAO",
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS CODPROGRAMA",
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS CODPROJATIVIDADE",
        "A.BALCO_TCE AS CODRUBRICA",
        "COALESCE(E.vinculo_tce,'001000000') as codrecvinculado",
        "F.INSMF AS CODCREDOR",
        "F.CODTIP",
        "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO",
        modalidadeLicitacao(),
        "'000' AS CARACPECULIAR",
        "a.nempg AS NUMPROCESSO",
        "SUBSTRING(A.CONTRATO FROM 1 FOR 4)||H.ANO AS NUMCONTRATO",
        "H.DTASSI AS DATACONTRATO",
        "I.NUMCONV AS NUMCONVENIO",
        "J.NUMERO AS NUMOBRA",
        tipoEmpenho(),
    };
    // DESDIS, TABEMPRESA and DESFOR are INNER joins, so an empenho without a ficha, company or
    // credor row drops out of the file. The other joins are LEFT joins and only leave their
    // columns NULL.
    const QString tabelas = QStringLiteral(
        "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON "
        "C.EMPRESA = B.EMPRESA LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA LEFT JOIN VINCODIGO E "
        "ON E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO INNER JOIN DESFOR F ON "
        "F.CODIF = A.CODIF LEFT JOIN CADLIC G ON G.numlic = A.numlic LEFT JOIN CONTRATOS H ON "
        "H.CODIGO = A.CONTRATO LEFT JOIN CADCONV I ON I.CONVENIO = A.CONVENIO LEFT JOIN "
        "CADOBRA J ON J.SEQUENCIAL = A.CODOBRA");
    // Nem documento "RD" nem documento que pertença a um.
    const QStringList filtros{
        "(B.EXTRA = 'N')",
        "A.TPEM NOT IN ('RD')",
        "NOT EXISTS (SELECT Z.PKEMP FROM DESPES Z WHERE Z.PKEMP = A.PKEMPA AND Z.TPEM = 'RD')",
        "EXTRACT(MONTH FROM A.DATAE) <= '" + mes2 + "'",
        "EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)",
    };
    // The month filter is cumulative: mes2 "04" takes January through April. With the year pinned
    // by the last filter, rows effectively come in NEMPG order.
    return "SELECT " + colunas.join(", ") + " " + tabelas + " WHERE " + filtros.join(" AND ") +
           " " + "ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG";
}

// Fills, for the current row of g, the generator-side fields that no column maps directly.
// NUMPROCESSO (the empenho's nempg) is read as an integer and zero-padded to 15, e.g. 123 becomes
// "000000000000123".
void preencher(ContextoArquivo& g, ConjuntoRegistros& c) {
    c.definir(u"NumEmpenho", NumeroEmpenho(g));
    c.definir(u"CodCredor", CodigoCredor(g));
    c.definir(u"NumProcesso",
              FormataCampo("S", ComZeros(InteiroDaColuna(g, "NUMPROCESSO"), 15), 15));
    // Sem contrato, convênio ou obra o elemento fica vazio (não "0").
    for (const char* nome : {"NumContrato", "NumConvenio", "NumObra"}) {
        // Uppercasing the field name gives the query alias, e.g. "NumContrato" becomes
        // "NUMCONTRATO". Renaming either side breaks the match.
        const QString campo = QString::fromLatin1(nome);
        const QString valor = g.coluna(campo.toUpper());
        // A null QString is set instead of formatting, because formatting an empty value as "I"
        // would not give an empty element.
        c.definir(campo, valor.isEmpty() ? QString() : FormataCampo("I", valor, 15));
    }
}

// Builds the query for the bimester's last month and passes the row-fill lambda to GerarPorLinha.
// The lambda captures g and c by reference, so preencher sees the row GerarPorLinha has current;
// the result is GerarPorLinha's.
bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consulta(g.Mes2), kCampos, [&] { preencher(g, c); });
}

} // namespace

// Public generator that ties the name, the record set and the body together.
const DefinicaoGerador EMPENHOS{"EMPENHOS", kEmpenhos, &corpo};

} // namespace tceal
