// Arquivos de pagamento: soma das linhas do rateio com o sinal à parte, número
// composto do empenho, liquidação e ordem do empenho pai quando faltam, descontos
// por conta creditada, lado financeiro com caixa, cheque ausente e linhas de
// desconto de fora, e o reforço cujo pai tem várias liquidações.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Empenhos em janeiro e fevereiro (as verificações prévias dos bimestres 02 e
// 03 não os veem); pagamentos de janeiro a julho.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '11222333000181', 'FORNECEDOR');

-- 10 ordinária, 12 extraorçamentária, 13 da entidade 2.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (12, 1, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (13, 2, 'N');

-- Receita orçamentária de código com dez dígitos, extraorçamentária (conta do
-- tribunal com 17 dígitos) e da entidade 2.
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (50, 1, '1112020100', '4111202', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (51, 1, '9999', '21881010100000000', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (52, 2, '1112020100', '4111202', 'N');

-- 0001 banco com conta do tribunal; 0002 sob 3111 mas não exatamente 3111 e
-- sem conta do tribunal; 0003 o caixa, sem agência.
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO)
    VALUES ('0001', 1, '001', '1234', '311201', '1111201', '12345-6', '001', '001');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO)
    VALUES ('0002', 1, '104', '0099', '311102', '1111202', NULL, '001', '001');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO)
    VALUES ('0003', 1, '000', NULL, '3111', '1111101', NULL, '001', '001');

INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (1, NULL, 10, 42, '2012-02-10', 1000, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (2, NULL, 10, 43, '2012-02-11', 100, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (3, NULL, 10, 44, '2012-02-12', 100, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (4, NULL, 10, 45, '2012-02-13', 100, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (5, NULL, 10, 46, '2012-02-14', 100, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (6, NULL, 10, 47, '2012-02-15', 100, 'OR', 'N', 1);
-- Empenho 48 com duas liquidações e seu reforço 49, liquidado e pago à parte.
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (7, NULL, 10, 48, '2012-01-05', 500, 'GL', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (8, 7, 10, 49, '2012-02-05', 50, 'OR', 'S', 1);
-- Empenho 50 e sua anulação 51, em maio, paga sem liquidação nem ordem própria.
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (10, NULL, 10, 50, '2012-01-10', 300, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (11, 10, 10, 51, '2012-05-03', -30, 'AN', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (12, NULL, 12, 60, '2012-02-01', 10, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (13, NULL, 13, 1, '2012-02-01', 10, 'OR', 'N', 1);

INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 1, 1, '2012-05-10', 70);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 2, 2, '2012-05-11', 10);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (2, 1, 1, '2012-05-10', 50);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (3, 1, 1, '2012-05-10', 25);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (4, 1, 1, '2012-05-10', 40);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (5, 1, 1, '2012-06-01', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (6, 1, 1, '2012-06-01', 60);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (7, 1, 1, '2012-02-20', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (7, 2, 2, '2012-03-20', 150);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (8, 1, 1, '2012-05-20', 50);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (10, 1, 1, '2012-01-15', 300);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (12, 1, 1, '2012-05-01', 10);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (13, 1, 1, '2012-05-01', 10);

-- Ordens (ORDPGSEQ por entidade); a 14 não é compensada, a 11 é de julho.
INSERT INTO ORDPAG VALUES (1, 7, 1, 'PAGAMENTO DA NOTA Nº 1', 'S', '2012-05-15');
INSERT INTO ORDPAG VALUES (2, 8, 1, 'PAGAMENTO ZERADO', 'S', '2012-06-01');
INSERT INTO ORDPAG VALUES (3, 9, 1, 'PAGAMENTO EM ESPÉCIE', 'S', '2012-05-20');
INSERT INTO ORDPAG VALUES (4, 10, 1, 'ESTORNO', 'S', '2012-05-21');
INSERT INTO ORDPAG VALUES (5, 11, 1, 'PAGAMENTO COM RETENÇÃO', 'S', '2012-06-10');
INSERT INTO ORDPAG VALUES (6, 12, 1, NULL, 'S', '2012-06-12');
INSERT INTO ORDPAG VALUES (7, 13, 1, 'PRIMEIRA MEDIÇÃO', 'S', '2012-03-01');
INSERT INTO ORDPAG VALUES (8, 14, 1, 'SEGUNDA MEDIÇÃO', 'S', '2012-04-01');
INSERT INTO ORDPAG VALUES (9, 15, 1, 'ADITIVO', 'S', '2012-05-25');
INSERT INTO ORDPAG VALUES (10, 16, 1, 'PAGAMENTO DO EMPENHO 50', 'S', '2012-01-20');
INSERT INTO ORDPAG VALUES (11, 21, 1, 'JULHO', 'S', '2012-07-05');
INSERT INTO ORDPAG VALUES (12, 22, 1, 'EXTRA', 'S', '2012-05-05');
INSERT INTO ORDPAG VALUES (13, 1, 2, 'CAMARA', 'S', '2012-05-05');
INSERT INTO ORDPAG VALUES (14, 23, 1, 'NAO COMPENSADA', 'N', '2012-05-30');

INSERT INTO SUBORD VALUES (1, 1, 1);
INSERT INTO SUBORD VALUES (2, 1, 2);
INSERT INTO SUBORD VALUES (3, 1, 3);
INSERT INTO SUBORD VALUES (4, 1, 4);
INSERT INTO SUBORD VALUES (5, 1, 5);
INSERT INTO SUBORD VALUES (6, 1, 6);
INSERT INTO SUBORD VALUES (7, 1, 7);
INSERT INTO SUBORD VALUES (7, 2, 8);
INSERT INTO SUBORD VALUES (8, 1, 9);
INSERT INTO SUBORD VALUES (10, 1, 10);
INSERT INTO SUBORD VALUES (1, 1, 11);
INSERT INTO SUBORD VALUES (12, 1, 12);
INSERT INTO SUBORD VALUES (13, 1, 13);
INSERT INTO SUBORD VALUES (1, 2, 14);

INSERT INTO RATEIO_PAGAMENTO VALUES (1, 1, 1, 1, 42, 1, 7, '2012-05-15', 100.00, '0001', '850001', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (2, 1, 1, 1, 42, 1, 7, '2012-05-15', -30.00, '0001', '850001', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (3, 1, 2, 1, 43, 2, 8, '2012-06-01', 50.00, '0002', '', '2');
INSERT INTO RATEIO_PAGAMENTO VALUES (4, 1, 2, 1, 43, 2, 8, '2012-06-01', -50.00, '0002', '', '2');
INSERT INTO RATEIO_PAGAMENTO VALUES (5, 1, 3, 1, 44, 3, 9, '2012-05-20', 25.00, '0003', '', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (6, 1, 4, 1, 45, 4, 10, '2012-05-21', -40.00, '0001', '850002', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (7, 1, 5, 1, 46, 5, 11, '2012-06-10', 80.00, '0001', '850003', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (8, 1, 5, 1, 46, 5, 11, '2012-06-10', 20.00, '0001', 'DESCONTO', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (9, 1, 6, 1, 47, 6, 12, '2012-06-12', 60.00, '0002', NULL, '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (10, 1, 7, 1, 48, 7, 13, '2012-03-01', 100.00, '0001', '850004', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (11, 1, 7, 2, 48, 8, 14, '2012-04-01', 150.00, '0001', '850005', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (12, 1, 8, 1, 49, 9, 15, '2012-05-25', 50.00, '0001', '850006', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (13, 1, 10, 1, 50, 10, 16, '2012-01-20', 300.00, '0001', '850007', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (14, 1, 11, NULL, 51, NULL, NULL, '2012-05-03', -30.00, '0001', '', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (15, 1, 1, 1, 42, 11, 21, '2012-07-05', 10.00, '0001', '850008', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (16, 1, 12, 1, 60, 12, 22, '2012-05-05', 10.00, '0001', '850009', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (17, 2, 13, 1, 1, 13, 1, '2012-05-05', 10.00, '0001', '990001', '1');
INSERT INTO RATEIO_PAGAMENTO VALUES (18, 1, 1, 1, 42, NULL, NULL, '2011-06-01', 1.00, '0001', '', '1');

-- Descontos: a liquidação 1 do empenho 42 é paga em maio (ordem 1) e em julho (11).
INSERT INTO DESCSUB VALUES (1, 1, 50, 12.50);
INSERT INTO DESCSUB VALUES (1, 1, 51, 5.00);
INSERT INTO DESCSUB VALUES (1, 2, 50, 9.99);
INSERT INTO DESCSUB VALUES (4, 1, 50, -3.00);
INSERT INTO DESCSUB VALUES (5, 1, 50, 20.00);
INSERT INTO DESCSUB VALUES (12, 1, 50, 1.00);
INSERT INTO DESCSUB VALUES (13, 1, 52, 1.00);
)";

// CNPJ of entity 1 as the records carry it, digits only; TABEMPRESA stores it with punctuation as
// '12.345.678/0001-90', so every expected CodUndGestora depends on the generator stripping it.
const QByteArray kUg1 = "12345678000190";
// CNPJ of entity 2, already stored as digits in TABEMPRESA; used only in outraEntidade, where it
// overrides the ug of a Pagamento and a Deposito.
const QByteArray kUg2 = "98765432000110";
// Entity label in the "code - name" form that gerar takes; choosing it leaves out every row with
// EMPRESA 2 (despesa ficha 13, receita ficha 52, ordem 13 and its rateio 17).
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
// Same generation date for every run; it falls after the July payment (ordem 11, rateio 15), so
// that payment is left out of bimestre 3 by the bimestre's range, not by being later than the run.
const QDate kHoje(2012, 7, 15);

// Número com 13 dígitos (pagamento e liquidação).
QByteArray treze(int n) {
    return QByteArray::number(n).rightJustified(13, '0');
}

// Expected Pagamento record. Aggregate initialization fills the eight leading fields in
// declaration order, so a Pagamento{...} literal lists empenho, pagamento, liquidacao, data,
// valor, sinal, historico, processo; bimestre and ug keep their defaults unless assigned
// afterwards, as outraEntidade does with ug.
struct Pagamento {
    QByteArray empenho, pagamento, liquidacao, data, valor, sinal, historico, processo;
    // Defaults to bimestre 3, the run held in bim3_; bimestre2 rewrites the serialized element
    // instead of setting this field.
    QByteArray bimestre = "3";
    QByteArray ug = kUg1;

    // registroSicap pairs names and values by position, so both lists must keep the same length
    // and order; CodOperacao is always "000" and Exercicio always "2012" in these expectations.
    QByteArray registro() const {
        return registroSicap("Pagamento",
                             {"CodUndGestora", "Exercicio", "Bimestre", "NumEmpenho",
                              "NumPagamento", "NumLiquidacao", "Data", "Valor", "Sinal",
                              "Historico", "CodOperacao", "NumProcesso"},
                             {ug, "2012", bimestre, empenho, pagamento, liquidacao, data, valor,
                              sinal, historico, "000", processo});
    }
};

// Expected DepositoPagamento record, one per discount: conta is the 17-character receita account,
// valor the absolute value of the discount and sinal its sign.
struct Deposito {
    QByteArray empenho, pagamento, conta, valor, sinal, liquidacao;
    QByteArray ug = kUg1;

    // Unlike Pagamento, Bimestre comes before Exercicio here, and both Bimestre ("3") and Tipo
    // ("2") are fixed, so no deposit for another bimestre can be built from this struct.
    QByteArray registro() const {
        return registroSicap(
            "DepositoPagamento",
            {"CodUndGestora", "Bimestre", "Exercicio", "NumEmpenho", "NumPagamento",
             "CodContaBalancete", "Valor", "Sinal", "NumLiquidacao", "Tipo"},
            {ug, "3", "2012", empenho, pagamento, conta, valor, sinal, liquidacao, "2"});
    }
};

// Expected PagamentoFinanceiro record, the bank side of a payment; ug is not a member, so every
// record built here carries kUg1.
struct Financeiro {
    QByteArray empenho, pagamento, conta, valor, banco, agencia, contaCorrente, cheque, liquidacao,
        sinal, tipo;
    // Default "3"; bimestre2 changes it by rewriting the serialized text rather than this field.
    QByteArray bimestre = "3";

    // Positional pairing again: conta goes to CodContaBalancete, contaCorrente to NumContaCorrente
    // and tipo to TipoPagamento, the last column of the RATEIO_PAGAMENTO rows ('1' or '2').
    QByteArray registro() const {
        return registroSicap("PagamentoFinanceiro",
                             {"CodUndGestora", "Bimestre", "Exercicio", "NumEmpenho",
                              "NumPagamento", "CodContaBalancete", "Valor", "CodBanco",
                              "CodAgenciaBanco", "NumContaCorrente", "NumCheque", "NumLiquidacao",
                              "Sinal", "TipoPagamento"},
                             {kUg1, bimestre, "2012", empenho, pagamento, conta, valor, banco,
                              agencia, contaCorrente, cheque, liquidacao, sinal, tipo});
    }
};

// Caso nomeado de um arquivo: o registro esperado.
struct Caso {
    // Row name handed to QTest::newRow; it is what a failure reports, so each names the rule its
    // record checks.
    const char* nome;
    // The whole serialized record, compared byte for byte against the generated file.
    QByteArray registro;
};

// Order matters: bimestre2 takes indices 6, 7 and 9, so moving or inserting entries here means
// updating those indices. The empenho number is the year, the two-digit month of DATAE and NEMPG
// in seven digits (NEMPG 42 of 2012-02-10 gives "2012020000042"); NumPagamento is the ordem's
// ORDPGSEQ (ordem 1 has 7); NumProcesso is NEMPG padded to 15. Histories lose accents: 'Nº'
// becomes "No", 'ESPÉCIE' becomes "ESPECIE".
QList<Caso> pagamentosBimestre3() {
    // Every case but the second liquidação of empenho 48 uses liquidação 1.
    const QByteArray um = treze(1);
    // Values are the sum of the rateio rows of one ordem and liquidação: ordem 1 has 100.00 and
    // -30.00, giving 70.00 with "+"; ordem 4 has -40.00, giving 40.00 with "-"; ordem 5 counts its
    // DESCONTO row, 80.00 + 20.00 = 100.00. Rateio 15 (July), 16 (ficha 12), 17 (entity 2) and 18
    // (2011) have no case, nor does ordem 14; a NULL history is expected as an empty string. The
    // January payment of empenho 50 is here too: the file runs from January to the end of the
    // bimestre.
    return {
        {"100,00 e -30,00 somam 70,00 +",
         Pagamento{"2012020000042", treze(7), um, "15/05/2012", "70.00", "+",
                   "PAGAMENTO DA NOTA No 1", "000000000000042"}
             .registro()},
        {"soma zero: 0.00 +", Pagamento{"2012020000043", treze(8), um, "01/06/2012", "0.00", "+",
                                        "PAGAMENTO ZERADO", "000000000000043"}
                                  .registro()},
        {"caixa", Pagamento{"2012020000044", treze(9), um, "20/05/2012", "25.00", "+",
                            "PAGAMENTO EM ESPECIE", "000000000000044"}
                      .registro()},
        {"soma negativa: valor absoluto e -",
         Pagamento{"2012020000045", treze(10), um, "21/05/2012", "40.00", "-", "ESTORNO",
                   "000000000000045"}
             .registro()},
        {"linha DESCONTO entra nos pagamentos",
         Pagamento{"2012020000046", treze(11), um, "10/06/2012", "100.00", "+",
                   "PAGAMENTO COM RETENCAO", "000000000000046"}
             .registro()},
        {"ordem sem histórico", Pagamento{"2012020000047", treze(12), um, "12/06/2012", "60.00",
                                          "+", "", "000000000000047"}
                                    .registro()},
        {"empenho pai, 1ª liquidação",
         Pagamento{"2012010000048", treze(13), um, "01/03/2012", "100.00", "+", "PRIMEIRA MEDICAO",
                   "000000000000048"}
             .registro()},
        {"empenho pai, 2ª liquidação",
         Pagamento{"2012010000048", treze(14), treze(2), "01/04/2012", "150.00", "+",
                   "SEGUNDA MEDICAO", "000000000000048"}
             .registro()},
        {"reforço de pai com duas liquidações: uma vez 50,00",
         Pagamento{"2012020000049", treze(15), um, "25/05/2012", "50.00", "+", "ADITIVO",
                   "000000000000049"}
             .registro()},
        {"empenho 50", Pagamento{"2012010000050", treze(16), um, "20/01/2012", "300.00", "+",
                                 "PAGAMENTO DO EMPENHO 50", "000000000000050"}
                           .registro()},
        // Sem liquidação nem ordem: as do empenho pai; número e mês próprios.
        {"anulação pela liquidação e ordem do pai",
         Pagamento{"2012050000051", treze(16), um, "03/05/2012", "30.00", "-",
                   "PAGAMENTO DO EMPENHO 50", "000000000000051"}
             .registro()},
    };
}

// Each case traced from DESCSUB: (1, 1, 50, 12.50) is liquidação 1 of empenho 42 on receita ficha
// 50, paid by ordem 1 (sequence 7) in May. No case: 9.99 on liquidação 2 of empenho 42, whose only
// ordem, 14, is not compensated; 1.00 on empenho 60, of the extraorçamentária ficha 12; 1.00 of
// entity 2.
QList<Caso> depositosBimestre3() {
    // Shared by three cases and by outraEntidade, because receitas 50 and 52 have the same CODRE.
    const QByteArray orcamentaria = "00000041112020100"; // 4 + código de dez dígitos
    // The discount of empenho 42 appears once, under ordem 1 (sequence 7); its second payment,
    // ordem 11 in July, adds no deposit to bimestre 3. A -3.00 discount is written as 3.00 with
    // "-".
    return {
        {"receita orçamentária: 4 e o código com 17 dígitos",
         Deposito{"2012020000042", treze(7), orcamentaria, "12.50", "+", treze(1)}.registro()},
        // 17 dígitos: os dígitos, não a notação científica do "I".
        {"receita extraorçamentária: conta do tribunal com 17 dígitos",
         Deposito{"2012020000042", treze(7), "21881010100000000", "5.00", "+", treze(1)}
             .registro()},
        {"desconto negativo",
         Deposito{"2012020000045", treze(10), orcamentaria, "3.00", "-", treze(1)}.registro()},
        {"desconto do pagamento com linha DESCONTO",
         Deposito{"2012020000046", treze(11), orcamentaria, "20.00", "+", treze(1)}.registro()},
    };
}

// Financial side traced from DESCON: conta is the account's BALCO_TCE; contaCorrente is CONTA_XML
// or, where that is NULL, the DESCON code itself ("0002", "0003"); agencia is empty where AGENCIA
// is NULL. There is no case for the anulação 51, and the DESCONTO row of ordem 11 is not summed,
// giving 80.00 where the Pagamento has 100.00.
QList<Caso> financeirosBimestre3() {
    // Again only the second liquidação of empenho 48 differs.
    const QByteArray um = treze(1);
    // Cheque traced: '850001' stays as it is; an empty or NULL cheque on account 0002 becomes ten
    // zeros; on account 0003, whose BALCO is exactly '3111', the empty cheque becomes "CAIXA".
    // Ordem 2 sums 50.00 and -50.00 to 0.00 with "+" and keeps tipo "2" from its rows.
    return {
        {"100,00 e -30,00 na mesma conta e cheque",
         Financeiro{"2012020000042", treze(7), "1111201", "70.00", "001", "1234", "12345-6",
                    "850001", um, "+", "1"}
             .registro()},
        {"sem conta do tribunal, cheque vazio, documento 2",
         Financeiro{"2012020000043", treze(8), "1111202", "0.00", "104", "0099", "0002",
                    "0000000000", um, "+", "2"}
             .registro()},
        {"caixa", Financeiro{"2012020000044", treze(9), "1111101", "25.00", "000", "", "0003",
                             "CAIXA", um, "+", "1"}
                      .registro()},
        {"soma negativa", Financeiro{"2012020000045", treze(10), "1111201", "40.00", "001", "1234",
                                     "12345-6", "850002", um, "-", "1"}
                              .registro()},
        {"sem a linha DESCONTO", Financeiro{"2012020000046", treze(11), "1111201", "80.00", "001",
                                            "1234", "12345-6", "850003", um, "+", "1"}
                                     .registro()},
        {"cheque nulo", Financeiro{"2012020000047", treze(12), "1111202", "60.00", "104", "0099",
                                   "0002", "0000000000", um, "+", "1"}
                            .registro()},
        {"empenho pai, 1ª liquidação", Financeiro{"2012010000048", treze(13), "1111201", "100.00",
                                                  "001", "1234", "12345-6", "850004", um, "+", "1"}
                                           .registro()},
        {"empenho pai, 2ª liquidação",
         Financeiro{"2012010000048", treze(14), "1111201", "150.00", "001", "1234", "12345-6",
                    "850005", treze(2), "+", "1"}
             .registro()},
        {"reforço de pai com duas liquidações: uma vez 50,00",
         Financeiro{"2012020000049", treze(15), "1111201", "50.00", "001", "1234", "12345-6",
                    "850006", um, "+", "1"}
             .registro()},
        {"empenho 50", Financeiro{"2012010000050", treze(16), "1111201", "300.00", "001", "1234",
                                  "12345-6", "850007", um, "+", "1"}
                           .registro()},
    };
}

// Drops the names and keeps the records in list order, for the whole-file comparisons in
// arquivosCompletos.
QList<QByteArray> registrosDosCasos(const QList<Caso>& casos) {
    QList<QByteArray> r;
    for (const Caso& c : casos)
        r.append(c.registro);
    return r;
}

// The three names one generated file goes by: lista is the key in the generation list (linha,
// achadosDe), nome the file read through arquivo and existe, and elemento the XML element that
// registrosDe splits out.
struct Arquivo {
    const char* lista;
    const char* nome;
    const char* elemento;
};
// Copied by value into QTest rows; the const char* members point at string literals, which have
// static storage, so copies stay valid.
const Arquivo kPagamentos{"PAGAMENTO.XML", "Pagamento.xml", "Pagamento"};
const Arquivo kDepositos{"DEPOSITOPAGAMENTO.XML", "DepositoPagamento.xml", "DepositoPagamento"};
const Arquivo kFinanceiros{"PAGAMENTOFINANCEIRO.XML", "PagamentoFinanceiro.xml",
                           "PagamentoFinanceiro"};

} // namespace

// Registers Arquivo with Qt's meta-type system, at global scope as the macro requires;
// QTest::addColumn<Arquivo> and QFETCH(Arquivo, ...) need it.
Q_DECLARE_METATYPE(Arquivo)

class TstPagamentos : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // Bimestre 3 run for entity 1, generated once in initTestCase and read by pagamento, deposito,
    // financeiro and arquivosCompletos; the other slots run gerar themselves.
    Execucao bim3_;

    // Splits the named file of bim3_ into the serialized records of its element, in file order.
    QList<QByteArray> registros(const Arquivo& a) const {
        return registrosDe(bim3_.arquivo(a.nome), a.elemento);
    }

    // Shared body of the three *_data slots: every row carries the same Arquivo, so each test
    // function checks one file.
    void casos(const QList<Caso>& lista, const Arquivo& a) {
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<Arquivo>("arquivo");
        for (const Caso& c : lista)
            QTest::newRow(c.nome) << c.registro << a;
    }

private slots:
    // Runs once before the other slots; if a QVERIFY fails here, QtTest skips the rest, which
    // would otherwise read an empty bim3_.
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        bim3_ = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        QVERIFY(bim3_.resultado == Gerador::Resultado::SemAchados);
    }

    // Um registro esperado, presente exatamente uma vez no arquivo.
    void pagamento_data() { casos(pagamentosBimestre3(), kPagamentos); }
    // A count of exactly 1 catches both a missing record and a repeated one, e.g. the reforço 49
    // written once for each liquidação of its parent 48.
    void pagamento() { conferirCaso(); }
    void deposito_data() { casos(depositosBimestre3(), kDepositos); }
    void deposito() { conferirCaso(); }
    void financeiro_data() { casos(financeirosBimestre3(), kFinanceiros); }
    void financeiro() { conferirCaso(); }

    // Nada além dos casos: fora o que é de julho, de 2011, da ficha extra, da outra
    // entidade, da ordem não compensada e, no financeiro, a linha DESCONTO e a
    // anulação sem liquidação própria.
    void arquivosCompletos_data() {
        QTest::addColumn<Arquivo>("arquivo");
        QTest::addColumn<QList<QByteArray>>("esperados");
        // The same case lists are the full expected content, so a case added to a *Bimestre3
        // function is checked both for presence and against the whole file and its record count.
        QTest::newRow("pagamentos") << kPagamentos << registrosDosCasos(pagamentosBimestre3());
        QTest::newRow("descontos") << kDepositos << registrosDosCasos(depositosBimestre3());
        QTest::newRow("financeiro") << kFinanceiros << registrosDosCasos(financeirosBimestre3());
    }
    void arquivosCompletos() {
        QFETCH(Arquivo, arquivo);
        QFETCH(QList<QByteArray>, esperados);
        // Both sides are sorted, so record order is not checked, only that the two lists hold the
        // same records the same number of times.
        QCOMPARE(ordenados(registros(arquivo)), ordenados(esperados));
        const LinhaLista linha = bim3_.linha(arquivo.lista);
        // The list line gives the count as text: "11" for Pagamento, "4" for DepositoPagamento,
        // "10" for PagamentoFinanceiro.
        QCOMPARE(linha.registros, QString::number(esperados.size()));
        QCOMPARE(linha.tipo, QString("03º Bimestre"));
        QCOMPARE(linha.status, QString("Arquivo Gerado com Sucesso"));
        // No file of the three may carry a finding.
        QVERIFY(bim3_.achadosDe(arquivo.lista).isEmpty());
    }

    // Bimestre 02: até abril, Bimestre 2; nenhuma ordem compensada até abril tem
    // desconto, e o arquivo de descontos sai sem registros.
    void bimestre2() {
        const Execucao e = inst_->gerar("02 - BIMESTRE", kEnt1, kHoje);
        QVERIFY(e.resultado == Gerador::Resultado::SemAchados);
        QList<QByteArray> pagamentos;
        // Indices 6, 7 and 9 are the March and April payments of empenho 48 and the January
        // payment of empenho 50, the only ones dated up to April.
        for (int i : {6, 7, 9}) {
            const QByteArray r = pagamentosBimestre3()[i].registro;
            // Only the Bimestre element changes; the copy is needed because registro is a const
            // member of a temporary list.
            pagamentos.append(QByteArray(r).replace("<Bimestre>3<", "<Bimestre>2<"));
        }
        QCOMPARE(ordenados(registrosDe(e.arquivo("Pagamento.xml"), "Pagamento")),
                 ordenados(pagamentos));
        QList<QByteArray> financeiros;
        // Same three payments on the financial side, also moved to Bimestre 2.
        for (int i : {6, 7, 9}) {
            const QByteArray r = financeirosBimestre3()[i].registro;
            financeiros.append(QByteArray(r).replace("<Bimestre>3<", "<Bimestre>2<"));
        }
        QCOMPARE(
            ordenados(registrosDe(e.arquivo("PagamentoFinanceiro.xml"), "PagamentoFinanceiro")),
            ordenados(financeiros));
        // arquivoSicap({}) is the document with no records: every discount in the data belongs to
        // a payment from May on or to the uncompensated ordem 14.
        QCOMPARE(e.arquivo("DepositoPagamento.xml"), arquivoSicap({}));
        // An empty file still gets a list line, with this status in place of the success one.
        QCOMPARE(e.linha("DEPOSITOPAGAMENTO.XML").status, QString("Arquivo sem Registros"));
    }

    // Só as linhas da entidade escolhida (coluna da entidade de cada consulta).
    void outraEntidade() {
        // Entity 2 has one payment, ordem 13 (sequence 1) of empenho NEMPG 1 dated 2012-02-01,
        // hence "2012020000001", and one 1.00 discount on receita ficha 52.
        const Execucao e = inst_->gerar("03 - BIMESTRE", "00002 - CAMARA", kHoje);
        Pagamento p{"2012020000001", treze(1), treze(1), "05/05/2012",
                    "10.00",         "+",      "CAMARA", "000000000000001"};
        // ug is not part of the aggregate initializer above, so it is set after construction.
        p.ug = kUg2;
        QCOMPARE(e.arquivo("Pagamento.xml"), arquivoSicap({p.registro()}));
        Deposito d{"2012020000001", treze(1), "00000041112020100", "1.00", "+", treze(1)};
        d.ug = kUg2;
        QCOMPARE(e.arquivo("DepositoPagamento.xml"), arquivoSicap({d.registro()}));
    }

    // O orçamento não gera os arquivos de pagamento.
    void orcamentoSemPagamentos() {
        // The budget reference, not a bimestre; none of the three payment files belongs to it.
        const Execucao e = inst_->gerar("00 - ORÇAMENTO", kEnt1, kHoje);
        for (const Arquivo& a : {kPagamentos, kDepositos, kFinanceiros}) {
            QVERIFY(!e.existe(a.nome));
            // An empty arquivo on the line means the file is not in the list at all, as opposed to
            // being listed with no records.
            QVERIFY(e.linha(a.lista).arquivo.isEmpty());
        }
    }

private:
    // Reads the current data row's expected record and file; used by the three test functions
    // whose _data slots go through casos.
    void conferirCaso() {
        QFETCH(QByteArray, esperado);
        QFETCH(Arquivo, arquivo);
        QCOMPARE(registros(arquivo).count(esperado), 1);
    }
};

// Builds main on a QCoreApplication; no GUI is started for these slots.
QTEST_GUILESS_MAIN(TstPagamentos)
#include "tst_pagamentos.moc"
