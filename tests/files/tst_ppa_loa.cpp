// Arquivos do planejamento: metas do PPA com as alterações em vigor antes de 1º de
// janeiro, leis do orçamento, receita e despesa da LOA repartidas pelo banco e as
// leis que alteraram o orçamento em cada bimestre.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Entidade 1 (a da instalação) e 2. Leis: 3 entra em vigor em 31/12/2011 (conta no
// PPA), 4 em 01/01/2012 (não conta no PPA; é alteração do 1º bimestre), 5 em maio e
// 6 em setembro; a 6 tem o maior código, embora seja a mais antiga.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);
INSERT INTO TABPODER VALUES ('01', 'PODER LEGISLATIVO');
INSERT INTO TABPODER VALUES ('02', 'PODER EXECUTIVO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('02', '02', '01', 'ADMINISTRACAO', 1);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('02', '03', '01', 'SAUDE', 1);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('01', '01', '01', 'CAMARA', 12);

INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, PERCE) VALUES ('150/2011', '2011-12-12', '2011-12-14', 30.00);
INSERT INTO PPA_CADASTRO VALUES (1, 'PPA', '100/2009', '2009-12-15', '2009-12-18', '2010-01-01');
INSERT INTO PPA_CADASTRO VALUES (2, 'LDO', '200/2011', '2011-06-28', '2011-06-30', NULL);
INSERT INTO PPA_CADASTRO VALUES (3, 'ALT', '300/2011', '2011-12-10', '2011-12-12', '2011-12-31');
INSERT INTO PPA_CADASTRO VALUES (4, 'ALT', '400/2011', '2011-12-20', '2011-12-22', '2012-01-01');
INSERT INTO PPA_CADASTRO VALUES (5, 'ALT', '500/2012', '2012-04-20', '2012-04-28', '2012-05-01');
INSERT INTO PPA_CADASTRO VALUES (6, 'ALT', '600/2012', '2012-03-01', '2012-03-05', '2012-09-01');
INSERT INTO PPA_PROGRAMA VALUES (1, '0002');
INSERT INTO PPA_PROGRAMA VALUES (2, '0003');

-- 1 e 2: mesmo grupo (nova e incluída pela lei 3); 3 incluída pela lei de 01/01;
-- 5 incluída pela lei de maio; 6 nova sem metas financeiras; 4 da entidade 2.
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC,
    META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (1, 1, 1, 1, '02', '02', '01', '2001', 'NV', 10, 20, 30, 40, 1000.10, 2000.20, 3000.30, 4000.40);
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC,
    META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (2, 3, 1, 1, '02', '02', '01', '2001', 'IN', 1, 1, 1, 1, 0.01, 0.02, 0.03, 0.04);
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC,
    META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (3, 4, 2, 1, '02', '03', '01', '2002', 'IN', 5, 5, 5, 5, 50, 50, 50, 50);
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC,
    META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (4, 1, 1, 2, '01', '01', '01', '2002', 'NV', 0.50, 0.25, 0, 0, 1.10, 2.20, 3.30, 4.40);
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC,
    META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (5, 5, 1, 1, '02', '02', '01', '2003', 'IN', 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, TIPO_LANC,
    META1, META2, META3, META4)
    VALUES (6, 1, 2, 1, '02', '02', '01', '2002', 'NV', 10, 20, 30, 40);
-- Alterações da ação 1: só a da lei 3 conta.
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, META1, ANO1) VALUES (1, 3, 5, 100.00);
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, META2, ANO2) VALUES (1, 4, 7, 700.00);
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, META3, ANO3) VALUES (1, 5, 9, 900.00);

-- Vínculos: 001 e 003 levam ao mesmo vínculo do tribunal; 002 sem vínculo.
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', '010000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '002', 'SEM', NULL);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '003', 'LIVRE 2', '010000000');

-- 4111 e 9111 no nível 4; 4112 em nenhum nível; 4113 só no nível 10.
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4111', 'IMPOSTO PREDIAL', 'A', '4', '41', '411', '4111', '4111', '4111', '4111', '4111', '4111', '4111');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('9111', 'DEDUÇÕES DA RECEITA', 'A', '9', '91', '911', '9111', '9111', '9111', '9111', '9111', '9111', '9111');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4112', 'TAXAS', 'A', '4', '41', '411', '411', '411', '411', '411', '411', '411', '411');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4113', 'OUTRAS', 'S', '4', '41', '411', '411', '411', '411', '411', '411', '411', '4113');

-- Fichas 1 e 7: mesma conta e vínculos que dão o mesmo vínculo do tribunal. A 6
-- tem conta fora do plano; a previsão 8 não tem ficha; a 9 não tem vínculo.
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (1, 1, '4111', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (2, 1, '9111', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (3, 1, '4112', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (4, 1, '4113', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (5, 2, '4111', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (6, 1, '4999', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (7, 1, '4111', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE, EXTRA) VALUES (9, 1, '4111', 'N');
INSERT INTO RECORC VALUES (1, 1, '001', '001', 60.00);
INSERT INTO RECORC VALUES (7, 1, '001', '003', 40.00);
INSERT INTO RECORC VALUES (2, 1, '001', '001', 120.00);
INSERT INTO RECORC VALUES (3, 1, '001', '002', 12.00);
INSERT INTO RECORC VALUES (4, 1, '001', '001', 0.10);
INSERT INTO RECORC VALUES (5, 2, '001', '001', 60.00);
INSERT INTO RECORC VALUES (6, 1, '001', '001', 1.00);
INSERT INTO RECORC VALUES (8, 1, '001', '001', 2.00);
INSERT INTO RECORC VALUES (9, 1, '009', '009', 3.00);

-- Dotações: 1 e 2 só diferem no vínculo da suíte; 4 sem vínculo cadastrado.
INSERT INTO DESORC VALUES (1, 1, '02', '02', '01', '04', '122', '0002', '2001', '3', '3', '90', '30', '00', '001', '001', 600.00);
INSERT INTO DESORC VALUES (2, 1, '02', '02', '01', '04', '122', '0002', '2001', '3', '3', '90', '30', '00', '001', '003', 400.00);
INSERT INTO DESORC VALUES (3, 1, '02', '02', '01', '04', '122', '0002', '2001', '3', '3', '90', '30', '01', '001', '002', 12.00);
INSERT INTO DESORC VALUES (4, 1, '02', '02', '01', '04', '122', '0002', '2001', '3', '3', '90', '30', '00', '009', '009', 5.00);
INSERT INTO DESORC VALUES (5, 2, '01', '01', '01', '01', '031', '0002', '2002', '3', '1', '90', '11', '00', '001', '001', 24.00);

-- Decretos: 1 e 2 da mesma lei em maio e junho; 3 sem publicação; 4 da própria
-- LOA; 8 de lei com o número da LOA mas de outro ano; 5 em julho; 6 de 2011;
-- 7 numa ficha da entidade 2.
INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1);
INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (2, 2);
INSERT INTO CADDECRETO VALUES (1, 'L10/2012', '2012-04-20', '2012-04-25', '2012-05-10');
INSERT INTO CADDECRETO VALUES (2, 'L10/2012', '2012-04-20', '2012-04-25', '2012-06-01');
INSERT INTO CADDECRETO VALUES (3, 'L11/2012', '2012-05-02', NULL, '2012-06-15');
INSERT INTO CADDECRETO VALUES (4, '150/2011', '2011-12-12', '2011-12-14', '2012-05-20');
INSERT INTO CADDECRETO VALUES (5, 'L12/2012', '2012-06-28', '2012-06-30', '2012-07-01');
INSERT INTO CADDECRETO VALUES (6, 'L13/2011', '2011-05-01', '2011-05-02', '2011-05-10');
INSERT INTO CADDECRETO VALUES (7, 'L14/2012', '2012-05-03', '2012-05-04', '2012-05-15');
INSERT INTO CADDECRETO VALUES (8, '150/2011', '2010-05-05', '2010-05-06', '2012-06-20');
INSERT INTO DESALD VALUES (1, 1, 1, '2012-05-10', 2, 10.00);
INSERT INTO DESALD VALUES (2, 1, 2, '2012-06-01', 2, 10.00);
INSERT INTO DESALD VALUES (3, 1, 3, '2012-06-15', 2, 10.00);
INSERT INTO DESALD VALUES (4, 1, 4, '2012-05-20', 2, 10.00);
INSERT INTO DESALD VALUES (5, 1, 5, '2012-07-01', 2, 10.00);
INSERT INTO DESALD VALUES (6, 1, 6, '2011-05-10', 2, 10.00);
INSERT INTO DESALD VALUES (7, 2, 7, '2012-05-15', 2, 10.00);
INSERT INTO DESALD VALUES (8, 1, 8, '2012-06-20', 2, 10.00);
)";

// CNPJ of entity 1 as the records carry it; TABEMPRESA stores it with punctuation.
const QByteArray kCnpj1 = "12345678000190";
// CNPJ of entity 2, whose records come from ação 4, receita ficha 5, dotação 5 and decreto 7.
const QByteArray kCnpj2 = "98765432000110";
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
const QString kEnt2 = QStringLiteral("00002 - CAMARA");
// Code 00000 selects every entity; the expected rows for it are the union of the two entities'
// rows.
const QString kTodas = QStringLiteral("00000 - TODAS");
// Same date for every run; bimestres 4 and 6 are generated with it in alteracoesDoBimestre, so it
// does not limit which bimestre can be asked for.
const QDate kHoje(2012, 7, 15);

using Registros = QList<QByteArray>;

// Metas de um grupo: quatro físicas, total, quatro financeiras, total.
QByteArray ppa(const QByteArray& ug, const QList<QByteArray>& codigos,
               const QList<QByteArray>& metas) {
    // Sixteen names matched by position with ug, "2012", the four codes and the ten metas, so
    // codigos must hold four values and metas ten.
    const QList<QByteArray> nomes{
        "CodUndGestora",      "Exercicio",          "CodOrgao",           "CodUndOrcamentaria",
        "CodPrograma",        "CodProjAtividade",   "MetaFisica1Ano",     "MetaFisica2Ano",
        "MetaFisica3Ano",     "MetaFisica4Ano",     "MetaFisicaTotal",    "MetaFinanceira1Ano",
        "MetaFinanceira2Ano", "MetaFinanceira3Ano", "MetaFinanceira4Ano", "MetaFinanceiraTotal"};
    // Builds the values as {ug, "2012"} + codigos + metas before serializing.
    return registroSicap("Ppa", nomes, QList<QByteArray>{ug, "2012"} + codigos + metas);
}

// Conta da receita prevista: vínculo, conta, valor, descrição, tipo, nível e bimestres.
QByteArray loaReceita(const QByteArray& ug, const QList<QByteArray>& conta,
                      const QList<QByteArray>& bimestres) {
    // CodOrgao and CodUndOrcamentaria are fixed at "99" and "9999" in every expected receita, so
    // conta must carry six values and bimestres six.
    const QList<QByteArray> nomes{"CodUndGestora",
                                  "Exercicio",
                                  "CodOrgao",
                                  "CodUndOrcamentaria",
                                  "CodRecVinculado",
                                  "CodContaReceita",
                                  "ValorReceitaOrcada",
                                  "Descricao",
                                  "TipoNivelConta",
                                  "NumNivelConta",
                                  "MetaArrecadacao1Bimestre",
                                  "MetaArrecadacao2Bimestre",
                                  "MetaArrecadacao3Bimestre",
                                  "MetaArrecadacao4Bimestre",
                                  "MetaArrecadacao5Bimestre",
                                  "MetaArrecadacao6Bimestre"};
    return registroSicap("LoaReceita", nomes,
                         QList<QByteArray>{ug, "2012", "99", "9999"} + conta + bimestres);
}

// Dotação: classificação (órgão a vínculo), dotação inicial e os doze meses.
QByteArray loaDespesa(const QByteArray& ug, const QList<QByteArray>& classificacao,
                      const QByteArray& dotacao, const QList<QByteArray>& meses) {
    // 23 names: ug, "2012", eight classification codes, the initial allotment and twelve months,
    // so meses must hold twelve values, e.g. repetido("83.33", 11, "83.37").
    const QList<QByteArray> nomes{
        "CodUndGestora", "Exercicio",       "CodOrgao",       "CodUndOrcamentaria",
        "CodFuncao",     "CodSubFuncao",    "CodPrograma",    "CodProjAtividade",
        "CodRubrica",    "CodRecVinculado", "DotacaoInicial", "Janeiro",
        "Fevereiro",     "Marco",           "Abril",          "Maio",
        "Junho",         "Julho",           "Agosto",         "Setembro",
        "Outubro",       "Novembro",        "Dezembro"};
    return registroSicap("LoaDespesa", nomes,
                         QList<QByteArray>{ug, "2012"} + classificacao + QList{dotacao} + meses);
}

// Gives vezes copies of valor followed by ultimo; repetido("16.66", 5, "16.70") gives six values,
// the last carrying the rounding remainder.
QList<QByteArray> repetido(const QByteArray& valor, int vezes, const QByteArray& ultimo) {
    QList<QByteArray> l(vezes, valor);
    l.append(ultimo);
    return l;
}

// One AlteracoesLeis record; in the expected rows tipo "03" marks a credit law from the decretos
// and "01" a PPA alteration.
QByteArray alteracao(const QByteArray& ug, const QByteArray& bim, const QByteArray& lei,
                     const QByteArray& data, const QByteArray& tipo) {
    return registroSicap(
        "AlteracoesLeis",
        {"CodUndGestora", "Bimestre", "Exercicio", "NumLeiAlteracao", "DataPubLeiAlteracao", "Lei"},
        {ug, bim, "2012", lei, data, tipo});
}

// As leis do orçamento: o começo comum aos dois arquivos, depois o fim de cada um.
const QList<QByteArray> kNomesLeis{"CodUndGestora",
                                   "Exercicio",
                                   "Complementacao",
                                   "NumLeiPPA",
                                   "DataLeiPPA",
                                   "DataPubLeiPPA",
                                   "NumLDO",
                                   "DataLDO",
                                   "DataPubLDO",
                                   "NumLOA",
                                   "DataLOA",
                                   "DataPubLOA",
                                   "PercCreditoAdicional",
                                   "PercOpCreditoAntecipacao",
                                   "PercOpCreditoInterno",
                                   "PercOpCreditoExterno"};
// Values for kNomesLeis by position: the PPA from cadastro 1, the LDO from cadastro 2, the LOA and
// its 30.00 percentage from PARAMORC, written as "30"; the empty Complementacao and the three zero
// percentages have no source row in kDados.
const QList<QByteArray> kLeis{kCnpj1,       "2012",       "",           "100/2009",
                              "15/12/2009", "18/12/2009", "200/2011",   "28/06/2011",
                              "30/06/2011", "150/2011",   "12/12/2011", "14/12/2011",
                              "30",         "0",          "0",          "0"};

// PpaLoa takes the common start plus the alteration's number and publication date.
QByteArray ppaLoa(const QList<QByteArray>& comeco, const QByteArray& lei, const QByteArray& data) {
    return registroSicap("PpaLoa",
                         kNomesLeis + QList<QByteArray>{"NumLeiAlteracao", "DataPubLeiAlteracao"},
                         comeco + QList<QByteArray>{lei, data});
}

// LeisOrcamentarias adds three fields; the middle one, the alteration's law date, is always
// expected empty, even though cadastro 6 has a DTLEI.
QByteArray leisOrcamentarias(const QList<QByteArray>& comeco, const QByteArray& lei,
                             const QByteArray& data) {
    return registroSicap("LeisOrcamentarias",
                         kNomesLeis + QList<QByteArray>{"NumLeiAlteracaoPPA", "DataLeiAlteracaoPPA",
                                                        "DataPubLeiAlteracaoPPA"},
                         comeco + QList<QByteArray>{lei, "", data});
}

// Files of the budget run; alteracoesDoBimestre checks that none of them is written in a bimestre
// run.
const QStringList kArquivosOrcamento{"PpaLoa.xml", "Ppa.xml", "LoaReceita.xml", "LoaDespesa.xml",
                                     "LeisOrcamentarias.xml"};

} // namespace

class TstPpaLoa : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // Budget run for entity 1, built once; the data-driven slots reuse it when the row's entity is
    // kEnt1 and call gerar for the others.
    Execucao orcamento1_;

private slots:
    // The result is not checked here; linhasDoOrcamento checks each file's status and findings
    // instead.
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        orcamento1_ = inst_->gerar("00 - ORÇAMENTO", kEnt1, kHoje);
    }

    // Os cinco arquivos do orçamento, na ordem, sem achados.
    void linhasDoOrcamento() {
        // Budget files in list order; registros holds the expected count for each, by the same
        // index.
        const QStringList listas{"PPALOA.XML", "PPA.XML", "LOARECEITA.XML", "LOADESPESA.XML",
                                 "LEISORCAMENTARIAS.XML"};
        // Counts traced from kDados: one PpaLoa, two Ppa groups (grupo1 and grupo6), four receitas
        // of entity 1, two dotações after 1 and 2 merge, and one LeisOrcamentarias.
        const QStringList registros{"1", "2", "4", "2", "1"};
        for (qsizetype i = 0; i < listas.size(); ++i) {
            const LinhaLista l = orcamento1_.linha(listas[i]);
            QCOMPARE(l.arquivo, listas[i]);
            QCOMPARE(l.tipo, QString("Orçamento"));
            QCOMPARE(l.registros, registros[i]);
            QCOMPARE(l.status, QString("Arquivo Gerado com Sucesso"));
            QVERIFY(orcamento1_.achadosDe(listas[i]).isEmpty());
        }
        // AlteracoesLeis belongs to bimestre runs; the budget run neither writes it nor lists it.
        QVERIFY(!orcamento1_.existe("AlteracoesLeis.xml"));
        QVERIFY(orcamento1_.linha("ALTERACOESLEIS.XML").arquivo.isEmpty());
    }

    // Grupo1 traced: physical metas 10 + 1 + 5 = 16, 20 + 1 = 21, 30 + 1 = 31, 40 + 1 = 41, total
    // 109; financial 1000.10 + 0.01 + 100.00 = 1100.11, then 2000.22, 3000.33, 4000.44, total
    // 10101.10. The alteration of lei 3 adds to the action's values rather than replacing them.
    void metasDoPpa_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Registros>("esperados");
        // Ações 1 e 2 somadas, mais a alteração da lei 3 (5 e 100,00 no 1º ano);
        // as das leis 4 (01/01) e 5 (maio) e as ações 3 e 5 ficam de fora.
        const QByteArray grupo1 = ppa(kCnpj1, {"02", "0201", "0002", "2001"},
                                      {"16.00", "21.00", "31.00", "41.00", "109.00", "1100.11",
                                       "2000.22", "3000.33", "4000.44", "10101.10"});
        // 10 + 20 + 30 + 40; metas financeiras nulas valem zero.
        const QByteArray grupo6 = ppa(
            kCnpj1, {"02", "0201", "0003", "2002"},
            {"10.00", "20.00", "30.00", "40.00", "100.00", "0.00", "0.00", "0.00", "0.00", "0.00"});
        // Ação 4 of entity 2 alone: unit 01/01/01 gives "01" and "0101", fractional metas keep two
        // decimals and total 0.75, the financial total is 11.00.
        const QByteArray camara =
            ppa(kCnpj2, {"01", "0101", "0002", "2002"},
                {"0.50", "0.25", "0.00", "0.00", "0.75", "1.10", "2.20", "3.30", "4.40", "11.00"});
        QTest::newRow("entidade 1") << kEnt1 << Registros{grupo1, grupo6};
        QTest::newRow("entidade 2") << kEnt2 << Registros{camara};
        // The union of both entities' groups; gerar is called with kTodas for this row.
        QTest::newRow("todas") << kTodas << Registros{grupo1, grupo6, camara};
    }
    void metasDoPpa() {
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        // Rows for other entities are generated with the short reference "00".
        const Execucao e = entidade == kEnt1 ? orcamento1_ : inst_->gerar("00", entidade, kHoje);
        // Sorted on both sides, so the order of groups in Ppa.xml is not checked.
        QCOMPARE(ordenados(registrosDe(e.arquivo("Ppa.xml"), "Ppa")), ordenados(esperados));
    }

    // A lei de 01/01 não entra nas metas, mas a unidade da ação que ela incluiu
    // entra no arquivo de unidades do orçamento.
    void leiDePrimeiroDeJaneiro() {
        const QByteArray ppaXml = orcamento1_.arquivo("Ppa.xml");
        // Keeps the check below from passing on an empty Ppa.xml.
        QVERIFY(!ppaXml.isEmpty());
        // 0301 is órgão 03, unidade 01, the unit of ação 3, which lei 4 includes from 2012-01-01.
        QVERIFY(!ppaXml.contains("<CodUndOrcamentaria>0301</CodUndOrcamentaria>"));
        // UndOrcamentaria.xml comes from the same budget run as Ppa.xml.
        QVERIFY(orcamento1_.arquivo("UndOrcamentaria.xml")
                    .contains("<CodUndOrcamentaria>0301</CodUndOrcamentaria>"));
    }

    // As leis vêm da instalação (entidade 1) qualquer que seja a entidade escolhida.
    void leisDoOrcamento_data() {
        // Both rows expect the same records, with kCnpj1 as CodUndGestora even when entity 2 is
        // chosen.
        QTest::addColumn<QString>("entidade");
        QTest::newRow("entidade 1") << kEnt1;
        QTest::newRow("entidade 2") << kEnt2;
    }
    void leisDoOrcamento() {
        QFETCH(QString, entidade);
        const Execucao e = entidade == kEnt1 ? orcamento1_ : inst_->gerar("00", entidade, kHoje);
        // A alteração é a de maior código (6), não a mais recente.
        QCOMPARE(e.arquivo("PpaLoa.xml"), arquivoSicap({ppaLoa(kLeis, "600/2012", "05/03/2012")}));
        QCOMPARE(e.arquivo("LeisOrcamentarias.xml"),
                 arquivoSicap({leisOrcamentarias(kLeis, "600/2012", "05/03/2012")}));
    }

    // Traced: fichas 1 (60.00) and 7 (40.00) merge into one 4111 record of 100.00; ficha 9 (4111,
    // vínculo 009 absent from VINCODIGO), ficha 6 (4999, outside CONPLA_TCE) and previsão 8 (no
    // RECDIS ficha) yield no record, as entity 1 expects only four.
    void receitaPrevista_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Registros>("esperados");
        // 60,00 + 40,00 de vínculos que dão o mesmo do tribunal: 2 × 8,33 e a sobra
        // de 0,04 no 6º bimestre.
        const QByteArray r4111 =
            loaReceita(kCnpj1, {"010000000", "4111", "100.00", "IMPOSTO PREDIAL", "A", "4"},
                       repetido("16.66", 5, "16.70"));
        // Dedução: total e metas negativos.
        const QByteArray r9111 =
            loaReceita(kCnpj1, {"010000000", "9111", "-120.00", "DEDUCOES DA RECEITA", "A", "4"},
                       repetido("-20.00", 5, "-20.00"));
        // Sem vínculo do tribunal e sem nível achado.
        const QByteArray r4112 = loaReceita(
            kCnpj1, {"001000000", "4112", "12.00", "TAXAS", "A", "0"}, repetido("2.00", 5, "2.00"));
        // Nível 10 (sem o zero à esquerda); o duodécimo é zero e tudo vai para o 6º.
        const QByteArray r4113 =
            loaReceita(kCnpj1, {"010000000", "4113", "0.10", "OUTRAS", "S", "10"},
                       repetido("0.00", 5, "0.10"));
        // Ficha 5 of entity 2: 60.00 / 6 = 10.00 per bimestre, with no remainder.
        const QByteArray camara =
            loaReceita(kCnpj2, {"010000000", "4111", "60.00", "IMPOSTO PREDIAL", "A", "4"},
                       repetido("10.00", 5, "10.00"));
        QTest::newRow("entidade 1") << kEnt1 << Registros{r4111, r9111, r4112, r4113};
        QTest::newRow("entidade 2") << kEnt2 << Registros{camara};
        // Union of both entities; ficha 5 is not merged into 4111 of entity 1, though the account
        // and vínculo match.
        QTest::newRow("todas") << kTodas << Registros{r4111, r9111, r4112, r4113, camara};
    }
    void receitaPrevista() {
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        const Execucao e = entidade == kEnt1 ? orcamento1_ : inst_->gerar("00", entidade, kHoje);
        // Sorted, so the order of the receita accounts in the file is not checked.
        QCOMPARE(ordenados(registrosDe(e.arquivo("LoaReceita.xml"), "LoaReceita")),
                 ordenados(esperados));
    }

    // Dotação 4 (vínculo 009/009, absent from VINCODIGO) yields no record; dotação 3 has '01' in
    // its last element and vínculo 002 without VINCULO_TCE, so it stays apart with "001000000".
    void despesaFixada_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Registros>("esperados");
        // 600,00 + 400,00 num só registro: 83,33 por mês e 83,37 em dezembro.
        const QByteArray d1 = loaDespesa(
            kCnpj1, {"02", "0201", "04", "122", "0002", "2001", "33390300000000000", "010000000"},
            "1000.00", repetido("83.33", 11, "83.37"));
        // 12.00 / 12 = 1.00 a month, nothing left over for December.
        const QByteArray d3 = loaDespesa(
            kCnpj1, {"02", "0201", "04", "122", "0002", "2001", "33390300100000000", "001000000"},
            "12.00", repetido("1.00", 11, "1.00"));
        // Dotação 5 of entity 2: 24.00 / 12 = 2.00 a month.
        const QByteArray camara = loaDespesa(
            kCnpj2, {"01", "0101", "01", "031", "0002", "2002", "33190110000000000", "010000000"},
            "24.00", repetido("2.00", 11, "2.00"));
        QTest::newRow("entidade 1") << kEnt1 << Registros{d1, d3};
        QTest::newRow("entidade 2") << kEnt2 << Registros{camara};
        // Union of both entities' dotações.
        QTest::newRow("todas") << kTodas << Registros{d1, d3, camara};
    }
    void despesaFixada() {
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        const Execucao e = entidade == kEnt1 ? orcamento1_ : inst_->gerar("00", entidade, kHoje);
        QCOMPARE(ordenados(registrosDe(e.arquivo("LoaDespesa.xml"), "LoaDespesa")),
                 ordenados(esperados));
    }

    // Leis de crédito do bimestre (ordem livre entre elas) e, depois, as
    // alterações do PPA que entram em vigor nele.
    void alteracoesDoBimestre_data() {
        // Bimestre 3 is May and June: decretos 1 and 2 share law L10 and give one record with its
        // publication date 25/04/2012; decreto 3 has no publication and takes the law date
        // 02/05/2012; decreto 4 matches the LOA in number and date; decreto 8 matches only the
        // number; decreto 6 is of 2011.
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Registros>("creditos");
        QTest::addColumn<Registros>("planos");
        // L10 uma vez só; L11 com a data da lei; a LOA fica de fora, mas não a lei
        // de mesmo número de 2010.
        const Registros creditos1{alteracao(kCnpj1, "3", "L10/2012", "25/04/2012", "03"),
                                  alteracao(kCnpj1, "3", "L11/2012", "02/05/2012", "03"),
                                  alteracao(kCnpj1, "3", "150/2011", "06/05/2010", "03")};
        // Lei 5 enters into force 2012-05-01, inside bimestre 3, and carries its publication date
        // 28/04/2012; lei 6 (September) belongs to no bimestre tested here.
        const QByteArray plano1 = alteracao(kCnpj1, "3", "500/2012", "28/04/2012", "01");
        // Decreto 7 is on ficha 2, which DESDIS gives to entity 2, so it shows only under entity 2
        // and "todas".
        const QByteArray credito2 = alteracao(kCnpj2, "3", "L14/2012", "04/05/2012", "03");
        QTest::newRow("3º, entidade 1")
            << "03 - BIMESTRE" << kEnt1 << creditos1 << Registros{plano1};
        // A alteração do PPA é da entidade da instalação: o filtro a tira.
        QTest::newRow("3º, entidade 2")
            << "03 - BIMESTRE" << kEnt2 << Registros{credito2} << Registros{};
        // Credits of both entities, then the single PPA alteration.
        QTest::newRow("3º, todas")
            << "03 - BIMESTRE" << kTodas << Registros(creditos1 + Registros{credito2})
            << Registros{plano1};
        // A lei que entra em vigor em 01/01 é alteração do 1º bimestre.
        QTest::newRow("1º") << "01 - BIMESTRE" << kEnt1 << Registros{}
                            << Registros{alteracao(kCnpj1, "1", "400/2011", "22/12/2011", "01")};
        // Decreto 5, of 2012-07-01, falls in bimestre 4, with its law's publication date.
        QTest::newRow("4º") << "04 - BIMESTRE" << kEnt1
                            << Registros{alteracao(kCnpj1, "4", "L12/2012", "30/06/2012", "03")}
                            << Registros{};
        // Nothing in the data falls in November or December, yet the file must still exist.
        QTest::newRow("6º, vazio") << "06 - BIMESTRE" << kEnt1 << Registros{} << Registros{};
    }
    void alteracoesDoBimestre() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, creditos);
        QFETCH(Registros, planos);
        const Execucao e = inst_->gerar(referencia, entidade, kHoje);
        // The file is written for every bimestre, even with no records.
        QVERIFY(e.existe("AlteracoesLeis.xml"));
        const Registros lidos = registrosDe(e.arquivo("AlteracoesLeis.xml"), "AlteracoesLeis");
        // Checked first so the slices below cannot hide extra records.
        QCOMPARE(lidos.size(), creditos.size() + planos.size());
        // Credits come first and may be in any order among themselves.
        QCOMPARE(ordenados(lidos.mid(0, creditos.size())), ordenados(creditos));
        // PPA alterations follow the credits and are compared in order.
        QCOMPARE(lidos.mid(creditos.size()), planos);
        const LinhaLista l = e.linha("ALTERACOESLEIS.XML");
        QCOMPARE(l.registros, QString::number(lidos.size()));
        // The status depends only on whether any record was written.
        QCOMPARE(l.status, lidos.isEmpty() ? QString("Arquivo sem Registros")
                                           : QString("Arquivo Gerado com Sucesso"));
        // Os arquivos do orçamento não saem num bimestre.
        for (const QString& nome : kArquivosOrcamento)
            QVERIFY2(!e.existe(nome), qPrintable(nome));
    }

    // Instalação sem alteração do PPA: número vazio e data zerada. Uma segunda lei
    // do PPA faz o banco recusar a consulta das leis, e a execução para ali.
    void semAlteracaoEDuasLeis() {
        // One PPA, one LDO and the LOA parameters, no ALT cadastro; no actions, receitas or
        // dotações, so only the leis files are compared.
        Instalacao inst(QStringLiteral(R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, PERCE) VALUES ('150/2011', '2011-12-12', '2011-12-14', 30.00);
INSERT INTO PPA_CADASTRO VALUES (1, 'PPA', '100/2009', '2009-12-15', '2009-12-18', '2010-01-01');
INSERT INTO PPA_CADASTRO VALUES (2, 'LDO', '200/2011', '2011-06-28', '2011-06-30', NULL);
)"));
        QVERIFY(inst.valida());
        const Execucao e = inst.gerar("00 - ORÇAMENTO", kEnt1, kHoje);
        QCOMPARE(e.arquivo("PpaLoa.xml"), arquivoSicap({ppaLoa(kLeis, "", "00/00/0000")}));
        QCOMPARE(e.arquivo("LeisOrcamentarias.xml"),
                 arquivoSicap({leisOrcamentarias(kLeis, "", "00/00/0000")}));

        // Runs on the same Instalacao, so the first run's rows are still there; only the second
        // 'PPA' cadastro is new.
        inst.executar("INSERT INTO PPA_CADASTRO VALUES (3, 'PPA', '101/2009', NULL, NULL, NULL)");
        const Execucao falha = inst.gerar("00 - ORÇAMENTO", kEnt1, kHoje);
        // Falha, not SemAchados, is the run's result.
        QCOMPARE(falha.resultado, Gerador::Resultado::Falha);
        // No status is recorded for PPALOA.XML and the file is not written.
        QVERIFY(falha.linha("PPALOA.XML").status.isEmpty());
        QVERIFY(!falha.existe("PpaLoa.xml"));
        // PPA.XML, next in the list order checked by linhasDoOrcamento, gets no line at all.
        QVERIFY(falha.linha("PPA.XML").arquivo.isEmpty());
    }
};

// Builds main on a QCoreApplication; no GUI is started for these slots.
QTEST_GUILESS_MAIN(TstPpaLoa)
#include "tst_ppa_loa.moc"
