// CONTADISPONIBILIDADE: o cadastro das contas de caixa e bancos com o tipo e a
// classificação do tribunal; sem filtro de período, é um cadastro e não movimento.

#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "files/execution/BancoAgencia.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("CodOrgao", 2, "S", "CODORGAO"),
    DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
    DaColuna("CodContaBalancete", 17, "S", "CODCONTABALANCETE"),
    DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
    DoGerador("CodBanco", 5),
    DoGerador("CodAgenciaBanco", 5),
    DaColuna("NumContaCorrente", 20, "S", "NUMCONTACORRENTE"),
    DoGerador("Tipo", 1),
    DoGerador("Classificacao", 1),
};
const DefinicaoConjunto kContaDisponibilidade = Conjunto("ContaDisponibilidade", kCampos);

// Só contas com linha de vínculo (junção interna); caixas (3111...) sem banco e agência.
const QString kConsulta = QStringLiteral(
    "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, A.BALCO_TCE AS CODCONTABALANCETE, "
    "COALESCE(C.vinculo_tce, '001000000') AS CODRECVINCULADO, CASE WHEN A.BALCO LIKE '3111%' "
    "THEN '00000' ELSE A.BANCO END AS CODBANCO, CASE WHEN A.BALCO LIKE '3111%' THEN '00000' "
    "ELSE A.AGENCIA END AS CODAGENCIABANCO, COALESCE(A.CONTA_XML, A.CONTA) AS "
    "NUMCONTACORRENTE, A.TIPO_AL AS TIPO, A.class_al AS CLASSIFICACAO FROM DESCON A INNER JOIN "
    "TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO "
    "AND C.VINCODIGO = A.VINCODIGO ");

const QString kCorrecao =
    QStringLiteral("Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!");

// Tipo e classificação vêm da janela "Tipo Conta Banc."; sem eles o tribunal
// recusa a conta, mas o registro sai assim mesmo.
void tipoOuAchado(ContextoArquivo& g, ConjuntoRegistros& c, const char* campo,
                  const QString& coluna, const QString& problema) {
    const QString valor = g.coluna(coluna);
    if (!valor.isEmpty())
        c.definir(QString::fromLatin1(campo), FormataCampo(QStringLiteral("I"), valor, 1));
    else
        g.LOG(QStringLiteral("E"),
              problema + g.coluna(QStringLiteral("NUMCONTACORRENTE")) + QStringLiteral(")"),
              kCorrecao);
}

void preencher(ContextoArquivo& g, ConjuntoRegistros& c) {
    DefinirBancoAgencia(g, c);
    tipoOuAchado(g, c, "Tipo", QStringLiteral("TIPO"),
                 QStringLiteral("Tipo (TCE) da Conta Bancária não Informado (Conta: "));
    tipoOuAchado(g, c, "Classificacao", QStringLiteral("CLASSIFICACAO"),
                 QStringLiteral("Classificação (TCE) da Conta Bancária não Informado (Conta: "));
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, kConsulta, kCampos, [&] { preencher(g, c); });
}

} // namespace

const DefinicaoGerador CONTADISPONIBILIDADE{"CONTADISPONIBILIDADE", kContaDisponibilidade, &corpo};

} // namespace tceal
