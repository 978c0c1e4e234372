/*
 * Runs the checks that must pass before a generation, querying the database through the Gerador's
 * TDM connection and reading its period and entity fields. One check looks for paid orders with no
 * empenho apportionment. Two compare the period's revenue and committed-expense totals between the
 * accounts tables and the CONDIA_TCE diary, in whole cents after the suite's rounding. A failed
 * check shows its message through the Gerador's Mensagens and returns false.
 */
#include "gerador/Verificacoes.h"

#include "core/Funcoes.h"
#include "db/TDM.h"
#include "gerador/Gerador.h"

#include <cmath>

namespace tceal {

namespace {

// Data dd/mm/yyyy na forma dd.mm.yyyy que o banco aceita como literal.
QString dataPontos(QString data) {
    return data.replace(QLatin1Char('/'), QLatin1Char('.'));
}

// Total em centavos, arredondado como a suíte compara: duas casas por Arredonda,
// valor monetário de quatro casas, e de novo duas casas.
qint64 centavos(const QString& total) {
    // Empty text stays zero cents. Example: 12345678 ten-thousandths is 1234.5678, which rounds to
    // 1234.57, becomes 12345700 and yields 123457 cents.
    qint64 dezMil = 0;
    if (!total.isEmpty())
        LeDecimalSuite(total, dezMil);
    const double arredondado = Arredonda(double(dezMil) / 10000.0, 2);
    const auto moeda = qint64(std::llround(arredondado * 10000.0));
    return qint64(std::llround(Arredonda(double(moeda) / 10000.0, 2) * 100.0));
}

// Coluna TOTAL da única linha, pela consulta direta do módulo de banco.
QString total(Gerador& g, const QString& sql) {
    // Empty text when the result has no rows or no TOTAL column, which centavos then counts as
    // zero.
    const fb::Resultado r = g.dm().Conexao.consultar(sql);
    const int c = r.indice(QStringLiteral("TOTAL"));
    return r.linhas() > 0 && c >= 0 ? r.texto(0, c) : QString();
}

QString mensagemTotais(const QString& cabecalho, const QString& a, const QString& b,
                       const QString& rodape) {
    // Cents times 100 return to the ten-thousandths scale that centavos reads, and carriage
    // returns put each total on its own line.
    return cabecalho + QStringLiteral("MÓDULO CONTAS           = ") +
           FormataMoedaBR(centavos(a) * 100) + QStringLiteral("\r") +
           QStringLiteral("MÓDULO DIÁRIO-SICAP = ") + FormataMoedaBR(centavos(b) * 100) +
           QStringLiteral("\r") + rodape;
}

// Compara os totais do módulo contas (a) e do diário (b); diferentes, mostra a
// mensagem com os dois valores.
bool confereTotais(Gerador& g, const QString& a, const QString& b, const QString& cabecalho,
                   const QString& rodape) {
    if (TotaisIguais(a, b))
        return true;
    g.mensagens().mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                          mensagemTotais(cabecalho, a, b, rodape));
    return false;
}

} // namespace

bool TotaisIguais(const QString& a, const QString& b) {
    return centavos(a) == centavos(b);
}

bool VerificaPagamentosSemEmpenho(Gerador& g) {
    // The shared CdsAux is closed before opening so any earlier query on it is dropped, and closed
    // again after counting so the next user finds it closed.
    ConjuntoConsulta& aux = g.dm().CdsAux;
    aux.fechar();
    // Looks for paid orders marked COMP='S' with no RATEIO_PAGAMENTO row, up to month Mes2 of year
    // Ano; any such row stops the generation.
    aux.abrir(QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON "
                             "RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND "
                             "EXTRACT(MONTH FROM ORDPAG.DTPAG) <= '") +
              g.Mes2 + QStringLiteral("' ") +
              QStringLiteral("AND EXTRACT(YEAR FROM ORDPAG.DTPAG)='") + g.Ano +
              QStringLiteral("'"));
    const bool vazio = aux.quantidade() == 0;
    aux.fechar();
    if (vazio)
        return true;
    g.mensagens().mostrar(
        QStringLiteral("Geração Interrompida!!!"), Icone::Erro,
        QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre "
                       "no módulo contas, no menu ") +
            QStringLiteral("\"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio "
                           "dos cheques p/ empenhos\""));
    return false;
}

bool VerificaReceitas(Gerador& g) {
    // The bounds come from dtini and dtfim, so the period must already be set when this runs.
    const QString d1 = dataPontos(g.dtini);
    const QString d2 = dataPontos(g.dtfim);
    // Accounts side: non-extra revenue of the entity whose CODRE does not start with 9.
    const QString a = total(
        g, QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN "
                          "RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>='") +
               d1 + QStringLiteral("' AND RECEIT.DTLAN<='") + d2 +
               QStringLiteral("' AND EXTRA='N' AND NOT RECDIS.CODRE LIKE '9%'  AND "
                              "RECDIS.EMPRESA = '") +
               g.Entidade + QStringLiteral("'"));
    // Diary side: credits minus debits on BALCO starting with 4, with IE not 33 or 34, for the
    // entity as UG.
    const QString b = total(
        g, QStringLiteral("SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM "
                          "CONDIA_TCE WHERE DATAE>='") +
               d1 + QStringLiteral("' AND DATAE<='") + d2 +
               QStringLiteral("' AND (BALCO LIKE '4%') AND IE NOT IN ('33','34') AND UG = '") +
               g.Entidade + QStringLiteral("'"));
    return confereTotais(
        g, a, b,
        QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no "
                       "diário Razão.\rEfetue novamente no diário razão os lançamentos de "
                       "rotina do periodo! \r\r----------------TOTAL ORÇAMENTÁRIO DE "
                       "RECEITAS---------------\r"),
        QStringLiteral("-------------------------------------------------------------"));
}

bool VerificaDespesas(Gerador& g) {
    const QString d1 = dataPontos(g.dtini);
    const QString d2 = dataPontos(g.dtfim);
    // Accounts side: positive non-extra commitments of types OR, GL, ES and AD for the entity.
    const QString a =
        total(g, QStringLiteral("SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON "
                                "DESDIS.FICHA=DESPES.FICHA WHERE DESPES.DATAE>='") +
                     d1 + QStringLiteral("' AND DESPES.DATAE<='") + d2 +
                     QStringLiteral("' AND EXTRA='N' ") +
                     QStringLiteral(" AND TPEM IN ('OR','GL','ES','AD')  AND VADEM>0 AND "
                                    "DESDIS.EMPRESA = '") +
                     g.Entidade + QStringLiteral("'"));
    // Diary side: debits minus credits on BALCO starting 192410101, the reverse of the revenue
    // check's sign order.
    const QString b = total(
        g,
        QStringLiteral("SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>='") + d1 +
            QStringLiteral("' AND DATAE<='") + d2 +
            QStringLiteral("' AND BALCO LIKE '192410101%' AND IE NOT IN ('33','34') AND UG = '") +
            g.Entidade + QStringLiteral("'"));
    return confereTotais(
        g, a, b,
        QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão "
                       "atualizadas no diário Razão. \rEfetue novamente no diário razão os "
                       "lançamentos de rotina do periodo!\r\r-------------TOTAL ORÇAMENTÁRIO "
                       "DE DESPESAS EMPENHADAS-----------\r"),
        QStringLiteral("-----------------------------------------------------------------"));
}

bool VerificacoesPrevias(Gerador& g) {
    // A failing check stops the later ones, so at most one message appears, and the total queries
    // never run while unapportioned payments remain.
    return VerificaPagamentosSemEmpenho(g) && VerificaReceitas(g) && VerificaDespesas(g);
}

} // namespace tceal
