// Arquivo de receita: linhas das fichas, dos ancestrais em cada nível e das
// contas sintéticas zeradas, mês a mês, com o sinal trocado nas contas 9.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Plano: 4 > 41 > 411 > 4111 (analítica); 41 > 412 > 4121; 41 > 419; 4 > 42;
// 9 > 91 > 911. Cada conta repete o próprio código nos níveis abaixo do seu.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4', 'S', '4', '4', '4', '4', '4', '4', '4', '4', '4', '4');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('41', 'S', '4', '41', '41', '41', '41', '41', '41', '41', '41', '41');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('411', 'S', '4', '41', '411', '411', '411', '411', '411', '411', '411', '411');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4111', 'A', '4', '41', '411', '4111', '4111', '4111', '4111', '4111', '4111', '4111');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('412', 'S', '4', '41', '412', '412', '412', '412', '412', '412', '412', '412');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4121', 'A', '4', '41', '412', '4121', '4121', '4121', '4121', '4121', '4121', '4121');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('419', 'S', '4', '41', '419', '419', '419', '419', '419', '419', '419', '419');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('42', 'S', '4', '42', '42', '42', '42', '42', '42', '42', '42', '42');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('9', 'S', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('91', 'S', '9', '91', '91', '91', '91', '91', '91', '91', '91', '91');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('911', 'A', '9', '91', '911', '911', '911', '911', '911', '911', '911', '911');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('3', 'S', '3', '3', '3', '3', '3', '3', '3', '3', '3', '3');

-- Fichas: 411 é ao mesmo tempo conta de ficha e ancestral de 4111; a ficha 4 é
-- extraorçamentária com a mesma conta da ficha 1; a 5 é da entidade 2.
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (1, 1, '1112', '4111', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (2, 1, '1113', '411', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (3, 1, '9001', '911', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (4, 1, '1112', '4111', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (5, 2, '1112', '4121', 'N');

INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (1, 1, 100.00, '2012-01-10');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (2, 1, 50.50, '2012-02-15');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (3, 1, 999.00, '2012-03-01');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (4, 2, 10.00, '2012-01-20');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (5, 3, 150.00, '2012-02-05');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (6, 4, 1.00, '2012-01-05');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (7, 5, 7.00, '2012-01-07');

-- Diário do 1º bimestre de acordo com a receita orçamentária (verificação prévia).
INSERT INTO CONDIA_TCE VALUES (1, '2012-02-29', '4111', 0, 160.50, 10, 1);
INSERT INTO CONDIA_TCE VALUES (2, '2012-02-29', '4121', 0, 7.00, 10, 2);
)";

// Runs the generator over a fixed chart of accounts and a set of revenue postings, then checks
// Receita.xml record by record. The helpers build each expected record with the same field list
// the file uses. bimestre01 groups the records into ordered segments: the ficha rows, then the
// level-3 ancestors, then levels 2 and 1 together with the zeroed synthetic accounts. It compares
// each slice without regard to order inside it, while bimestre06 checks positions for a later
// period. One installation is built in initTestCase and shared by every slot. kCnpj1 holds the
// digits of entity 1's '12.345.678/0001-90' with the punctuation removed.
const QByteArray kCnpj1 = "12345678000190";
// Entity 2's CNPJ is already stored without punctuation, so it appears unchanged.
const QByteArray kCnpj2 = "98765432000110";
// The generation date passed to every gerar call, for both periods checked.
const QDate kHoje(2012, 7, 15);

// Um registro; os meses não dados são "0.00".
QByteArray receita(const QByteArray& ug, const QByteArray& bim, const QByteArray& conta,
                   const QList<QByteArray>& meses) {
    // Twenty names in output order, and the values built below must line up with them one to one:
    // seven fixed fields, twelve months, then CaracPeculiar.
    const QList<QByteArray> nomes{
        "CodUndGestora",      "Bimestre",          "Exercicio",         "CodOrgao",
        "CodUndOrcamentaria", "CodContaReceita",   "CodCredor",         "RealizadaJaneiro",
        "RealizadaFevereiro", "RealizadaMarco",    "RealizadaAbril",    "RealizadaMaio",
        "RealizadaJunho",     "RealizadaJulho",    "RealizadaAgosto",   "RealizadaSetembro",
        "RealizadaOutubro",   "RealizadaNovembro", "RealizadaDezembro", "CaracPeculiar"};
    // Every expected record carries exercise 2012, órgão '99', unidade orçamentária '9999' and
    // credor '0'.
    QList<QByteArray> valores{ug, bim, "2012", "99", "9999", conta, "0"};
    // Months beyond the given list fall back to '0.00'. For example, r1 passes two months, so
    // March through December become '0.00'. That is how a bimestre 1 record must look even though
    // ficha 1 has a March entry of 999.00.
    for (int m = 0; m < 12; ++m)
        valores.append(m < meses.size() ? meses[m] : QByteArray("0.00"));
    // CaracPeculiar closes the record with '000'.
    valores.append("000");
    // The names and values go to registroSicap in the same order.
    return registroSicap("Receita", nomes, valores);
}

// Builds a record for entity 1, bimestre '1', with only January and February given.
QByteArray r1(const QByteArray& conta, const QByteArray& jan, const QByteArray& fev) {
    return receita(kCnpj1, "1", conta, {jan, fev});
}

// Builds a record for entity 2, bimestre '1', with only January given; entity 2's only entry is
// the January 7.00 on ficha 5.
QByteArray r2(const QByteArray& conta, const QByteArray& jan) {
    return receita(kCnpj2, "1", conta, {jan});
}

using Registros = QList<QByteArray>;
using Segmentos = QList<Registros>;

} // namespace

// The Instalacao is built from kDados once in initTestCase and reused by every slot and data row.
class TstReceita : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        // valida must succeed before any generation runs against the fixture.
        QVERIFY(inst_->valida());
    }

    // Cada segmento é o que uma instrução dá (ordem livre dentro dela); os
    // segmentos vêm em sequência no arquivo.
    void bimestre01_data() {
        // The selection string passed to gerar; '00000 - TODAS' covers both entities.
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Segmentos>("segmentos");
        // Ficha 4111: janeiro soma a ficha extra (1,00); março passa de Mes2 e fica 0.00.
        // 911 troca o sinal; a conta 411 sai como ficha e como ancestral de 4111.
        const Registros fichas1{r1("4111", "101.00", "50.50"), r1("411", "10.00", "0.00"),
                                r1("911", "0.00", "-150.00")};
        // Account 411 appears again here, now as the ancestor of 4111. It carries only the ficha 1
        // and ficha 4 amounts (101.00 and 50.50), not ficha 2's 10.00, which already appeared on
        // the ficha row.
        const Registros nivel3_1{r1("411", "101.00", "50.50")};
        // Level 2 adds the ficha 2 amount: 41 gets 101.00 + 10.00 = 111.00 in January and 50.50 in
        // February. Level 1 account 4 repeats those values, and 91 and 9 repeat 911's -150.00.
        const Registros nivel21_1{r1("41", "111.00", "50.50"), r1("91", "0.00", "-150.00"),
                                  r1("4", "111.00", "50.50"), r1("9", "0.00", "-150.00")};
        // Sintéticas sem ficha nem descendente com ficha; 412 nunca.
        const Registros zeros{r1("419", "0.00", "0.00"), r1("42", "0.00", "0.00")};
        // For entity 1, the zeroed synthetic accounts share the last segment with levels 2 and 1,
        // giving 3 + 1 + 6 = 10 records.
        QTest::newRow("entidade da instalação")
            << "00001 - PREFEITURA" << Segmentos{fichas1, nivel3_1, nivel21_1 + zeros};
        // Outra entidade: sem as linhas zeradas, que são da entidade da instalação.
        QTest::newRow("outra entidade")
            << "00002 - CAMARA"
            << Segmentos{
                   {r2("4121", "7.00")}, {r2("412", "7.00")}, {r2("41", "7.00"), r2("4", "7.00")}};
        // The union keeps the three-segment shape by appending each entity 2 segment to the
        // matching entity 1 segment, giving 4 + 2 + 8 = 14 records.
        QTest::newRow("todas") << "00000 - TODAS"
                               << Segmentos{fichas1 + Registros{r2("4121", "7.00")},
                                            nivel3_1 + Registros{r2("412", "7.00")},
                                            nivel21_1 + zeros +
                                                Registros{r2("41", "7.00"), r2("4", "7.00")}};
    }
    // Sums the segment sizes to get the expected count. It then walks the records in file order
    // and compares each slice after sorting both sides, so order matters between segments but not
    // inside one.
    void bimestre01() {
        QFETCH(QString, entidade);
        QFETCH(Segmentos, segmentos);
        const Execucao e = inst_->gerar("01 - BIMESTRE", entidade, kHoje);
        const Registros lidos = registrosDe(e.arquivo("Receita.xml"), "Receita");
        qsizetype total = 0;
        for (const Registros& s : segmentos)
            total += s.size();
        // Checking the total first stops mid from quietly returning a short slice when records are
        // missing.
        QCOMPARE(lidos.size(), total);
        qsizetype desde = 0;
        for (const Registros& s : segmentos) {
            QCOMPARE(ordenados(lidos.mid(desde, s.size())), ordenados(s));
            desde += s.size();
        }
        // The listing line must report the same count as text, and the file must raise no
        // findings.
        QCOMPARE(e.linha("RECEITA.XML").registros, QString::number(total));
        QVERIFY(e.achadosDe("RECEITA.XML").isEmpty());
    }

    // Bimestre 06: todos os meses podem ter valor; março aparece.
    void bimestre06() {
        // Same fixture for entity 1, now in bimestre 06, where March's 999.00 is kept.
        const Execucao e = inst_->gerar("06 - BIMESTRE", "00001 - PREFEITURA", kHoje);
        const Registros lidos = registrosDe(e.arquivo("Receita.xml"), "Receita");
        // Ten records, as in bimestre01: three ficha rows, one level-3 ancestor, four rows for
        // levels 2 and 1, and two zeroed accounts.
        QCOMPARE(lidos.size(), 10);
        // The ficha rows may come in any order, so each is searched for among the first three
        // records.
        QVERIFY(
            lidos.mid(0, 3).contains(receita(kCnpj1, "6", "4111", {"101.00", "50.50", "999.00"})));
        // Index 3 is the first record after the ficha segment: the 411 ancestor, now including
        // March.
        QCOMPARE(lidos[3], receita(kCnpj1, "6", "411", {"101.00", "50.50", "999.00"}));
        // Account 911 has only a February entry, so all its other months stay '0.00'.
        QVERIFY(lidos.mid(0, 3).contains(receita(kCnpj1, "6", "911", {"0.00", "-150.00"})));
    }
};

QTEST_GUILESS_MAIN(TstReceita)
#include "tst_receita.moc"
