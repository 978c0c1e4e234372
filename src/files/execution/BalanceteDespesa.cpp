// BALANCETEDESPESA: por célula da despesa (classificação e vínculo do tribunal),
// a dotação e sua execução acumuladas até o último mês do bimestre. Toda a conta
// é da consulta agrupada; o gerador só formata.

#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

// Valor: "V" de 2 num texto de 15; o nome da coluna é o do campo.
Campo Valor(const char* nome) {
    const QString n = QString::fromLatin1(nome);
    return DaColuna(n, 15, "V", n.toUpper(), 2);
}

const std::vector<Campo> kCampos =
    Juntar({{
                CampoUndGestora(),
                CampoBimestre(TipoCampo::Inteiro),
                CampoExercicio(TipoCampo::Texto),
            },
            CamposDotacao(),
            {
                DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
                Valor("DotacaoInicial"),
                Valor("AtualizacaoMonetaria"),
                Valor("CreditoSuplementar"),
                Valor("CreditoExtraordinario"),
                Valor("ReducaoDotacoes"),
                Valor("SupRecVinculado"),
                Valor("RedRecVinculado"),
                Valor("CronDesenvMensal1"),
                Valor("CronDesenvMensal2"),
                Valor("ValorEmpenhado"),
                Valor("ValorLiquidado"),
                Valor("ValorPago"),
                Valor("ValorLimitadoLRF"),
                Valor("ValorRecLRF"),
                Valor("ValorPrevLRF"),
                Valor("CredEspReducao"),
                Valor("CredEspSuperavit"),
                Valor("CredEspExcessoArrecadacao"),
                Valor("CredEspOpCredito"),
            }});
const DefinicaoConjunto kBalanceteDespesa = Conjunto("BalanceteDespesa", kCampos);

// Mesma célula: outra ficha Y com a mesma classificação e o mesmo vínculo do
// tribunal (sem vínculo conta como "001000000").
const char* const kMesmaCelula =
    "where y.empresa = a.empresa "
    "and y.poder = a.poder "
    "and y.orgao = a.orgao "
    "and y.unidade = a.unidade "
    "and y.funcao = a.funcao "
    "and y.subfuncao = a.subfuncao "
    "and y.programa = a.programa "
    "and y.projativ = a.projativ "
    "and y.categoria = a.categoria "
    "and y.grupo = a.grupo "
    "and y.modalidade = a.modalidade "
    "and y.elemento = a.elemento "
    "and y.desdobro = a.desdobro "
    "and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') ";

// Créditos: alterações de dotação com o vínculo da ficha; só o mês, sem o ano.
const char* const kAlteracoes =
    "from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on "
    "v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo ";
const char* const kSoma = "coalesce(sum(z.valor),0) ";
const char* const kSomaNegada = "coalesce(sum(z.valor),0) *-1 ";

// Execução: a ficha do empenho e o vínculo do próprio empenho.
const char* const kFichaEVinculoDoEmpenho =
    "inner join desdis y on y.ficha = z.ficha "
    "inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo ";

// "coalesce((select " soma e tabelas, a mesma célula, as demais condições,
// "),0) as " apelido. Cada condição vai com seu "and " e um espaço no fim.
QString subconsulta(const QString& somaETabelas, const QStringList& condicoes,
                    const char* apelido) {
    QString texto = "coalesce((select " + somaETabelas + kMesmaCelula;
    for (const QString& c : condicoes) {
        if (!c.startsWith(QLatin1String("and "), Qt::CaseInsensitive))
            texto += QLatin1String("and ");
        texto += c;
        if (!c.endsWith(QLatin1Char(' ')))
            texto += QLatin1Char(' ');
    }
    return texto + "),0) as " + QLatin1String(apelido);
}

QStringList subconsultas(const QString& mes2) {
    const QString ateMes2 = "extract(month from z.dtlan) <= '" + mes2 + "'";
    const QString alteracoes = QLatin1String(kSoma) + kAlteracoes;
    const QString reducoes = QLatin1String(kSomaNegada) + kAlteracoes;
    const QString naoExtra = "(y.credito <> 'EX' or y.credito is null)";
    const QString vinculado =
        "substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010'";
    const QString doAno = "and extract(year from %1) = (select cadcli.mexer from cadcli) ";
    return {
        subconsulta(alteracoes,
                    {"(y.credito is null or y.credito <> 'EX')", "z.valor > 0", "z.ie = 1",
                     "y.dotac <> 0", ateMes2},
                    "creditosuplementar"),
        subconsulta(alteracoes, {"y.credito = 'EX'", "z.valor > 0", ateMes2},
                    "creditoextraordinario"),
        subconsulta(reducoes, {"z.valor < 0", "z.ie = 1", ateMes2}, "reducaodotacoes"),
        subconsulta(alteracoes, {"z.valor > 0", vinculado, ateMes2}, "suprecvinculado"),
        subconsulta(reducoes, {"z.valor < 0", vinculado, ateMes2}, "redrecvinculado"),
        // Empenhado: empenhos, reforços e anulações, sem documento "RD" nem filho de um.
        subconsulta(QStringLiteral("sum(z.vadem) from despes z ") + kFichaEVinculoDoEmpenho,
                    {"extract(month from z.datae) <= '" + mes2 + "'", doAno.arg("z.datae"),
                     "AND Z.TPEM NOT IN ('RD') ",
                     "AND NOT EXISTS (SELECT Y.PKEMP FROM DESPES Y WHERE Y.PKEMP = Z.PKEMPA AND "
                     "Y.TPEM = 'RD') "},
                    "valorempenhado"),
        subconsulta(QStringLiteral("sum(h.vadem) from viewliq h inner join despes z on z.pkemp = "
                                   "h.pkemp ") +
                        kFichaEVinculoDoEmpenho,
                    {"extract(month from h.datae) <= '" + mes2 + "'", doAno.arg("h.datae")},
                    "valorliquidado"),
        subconsulta(QStringLiteral("sum(h.valor) from rateio_pagamento h inner join despes z on "
                                   "z.pkemp = h.pkemp ") +
                        kFichaEVinculoDoEmpenho,
                    {"extract(month from h.dtlan) <= '" + mes2 + "'", doAno.arg("h.dtlan")},
                    "valorpago"),
        subconsulta(alteracoes, {"y.dotac = 0", naoExtra, "Z.IE = 1", "z.valor > 0", ateMes2},
                    "credespreducao"),
        subconsulta(alteracoes, {"y.dotac = 0", naoExtra, "Z.IE = 3", "z.valor <> 0", ateMes2},
                    "credespsuperavit"),
        subconsulta(alteracoes, {"y.dotac = 0", naoExtra, "Z.IE = 2", "z.valor <> 0", ateMes2},
                    "credespexcessoarrecadacao"),
        subconsulta(alteracoes, {"y.dotac = 0", naoExtra, "Z.IE = 4", "z.valor <> 0", ateMes2},
                    "credespopcredito"),
    };
}

// Cronograma: o duodécimo da dotação inicial; em dezembro o segundo leva também
// o resto, para que as doze parcelas de duas casas somem a dotação.
QString cronogramas(const QString& mes2) {
    return "cast(sum(a.dotac) as numeric(14,2)) / 12 as CronDesenvMensal1, "
           "case "
           "when '" +
           mes2 +
           "' = '12' then cast(sum(a.dotac) as numeric(14,2)) / 12 + (cast(sum(a.dotac) as "
           "numeric(14,2)) - (cast(sum(a.dotac) / 12 as numeric(14,2)))* 12) "
           "else cast(sum(a.dotac) as numeric(14,2)) / 12 end as CronDesenvMensal2, "
           "cast(0 as numeric(14,2)) as valorlimitadolrf, "
           "cast(0 as numeric(14,2)) as valorreclrf, "
           "cast(0 as numeric(14,2)) as valorprevlrf ";
}

// Entra a ficha ordinária com dotação inicial, ou sem ela mas com alteração até
// Mes2. Ficha sem linha em VINCODIGO fica de fora (INNER JOIN).
QString consulta(const QString& mes2) {
    QStringList colunas{
        "a.empresa",
        "b.cgc as codundgestora",
        "(select cadcli.mexer from cadcli) as exercicio",
        "a.poder as codorgao",
        "a.orgao||a.unidade as codundorcamentaria",
        "a.funcao as codfuncao",
        "a.subfuncao as codsubfuncao",
        "a.programa as codprograma",
        "a.projativ as codprojatividade",
        "'3'||a.categoria||a.grupo||a.modalidade||a.elemento||a.desdobro||'00000000' as "
        "codrubrica",
        "coalesce(c.vinculo_tce, '001000000') as codrecvinculado",
        "sum(a.dotac) as dotacaoinicial",
        "cast(0 as numeric(14,2)) as atualizacaomonetaria",
    };
    colunas += subconsultas(mes2);
    return "select " + colunas.join(", ") + ", " + cronogramas(mes2) + "from desdis a " +
           "inner join tabempresa b on b.empresa = a.empresa " +
           "inner join vincodigo c on c.vingrupo = a.vingrupo and c.vincodigo = a.vincodigo " +
           "where a.extra = 'N' " + "and (a.dotac > 0 or (a.dotac = 0 and " +
           "exists (select z.ficha from desald z " + "        where z.ficha = a.ficha " +
           "        and extract(month from z.dtlan) <= '" + mes2 + "'))) " +
           "group by a.empresa, " + "b.cgc, a.poder, a.orgao,a.unidade, " +
           "a.funcao, a.subfuncao, a.programa, " +
           "a.projativ, a.categoria,a.grupo,a.modalidade, " +
           "a.elemento,a.desdobro, coalesce(c.vinculo_tce, '001000000')";
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consulta(g.Mes2), kCampos);
}

} // namespace

const DefinicaoGerador BALANCETEDESPESA{"BALANCETEDESPESA", kBalanceteDespesa, &corpo};

} // namespace tceal
