// Arquivos de receitas e despesas extraorçamentárias e de transferências entre
// contas: lado pelo sinal e pela natureza da conta, tipo de movimento, classe "0"
// + tipo, despesas antes de receitas, só os meses do bimestre, e os dois
// registros (origem e destino) de cada dia e par de contas.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Contas: 1001 banco (agência "3344-X"), 1002 caixa, 1003 banco, 1004 banco "ABC";
// 2001 da entidade 2. Fichas extra: 1 conta 21881 (natureza C, tipo 4), 2 conta
// 11351 (natureza D, tipo 4), 3 conta 21881 sem tipo.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', '010000000');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '12.345.678/0001-90', 'EMPRESA');

INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1001', 1, '1', '3344-X', '311201', '1111102001', '12345-6', '001', '001', '2', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1002', 1, '104', '0012', '311101', '1111101001', NULL, '001', '001', '1', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1003', 1, '237', '1234-5', '311202', '1111102002', 'CC-77', '001', '001', '2', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1004', 1, 'ABC', '0001', '311203', '1111102003', NULL, '001', '001', '2', '2');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('2001', 2, '1', '0001', '311201', '1111102009', NULL, '001', '001', '2', '1');

INSERT INTO CONPLA_TCE (BALCO, TIPO, D_C) VALUES ('21881', 'A', 'C');
INSERT INTO CONPLA_TCE (BALCO, TIPO, D_C) VALUES ('11351', 'A', 'D');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, TIPO_TCE) VALUES (1, 1, '21881', 4);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, TIPO_TCE) VALUES (1, 2, '11351', 4);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE, TIPO_TCE) VALUES (1, 3, '21881', NULL);

-- Fichas de despesa: 100 e 101 extra; 102 orçamentária apontando a ficha extra 1.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (100, 1, 'S', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (101, 1, 'S', 3);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (102, 1, 'N', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (1, 100, 1, '2012-01-10', 1000, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (2, 101, 2, '2012-01-10', 1000, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (3, 102, 3, '2012-01-10', 1000, 'OR', 'N', 1);

-- Pagamentos: 7 de 250,00 com cheque; 5 em duas parcelas no caixa; 9 negativo;
-- 3 na ficha sem tipo; 11 soma zero; 12 na conta "ABC"; 2 em abril; 4 orçamentário.
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (1, 1, 1, 7, '2012-05-10', 250.00, '1001', '000123', '2');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (2, 1, 1, 5, '2012-06-01', 100.00, '1002', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (3, 1, 1, 5, '2012-06-15', 50.00, '1002', NULL, NULL);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (4, 1, 1, 9, '2012-05-20', -30.00, '1001', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (5, 1, 2, 3, '2012-05-05', 20.00, '1001', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (6, 1, 1, 2, '2012-04-30', 999.00, '1001', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (7, 1, 1, 11, '2012-05-11', 60.00, '1001', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (8, 1, 1, 11, '2012-05-12', -60.00, '1001', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (9, 1, 3, 4, '2012-05-15', 500.00, '1001', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, ORDPGSEQ, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN)
    VALUES (10, 1, 1, 12, '2012-06-30', 10.00, '1004', NULL, '1');

-- Receitas extra, numeradas entre os pagamentos: 1 de -40,00 (natureza D); 6 no
-- caixa; 8 na ficha sem tipo; 10 em julho.
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA) VALUES (200, 1, '9999', 'S', 2);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA) VALUES (201, 1, '9998', 'S', 3);
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN, CONTA) VALUES (1, 200, -40.00, '2012-06-10', '1001');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN, CONTA) VALUES (6, 200, 75.50, '2012-05-03', '1002');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN, CONTA) VALUES (8, 201, 10.00, '2012-05-04', '1001');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN, CONTA) VALUES (10, 200, 5.00, '2012-07-01', '1001');

-- Transferências: 1 de 1000,00 banco -> caixa; 2 e 3 no mesmo dia e par; 4 em
-- abril; 5 negativa; 6 para a entidade 2; 7 saindo da conta "ABC".
INSERT INTO TRANSFERENCIA VALUES (1, '1001', '1002', '2012-05-15', 1000.00);
INSERT INTO TRANSFERENCIA VALUES (2, '1001', '1003', '2012-06-02', 100.00);
INSERT INTO TRANSFERENCIA VALUES (3, '1001', '1003', '2012-06-02', 50.00);
INSERT INTO TRANSFERENCIA VALUES (4, '1001', '1002', '2012-04-30', 70.00);
INSERT INTO TRANSFERENCIA VALUES (5, '1002', '1001', '2012-06-20', -25.00);
INSERT INTO TRANSFERENCIA VALUES (6, '1001', '2001', '2012-05-20', 300.00);
INSERT INTO TRANSFERENCIA VALUES (7, '1004', '1002', '2012-06-25', 10.00);
)";

// Entity 1's CNPJ in digits. It is the CodUndGestora of every expected record unless transf gets
// another ug.
const QByteArray kCnpj1 = "12345678000190";
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
// Generation date after the third bimester, so May and June rows fall inside it.
const QDate kHoje(2012, 7, 15);
// Upper-case names key the summary lines and the findings, while arquivo() is called with the
// mixed-case file name.
const QString kExtra = QStringLiteral("RECDESPEXTRAORCAMENTARIAS.XML");
const QString kTransf = QStringLiteral("TRANSFERENCIAS.XML");

// Um registro do arquivo extraorçamentário a partir do número.
QByteArray extra(const QByteArray& numero, const QByteArray& conta, const QByteArray& dc,
                 const QByteArray& valor, const QByteArray& dr, const QByteArray& movimento,
                 const QByteArray& classe, const QList<QByteArray>& banco,
                 const QByteArray& cheque = "", const QByteArray& tipoPagamento = "1") {
    // Tag names in the order the values are appended below: ten fixed values, three bank fields
    // and two payment fields.
    const QList<QByteArray> nomes{
        "CodUndGestora",     "Bimestre",        "Exercicio",    "NumerodaExtraOrcamentario",
        "CodContaBalancete", "IdentificadorDC", "Valor",        "IdentificadorDR",
        "TipoMovimentacao",  "Classificacao",   "CodBanco",     "CodAgenciaBanco",
        "NumContaCorrente",  "NumCheque",       "TipoPagamento"};
    // Bimester is fixed at "3"; outroBimestre rewrites the tag text to reuse this helper.
    QList<QByteArray> v{kCnpj1, "3", "2012", numero, conta, dc, valor, dr, movimento, classe};
    v += banco;
    // Cheque is empty and the payment type is "1" unless the row gives CHEQN and TIPODOCFINAN '2'.
    v += {cheque, tipoPagamento};
    return registroSicap("RecDespExtraOrcamentarias", nomes, v);
}

// Account 1001: bank '1' padded to five digits, agency '3344-X' kept as its digits "3344" padded,
// and CONTA_XML '12345-6' as the account number.
const QList<QByteArray> kBanco1001{"00001", "03344", "12345-6"};
// Cash account 1002: bank and agency come out as zeros although DESCON holds '104' and '0012'.
// With a NULL CONTA_XML, the account number is the CONTA code.
const QList<QByteArray> kCaixa1002{"00000", "00000", "1002"};

// Um registro de transferência; `conta` traz código, banco, agência e número.
QByteArray transf(const QList<QByteArray>& conta, const QByteArray& valor, const QByteArray& data,
                  const QByteArray& creditada, const QByteArray& debitada,
                  const QByteArray& ug = kCnpj1) {
    // Twelve tags; four come from conta, and the rest come from the arguments and fixed text.
    const QList<QByteArray> nomes{
        "CodUndGestora",     "Bimestre",         "Exercicio", "CodContaBalancete", "CodBanco",
        "CodAgenciaBanco",   "NumContaCorrente", "Valor",     "Descricao",         "Data",
        "CodContaCreditada", "CodContaDebitada"};
    // ug defaults to entity 1; transferenciaDaOutraEntidade passes CAMARA's CNPJ.
    QList<QByteArray> v{ug, "3", "2012"};
    v += conta;
    // The description is the same text for every transfer. creditada is the origin account's
    // BALCO_TCE and debitada is the destination's.
    v += {valor, "TRANSFERENCIA ENTRE CONTAS", data, creditada, debitada};
    return registroSicap("Transferencias", nomes, v);
}

// BALCO_TCE, bank, agency and account as each account appears in transfer records.
const QList<QByteArray> k1001{"1111102001", "00001", "03344", "12345-6"};
const QList<QByteArray> k1002{"1111101001", "00000", "00000", "1002"};
// Agency '1234-5' keeps all its digits as "12345", and CONTA_XML 'CC-77' is written unchanged.
const QList<QByteArray> k1003{"1111102002", "00237", "12345", "CC-77"};
// Bank 'ABC' is not numeric, so its code is empty and a finding is raised.
const QList<QByteArray> k1004{"1111102003", "", "00001", "1004"};

// Correction text of findings about an extra ficha without TIPO_TCE.
const QString kCorrecaoExtra =
    QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");
// Correction text of findings about a bank account's registration.
const QString kCorrecaoCadastro =
    QStringLiteral("Corrija o cadastro da Conta Bancária no Módulo Contas e gere novamente!!!");
// Finding raised by account 1004; it appears in both the extra and the transfers file.
const QString kBancoAbc =
    QStringLiteral("Código do Banco da Conta Bancária não é um número (Conta: 1004, Banco: ABC)");

} // namespace

// Shares one entity 1 third-bimester run. Other slots generate the CAMARA entity and the second
// bimester on the same installation.
class TstExtraTransferencias : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // Shared run that both extraRegistros rows and findings are checked against.
    Execucao e1_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        e1_ = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
    }

    // Despesas ("D") antes das receitas ("R"), cada parte pelo número.
    void extraRegistros_data() {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QByteArray>("esperado");
        // Payment 3 on ficha 101, whose extra ficha 3 has no TIPO_TCE. Its classification is
        // empty, but the record is still written.
        QTest::newRow("ficha sem tipo: classe vazia")
            << 0 << extra("0000000000003", "21881", "C", "20.00", "D", "01", "", kBanco1001);
        // Parcels of 100.00 on 01/06 and 50.00 on 15/06 share PKEMP, ORDPGSEQ 5 and account 1002,
        // and become one 150.00 record.
        QTest::newRow("duas parcelas no caixa somadas")
            << 1 << extra("0000000000005", "21881", "C", "150.00", "D", "01", "04", kCaixa1002);
        // Positive payment on account 21881, of nature C. It gets side "C", movement "01" and
        // class "0" plus TIPO_TCE 4, and carries CHEQN '000123' and type '2'.
        QTest::newRow("pagamento de 250,00 em conta de natureza C")
            << 2
            << extra("0000000000007", "21881", "C", "250.00", "D", "01", "04", kBanco1001, "000123",
                     "2");
        // The value is written unsigned. The negative sign flips the side to "D" and the movement
        // to "03".
        QTest::newRow("pagamento negativo: lado oposto, movimento 03")
            << 3 << extra("0000000000009", "21881", "D", "30.00", "D", "03", "04", kBanco1001);
        // 60.00 and -60.00 on ORDPGSEQ 11 sum to 0.00, which gets no side and movement "03".
        QTest::newRow("soma zero: sem lado")
            << 4 << extra("0000000000011", "21881", "", "0.00", "D", "03", "04", kBanco1001);
        // Matches a normal payment except that the bank code is emptied.
        QTest::newRow("banco ABC: código vazio") << 5
                                                 << extra("0000000000012", "21881", "C", "10.00",
                                                          "D", "01", "04", {"", "00001", "1004"});
        // Account 11351 has nature D, so the -40.00 receipt flips to "C" with movement "03".
        // Receipts follow all payments even though NLANC 1 is the lowest number.
        QTest::newRow("receita de -40,00 em conta de natureza D")
            << 6 << extra("0000000000001", "11351", "C", "40.00", "R", "03", "04", kBanco1001);
        // A positive receipt keeps the account's nature "D" and uses movement "02".
        QTest::newRow("receita positiva no caixa")
            << 7 << extra("0000000000006", "11351", "D", "75.50", "R", "02", "04", kCaixa1002);
        // Ficha 201 points to extra ficha 3, account 21881 without TIPO_TCE.
        QTest::newRow("receita na ficha sem tipo")
            << 8 << extra("0000000000008", "21881", "C", "10.00", "R", "02", "", kBanco1001);
    }
    void extraRegistros() {
        QFETCH(int, posicao);
        QFETCH(QByteArray, esperado);
        const QList<QByteArray> registros =
            registrosDe(e1_.arquivo("RecDespExtraOrcamentarias.xml"), "RecDespExtraOrcamentarias");
        // Abril, julho e a ficha orçamentária ficam de fora.
        QCOMPARE(registros.size(), 9);
        QCOMPARE(registros[posicao], esperado);
    }

    void extraAchados() {
        const QString i = QStringLiteral("Impeditivo");
        // Expected in the same order as the records that raise them: payment 3, payment 12 on bank
        // ABC, then receipt 8.
        const QList<Achado> esperados{
            {kExtra, i, "Classificação (TCE) da Ficha Extra não Informado (Empenho: 3)",
             kCorrecaoExtra},
            {kExtra, i, kBancoAbc, kCorrecaoCadastro},
            {kExtra, i, "Classificação (TCE) da Ficha Extra não Informado (Receita: 8)",
             kCorrecaoExtra},
        };
        QCOMPARE(e1_.achadosDe(kExtra), esperados);
        // Records that raise impeditive findings are still counted, and the status reports the
        // errors.
        QCOMPARE(e1_.linha(kExtra).registros, QString("9"));
        QCOMPARE(e1_.linha(kExtra).status, QString("Arquivo com Erros Impeditivos"));
    }

    // Origem e destino de cada dia e par de contas; sem ordem na consulta.
    void transferencias() {
        // Each day-and-pair total yields two records with the same value, one for the origin
        // account and one for the destination. Transfers 2 and 3 (100.00 and 50.00 on 02/06) sum
        // to 150.00. Negative transfer 5 keeps its sign, unlike the extra values.
        const QList<QByteArray> esperados{
            transf(k1001, "1000.00", "15/05/2012", "1111102001", "1111101001"),
            transf(k1002, "1000.00", "15/05/2012", "1111102001", "1111101001"),
            transf(k1001, "150.00", "02/06/2012", "1111102001", "1111102002"),
            transf(k1003, "150.00", "02/06/2012", "1111102001", "1111102002"),
            transf(k1002, "-25.00", "20/06/2012", "1111101001", "1111102001"),
            transf(k1001, "-25.00", "20/06/2012", "1111101001", "1111102001"),
            // Destino na entidade 2: só a origem é da entidade 1.
            transf(k1001, "300.00", "20/05/2012", "1111102001", "1111102009"),
            transf(k1004, "10.00", "25/06/2012", "1111102003", "1111101001"),
            transf(k1002, "10.00", "25/06/2012", "1111102003", "1111101001"),
        };
        const QList<QByteArray> registros =
            registrosDe(e1_.arquivo("Transferencias.xml"), "Transferencias");
        QCOMPARE(ordenados(registros), ordenados(esperados));
        // Transfer 7 leaves account 1004. Its records are still emitted with an empty bank code,
        // alongside a single finding.
        QCOMPARE(e1_.achadosDe(kTransf),
                 (QList<Achado>{{kTransf, "Impeditivo", kBancoAbc, kCorrecaoCadastro}}));
        QCOMPARE(e1_.linha(kTransf).status, QString("Arquivo com Erros Impeditivos"));
    }

    void transferenciaDaOutraEntidade() {
        const Execucao e = inst_->gerar("03 - BIMESTRE", "00002 - CAMARA", kHoje);
        // Account 2001 as written for entity 2: bank '1' and agency '0001' padded, and the NULL
        // CONTA_XML replaced by "2001".
        const QList<QByteArray> destino{"1111102009", "00001", "00001", "2001"};
        // Only transfer 6's destination side belongs to entity 2. It keeps the same creditada and
        // debitada pair as entity 1's record, with CAMARA's CNPJ as the unit.
        QCOMPARE(e.arquivo("Transferencias.xml"),
                 arquivoSicap({transf(destino, "300.00", "20/05/2012", "1111102001", "1111102009",
                                      "98765432000110")}));
        QCOMPARE(e.linha(kTransf).status, QString("Arquivo Gerado com Sucesso"));
        // Os pagamentos e receitas são da entidade 1.
        QCOMPARE(e.arquivo("RecDespExtraOrcamentarias.xml"), arquivoSicap({}));
        // An empty file reports this status instead of success.
        QCOMPARE(e.linha(kExtra).status, QString("Arquivo sem Registros"));
    }

    // Bimestre 2 (março e abril): só o pagamento e a transferência de 30/04.
    void outroBimestre() {
        // The second bimester covers March and April.
        const Execucao e = inst_->gerar("02 - BIMESTRE", kEnt1, kHoje);
        // Payment ORDPGSEQ 2, 999.00 on 30/04, is the only payment or receipt dated in March or
        // April.
        QByteArray pagamento =
            extra("0000000000002", "21881", "C", "999.00", "D", "01", "04", kBanco1001);
        // The helper writes bimester "3", so the tag text is replaced.
        pagamento.replace("<Bimestre>3</Bimestre>", "<Bimestre>2</Bimestre>");
        QCOMPARE(e.arquivo("RecDespExtraOrcamentarias.xml"), arquivoSicap({pagamento}));
        // Transfer 4, 70.00 on 30/04 from 1001 to 1002, produces its origin and destination
        // records.
        QList<QByteArray> esperados{
            transf(k1001, "70.00", "30/04/2012", "1111102001", "1111101001"),
            transf(k1002, "70.00", "30/04/2012", "1111102001", "1111101001")};
        for (QByteArray& r : esperados)
            r.replace("<Bimestre>3</Bimestre>", "<Bimestre>2</Bimestre>");
        QCOMPARE(ordenados(registrosDe(e.arquivo("Transferencias.xml"), "Transferencias")),
                 ordenados(esperados));
    }
};

// Runs the slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstExtraTransferencias)
#include "tst_extra_transferencias.moc"
