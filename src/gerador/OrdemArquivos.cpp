#include "gerador/OrdemArquivos.h"

#include "files/Geradores.h"

#include <QDate>
#include <array>

namespace tceal {

namespace {

using R = Referencias;

// Linhas cujo gerador ainda não existe ficam com nullptr e são puladas.
const std::array<LinhaOrdem, 34> kOrdem{{
    {1, GERADOR_ORGAO, "ORGAO.XML", "Orgao.xml", R::Todas, true},
    {2, GERADOR_UNIDADE, "UNDORCAMENTARIA.XML", "UndOrcamentaria.xml", R::Todas, true},
    {3, GERADOR_FUNCAO, "FUNCAO.XML", "Funcao.xml", R::Todas, true},
    {4, GERADOR_SUBFUNCAO, "SUBFUNCAO.XML", "SubFuncao.xml", R::Todas, true},
    {5, GERADOR_PROGRAMA, "PROGRAMA.XML", "Programa.xml", R::Todas, true},
    {6, GERADOR_PROJATIV, "PROJATIVIDADE.XML", "ProjAtividade.xml", R::Todas, true},
    {7, GERADOR_RUBRICADESPESA, "RUBRICADESPESA.XML", "RubricaDespesa.xml", R::Todas, true},
    {8, GERADOR_RECURSOVINCULADO, "RECURSOVINCULADO.XML", "RecursoVinculado.xml", R::Todas, true},
    {9, GERADOR_CREDOR, "CREDOR.XML", "Credor.xml", R::Bimestres, true},
    {10, GERADOR_CONTADISPONIBILIDADE, "CONTADISPONIBILIDADE.XML", "ContaDisponibilidade.xml",
     R::Bimestres, false},
    {11, GERADOR_ALTERACAODOTACAO, "DECRETOALTORCAMENTARIA.XML", "DecretoAltOrcamentaria.xml",
     R::Bimestres, false},
    {12, GERADOR_EMPENHOS, "EMPENHO.XML", "Empenho.xml", R::Bimestres, false},
    {13, GERADOR_LIQUIDACAO, "LIQUIDACAO.XML", "Liquidacao.xml", R::Bimestres, false},
    {14, GERADOR_COMPROVANTELIQUIDACAO, "COMPROVANTELIQUIDACAO.XML", "ComprovanteLiquidacao.xml",
     R::Bimestres, false},
    {15, GERADOR_PAGAMENTO, "PAGAMENTO.XML", "Pagamento.xml", R::Bimestres, false},
    {16, GERADOR_DEPOSITOPAGAMENTO, "DEPOSITOPAGAMENTO.XML", "DepositoPagamento.xml", R::Bimestres,
     false},
    {17, GERADOR_PAGAMENTOFINANCEIRO, "PAGAMENTOFINANCEIRO.XML", "PagamentoFinanceiro.xml",
     R::Bimestres, false},
    {18, GERADOR_BALANCETEDESPESA, "BALANCETEDESPESA.XML", "BalanceteDespesa.xml", R::Bimestres,
     false},
    {19, GERADOR_BALANCETERECEITA, "BALANCETERECEITA.XML", "BalanceteReceita.xml", R::Bimestres,
     false},
    {20, GERADOR_RECEITA, "RECEITA.XML", "Receita.xml", R::Bimestres, false},
    {21, GERADOR_CONTADISPONIBILIDADE, "CONTADISPONIBILIDADE.XML", "ContaDisponibilidade.xml",
     R::Bimestres, false},
    {22, GERADOR_RECDESPEXTRAORCAMENTARIAS, "RECDESPEXTRAORCAMENTARIAS.XML",
     "RecDespExtraOrcamentarias.xml", R::Bimestres, false},
    {23, GERADOR_TRANSFERENCIAS, "TRANSFERENCIAS.XML", "Transferencias.xml", R::Bimestres, false},
    {24, GERADOR_ALTERACOESLEIS, "ALTERACOESLEIS.XML", "AlteracoesLeis.xml", R::Bimestres, false},
    {25, GERADOR_BALANCETEVERIFICACAO, "BALANCETEVERIFICACAO.XML", "BalanceteVerificacao.xml",
     R::Bimestres, false},
    {26, GERADOR_DECLARACAOPUBLICACAORGF, "DECLARACAOPUBLICACAORGF.XML",
     "DeclaracaoPublicacaoRGF.xml", R::Bimestres, false},
    {27, GERADOR_DECLARACAOPUBLICACAORREO, "DeclaracaoPublicacaoRREO.XML",
     "DeclaracaoPublicacaoRREO.xml", R::Bimestres, false},
    {28, GERADOR_PPALOA, "PPALOA.XML", "PpaLoa.xml", R::Orcamento, false},
    {29, GERADOR_PPA, "PPA.XML", "Ppa.xml", R::Orcamento, false},
    {30, GERADOR_LOARECEITA, "LOARECEITA.XML", "LoaReceita.xml", R::Orcamento, false},
    {31, GERADOR_LOADESPESA, "LOADESPESA.XML", "LoaDespesa.xml", R::Orcamento, false},
    {32, GERADOR_LEISORCAMENTARIAS, "LEISORCAMENTARIAS.XML", "LeisOrcamentarias.xml", R::Orcamento,
     false},
    {33, GERADOR_METASFISCAISANEXOI, "METASFISCAISANEXOI.XML", "MetasFiscaisAnexoI.xml",
     R::Orcamento, false},
    {34, GERADOR_INFOREMESSA, "INFOREMESSA.XML", "InfoRemessa.xml", R::Todas, false},
}};

} // namespace

std::span<const LinhaOrdem> OrdemArquivos() {
    return kOrdem;
}

int TotalArquivos(bool orcamento) {
    return orcamento ? 15 : 28;
}

Periodo PeriodoDoBimestre(const QString& bim, int ano) {
    const int b = bim.toInt();
    const int m1 = 2 * b - 1;
    const int m2 = 2 * b;
    const QDate fim = QDate(ano, m2, 1).addMonths(1).addDays(-1);
    const QString a = QString::number(ano);
    auto mm = [](int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); };
    return {mm(m1), mm(m2), QStringLiteral("01/") + mm(m1) + QLatin1Char('/') + a,
            QStringLiteral("%1/").arg(fim.day(), 2, 10, QLatin1Char('0')) + mm(m2) +
                QLatin1Char('/') + a};
}

} // namespace tceal
