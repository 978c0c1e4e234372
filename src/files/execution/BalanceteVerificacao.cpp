// BALANCETEVERIFICACAO: saldo anterior, movimento do bimestre e saldo atual de
// toda conta do plano do tribunal, em todos os níveis, tirados do diário em
// contas do tribunal da unidade contábil consolidada "1". Não filtra entidade:
// o balancete é do município inteiro.

#include "core/Funcoes.h"
#include "db/TDM.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    DoGerador("CodUndGestora", 14), // da consulta auxiliar, igual em todo registro
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DoGerador("CodOrgao", 2),
    DoGerador("CodUndOrcamentaria", 4),
    DaColuna("CodContaBalancete", 17, "S", "CODCONTABALANCETE"),
    DaColuna("SaldoAntContaDevedora", 15, "V", "SALDOANTCONTADEVEDORA", 2),
    DaColuna("SaldoAntContaCredora", 15, "V", "SALDOANTCONTACREDORA", 2),
    DaColuna("MovContaDevedora", 15, "V", "MOVCONTADEVEDORA", 2),
    DaColuna("MovContaCredora", 15, "V", "MOVCONTACREDORA", 2),
    DaColuna("SaldoAtualContaDevedora", 15, "V", "SALDOATUALCONTADEVEDORA", 2),
    DaColuna("SaldoAtualContaCredora", 15, "V", "SALDOATUALCONTACREDORA", 2),
    DaColuna("Descricao", 255, "S", "DESCRICAO"),
    DaColuna("TipoNivelConta", 1, "S", "TIPONIVELCONTA"),
    DaColuna("NumNivelConta", 2, "S", "NUMNIVELCONTA"),
    DaColuna("SistemaContabil", 1, "S", "SISTEMACONTABIL"),
    DaColuna("TipoBalancete", 1, "S", "TIPOBALANCETE"),
};
const DefinicaoConjunto kBalanceteVerificacao = Conjunto("BalanceteVerificacao", kCampos);

// Unidade contábil consolidada; o diário a guarda como número, a consulta a
// compara como texto.
const QString kUnidade = QStringLiteral("1");

const QString kAuxiliar =
    QStringLiteral("SELECT TABEMPRESA.CGC FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT "
                   "CADCLI.EMPRESA FROM CADCLI)");

// Colunas da própria conta, iguais em todos os níveis; termina abrindo o CASE
// do saldo anterior devedor.
const QString kSelecao = QStringLiteral(
    "SELECT A.BALCO AS CODCONTABALANCETE, A.TITCO AS DESCRICAO, A.TIPO AS TIPONIVELCONTA,  CASE  "
    "WHEN A.BALCO = A.N1 THEN '01'  WHEN A.BALCO = A.N2 THEN '02'  WHEN A.BALCO = A.N3 THEN '03'  "
    "WHEN A.BALCO = A.N4 THEN '04'  WHEN A.BALCO = A.N5 THEN '05'  WHEN A.BALCO = A.N6 THEN '06'  "
    "WHEN A.BALCO = A.N7 THEN '07'  WHEN A.BALCO = A.N8 THEN '08'  WHEN A.BALCO = A.N9 THEN '09'  "
    "WHEN A.BALCO = A.N10 THEN '10'  ELSE '10' END AS NUMNIVELCONTA,  CASE WHEN A.TIPO = 'S' THEN "
    "'N'  ELSE A.GRUPO END AS SISTEMACONTABIL,  '1' AS TIPOBALANCETE,   CASE WHEN '");

const QString kJuncao = QStringLiteral("INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO ");

QString somaDiario(const char* coluna) {
    return QStringLiteral("(SELECT COALESCE(SUM(Z.") + QLatin1String(coluna) +
           QStringLiteral("),0) FROM CONDIA_TCE Z ");
}

// SELECT de um nível (1 a 10): a conta do nível e a soma de toda a sua subárvore.
QString parteDoNivel(int k, const QString& mes1, const QString& mes2) {
    const QString n = QStringLiteral("N") + QString::number(k);
    const QString subarvore = QStringLiteral("Y.") + n + QStringLiteral(" = A.") + n;
    const QString ug = QStringLiteral(" AND Z.UG = '") + kUnidade + QStringLiteral("') ");
    // Os níveis 2 e 9 comparam o mês com o número 1; vale o mesmo que '01'.
    const QString primeiroBimestre =
        (k == 2 || k == 9) ? QStringLiteral("' = 1 THEN ") : QStringLiteral("' = '01' THEN ");

    // 1º bimestre: lançamentos de abertura; depois: tudo antes de Mes1.
    auto anterior = [&](const char* coluna, const char* alias) {
        return mes1 + primeiroBimestre + somaDiario(coluna) + kJuncao + QStringLiteral("WHERE ") +
               subarvore + QStringLiteral(" AND Z.IE <=1") + ug + QStringLiteral("ELSE ") +
               somaDiario(coluna) + kJuncao + QStringLiteral("WHERE ") + subarvore +
               QStringLiteral(" AND Z.IE <=30 and EXTRACT(MONTH FROM Z.DATAE) < '") + mes1 +
               QStringLiteral("'") + ug + QStringLiteral("END AS ") + QLatin1String(alias) +
               QStringLiteral(", ");
    };
    auto movimento = [&](const char* coluna, const char* alias) {
        return somaDiario(coluna) + kJuncao +
               QStringLiteral("WHERE EXTRACT(MONTH FROM Z.DATAE) IN ('") + mes1 +
               QStringLiteral("','") + mes2 + QStringLiteral("') ") +
               QStringLiteral("AND Z.IE > 1 AND Z.IE <= 30 AND ") + subarvore +
               QStringLiteral(" AND Z.UG = '") + kUnidade + QStringLiteral("') AS ") +
               QLatin1String(alias) + QStringLiteral(", ");
    };
    auto atual = [&](const char* coluna, const char* aliasEFim) {
        return somaDiario(coluna) + kJuncao +
               QStringLiteral("WHERE EXTRACT(MONTH FROM Z.DATAE) <= '") + mes2 +
               QStringLiteral("' ") + QStringLiteral("AND Z.IE <= 30 AND ") + subarvore +
               QStringLiteral(" AND Z.UG = '") + kUnidade + QStringLiteral("') AS ") +
               QLatin1String(aliasEFim);
    };

    QString where = QStringLiteral("WHERE A.BALCO = A.") + n + QStringLiteral(" ");
    // Só a conta cujo código deixa de repetir o nível de cima: cada conta sai
    // uma vez, no seu próprio nível.
    if (k > 1)
        where = QStringLiteral("WHERE A.BALCO = A.") + n + QStringLiteral(" AND A.") + n +
                QStringLiteral(" <> A.N") + QString::number(k - 1) + QStringLiteral(" ");

    return kSelecao + anterior("DEBIT", "SALDOANTCONTADEVEDORA") + QStringLiteral("CASE WHEN '") +
           anterior("CREDI", "SALDOANTCONTACREDORA") + movimento("DEBIT", "MOVCONTADEVEDORA") +
           movimento("CREDI", "MOVCONTACREDORA") + atual("DEBIT", "SALDOATUALCONTADEVEDORA, ") +
           atual("CREDI", "SALDOATUALCONTACREDORA ") + QStringLiteral("FROM CONPLA_TCE A ") + where;
}

// Níveis 1 a 9 unidos numa instrução; o 10 sozinho noutra.
QStringList instrucoes(const QString& mes1, const QString& mes2) {
    QStringList niveis;
    for (int k = 1; k <= 9; ++k)
        niveis << parteDoNivel(k, mes1, mes2);
    return {niveis.join(QStringLiteral(" UNION ")), parteDoNivel(10, mes1, mes2)};
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    const QStringList sql = instrucoes(g.Mes1, g.Mes2);
    g.SQL(sql[0], false);

    ConjuntoConsulta& aux = g.CdsAux();
    g.abrir(aux, kAuxiliar);
    // Entidade da instalação sem linha em TABEMPRESA: vazio, que o "I" escreve 0.
    const QString ug = FormataCampo(QStringLiteral("I"), aux.campo(u"cgc"), 14);
    const QString orgao = FormataCampo(QStringLiteral("S"), QStringLiteral("99"), 2);
    const QString unidade = FormataCampo(QStringLiteral("S"), QStringLiteral("9999"), 4);
    auto preencher = [&] {
        PreencherCampos(g, c, kCampos);
        c.definir(u"CodUndGestora", ug);
        c.definir(u"CodOrgao", orgao);
        c.definir(u"CodUndOrcamentaria", unidade);
    };
    if (!g.percorrer(c, preencher))
        return false;

    // O nível 10 vai direto ao conjunto da consulta: sem filtro e sem reiniciar a barra.
    ConjuntoConsulta& cds = g.CdsGeral();
    g.abrir(cds, sql[1]);
    return g.percorrer(c, preencher);
}

} // namespace

const DefinicaoGerador BALANCETEVERIFICACAO{"BALANCETEVERIFICACAO", kBalanceteVerificacao, &corpo};

} // namespace tceal
