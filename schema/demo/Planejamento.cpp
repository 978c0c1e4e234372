// Plano plurianual (leis, programas, ações e alterações) e as declarações de
// publicação do RGF e do RREO.
#include "Documentos.h"
#include "Modelo.h"

#include <map>
#include <tuple>

namespace tceal::demo::modelo {

namespace {

// A fixed list of six laws, with codes 1 to 6; acoes passes these codes as codlei. The PPA
// programs are then numbered from 1 in the order of d.programas, which must already be filled.
void leis(Demonstracao& d) {
    d.leis = {
        {1, "PPA", "412/2009", {2009, 12, 15}, {2009, 12, 18}, {2010, 1, 1}},
        {2, "LDO", "455/2011", {2011, 6, 28}, {2011, 6, 30}, {2012, 1, 1}},
        {3, "ALT", "448/2010", {2010, 12, 10}, {2010, 12, 14}, {2011, 1, 1}},
        {4, "ALT", "462/2011", {2011, 12, 12}, {2011, 12, 14}, {2012, 1, 1}},
        {5, "ALT", "481/2012", {2012, 3, 20}, {2012, 3, 22}, {2012, 4, 1}},
        {6, "ALT", "495/2012", {2012, 8, 28}, {2012, 8, 30}, {2012, 9, 1}},
    };
    int codprog = 0;
    for (const Programa& p : d.programas)
        d.programasPlano.push_back({++codprog, p.programa});
}

// Linear search for a program's PPA code. It returns 0 when leis never registered the program, for
// example when montarLeis has not run.
int codprog(const Demonstracao& d, const QString& programa) {
    for (const ProgramaPlano& p : d.programasPlano)
        if (p.programa == programa)
            return p.codprog;
    return 0;
}

void acoes(Demonstracao& d) {
    Sorteio s(20091215);
    using Chave = std::tuple<int, QString, QString, QString, QString, QString, QString, QString>;
    // std::map keeps the groups sorted by the tuple, so action codes follow that order: entity
    // first, then the text fields. Fichas that share all eight fields are summed into one action.
    // Only orcadas feed this, so zero-dotation fichas create no action.
    std::map<Chave, Centavos> grupos;
    for (const FichaDespesa& f : d.orcadas)
        grupos[{f.empresa, f.poder, f.orgao, f.unidade, f.funcao, f.subfuncao, f.programa,
                f.projativ}] += f.dotac;
    // Each year's target is one of these percentages of the group total; the third year equals the
    // total.
    const int fatores[4] = {85, 93, 100, 107};
    int codacao = 0;
    auto nova = [&](const Chave& k, Centavos total, int lei, const QString& tipo) {
        AcaoPlano a;
        a.codacao = ++codacao;
        a.codlei = lei;
        a.codprog = codprog(d, std::get<6>(k));
        a.empresa = std::get<0>(k);
        a.poder = std::get<1>(k);
        a.orgao = std::get<2>(k);
        a.unidade = std::get<3>(k);
        a.funcao = std::get<4>(k);
        a.subfuncao = std::get<5>(k);
        a.projativ = std::get<7>(k);
        a.tipoLanc = tipo;
        // The physical target starts from the base that s.entre returns for this action and grows
        // by 5 each year. It is stored multiplied by 100.
        const int base = s.entre(10, 400);
        for (int i = 0; i < 4; ++i) {
            a.metas.meta[i] = Centavos(base + 5 * i) * 100;
            // Example: a total of 1000000 centavos gives 850000, 930000, 1000000 and 1070000;
            // integer division drops any remainder.
            a.metas.ano[i] = total * fatores[i] / 100;
        }
        d.acoes.push_back(a);
        return a.codacao;
    };
    // Groups of órgão "07" are tied to law 3 with type "IN"; all others go to law 1 with "NV".
    for (const auto& [k, total] : grupos) {
        // a agricultura entrou no plano pela revisão de 2011
        const bool revisao = std::get<2>(k) == QStringLiteral("07");
        const int acao = nova(k, total, revisao ? 3 : 1, revisao ? "IN" : "NV");
        // Actions of project 1001 get a change under law 3, and those of activity 2010 get one
        // under law 5. Each adds value only in the third year.
        if (std::get<7>(k) == QStringLiteral("1001"))
            d.alteracoesAcao.push_back(
                {acao, 3, {{1000, 1000, 1000, 1000}, {0, 0, 5000000 * d.escala, 0}}});
        if (std::get<7>(k) == QStringLiteral("2010"))
            d.alteracoesAcao.push_back({acao, 5, {{0, 0, 0, 0}, {0, 0, 8000000 * d.escala, 0}}});
    }
    // Incluídas por leis que começam em 01/01/2012 (conta nos cadastros do orçamento,
    // não nas metas do PPA) e em 01/04/2012 (não conta em arquivo do orçamento).
    nova({kPrefeitura, "02", "06", "01", "15", "451", "0006", "1005"}, 25000000 * d.escala, 4,
         "IN");
    // Neither of these two actions comes from a ficha. Their codes come after all the grouped
    // actions, and the returned codes are not used.
    nova({kPrefeitura, "02", "04", "01", "10", "302", "0004", "1003"}, 18000000 * d.escala, 5,
         "IN");
}

// Produces one RGF and one RREO declaration for each of the six bimesters, twelve in all.
void publicacoes(Demonstracao& d) {
    // Index 0 is empty so that a QDate month number picks its name directly.
    const char* const meses[] = {"",        "janeiro",  "fevereiro", "março",  "abril",
                                 "maio",    "junho",    "julho",     "agosto", "setembro",
                                 "outubro", "novembro", "dezembro"};
    for (int b = 1; b <= 6; ++b) {
        // publicada no fim do mês seguinte ao bimestre
        const QDate publicacao(kAno + (b == 6 ? 1 : 0), b == 6 ? 1 : 2 * b + 1, 28);
        for (const char* tipo : {"RGF", "RREO"}) {
            const QString nome =
                QString::fromLatin1(tipo) == QStringLiteral("RGF")
                    ? QStringLiteral("Relatório de Gestão Fiscal (RGF)")
                    : QStringLiteral("Relatório Resumido da Execução Orçamentária (RREO)");
            Publicacao p;
            p.tipo = QString::fromLatin1(tipo);
            p.bimestre = QString::number(b);
            p.exercicio = QString::number(kAno);
            // Odd bimesters are published in the first place and even ones in the second.
            p.local = b % 2 ? QStringLiteral("DIÁRIO OFICIAL DOS MUNICÍPIOS DO ESTADO DE ALAGOAS")
                            : QStringLiteral("QUADRO DE AVISOS DA PREFEITURA MUNICIPAL DE EXEMPLO");
            p.data = publicacao;
            // QString::arg replaces every occurrence of the lowest marker still left. %4, %5 and
            // %6 each appear twice, so both places get filled.
            p.texto = QStringLiteral("DECLARAÇÃO DE PUBLICAÇÃO\r\n\r\nDeclaramos, para os devidos "
                                     "fins, que o %1 referente ao %2º bimestre de %3 foi "
                                     "publicado em %4 de %5 de %6, em cumprimento à Lei "
                                     "Complementar nº 101/2000.\r\n\r\nExemplo/AL, %4 de %5 de %6.")
                          .arg(nome)
                          .arg(b)
                          .arg(kAno)
                          .arg(publicacao.day())
                          .arg(QString::fromUtf8(meses[publicacao.month()]))
                          .arg(publicacao.year());
            d.publicacoes.push_back(p);
        }
    }
}

} // namespace

void montarLeis(Demonstracao& d) {
    leis(d);
}

// Must run after montarOrcamento, which fills orcadas, and after montarLeis, which fills
// programasPlano. Otherwise actions would be missing or would carry codprog 0.
void montarPlanejamento(Demonstracao& d) {
    acoes(d);
    publicacoes(d);
}

} // namespace tceal::demo::modelo
