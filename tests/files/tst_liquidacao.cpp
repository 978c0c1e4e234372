// Arquivos de liquidações e comprovantes: número da liquidação com 13 dígitos,
// anulações, ano e mês do empenho pai (só nas liquidações), tipo do documento,
// campos e avisos da nota fiscal, bilhete com e sem linha própria.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Seed SQL loaded by each Instalacao built from it. Empenho 42 is the parent of reforço 51 and of
// anulação 70. Only empenho 42 has a REFFOLHA, so only its liquidations expect a Referencia. Ficha
// 12 is marked EXTRA 'S', and ficha 13 belongs to EMPRESA 2. The five DESSUB rows after the "Fora
// dos dois arquivos" comment (July, 2011, zero value, extra ficha, entity 2) must appear in
// neither generated file. They are why 17 DESSUB rows produce only 12 liquidations.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

-- 10 ordinária, 12 extraorçamentária, 13 da entidade 2.
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (10, 1, '01', '02', '01', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (12, 1, '01', '02', '01', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (13, 2, '02', '01', '01', 'N');

INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '12.345.678/0001-90', 'EMPRESA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (2, '02', '123.456.789-09', 'PESSOA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (3, '03', '999', 'OUTRO');

-- Empenho 42 de março; reforço 51 de maio (pai 42); empenho 60 de abril;
-- anulação 70 de maio (pai 42); empenho 62 de janeiro; 61 na ficha extra; 80 da entidade 2.
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF, REFFOLHA)
    VALUES (1, NULL, 10, 42, '2012-03-10', 1000.00, 'OR', 'N', 1, '03/2012');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF)
    VALUES (2, 1, 10, 51, '2012-05-05', 200.00, 'OR', 'S', 2);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF)
    VALUES (3, NULL, 10, 60, '2012-04-02', 500.00, 'OR', 'N', 3);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF)
    VALUES (6, 1, 10, 70, '2012-05-20', -50.00, 'AN', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF)
    VALUES (5, NULL, 10, 62, '2012-01-10', 300.00, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF)
    VALUES (4, NULL, 12, 61, '2012-03-01', 100.00, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF)
    VALUES (8, NULL, 13, 80, '2012-03-01', 100.00, 'OR', 'N', 1);

INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (1, 1, 1, '2012-03-20', 300.00, 'SERVIÇO PRESTADO', 'NOTA FISCAL');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (1, 2, 2, '2012-05-10', -80.00, 'ANULAÇÃO', 'NOTA FISCAL');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (1, 7, 7, '2012-06-01', 100.00, NULL, 'RECIBO E NOTA');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (2, 1, 1, '2012-05-15', 200.00, NULL, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (3, 1, 1, '2012-04-10', 150.00, NULL, 'NOTA');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (6, 1, 1, '2012-05-21', -50.00, NULL, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (5, 1, 1, '2012-02-01', 100.00, NULL, 'BILHETE AÉREO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (5, 2, 2, '2012-02-02', 50.00, NULL, 'BILHETE');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (5, 3, 3, '2012-02-03', 10.00, NULL, 'DIÁRIA');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (5, 4, 4, '2012-02-04', 20.00, NULL, 'FOLHA DE PAGAMENTO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (5, 5, 5, '2012-02-05', 30.00, NULL, 'CONTRACHEQUE');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (5, 6, 6, '2012-02-06', 40.00, NULL, NULL);
-- Fora dos dois arquivos: julho, 2011, valor zero, ficha extra, entidade 2.
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (3, 2, 2, '2012-07-01', 10.00, NULL, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (3, 3, 3, '2011-12-31', 10.00, NULL, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (3, 4, 4, '2012-04-11', 0, NULL, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (4, 1, 1, '2012-03-02', 100.00, NULL, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC)
    VALUES (8, 1, 1, '2012-03-02', 100.00, NULL, 'RECIBO');

-- Notas: completa (42.1), sem autorização nem série (42.7); 60.1 não tem nota.
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, AUTORIZANF, SERIE, VALOR)
    VALUES (1, 1, '123', '2012-03-18', 'AUT-1', 'A', 300.00);
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, AUTORIZANF, SERIE, VALOR)
    VALUES (1, 7, '555', '2012-05-30', '', NULL, 99.00);
-- Bilhete só de 62.1; 62.2 fica sem linha.
INSERT INTO DESPESAD (PKEMP, NUMSUB, NUMBILH, DATABILH, VALORBILH) VALUES (5, 1, 'B-77', '2012-01-30', 95.50);

-- Diário do 3º bimestre de acordo com o reforço de maio (verificação prévia da despesa).
INSERT INTO CONDIA_TCE VALUES (1, '2012-05-05', '192410101', 200.00, 0, 10, 1);
)";

// CNPJ of TABEMPRESA 1 and of creditor 1 with the punctuation stripped. It is the CodUndGestora of
// every expected record and the CodCredor of the CNPJ creditors.
const QByteArray kCnpj1 = "12345678000190";
// Entity label for EMPRESA 1. filtroDeEntidade uses "00002 - CAMARA" to select EMPRESA 2 instead.
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
// Fixed date passed to every gerar call, so each run of the test sees the same date.
const QDate kHoje(2012, 7, 15);

// Liquidação: empenho, liquidação, data, valor, sinal, histórico, processo,
// credor e referência.
QByteArray liquidacao(const QByteArray& empenho, const QByteArray& liq, const QByteArray& data,
                      const QByteArray& valor, const QByteArray& sinal, const QByteArray& historico,
                      const QByteArray& processo, const QByteArray& credor,
                      const QByteArray& referencia = "") {
    // Element names in the same order as the values built just below, one value per name. Bimestre
    // "3", Exercicio "2012" and CodOperacao "000" are fixed for every expected liquidation.
    static const QList<QByteArray> nomes{
        "CodUndGestora", "Bimestre",  "Exercicio", "NumEmpenho", "NumLiquidacao",
        "Data",          "Valor",     "Sinal",     "Historico",  "CodOperacao",
        "NumProcesso",   "CodCredor", "Referencia"};
    // Referencia defaults to empty, which is what empenhos without REFFOLHA (51, 60, 70, 62)
    // expect.
    return registroSicap("Liquidacao", nomes,
                         {kCnpj1, "3", "2012", empenho, liq, data, valor, sinal, historico, "000",
                          processo, credor, referencia});
}

// Comprovante: empenho, liquidação, tipo, número, data, descrição, autorização,
// série e valor.
QByteArray registroComprovante(const QByteArray& empenho, const QByteArray& liq,
                               const QByteArray& tipo, const QByteArray& numero,
                               const QByteArray& data, const QByteArray& descricao,
                               const QByteArray& autorizacao, const QByteArray& serie,
                               const QByteArray& valor) {
    // Names paired in order with the twelve values below. Unlike liquidacao there is no Sinal, so
    // only positive liquidations are expected here.
    static const QList<QByteArray> nomes{
        "CodUndGestora",    "Bimestre",     "Exercicio",     "NumEmpenho", "NumLiquidacao",
        "TipoDocumento",    "NumDocumento", "DataDocumento", "Descricao",  "AutorizacaoNotaFiscal",
        "ModeloNotaFiscal", "Valor"};
    // Comprovante records use the fixed Bimestre "3" and Exercicio "2012", like liquidacao.
    return registroSicap("ComprovanteLiquidacao", nomes,
                         {kCnpj1, "3", "2012", empenho, liq, tipo, numero, data, descricao,
                          autorizacao, serie, valor});
}

// Expected warning for the comprovante file, always of kind "Indicativo". Only the problem text
// and the correction vary.
Achado aviso(const QString& problema, const QString& correcao) {
    return {"COMPROVANTELIQUIDACAO.XML", "Indicativo", problema, correcao};
}

// These correction texts let avisosDaNota tell an authorization warning from a series warning by
// its correcao field alone.
const QString kCorrecaoAutorizacao =
    QStringLiteral("Altere a liquidação e informe a Autorização na tela de Nota Fiscal!!!");
const QString kCorrecaoSerie =
    QStringLiteral("Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!");

} // namespace

// Generates bimester 3 for entity 1 once in initTestCase, then checks the Liquidacao and
// ComprovanteLiquidacao files and their warnings. filtroDeEntidade runs a second generation for
// entity 2.
class TstLiquidacao : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // Result of the single generation shared by liquidacoes, comprovante,
    // comprovantesSoDasPositivas and avisosDaNota. It is filled in initTestCase, which QTest runs
    // before those slots.
    Execucao exec_;
    // Records already split out of the two generated files, so each slot compares byte arrays
    // without reparsing.
    QList<QByteArray> liquidacoes_, comprovantes_;

private slots:
    // Any failure here, including valida() returning false, stops the whole test class because the
    // shared state stays unset.
    void initTestCase() {
        // fromUtf8 keeps the accented SQL literals (SERVIÇO, AÉREO, DIÁRIA) intact. The tests rely
        // on those accents being dropped in the output ("SERVICO PRESTADO") and still matched when
        // choosing the document type.
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        // "03 - BIMESTRE" is the third bimester, so DESSUB rows dated after June, such as 60.2 on
        // 2012-07-01, are excluded.
        exec_ = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        // The file names given to arquivo are in mixed case, while the names passed to linha and
        // achadosDe are upper case.
        liquidacoes_ = registrosDe(exec_.arquivo("Liquidacao.xml"), "Liquidacao");
        comprovantes_ =
            registrosDe(exec_.arquivo("ComprovanteLiquidacao.xml"), "ComprovanteLiquidacao");
    }

    // Sem ordem na consulta: compara os conjuntos de registros.
    void liquidacoes() {
        // The 12 expected liquidations. Empenho numbers are year, month and a 7-digit number, for
        // example 42 from March becomes 2012030000042. Reforço 51 and anulação 70 take the
        // parent's year and month, 201203, rather than their own May. Liquidation numbers are
        // padded to 13 digits and processes to 15. CodCredor is the CNPJ for type 01, the CPF
        // digits for type 02, and empty for type 03.
        const QList<QByteArray> esperados{
            liquidacao("2012030000042", "0000000000001", "20/03/2012", "300.00", "+",
                       "SERVICO PRESTADO", "000000000000042", kCnpj1, "03/2012"),
            // Anulação de liquidação: valor sem sinal e "-".
            liquidacao("2012030000042", "0000000000002", "10/05/2012", "80.00", "-", "ANULACAO",
                       "000000000000042", kCnpj1, "03/2012"),
            liquidacao("2012030000042", "0000000000007", "01/06/2012", "100.00", "+", "",
                       "000000000000042", kCnpj1, "03/2012"),
            // Reforço de maio: número próprio, ano e mês do pai (março); CPF.
            liquidacao("2012030000051", "0000000000001", "15/05/2012", "200.00", "+", "",
                       "000000000000051", "12345678909"),
            // Credor de tipo "03": vazio.
            liquidacao("2012040000060", "0000000000001", "10/04/2012", "150.00", "+", "",
                       "000000000000060", ""),
            // Empenho negativo: ano e mês do pai também.
            liquidacao("2012030000070", "0000000000001", "21/05/2012", "50.00", "-", "",
                       "000000000000070", kCnpj1),
            liquidacao("2012010000062", "0000000000001", "01/02/2012", "100.00", "+", "",
                       "000000000000062", kCnpj1),
            liquidacao("2012010000062", "0000000000002", "02/02/2012", "50.00", "+", "",
                       "000000000000062", kCnpj1),
            liquidacao("2012010000062", "0000000000003", "03/02/2012", "10.00", "+", "",
                       "000000000000062", kCnpj1),
            liquidacao("2012010000062", "0000000000004", "04/02/2012", "20.00", "+", "",
                       "000000000000062", kCnpj1),
            liquidacao("2012010000062", "0000000000005", "05/02/2012", "30.00", "+", "",
                       "000000000000062", kCnpj1),
            liquidacao("2012010000062", "0000000000006", "06/02/2012", "40.00", "+", "",
                       "000000000000062", kCnpj1),
        };
        // Sorting both lists makes the check independent of query order. Duplicates still count,
        // because the lists must match element for element.
        QCOMPARE(ordenados(liquidacoes_), ordenados(esperados));
        const LinhaLista linha = exec_.linha("LIQUIDACAO.XML");
        // 12 = three liquidations of 42, one each of 51, 60 and 70, and six of 62.
        QCOMPARE(linha.registros, QString("12"));
        QCOMPARE(linha.status, QString("Arquivo Gerado com Sucesso"));
        // Negative and creditor-less rows raise no warning in the liquidation file.
        QVERIFY(exec_.achadosDe("LIQUIDACAO.XML").isEmpty());
    }

    // Expected comprovantes, checked one row at a time. Type codes follow the DOC text: any DOC
    // containing NOTA (including "RECIBO E NOTA") gives 1, RECIBO 2, DIÁRIA 3, FOLHA 4, BILHETE 5,
    // and anything else or NULL gives 9.
    void comprovante_data() {
        QTest::addColumn<QByteArray>("esperado");
        // Number, date, authorization, series and value come from the NOTA row. The date is 18/03
        // from DTLAN, not 20/03 from DESSUB.
        QTest::newRow("nota fiscal completa")
            << registroComprovante("2012030000042", "0000000000001", "1", "123", "18/03/2012",
                                   "SERVICO PRESTADO", "AUT-1", "A", "300.00");
        // Value 99.00 is taken from NOTA although DESSUB has 100.00. An empty AUTORIZANF and a
        // NULL SERIE both come out as empty elements.
        QTest::newRow("NOTA e RECIBO: nota, sem autorização nem série") << registroComprovante(
            "2012030000042", "0000000000007", "1", "555", "30/05/2012", "", "", "", "99.00");
        // Unlike Liquidacao, the comprovante keeps the reforço's own month, 201205. A receipt
        // without a document table gets the number "<empenho>.<liquidation>", here "51.1".
        QTest::newRow("reforço: número, ano e mês próprios; recibo") << registroComprovante(
            "2012050000051", "0000000000001", "2", "51.1", "15/05/2012", "", "", "", "200.00");
        // A nota-type DOC with no NOTA row gives an empty number, the zeroed date 00/00/0000 and
        // 0.00, not the DESSUB values.
        QTest::newRow("nota sem linha na tabela de notas") << registroComprovante(
            "2012040000060", "0000000000001", "1", "", "00/00/0000", "", "", "", "0.00");
        // Number B-77, date 30/01 and value 95.50 all come from the DESPESAD row.
        QTest::newRow("bilhete com linha própria") << registroComprovante(
            "2012010000062", "0000000000001", "5", "B-77", "30/01/2012", "", "", "", "95.50");
        // With no DESPESAD row, the bilhete falls back to "62.2" and the DESSUB date and value.
        QTest::newRow("bilhete sem linha própria") << registroComprovante(
            "2012010000062", "0000000000002", "5", "62.2", "02/02/2012", "", "", "", "50.00");
        QTest::newRow("diária acentuada") << registroComprovante(
            "2012010000062", "0000000000003", "3", "62.3", "03/02/2012", "", "", "", "10.00");
        QTest::newRow("folha") << registroComprovante("2012010000062", "0000000000004", "4", "62.4",
                                                      "04/02/2012", "", "", "", "20.00");
        // CONTRACHEQUE matches no known keyword, so it becomes type 9.
        QTest::newRow("outro documento") << registroComprovante(
            "2012010000062", "0000000000005", "9", "62.5", "05/02/2012", "", "", "", "30.00");
        // A NULL DOC is also type 9, with no failure.
        QTest::newRow("sem descrição do documento") << registroComprovante(
            "2012010000062", "0000000000006", "9", "62.6", "06/02/2012", "", "", "", "40.00");
    }
    void comprovante() {
        QFETCH(QByteArray, esperado);
        // contains only checks presence. The record count is checked in
        // comprovantesSoDasPositivas.
        QVERIFY2(comprovantes_.contains(esperado), esperado.constData());
    }

    // Anulações (de liquidação e de empenho) não têm comprovante; nada a mais.
    void comprovantesSoDasPositivas() {
        // 10 = the 12 liquidations minus the two negative ones, 42.2 and 70.1.
        QCOMPARE(comprovantes_.size(), 10);
        const LinhaLista linha = exec_.linha("COMPROVANTELIQUIDACAO.XML");
        QCOMPARE(linha.registros, QString("10"));
        // The four nota warnings downgrade the status even though every record is written.
        QCOMPARE(linha.status, QString("Arquivo com Erros Indicativos"));
    }

    // Os dois avisos de cada nota sem autorização ou série, com o número simples do
    // empenho e a liquidação sem zeros; a nota completa não avisa.
    void avisosDaNota() {
        // Exactly two notas warn: 42.7 (empty authorization, NULL series) and 60.1 (no NOTA row at
        // all). The message uses the plain empenho number and the unpadded liquidation number.
        const QList<Achado> esperados{
            aviso("Autorização da Nota Fiscal não pode ser vazio (Empenho: 42 - Liq: 7)",
                  kCorrecaoAutorizacao),
            aviso("Número de Série da Nota Fiscal não pode ser vazio (Empenho: 42 - Liq: 7)",
                  kCorrecaoSerie),
            aviso("Autorização da Nota Fiscal não pode ser vazio (Empenho: 60 - Liq: 1)",
                  kCorrecaoAutorizacao),
            aviso("Número de Série da Nota Fiscal não pode ser vazio (Empenho: 60 - Liq: 1)",
                  kCorrecaoSerie),
        };
        // Kept as a list because the order check below depends on positions.
        QList<Achado> achados = exec_.achadosDe("COMPROVANTELIQUIDACAO.XML");
        // Matching the size and then containment rules out extra warnings. It does not rule out a
        // duplicate that replaces another expected one.
        QCOMPARE(achados.size(), esperados.size());
        for (const Achado& a : esperados)
            QVERIFY2(achados.contains(a), qPrintable(a.problema));
        // Cada liquidação avisa a autorização antes da série.
        for (const char* liq : {"42 - Liq: 7", "60 - Liq: 1"}) {
            // Stays -1 if no warning of that kind mentions the liquidation, which makes the check
            // below fail.
            qsizetype autorizacao = -1, serie = -1;
            // The conditional lvalue stores index i in autorizacao or serie according to the
            // correction text. A later match overwrites an earlier one.
            for (qsizetype i = 0; i < achados.size(); ++i)
                if (achados[i].problema.contains(QLatin1String(liq)))
                    (achados[i].correcao == kCorrecaoAutorizacao ? autorizacao : serie) = i;
            // The series warning must come right after the authorization warning for the same
            // liquidation. For 42.7 that means, for example, positions 0 and 1.
            QVERIFY(autorizacao >= 0 && serie == autorizacao + 1);
        }
    }

    // Outra entidade: só a sua liquidação.
    void filtroDeEntidade() {
        // A new generation from the same installation, leaving exec_ untouched.
        const Execucao e = inst_->gerar("03 - BIMESTRE", "00002 - CAMARA", kHoje);
        const QList<QByteArray> registros = registrosDe(e.arquivo("Liquidacao.xml"), "Liquidacao");
        QCOMPARE(registros.size(), 1);
        // Only empenho 80, on ficha 13 of EMPRESA 2, qualifies. Its CodUndGestora is EMPRESA 2's
        // CNPJ, not kCnpj1.
        QVERIFY(registros[0].contains("<NumEmpenho>2012030000080</NumEmpenho>"));
        QVERIFY(registros[0].contains("<CodUndGestora>98765432000110</CodUndGestora>"));
    }
};

// Test entry point without a GUI. The .moc include is required because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstLiquidacao)
#include "tst_liquidacao.moc"
