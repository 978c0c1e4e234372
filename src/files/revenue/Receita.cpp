// RECEITA: a receita arrecadada mês a mês por conta do plano do tribunal: as
// contas das fichas orçamentárias, todos os seus ancestrais e, zeradas, as
// contas sintéticas de receita que nenhuma ficha usa.

#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QRegularExpression>
#include <QStringList>

namespace tceal {

namespace {

const char* const kMeses[12] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                "Maio",     "Junho",     "Julho",    "Agosto",
                                "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Coluna do resultado de um mês (1 a 12): REALIZADAJANEIRO...
QString colunaDoMes(int mes) {
    return (QStringLiteral("REALIZADA") + QLatin1String(kMeses[mes - 1])).toUpper();
}

std::vector<Campo> camposReceita() {
    std::vector<Campo> campos{
        CampoUndGestora(),
        CampoBimestre(TipoCampo::Inteiro),
        CampoExercicio(TipoCampo::Texto),
        DaColuna("CodOrgao", 2, "S", "CODORGAO"),
        DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
        DaColuna("CodContaReceita", 17, "S", "CODCONTARECEITA"),
        DaColuna("CodCredor", 14, "S", "CODCREDOR"),
    };
    for (int mes = 1; mes <= 12; ++mes)
        campos.push_back(DaColuna(QStringLiteral("Realizada") + QLatin1String(kMeses[mes - 1]), 15,
                                  "V", colunaDoMes(mes), 2));
    campos.push_back(DaColuna("CaracPeculiar", 3, "S", "CARACPECULIAR"));
    return campos;
}

const std::vector<Campo> kCampos = camposReceita();
const DefinicaoConjunto kReceita = Conjunto("Receita", kCampos);

// Membro de uma ficha: uma linha por entidade e conta das fichas orçamentárias.
const QString kFichaInicio = QStringLiteral(
    "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA,(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, A.BALCO_TCE AS CODCONTARECEITA, '0' AS "
    "CODCREDOR,");
const QString kFichaSoma = QStringLiteral(
    "(SELECT CASE WHEN A.BALCO_TCE LIKE '9%' THEN COALESCE(SUM(Z.VAREC),0) * -1 ELSE "
    "COALESCE(SUM(Z.VAREC),0) END FROM RECEIT Z INNER JOIN RECDIS AA ON AA.FICHA = Z.FICHA where "
    "AA.BALCO_TCE = A.BALCO_TCE AND AA.EMPRESA = A.EMPRESA AND EXTRACT(MONTH FROM Z.DTLAN) = '");
const QString kFichaFim = QStringLiteral(
    "'000' AS CARACPECULIAR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE "
    "A.EXTRA = 'N' GROUP BY A.EMPRESA, B.CGC, A.BALCO_TCE");

// Membro do nível 9; os dos níveis 8 a 1 trocam N9 e N10 por Nk e Nk+1.
const QString kNivelInicio = QStringLiteral(
    "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, C.N9 AS CODCONTARECEITA, '0' AS CODCREDOR,");
const QString kNivelSoma = QStringLiteral(
    "(SELECT CASE WHEN C.N9 LIKE '9%' THEN COALESCE(SUM(Z.VAREC),0) * -1 ELSE "
    "COALESCE(SUM(Z.VAREC),0) END FROM RECEIT Z INNER JOIN RECDIS AA ON AA.FICHA = Z.FICHA INNER "
    "JOIN CONPLA_TCE CC ON CC.BALCO = AA.BALCO_TCE where CC.N9 = C.N9 AND CC.N9 <> CC.N10 AND "
    "AA.EMPRESA = A.EMPRESA AND EXTRACT(MONTH FROM Z.DTLAN) = '");
const QString kNivelFim = QStringLiteral(
    "'000' AS CARACPECULIAR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER "
    "JOIN CONPLA_TCE C ON C.BALCO = A.BALCO_TCE WHERE A.EXTRA = 'N' AND C.N9 <> C.N10 GROUP BY "
    "A.EMPRESA, B.CGC, C.N9");

// Contas sintéticas de receita (4 e 9, menos 412) que nenhuma ficha usa nem
// tem abaixo de si: linhas zeradas da entidade atual da suíte.
const QString kZeros = QStringLiteral(
    "select (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, (SELECT TABEMPRESA.CGC FROM "
    "TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS "
    "CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS CODORGAO, '9999' AS "
    "CODUNDORCAMENTARIA, Z.BALCO AS CODCONTARECEITA, '0' AS CODCREDOR, 0 AS REALIZADAJANEIRO, 0 "
    "AS REALIZADAFEVEREIRO, 0 AS REALIZADAMARCO, 0 AS REALIZADAABRIL, 0 AS REALIZADAMAIO, 0 AS "
    "REALIZADAJUNHO, 0 AS REALIZADAJULHO, 0 AS REALIZADAAGOSTO, 0 AS REALIZADASETEMBRO, 0 AS "
    "REALIZADAOUTUBRO, 0 AS REALIZADANOVEMBRO, 0 AS REALIZADADEZEMBRO, '000' AS CARACPECULIAR "
    "from conpla_tce Z where Z.tipo = 'S' AND SUBSTRING(Z.BALCO FROM 1 FOR 1) IN ('4','9') AND "
    "Z.BALCO NOT LIKE '412%' AND NOT EXISTS (SELECT A.balco_tce AS CODCONTARECEITA FROM RECDIS A "
    "INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE A.EXTRA = 'N' AND D.BALCO = Z.BALCO "
    "GROUP BY A.BALCO_TCE UNION SELECT D.N9 AS CODCONTARECEITA FROM RECDIS A INNER JOIN "
    "CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N9 <> D.N10 AND D.N9 = Z.BALCO AND A.EXTRA = "
    "'N' GROUP BY D.N9 UNION SELECT D.N8 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE "
    "D ON D.BALCO = A.BALCO_TCE WHERE D.N8 <> D.N9 AND D.N8 = Z.BALCO AND A.EXTRA = 'N' GROUP BY "
    "D.N8 UNION SELECT D.N7 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO "
    "= A.BALCO_TCE WHERE D.N7 <> D.N8 AND D.N7 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N7 UNION "
    "SELECT D.N6 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE D.N6 <> D.N7 AND A.EXTRA = 'N' AND D.N6 = Z.BALCO GROUP BY D.N6 UNION "
    "SELECT D.N5 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE D.N5 <> D.N6 AND D.N5 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N5 UNION "
    "SELECT D.N4 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE d.N4 <> D.N5 AND D.N4 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N4 UNION "
    "SELECT D.N3 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE D.N3 <> D.N4 AND D.N3 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N3 UNION "
    "SELECT D.N2 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE D.N2 <> D.N3 AND D.N2 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N2 UNION "
    "SELECT D.N1 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE D.N1 <> D.N2 AND D.N1 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.n1)");

// Início, as doze colunas dos meses (cada uma seguida de vírgula) e o fim. Um mês
// depois de Mes2 nunca soma nada; contas iniciadas por 9 (deduções) trocam o sinal.
QString membro(const QString& inicio, const QString& soma, const QString& fim,
               const QString& mes2) {
    QString texto = inicio;
    for (int mes = 1; mes <= 12; ++mes)
        texto += QStringLiteral(" ") + soma + ComZeros(mes, 2) +
                 QStringLiteral("' AND EXTRACT(MONTH FROM Z.DTLAN) <= '") + mes2 +
                 QStringLiteral("') AS ") + colunaDoMes(mes) + QStringLiteral(",");
    return texto + QStringLiteral(" ") + fim;
}

// O texto do nível 9 levado ao nível k: N9 vira Nk e N10 vira Nk+1.
QString doNivel(const QString& nivel9, int k) {
    static const QRegularExpression colunas(QStringLiteral("\\bN(9|10)\\b"));
    QString texto;
    qsizetype desde = 0;
    for (const QRegularExpressionMatch& m : colunas.globalMatch(nivel9)) {
        const int nivel = m.captured(1) == QLatin1String("9") ? k : k + 1;
        texto += nivel9.mid(desde, m.capturedStart() - desde) + QStringLiteral("N") +
                 QString::number(nivel);
        desde = m.capturedEnd();
    }
    return texto + nivel9.mid(desde);
}

// As três instruções, rodadas uma depois da outra: ficha e níveis 9 a 7; níveis
// 6 a 3; níveis 2 e 1 e as contas zeradas.
QStringList instrucoes(const QString& mes2) {
    const QString nivel9 = membro(kNivelInicio, kNivelSoma, kNivelFim, mes2);
    auto nivel = [&](int k) { return doNivel(nivel9, k); };
    const QString uniao = QStringLiteral(" UNION ");
    return {
        QStringList{membro(kFichaInicio, kFichaSoma, kFichaFim, mes2), nivel(9), nivel(8), nivel(7)}
            .join(uniao),
        QStringList{nivel(6), nivel(5), nivel(4), nivel(3)}.join(uniao),
        QStringList{nivel(2), nivel(1), kZeros}.join(uniao),
    };
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    for (const QString& sql : instrucoes(g.Mes2))
        if (!GerarPorLinha(g, c, sql, kCampos))
            return false;
    return true;
}

} // namespace

const DefinicaoGerador RECEITA{"RECEITA", kReceita, &corpo};

} // namespace tceal
