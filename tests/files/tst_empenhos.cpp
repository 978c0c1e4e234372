// Arquivo de empenhos: número composto, anulações e reforços, modalidade de
// licitação, tipo do empenho, credor por tipo e os campos só preenchidos quando há valor.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Fixture rows for the 2012 exercise: two entities, four DESDIS fichas, four creditors with
// different CODTIP and DESPES rows. Rows with NEMPG 61 to 65 and 70 exist only to be left out of
// the entity 1 third-bimester run, which leaves 13 records.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

-- 10 ordinária, 11 de restos (3211...), 12 extraorçamentária, 13 da entidade 2.
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO)
    VALUES (10, 1, '01', '02', '01', '04', '122', '0001', '2001', 'N', '331');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO)
    VALUES (11, 1, '01', '02', '01', '04', '122', '0001', '2001', 'N', '3211');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO)
    VALUES (12, 1, '01', '02', '01', '04', '122', '0001', '2001', 'S', '331');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO)
    VALUES (13, 2, '02', '01', '01', '01', '031', '0002', '2002', 'N', '331');

INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', '010000000');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '12.345.678/0001-90', 'EMPRESA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (2, '02', '123.456.789-09', 'PESSOA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (3, '03', '999', 'OUTRO');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (4, '02', '1.234-5', 'CPF CURTO');
INSERT INTO CADLIC VALUES (1, 'S');
INSERT INTO CADLIC VALUES (2, 'N');
INSERT INTO CONTRATOS VALUES ('CT01', 2012, '2012-02-10');
INSERT INTO CADCONV VALUES (5, '123/2012');
INSERT INTO CADOBRA VALUES (9, '77');

INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, CODLO_ANT, CFPRO_ANT,
    BALCO_TCE, VINGRUPO, VINCODIGO, CODIF, PRODU, LICIT, NUMLIC, CONTRATO, CONVENIO, CODOBRA) VALUES
    (1, NULL, 10, 42, '2012-03-10', 1000.00, 'OR', NULL, 'N', NULL, NULL,
     '33903000', '001', '001', 1, 'AQUISIÇÃO DE MATERIAL', NULL, NULL, 'CT01', 5, 9);
-- Anulação do empenho 42, em maio, com a classificação anterior preenchida.
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODLO_ANT, CFPRO_ANT, BALCO_TCE, CODIF, LICIT)
    VALUES (2, 1, 10, 50, '2012-05-20', -150.00, 'AN', 'N', '02990101', '08.244.0002.2002', '33903000', 2, 'DISPENSA DE LICITAÇÃO');
-- Reforço cujo empenho não existe.
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT)
    VALUES (3, 999, 10, 51, '2012-04-05', 200.00, 'OR', 'S', '33903000', 3, 'PROCESSO XYZ');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, PRODU, LICIT)
    VALUES (4, 10, 52, '2012-01-15', 300.00, 'GL', 'N', '33903000', 4, 'MATERIAL D''ÁGUA, LIMPEZA', 'INEXIGIBILIDADE');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT, NUMLIC)
    VALUES (5, 10, 53, '2012-02-01', 400.00, 'ES', 'N', '33903000', 1, 'CONVITE 01/2012', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT, NUMLIC)
    VALUES (6, 10, 54, '2012-02-02', 500.00, 'OR', 'N', '33903000', 1, 'CONVITE 02/2012', 2);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT, NUMLIC)
    VALUES (7, 10, 55, '2012-02-03', 600.00, 'AD', 'N', '33903000', 1, 'PREGÃO ELETRÔNICO 3/2012', NULL);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT, NUMLIC)
    VALUES (8, 10, 56, '2012-02-04', 700.00, 'OR', 'N', '33903000', 1, 'PREGÃO PRESENCIAL 4/2012', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT, NUMLIC)
    VALUES (9, 10, 57, '2012-02-05', 800.00, 'OR', 'N', '33903000', 1, 'PREGÃO ELETRÔNICO SRP', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT)
    VALUES (10, 10, 58, '2012-02-06', 900.00, 'XX', 'N', '33903000', 1, '');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, TPEM_RESTO, REFORCO, BALCO_TCE, CODIF, LICIT)
    VALUES (11, 11, 59, '2012-02-07', 100.00, 'RP', 'ES', 'N', '33903000', 1, 'TOMADA DE PREÇOS');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT)
    VALUES (12, 10, 60, '2012-02-08', -50.00, 'DA', 'N', '33903000', 1, 'CONCORRÊNCIA');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, BALCO_TCE, CODIF, LICIT)
    VALUES (19, 10, 66, '2012-02-12', 10.00, 'OR', 'N', '33903000', 1, 'PREGÃO PRESENCIAL');
-- Fora do arquivo: ficha extra, documento RD, anulação de um RD, julho, 2011.
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (13, 12, 61, '2012-02-09', 100, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (14, 10, 62, '2012-02-10', 100, 'RD', 'N', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (15, 14, 10, 63, '2012-02-11', -10, 'AN', 'N', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (16, 10, 64, '2012-07-01', 100, 'OR', 'N', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (17, 10, 65, '2011-12-31', 100, 'OR', 'N', 1);
-- Entidade 2.
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF) VALUES (18, 13, 70, '2012-03-01', 100, 'OR', 'N', 1);

-- Diário do 1º bimestre de acordo com os empenhos (verificação prévia da despesa).
INSERT INTO CONDIA_TCE VALUES (1, '2012-02-28', '192410101', 3310.00, 0, 10, 1);
)";

// Tag names of an Empenho record, in the order registro() assembles its values. The 26 names must
// stay aligned with the 26 values, or every later field shifts.
const QList<QByteArray> kNomes{
    "CodUndGestora", "Bimestre",    "Exercicio",        "NumEmpenho",         "Data",
    "Valor",         "Sinal",       "CodOrgao",         "CodUndOrcamentaria", "CodFuncao",
    "CodSubFuncao",  "CodPrograma", "CodProjAtividade", "CodRubrica",         "CodRecVinculado",
    "ContraPartida", "CodCredor",   "Historico",        "ModalLicita",        "CaracPeculiar",
    "NumProcesso",   "NumContrato", "DataContrato",     "NumConvenio",        "NumObra",
    "Tipo"};

// Entity 1's CNPJ '12.345.678/0001-90' reduced to digits. It is expected both as the unit code and
// as the creditor of CODTIP 01.
const QByteArray kCnpj1 = "12345678000190";
// Link expected when the DESPES row has no VINGRUPO/VINCODIGO. Only NEMPG 42 fills them, and it
// gets VINCULO_TCE '010000000' instead.
const QByteArray kLivre = "001000000";

// Expected values of one record. The first nine members are set by position in brace
// initialisation, so their declaration order is the order used in esperadosEntidade1. The other
// members hold the defaults shared by most ficha 10 rows.
struct Empenho {
    QByteArray numero, data, valor, sinal;
    QByteArray credor, historico, modalidade, processo, tipo;
    // PODER, ORGAO plus UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA and PROJATIV of ficha 10. ORGAO '02'
    // and UNIDADE '01' join into "0201".
    QList<QByteArray> classificacao{"01", "0201", "04", "122", "0001", "2001"};
    QByteArray rubrica = "33903000";
    QByteArray vinculo = kLivre;
    // Contract number, contract date, agreement and work. Without a contract the date is still
    // written as "00/00/0000" and the other three stay empty.
    QList<QByteArray> contrato{"", "00/00/0000", "", ""};
    QByteArray ug = kCnpj1;
    // Third bimester by default; acumuladoAteOBimestre overrides it with "1".
    QByteArray bimestre = "3";

    // Interleaves the members with fixed values in kNomes order: exercise "2012", an empty
    // ContraPartida and CaracPeculiar "000".
    QByteArray registro() const {
        QList<QByteArray> v{ug, bimestre, "2012", numero, data, valor, sinal};
        v += classificacao;
        v += {rubrica, vinculo, "", credor, historico, modalidade, "000", processo};
        v += contrato;
        v += tipo;
        return registroSicap("Empenho", kNomes, v);
    }
};

// Entity selector text as passed to gerar; the CAMARA run uses "00002" and the all-entities run
// uses "00000".
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
// Generation date, after the third bimester.
const QDate kHoje(2012, 7, 15);

// Os registros do 3º bimestre da entidade 1, na ordem de NEMPG.
QList<Empenho> esperadosEntidade1() {
    // NEMPG 42 gives the number year 2012, month 03 of DATAE and 0000042. The process is NEMPG
    // padded to 15 digits. PRODU loses its cedilla and tilde, and a NULL LICIT gives modality
    // "01".
    Empenho e42{"2012030000042",         "10/03/2012", "1000.00",         "+", kCnpj1,
                "AQUISICAO DE MATERIAL", "01",         "000000000000042", "3"};
    e42.vinculo = "010000000";
    // Contract 'CT01' of 2012 keeps the digits "01" plus the year, padded to 15. Agreement
    // '123/2012' becomes "1232012", padded. Work '77' is padded, and the date comes from
    // CONTRATOS.
    e42.contrato = {"000000000012012", "10/02/2012", "000000001232012", "000000000000077"};
    // Anulação: número, ano e mês do empenho 42; data, valor e processo próprios.
    Empenho e50{"2012030000042",   "20/05/2012", "150.00", "-", "12345678909", "", "01",
                "000000000000050", "3"};
    // Built from CODLO_ANT '02990101' and CFPRO_ANT '08.244.0002.2002' rather than from ficha 10.
    // The annulment's own process "…050" and May date remain.
    e50.classificacao = {"02", "9901", "08", "244", "0002", "2002"};
    // Rows for NEMPG 51 onward. 51's parent 999 is missing, so its number uses its own April date,
    // and CODTIP 03 leaves the creditor empty. 52's short CPF '1.234-5' is padded to 11 digits.
    // Its apostrophe and comma each become a space, giving two spaces before LIMPEZA. Tipo comes
    // from TPEM: GL is "1", ES is "2", the unknown XX is "0", and RP takes TPEM_RESTO.
    return {
        e42,
        e50,
        {"2012040000051", "05/04/2012", "200.00", "+", "", "", "99", "000000000000051", "3"},
        {"2012010000052", "15/01/2012", "300.00", "+", "00000012345", "MATERIAL D AGUA  LIMPEZA",
         "02", "000000000000052", "1"},
        {"2012020000053", "01/02/2012", "400.00", "+", kCnpj1, "", "06", "000000000000053", "2"},
        {"2012020000054", "02/02/2012", "500.00", "+", kCnpj1, "", "03", "000000000000054", "3"},
        {"2012020000055", "03/02/2012", "600.00", "+", kCnpj1, "", "08", "000000000000055", "3"},
        {"2012020000056", "04/02/2012", "700.00", "+", kCnpj1, "", "09", "000000000000056", "3"},
        {"2012020000057", "05/02/2012", "800.00", "+", kCnpj1, "", "10", "000000000000057", "3"},
        {"2012020000058", "06/02/2012", "900.00", "+", kCnpj1, "", "01", "000000000000058", "0"},
        {"2012020000059", "07/02/2012", "100.00", "+", kCnpj1, "", "04", "000000000000059", "2"},
        {"2012020000060", "08/02/2012", "50.00", "-", kCnpj1, "", "05", "000000000000060", "3"},
        {"2012020000066", "12/02/2012", "10.00", "+", kCnpj1, "", "07", "000000000000066", "3"},
    };
}

// Expected record of the only entity 2 row, NEMPG 70 on ficha 13.
Empenho empenhoEntidade2() {
    Empenho e{"2012030000070",   "01/03/2012", "100.00", "+", kCnpj1, "", "01",
              "000000000000070", "3"};
    // CAMARA's CNPJ, already stored without punctuation in TABEMPRESA.
    e.ug = "98765432000110";
    e.rubrica = ""; // documento sem BALCO_TCE
    // Ficha 13 gives PODER '02', ORGAO '01' plus UNIDADE '01', FUNCAO '01', SUBFUNCAO '031',
    // PROGRAMA '0002' and PROJATIV '2002'.
    e.classificacao = {"02", "0101", "01", "031", "0002", "2002"};
    return e;
}

} // namespace

// initTestCase generates the entity 1 third bimester once, and its parsed records are shared by
// the data-driven slot. filtroDeEntidade, acumuladoAteOBimestre and orcamentoSemEmpenhos call
// gerar again on the same installation.
class TstEmpenhos : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // Result of the shared run. registros1_ holds its Empenho records in file order.
    Execucao entidade1_;
    QList<QByteArray> registros1_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        // If initTestCase fails, QTest runs no test function, so nothing is compared against an
        // unloaded database.
        QVERIFY(inst_->valida());
        entidade1_ = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        registros1_ = registrosDe(entidade1_.arquivo("Empenho.xml"), "Empenho");
    }

    void arquivoDaEntidade() {
        // The 18 DESPES rows, minus the extra ficha, RD, RD annulment, July, 2011 and entity 2
        // rows.
        QCOMPARE(registros1_.size(), 13);
        // The summary line must report the same count as the parsed file.
        QCOMPARE(entidade1_.linha("EMPENHO.XML").registros, QString("13"));
        QCOMPARE(entidade1_.linha("EMPENHO.XML").tipo, QString("03º Bimestre"));
        QCOMPARE(entidade1_.linha("EMPENHO.XML").status, QString("Arquivo Gerado com Sucesso"));
        // No finding is expected for this file with the CONDIA_TCE row present.
        QVERIFY(entidade1_.achadosDe("EMPENHO.XML").isEmpty());
    }

    void registro_data() {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QByteArray>("esperado");
        const QList<Empenho> esperados = esperadosEntidade1();
        // Row labels indexed by position. The array must hold at least as many entries as
        // esperadosEntidade1 returns, which is 13 here.
        const char* const casos[] = {
            "empenho com contrato, convênio e obra",
            "anulação com o empenho pai achado",
            "reforço sem empenho pai",
            "global, inexigibilidade, CPF curto",
            "estimativo, convite com registro de preços",
            "convite sem registro de preços",
            "pregão eletrônico acentuado, adiantamento",
            "pregão presencial com registro de preços",
            "pregão eletrônico com registro de preços",
            "licitação vazia, tipo sem regra",
            "restos: tomada de preços, TPEM_RESTO estimativo",
            "anulação sem empenho pai (DA), concorrência",
            "pregão presencial sem registro de preços",
        };
        // Each row pairs a position in the generated file with the expected record at the same
        // index.
        for (int i = 0; i < esperados.size(); ++i)
            QTest::newRow(casos[i]) << i << esperados[i].registro();
    }
    void registro() {
        QFETCH(int, posicao);
        QFETCH(QByteArray, esperado);
        // Guards the index, so a shorter file fails here instead of indexing past registros1_.
        QVERIFY(posicao < registros1_.size());
        QCOMPARE(registros1_[posicao], esperado);
    }

    // Só as linhas da entidade escolhida; com 0, todas as entidades.
    void filtroDeEntidade() {
        const QByteArray segunda = empenhoEntidade2().registro();
        const Execucao e2 = inst_->gerar("03 - BIMESTRE", "00002 - CAMARA", kHoje);
        // The CAMARA run must contain exactly this one record.
        QCOMPARE(e2.arquivo("Empenho.xml"), arquivoSicap({segunda}));

        // Entity code 0 selects every entity. Entity 1's records come first, followed by entity
        // 2's.
        const Execucao todas = inst_->gerar("03 - BIMESTRE", "00000 - TODAS", kHoje);
        QList<QByteArray> esperados = registros1_;
        esperados.append(segunda);
        QCOMPARE(registrosDe(todas.arquivo("Empenho.xml"), "Empenho"), esperados);
    }

    // Bimestre 01: só até fevereiro, Bimestre 1.
    void acumuladoAteOBimestre() {
        const Execucao e = inst_->gerar("01 - BIMESTRE", kEnt1, kHoje);
        // Fails before any record is read if the first-bimester run is refused.
        QCOMPARE(e.resultado == Gerador::Resultado::Recusado, false);
        const QList<QByteArray> registros = registrosDe(e.arquivo("Empenho.xml"), "Empenho");
        QList<QByteArray> esperados;
        // Skips the first three expected rows: 42 (March), its annulment numbered in March, and 51
        // (April). The remaining rows date from January and February. emp is a copy, so overriding
        // bimestre does not touch the list.
        for (Empenho emp : esperadosEntidade1().mid(3)) {
            emp.bimestre = "1";
            esperados.append(emp.registro());
        }
        QCOMPARE(registros, esperados);
    }

    // O orçamento não gera empenhos.
    void orcamentoSemEmpenhos() {
        // The budget run is the "00" option.
        const Execucao e = inst_->gerar("00 - ORÇAMENTO", kEnt1, kHoje);
        QVERIFY(!e.existe("Empenho.xml"));
        // The summary line still exists for EMPENHO.XML, but names no file.
        QVERIFY(e.linha("EMPENHO.XML").arquivo.isEmpty());
    }
};

// Runs the slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstEmpenhos)
#include "tst_empenhos.moc"
