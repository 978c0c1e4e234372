// Alterações de dotação (tipo da alteração, valor absoluto, decreto cadastrado,
// vínculo vazio impeditivo) e balancete da despesa (células somadas, créditos
// por espécie, execução pelo vínculo do empenho, cronograma).
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Todas as fichas da entidade 1 têm a classificação 01 02 01 04 122 0001 2001 e a
// natureza 3.3.90; muda o elemento. Vínculos: 001/001 livre ("0010..."), 002/001
// com vinculo_tce vazio, 003/001 vinculado, 004/001 sem vinculo_tce; 009/009 não existe.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (1, '01', '12.345.678/0001-90', 'EMPRESA');

INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '001', 'VAZIO', '');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('003', '001', 'SAUDE', '010000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('004', '001', 'NULO', NULL);

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (1, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '30', '00', '001', '001', 1000.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (2, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '30', '00', '001', '001', 500.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (3, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '001', '001', 0, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (4, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '36', '00', '001', '001', 0, 'EX', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (5, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '14', '00', '002', '001', 240.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (6, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '15', '00', '009', '009', 300.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (7, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '31', '00', '001', '001', 100.00, NULL, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (8, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '33', '00', '001', '001', 0, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (9, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '35', '00', '003', '001', 840.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (10, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '37', '00', '004', '001', 120.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (11, 2, '02', '01', '01', '01', '031', '0002', '2002', '3', '3', '90', '30', '00', '001', '001', 60.00, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES
    (12, 1, '01', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '38', '00', '001', '001', 100.00, NULL, 'N');

INSERT INTO CADDECRETO (DECRETO, LEI) VALUES (10, 'LEI 1');
INSERT INTO CADDECRETO (DECRETO, LEI) VALUES (11, 'LEI 2');

INSERT INTO DESALD VALUES (1, 1, 10, '2012-03-05', 3, 500.00);
INSERT INTO DESALD VALUES (2, 1, 10, '2012-03-06', 1, -200.00);
INSERT INTO DESALD VALUES (3, 1, 10, '2012-03-07', 2, -50.00);
INSERT INTO DESALD VALUES (4, 4, 11, '2012-04-01', 3, 300.00);
INSERT INTO DESALD VALUES (5, 4, 11, '2012-04-02', 1, -10.00);
INSERT INTO DESALD VALUES (6, 3, 11, '2012-04-03', 1, 400.00);
INSERT INTO DESALD VALUES (7, 3, 11, '2012-04-04', 6, 100.00);
INSERT INTO DESALD VALUES (8, 3, 11, '2012-04-05', 8, 100.00);
INSERT INTO DESALD VALUES (9, 5, 11, '2012-05-01', 1, 60.00);
INSERT INTO DESALD VALUES (10, 6, 11, '2012-05-02', 4, 70.00);
INSERT INTO DESALD VALUES (11, 7, 11, '2012-05-03', 5, 80.00);
-- Decreto 99 não cadastrado; julho passa do 3º bimestre; entidade 2.
INSERT INTO DESALD VALUES (12, 1, 99, '2012-03-08', 3, 999.00);
INSERT INTO DESALD VALUES (13, 8, 11, '2012-07-01', 3, 10.00);
INSERT INTO DESALD VALUES (14, 3, 11, '2012-06-10', 2, 20.00);
INSERT INTO DESALD VALUES (15, 3, 11, '2012-06-11', 4, 30.00);
INSERT INTO DESALD VALUES (16, 3, 11, '2012-06-12', 3, 40.00);
INSERT INTO DESALD VALUES (17, 9, 11, '2012-05-10', 1, -200.00);
INSERT INTO DESALD VALUES (18, 2, 10, '2012-05-15', 1, 250.00);
INSERT INTO DESALD VALUES (19, 11, 11, '2012-03-01', 3, 5.00);

-- Execução da ficha 1: empenho 300 e anulação -100; 70 com o vínculo 003 (outra
-- célula); RD e a anulação do RD; julho. Liquidado 150 - 30; pago 100.
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, VINGRUPO, VINCODIGO, CODIF)
    VALUES (1, NULL, 1, 1, '2012-03-01', 300.00, 'OR', 'N', '001', '001', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, VINGRUPO, VINCODIGO, CODIF)
    VALUES (2, 1, 1, 2, '2012-04-01', -100.00, 'AN', 'N', '001', '001', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, VINGRUPO, VINCODIGO, CODIF)
    VALUES (3, NULL, 1, 3, '2012-03-02', 70.00, 'OR', 'N', '003', '001', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, VINGRUPO, VINCODIGO, CODIF)
    VALUES (4, NULL, 2, 4, '2012-03-03', 50.00, 'RD', 'N', '001', '001', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, VINGRUPO, VINCODIGO, CODIF)
    VALUES (5, 4, 2, 5, '2012-03-04', -5.00, 'AN', 'N', '001', '001', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, VINGRUPO, VINCODIGO, CODIF)
    VALUES (6, NULL, 1, 6, '2012-07-01', 40.00, 'OR', 'N', '001', '001', 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DOC) VALUES (1, 1, 1, '2012-03-10', 150.00, 'RECIBO');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DOC) VALUES (1, 2, 2, '2012-04-10', -30.00, 'RECIBO');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, NEMPG, DTLAN, VALOR) VALUES (1, 1, 1, 1, 1, '2012-04-15', 100.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, NEMPG, DTLAN, VALOR) VALUES (2, 1, 1, 1, 1, '2012-07-15', 7.00);
)";

// Entity 1's CNPJ digits, the CodUndGestora of every expected record here.
const QByteArray kCnpj1 = "12345678000190";
// Entity label in the code-and-name form that gerar receives.
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
const QDate kHoje(2012, 7, 15);

// Rubrica da natureza 3.3.90 com o elemento: '3', categoria, grupo, modalidade,
// elemento, desdobro "00" e oito zeros.
QByteArray rubrica(const QByteArray& elemento) {
    // The adjacent literals join into "33390" at compile time, so the first operator+ adds a
    // QByteArray to a C string. For example, rubrica("30") gives "33390300000000000", seventeen
    // characters.
    return "3"
           "3"
           "3"
           "90" +
           elemento + "00" + "00000000";
}

// Expected DecretoAltOrcamentaria record for an entity-1 ficha. The organisation and programme
// codes are fixed because every entity-1 ficha shares them: PODER 01, ORGAO 02 with UNIDADE 01 as
// 0201, função 04, subfunção 122, programa 0001 and projeto 2001. The same date fills both
// DataDocumento and DataAlteracao.
QByteArray alteracao(const QByteArray& elemento, const QByteArray& vinculo,
                     const QByteArray& decreto, const QByteArray& data, const QByteArray& numero,
                     const QByteArray& tipo, const QByteArray& valor) {
    // Seventeen names matching the seventeen values below by position.
    static const QList<QByteArray> nomes{"CodUndGestora", "Bimestre",           "Exercicio",
                                         "CodOrgao",      "CodUndOrcamentaria", "CodFuncao",
                                         "CodSubFuncao",  "CodPrograma",        "CodProjAtividade",
                                         "CodRubrica",    "CodRecVinculado",    "NumDocumento",
                                         "DataDocumento", "DataAlteracao",      "NumAlteracao",
                                         "TipoAlteracao", "ValorAlteracao"};
    return registroSicap("DecretoAltOrcamentaria", nomes,
                         {kCnpj1, "3", "2012", "01", "0201", "04", "122", "0001", "2001",
                          rubrica(elemento), vinculo, decreto, data, data, numero, tipo, valor});
}

// Valores de uma célula do balancete; os não dados são "0.00".
struct Celula {
    // Together with the shared classification, elemento and vinculo select one cell. Fichas with
    // the same pair add up into a single record.
    QByteArray elemento, vinculo;
    // Amounts are text with two decimals, compared exactly as written in the file, so "0" or "0.0"
    // would not match.
    QByteArray dotacao = "0.00", suplementar = "0.00", extraordinario = "0.00", reducao = "0.00",
               supVinculado = "0.00", redVinculado = "0.00", cron1 = "0.00", cron2 = "0.00",
               empenhado = "0.00", liquidado = "0.00", pago = "0.00", espReducao = "0.00",
               espSuperavit = "0.00", espExcesso = "0.00", espOpCredito = "0.00";
    // Only the 6th-bimester expectations override it.
    QByteArray bimestre = "3";

    // Thirty tags are matched by position with thirty values. AtualizacaoMonetaria and the three
    // LRF fields are always "0.00" here.
    QByteArray registro() const {
        static const QList<QByteArray> nomes{"CodUndGestora",
                                             "Bimestre",
                                             "Exercicio",
                                             "CodOrgao",
                                             "CodUndOrcamentaria",
                                             "CodFuncao",
                                             "CodSubFuncao",
                                             "CodPrograma",
                                             "CodProjAtividade",
                                             "CodRubrica",
                                             "CodRecVinculado",
                                             "DotacaoInicial",
                                             "AtualizacaoMonetaria",
                                             "CreditoSuplementar",
                                             "CreditoExtraordinario",
                                             "ReducaoDotacoes",
                                             "SupRecVinculado",
                                             "RedRecVinculado",
                                             "CronDesenvMensal1",
                                             "CronDesenvMensal2",
                                             "ValorEmpenhado",
                                             "ValorLiquidado",
                                             "ValorPago",
                                             "ValorLimitadoLRF",
                                             "ValorRecLRF",
                                             "ValorPrevLRF",
                                             "CredEspReducao",
                                             "CredEspSuperavit",
                                             "CredEspExcessoArrecadacao",
                                             "CredEspOpCredito"};
        return registroSicap("BalanceteDespesa", nomes,
                             {kCnpj1,    bimestre,     "2012",       "01",        "0201",
                              "04",      "122",        "0001",       "2001",      rubrica(elemento),
                              vinculo,   dotacao,      "0.00",       suplementar, extraordinario,
                              reducao,   supVinculado, redVinculado, cron1,       cron2,
                              empenhado, liquidado,    pago,         "0.00",      "0.00",
                              "0.00",    espReducao,   espSuperavit, espExcesso,  espOpCredito});
    }
};

// VINCULO_TCE of vínculo 001/001. It is also expected for ficha 10, whose vínculo 004/001 has a
// NULL VINCULO_TCE, and for ficha 6, whose vínculo 009/009 has no row. Ficha 5's empty
// VINCULO_TCE, by contrast, stays empty.
const QByteArray kLivre = "001000000";

} // namespace

// One Instalacao from kDados serves every slot. exec_ caches the 3rd-bimester run of entity 1,
// which alteracoes, vinculoVazioImpeditivo, balancete and balanceteSoAsCelulas read.
class TstDotacaoBalancete : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    Execucao exec_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        exec_ = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
    }

    // Em ordem de NLANC; sem o decreto 99, sem julho, sem a entidade 2.
    void alteracoes() {
        // TipoAlteracao depends on both the DESALD type and the ficha. Type 3 gives 01 on ficha 1
        // (dotação 1000) but 05 on ficha 3 (dotação 0), and ficha 4, marked EX, gives 11 for both
        // its rows. A negative type 1 gives 09 and type 6 gives an empty value. Values lose their
        // sign (-200.00 appears as 200.00), NumAlteracao is the DESALD key, and ficha 6 and the
        // extra-budget ficha 7 still appear.
        const QList<QByteArray> esperados{
            alteracao("30", kLivre, "10", "05/03/2012", "1", "01", "500.00"),
            alteracao("30", kLivre, "10", "06/03/2012", "2", "09", "200.00"),
            alteracao("30", kLivre, "10", "07/03/2012", "3", "02", "50.00"),
            alteracao("36", kLivre, "11", "01/04/2012", "4", "11", "300.00"),
            alteracao("36", kLivre, "11", "02/04/2012", "5", "11", "10.00"),
            alteracao("39", kLivre, "11", "03/04/2012", "6", "07", "400.00"),
            alteracao("39", kLivre, "11", "04/04/2012", "7", "", "100.00"),
            alteracao("39", kLivre, "11", "05/04/2012", "8", "13", "100.00"),
            alteracao("14", "", "11", "01/05/2012", "9", "03", "60.00"),
            alteracao("15", kLivre, "11", "02/05/2012", "10", "04", "70.00"),
            alteracao("31", kLivre, "11", "03/05/2012", "11", "01", "80.00"),
            alteracao("39", kLivre, "11", "10/06/2012", "14", "06", "20.00"),
            alteracao("39", kLivre, "11", "11/06/2012", "15", "08", "30.00"),
            alteracao("39", kLivre, "11", "12/06/2012", "16", "05", "40.00"),
            alteracao("35", "010000000", "11", "10/05/2012", "17", "09", "200.00"),
            alteracao("30", kLivre, "10", "15/05/2012", "18", "03", "250.00"),
        };
        // registrosDe splits the file into the text of each DecretoAltOrcamentaria record.
        const QList<QByteArray> lidos =
            registrosDe(exec_.arquivo("DecretoAltOrcamentaria.xml"), "DecretoAltOrcamentaria");
        // Sizes are compared first so that lidos[i] below stays in range and a missing or extra
        // row is reported as such.
        QCOMPARE(lidos.size(), esperados.size());
        // Comparing row by row makes QCOMPARE report the first differing record instead of two
        // whole lists.
        for (qsizetype i = 0; i < esperados.size(); ++i)
            QCOMPARE(lidos[i], esperados[i]);
        // Sixteen of the nineteen DESALD rows: keys 12, 13 and 19 are left out.
        QCOMPARE(exec_.linha("DECRETOALTORCAMENTARIA.XML").registros, QString("16"));
    }

    // Só a linha de vínculo com vinculo_tce vazio é impeditiva; sem linha não.
    void vinculoVazioImpeditivo() {
        // Only vínculo 002/001 (ficha 5), whose VINCULO_TCE is an empty string, raises this
        // finding. The NULL of 004/001 and the missing 009/009 row do not. The vínculo is printed
        // as group.code.
        const QList<Achado> esperados{
            {"DECRETOALTORCAMENTARIA.XML", "Impeditivo",
             "Vinculo 002.001 sem informação do vinculo do TCE/AL!!!",
             "Entre no Módulo TCE/AL, clique no botão \"Classif.Vinculo\" e efetue o acerto."}};
        QCOMPARE(exec_.achadosDe("DECRETOALTORCAMENTARIA.XML"), esperados);
        // This single finding is enough to mark both the file and the whole run as impeditive.
        QCOMPARE(exec_.linha("DECRETOALTORCAMENTARIA.XML").status,
                 QString("Arquivo com Erros Impeditivos"));
        QVERIFY(exec_.resultado == Gerador::Resultado::Impeditivos);
    }

    void balancete_data() {
        // Each row is one complete expected BalanceteDespesa record.
        QTest::addColumn<QByteArray>("esperado");
        // Fichas 1 e 2 numa célula: 1000 + 500, duodécimo 125; empenhado 300 - 100
        // (sem o RD, o vínculo 003 e julho); liquidado 150 - 30; pago 100.
        Celula somada{"30", kLivre};
        // Fichas 1 and 2 give 1000 + 500, and 1500 / 12 = 125 for each month of the bimester.
        somada.dotacao = "1500.00";
        somada.cron1 = somada.cron2 = "125.00";
        // The 250 is NLANC 18 on ficha 2, and the reduction of 200 is NLANC 2 on ficha 1.
        somada.suplementar = "250.00";
        somada.reducao = "200.00";
        somada.empenhado = "200.00";
        somada.liquidado = "120.00";
        // The July payment of 7.00 is left out.
        somada.pago = "100.00";
        QTest::newRow("duas fichas numa célula") << somada.registro();

        // Sem dotação inicial, com alterações: créditos especiais por origem.
        Celula especial{"39", kLivre};
        // Ficha 3 has no dotação, so its alterations go to special credits by DESALD type: type 1
        // (NLANC 6, 400) to reduction, type 3 (NLANC 16, 40) to surplus, type 2 (NLANC 14, 20) to
        // excess revenue and type 4 (NLANC 15, 30) to credit operations. The monthly schedule
        // stays at zero.
        especial.espReducao = "400.00";
        especial.espSuperavit = "40.00";
        especial.espExcesso = "20.00";
        especial.espOpCredito = "30.00";
        QTest::newRow("créditos especiais") << especial.registro();

        Celula extraordinario{"36", kLivre};
        // Ficha 4 is marked EX: its +300 goes to the extraordinary credit and its -10 to the
        // reduction.
        extraordinario.extraordinario = "300.00";
        extraordinario.reducao = "10.00";
        QTest::newRow("crédito extraordinário") << extraordinario.registro();

        // Vínculo vazio não começa por "0010": conta como vinculado.
        Celula vazio{"14", ""};
        // 240 / 12 = 20. The 60 of NLANC 9 is counted both as supplementary credit and as
        // supplementary credit from earmarked funds.
        vazio.dotacao = "240.00";
        vazio.cron1 = vazio.cron2 = "20.00";
        vazio.suplementar = "60.00";
        vazio.supVinculado = "60.00";
        QTest::newRow("vínculo vazio") << vazio.registro();

        Celula vinculada{"35", "010000000"};
        // 840 / 12 = 70. The -200 of NLANC 17 is counted both as reduction and as reduction from
        // earmarked funds.
        vinculada.dotacao = "840.00";
        vinculada.cron1 = vinculada.cron2 = "70.00";
        vinculada.reducao = "200.00";
        vinculada.redVinculado = "200.00";
        QTest::newRow("redução de recurso vinculado") << vinculada.registro();

        Celula semVinculo{"37", kLivre};
        // Ficha 10's NULL VINCULO_TCE yields kLivre, and 120 / 12 = 10.
        semVinculo.dotacao = "120.00";
        semVinculo.cron1 = semVinculo.cron2 = "10.00";
        QTest::newRow("vinculo_tce nulo") << semVinculo.registro();

        Celula resto{"38", kLivre};
        resto.dotacao = "100.00";
        // 100 / 12 = 8.333..., written as 8.33 in both months; the remainder only appears in
        // December, as sextoBimestre shows.
        resto.cron1 = resto.cron2 = "8.33";
        QTest::newRow("duodécimo com resto fora de dezembro") << resto.registro();
    }
    void balancete() {
        QFETCH(QByteArray, esperado);
        // The order of cells in the file is not asserted, so each expected record is only searched
        // for.
        const QList<QByteArray> lidos =
            registrosDe(exec_.arquivo("BalanceteDespesa.xml"), "BalanceteDespesa");
        // QVERIFY2 prints the expected record when it is missing.
        QVERIFY2(lidos.contains(esperado), esperado.constData());
    }

    // Ficam de fora: sem linha em VINCODIGO (15), extraorçamentária (31), sem
    // dotação nem alteração até junho (33), entidade 2.
    void balanceteSoAsCelulas() {
        const QList<QByteArray> lidos =
            registrosDe(exec_.arquivo("BalanceteDespesa.xml"), "BalanceteDespesa");
        // Each of the seven distinct rows of balancete_data is found, so a size of seven means the
        // file holds exactly those cells.
        QCOMPARE(lidos.size(), 7);
        // The impeditive finding belongs only to the alterations file, so this file still reports
        // success.
        QCOMPARE(exec_.linha("BALANCETEDESPESA.XML").status, QString("Arquivo Gerado com Sucesso"));
    }

    // Dezembro: o segundo duodécimo leva o resto (100 - 12 x 8,33 = 0,04); a
    // alteração de julho passa a contar e a ficha 8 entra com dotação zero.
    void sextoBimestre() {
        // A separate run that leaves exec_ as the 3rd-bimester result.
        const Execucao e = inst_->gerar("06 - BIMESTRE", kEnt1, kHoje);
        const QList<QByteArray> lidos =
            registrosDe(e.arquivo("BalanceteDespesa.xml"), "BalanceteDespesa");
        Celula resto{"38", kLivre};
        resto.bimestre = "6";
        resto.dotacao = "100.00";
        resto.cron1 = "8.33";
        // 12 × 8.33 = 99.96, so December takes 8.33 + 0.04 = 8.37.
        resto.cron2 = "8.37";
        QVERIFY(lidos.contains(resto.registro()));
        // Ficha 8 has dotação 0, and its only alteration, NLANC 13 (type 3, 10.00, in July), now
        // falls inside the period. As with ficha 3, type 3 without dotação lands in the surplus
        // special credit.
        Celula julho{"33", kLivre};
        julho.bimestre = "6";
        julho.espSuperavit = "10.00";
        QVERIFY(lidos.contains(julho.registro()));
        // One cell more than in the 3rd bimester: the cell of ficha 8.
        QCOMPARE(lidos.size(), 8);
    }
};

// Runs the suite with a QCoreApplication, as no GUI is needed.
QTEST_GUILESS_MAIN(TstDotacaoBalancete)
#include "tst_dotacao_balancete.moc"
