// PPALOA e PPA: as leis do planejamento e as metas físicas e financeiras dos quatro
// anos do plano plurianual, só na remessa do orçamento.

#include "core/Erros.h"
#include "core/Funcoes.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "files/registers/Leis.h"
#include "gerador/ContextoArquivo.h"

#include <QStringList>

namespace tceal {

namespace {

// --- PPALOA ---

std::vector<Campo> camposPpaLoa() {
    std::vector<Campo> campos = CamposLeisOrcamento();
    campos.push_back(DaColuna("NumLeiAlteracao", 20, "S", "NumLeiAlteracaoPPA"));
    campos.push_back(DaColuna("DataPubLeiAlteracao", 20, "D", "DataPubLeiAlteracaoPPA"));
    return campos;
}

const std::vector<Campo> kCamposPpaLoa = camposPpaLoa();
const DefinicaoConjunto kPpaLoa = Conjunto("PpaLoa", kCamposPpaLoa);

bool corpoPpaLoa(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarLeisOrcamento(g, c, kCamposPpaLoa);
}

// --- PPA ---

// Coluna da meta do ano k (1 a 4): física ou financeira.
QString colunaFisica(int k) {
    return QStringLiteral("metafisica%1ano").arg(k);
}
QString colunaFinanceira(int k) {
    return QStringLiteral("MetaFinanceira%1ano").arg(k);
}

std::vector<Campo> camposPpa() {
    std::vector<Campo> campos{
        CampoUndGestora(),
        CampoExercicio(TipoCampo::Texto),
        DaColuna("CodOrgao", 2, "S", "CODORGAO"),
        DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
        DaColuna("CodPrograma", 4, "S", "CODPROGRAMA"),
        DaColuna("CodProjAtividade", 4, "S", "CODPROJATIVIDADE"),
    };
    for (int k = 1; k <= 4; ++k)
        campos.push_back(
            DaColuna(QStringLiteral("MetaFisica%1Ano").arg(k), 15, "V", colunaFisica(k), 2));
    campos.push_back(DoGerador("MetaFisicaTotal", 15));
    for (int k = 1; k <= 4; ++k)
        campos.push_back(DaColuna(QStringLiteral("MetaFinanceira%1Ano").arg(k), 15, "V",
                                  colunaFinanceira(k), 2));
    campos.push_back(DoGerador("MetaFinanceiraTotal", 15));
    return campos;
}

const std::vector<Campo> kCamposPpa = camposPpa();
const DefinicaoConjunto kPpa = Conjunto("PPA", kCamposPpa);

// Uma das oito somas: a meta das ações do grupo mais a das alterações feitas por
// leis em vigor antes de 1º de janeiro. `coluna` é meta1..meta4 ou ano1..ano4.
QString somaMeta(const QString& coluna, const QString& alias) {
    return QStringLiteral("sum(coalesce(a.") + coluna +
           QStringLiteral(",0)) + coalesce((select sum(z.") + coluna +
           QStringLiteral(
               ") from ppa_acaoalt z inner join ppa_acoes y on y.codacao = z.codacao inner join "
               "ppa_programa w on w.codprog = y.codprog inner join ppa_cadastro x on x.codlei = "
               "z.codlei where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao "
               "and y.unidade = a.unidade and w.programa = b.programa and y.projativ = "
               "a.projativ and x.dtinialt < '01.01.'||(select cadcli.mexer from cadcli)),0) as ") +
           alias;
}

// Ações novas, e as incluídas por lei em vigor antes de 1º de janeiro (a que começa
// em 1º de janeiro fica de fora, ao contrário dos cadastros do orçamento).
QString consultaPpa() {
    QStringList somas;
    for (int k = 1; k <= 4; ++k)
        somas << somaMeta(QStringLiteral("meta%1").arg(k), colunaFisica(k));
    for (int k = 1; k <= 4; ++k)
        somas << somaMeta(QStringLiteral("ano%1").arg(k), colunaFinanceira(k));
    return QStringLiteral("select a.empresa, c.cgc as codundgestora, a.poder as codorgao, "
                          "a.orgao||a.unidade as codundorcamentaria,b.programa as codprograma, "
                          "a.projativ as codprojatividade,  ") +
           somas.join(QStringLiteral(",  ")) +
           QStringLiteral(
               "  from ppa_acoes a inner join ppa_programa b on b.codprog = a.codprog inner join "
               "tabempresa c on c.empresa = a.empresa inner join ppa_cadastro d on d.codlei = "
               "a.codlei where (a.tipo_lanc = 'NV' or (a.tipo_lanc = 'IN' and d.dtinialt < "
               "'01.01.'||(select cadcli.mexer from cadcli))) group by a.empresa, c.cgc, a.poder, "
               " a.orgao, a.unidade, b.programa, a.projativ");
}

// Texto da suíte (vírgula decimal) de um valor em décimos de milésimo.
QString textoDezMilesimos(qint64 v) {
    const quint64 a = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    return QStringLiteral("%1%2,%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

// Soma exata das quatro colunas lidas como números; nula vale zero. A soma não
// passa pelos textos já formatados, para não perder casas.
QString totalDasMetas(const ContextoArquivo& g, QString (*coluna)(int)) {
    qint64 total = 0;
    for (int k = 1; k <= 4; ++k) {
        const QString texto = g.coluna(coluna(k));
        qint64 valor = 0;
        if (!texto.isEmpty() && !LeDecimalSuite(texto, valor))
            throw ValorInvalido(texto, u"floating point value");
        if (__builtin_add_overflow(total, valor, &total))
            throw ErroConversao(QStringLiteral("Soma das metas fora do limite"));
    }
    return FormataCampo(QStringLiteral("V"), textoDezMilesimos(total), 2);
}

bool corpoPpa(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, consultaPpa(), kCamposPpa, [&] {
        c.definir(u"MetaFisicaTotal", totalDasMetas(g, &colunaFisica));
        c.definir(u"MetaFinanceiraTotal", totalDasMetas(g, &colunaFinanceira));
    });
}

} // namespace

const DefinicaoGerador PPALOA{"PPALOA", kPpaLoa, &corpoPpaLoa};
const DefinicaoGerador PPA{"PPA", kPpa, &corpoPpa};

} // namespace tceal
