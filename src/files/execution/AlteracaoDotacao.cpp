// ALTERACAODOTACAO: as alterações de dotação (créditos adicionais e reduções)
// feitas por decreto cadastrado, de janeiro até o último mês do bimestre.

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
            },
            CamposDotacao(),
            {
                DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
                DaColuna("NumDocumento", 5, "S", "NUMDOCUMENTO"),
                DaColuna("DataDocumento", 10, "D", "DATADOCUMENTO"),
                DaColuna("DataAlteracao", 10, "D", "DATAALTERACAO"),
                DaColuna("NumAlteracao", 5, "S", "NUMALTERACAO"),
                // Largura 5 no FormataCampo; o campo de 2 corta (os códigos têm no máximo 2).
                DaColuna("TipoAlteracao", 2, "S", "TIPOALTERACAO", 5),
                DaColuna("ValorAlteracao", 20, "V", "VALORALTERACAO", 2),
            }});
// O conjunto se chama AlteracaoDotacao, mas o arquivo é DecretoAltOrcamentaria.
const DefinicaoConjunto kAlteracaoDotacao = Conjunto("AlteracaoDotacao", kCampos);

// Tipo da alteração pela espécie de crédito, dotação inicial, origem (IE) e
// sinal. Só as regras 4, 8 e 10 olham o sinal; o 13 vai sem aspas.
QString tipoAlteracao() {
    return CasoDeRegras(
        {
            {"B.CREDITO = 'EX'", "'11'"},
            {"B.DOTAC > 0 AND IE in (3,5)", "'01'"},
            {"B.DOTAC > 0 AND IE in (2)", "'02'"},
            {"B.DOTAC > 0 AND A.VALOR > 0 AND IE in (1)", "'03'"},
            {"B.DOTAC > 0 AND IE in (4)", "'04'"},
            {"B.DOTAC = 0 AND IE in (3,5)", "'05'"},
            {"B.DOTAC = 0 AND IE in (2)", "'06'"},
            {"B.DOTAC = 0 AND A.VALOR > 0 AND IE in (1)", "'07'"},
            {"B.DOTAC = 0 AND IE in (4)", "'08'"},
            {"A.VALOR < 0", "'09'"},
            {"A.IE IN (8,9)", "13"},
        },
        QString(), QStringLiteral("TIPOALTERACAO"));
}

// Decreto não cadastrado fica de fora (INNER JOIN CADDECRETO); valor sem sinal.
QString consulta(const QString& mes2) {
    const QStringList colunas{
        "B.EMPRESA",
        "C.CGC AS CODUNDGESTORA",
        "B.VINGRUPO",
        "B.VINCODIGO",
        "(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO",
        "B.PODER AS CODORGAO",
        "B.ORGAO||B.UNIDADE AS CODUNDORCAMENTARIA",
        "B.FUNCAO AS CODFUNCAO",
        "B.SUBFUNCAO AS CODSUBFUNCAO",
        "B.PROGRAMA AS CODPROGRAMA",
        "B.PROJATIV AS CODPROJATIVIDADE",
        "'3'||B.CATEGORIA||B.GRUPO||B.MODALIDADE||B.ELEMENTO||B.DESDOBRO||'00000000' AS "
        "CODRUBRICA",
        "coalesce(D.vinculo_tce, '001000000') AS CODRECVINCULADO",
        "A.DECRETO AS NUMDOCUMENTO",
        "A.DTLAN AS DATADOCUMENTO",
        "A.DTLAN AS DATAALTERACAO",
        "A.NLANC AS NUMALTERACAO",
        tipoAlteracao(),
        "CASE WHEN A.VALOR < 0 THEN A.VALOR * -1 ELSE A.VALOR END AS VALORALTERACAO",
    };
    const QString tabelas = QStringLiteral(
        "FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON "
        "C.EMPRESA = B.EMPRESA LEFT JOIN VINCODIGO D ON D.VINGRUPO = B.VINGRUPO AND D.VINCODIGO "
        "= B.VINCODIGO INNER JOIN CADDECRETO E ON E.decreto = A.decreto");
    return "SELECT " + colunas.join(", ") + " " + tabelas + " " +
           "WHERE EXTRACT(MONTH FROM A.DTLAN) <= '" + mes2 + "' " +
           "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) " +
           "ORDER BY A.NLANC";
}

// Sem linha de vínculo sai "001000000" sem achado; o achado é da linha de
// vínculo com vinculo_tce vazio, que o tribunal rejeita.
void validarVinculo(ContextoArquivo& g) {
    if (!g.coluna("CODRECVINCULADO").isEmpty())
        return;
    g.LOG("E",
          "Vinculo " + g.coluna("vingrupo") + "." + g.coluna("vincodigo") +
              " sem informação do vinculo do TCE/AL!!!",
          "Entre no Módulo TCE/AL, clique no botão \"Classif.Vinculo\" e efetue o acerto.");
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consulta(g.Mes2), kCampos, [&] { validarVinculo(g); });
}

} // namespace

const DefinicaoGerador ALTERACAODOTACAO{"ALTERACAODOTACAO", kAlteracaoDotacao, &corpo};

} // namespace tceal
