// Arquivo de credores: um registro por número de documento, a conferência do CPF
// e do CNPJ, os achados e os campos só preenchidos quando a coluna tem valor.
#include "Fixture.h"
#include "files/registers/Documentos.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Todos os empenhos valem 10,00; o diário bate com eles por entidade e bimestre
// (3º: 14 empenhos da ficha 10 em maio e junho, 2 da ficha 20; 4º: 1 em julho).
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

-- 10 orçamentária e 11 extraorçamentária da entidade 1; 20 da entidade 2.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 1, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N');

INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX)
    VALUES (1, '01', '11.222.333/0001-81', 'COMÉRCIO UM LTDA', '24.000.111-2', '1234',
            'RUA DA PRAIA, 10', 'MACEIÓ', 'AL', '57.000-100', '(82) 3333-4444', NULL);
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, CEP)
    VALUES (2, '01', '11222333000181', 'COMERCIO DOIS', '99.999.999-9', '57.999-999');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (3, '01', '00.000.000/0000-00', 'ZERADA UM');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (4, '01', '00000000000000', 'ZERADA DOIS');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (5, '01', NULL, 'SEM NUMERO UM');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (6, '02', '', 'SEM NUMERO DOIS');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (7, '01', '   ', 'SEM NUMERO TRES');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (8, '02', '000.000.000-00', 'CPF ZERADO');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX)
    VALUES (9, '02', '123.456.789-09', 'JOSÉ DA SILVA', '98765', 'AVENIDA BRASIL 200',
            'ARAPIRACA', 'AL', '', '(82) 9999-8888', '');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (10, '02', '123.456.789-00', 'CPF ERRADO');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (11, '03', '12.345.678/0001-95', 'ASSOCIAÇÃO TRÊS');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (12, NULL, '123.456.789-09', 'SEM TIPO');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (13, '01', '123456780001950', 'QUINZE DIGITOS');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (14, '01', '11.444.777/0001-61', 'FORA DO BIMESTRE');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (15, '01', '11.444.777/0001-61', 'FICHA EXTRA');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (16, '01', '98.765.432/0001-98', 'SO DA CAMARA');

INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (1, 10, 1, '2012-05-10', 10, 'OR', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (2, 10, 2, '2012-05-11', 10, 'OR', 2);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (3, 10, 3, '2012-05-12', 10, 'OR', 3);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (4, 10, 4, '2012-05-13', 10, 'OR', 4);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (5, 10, 5, '2012-05-14', 10, 'OR', 5);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (6, 10, 6, '2012-05-15', 10, 'OR', 6);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (7, 10, 7, '2012-05-16', 10, 'OR', 7);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (8, 10, 8, '2012-06-01', 10, 'OR', 8);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (9, 10, 9, '2012-05-20', 10, 'OR', 9);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (10, 10, 10, '2012-06-20', 10, 'OR', 9);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (11, 10, 11, '2012-06-02', 10, 'OR', 10);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (12, 10, 12, '2012-06-03', 10, 'OR', 11);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (13, 10, 13, '2012-06-04', 10, 'OR', 12);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (14, 10, 14, '2012-06-05', 10, 'OR', 13);
-- Fora do arquivo: julho e abril, ficha extraorçamentária.
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (15, 10, 15, '2012-07-01', 10, 'OR', 14);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (16, 10, 16, '2012-04-30', 10, 'OR', 14);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (17, 11, 17, '2012-05-05', 10, 'OR', 15);
-- Entidade 2: o fornecedor 1 de novo e um só dela.
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (18, 20, 18, '2012-05-06', 10, 'OR', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF) VALUES (19, 20, 19, '2012-06-06', 10, 'OR', 16);

INSERT INTO CONDIA_TCE VALUES (1, '2012-06-30', '192410101', 140.00, 0, 10, 1);
INSERT INTO CONDIA_TCE VALUES (2, '2012-06-30', '192410101', 20.00, 0, 10, 2);
-- 4º bimestre da entidade 1: o empenho de julho.
INSERT INTO CONDIA_TCE VALUES (3, '2012-08-31', '192410101', 10.00, 0, 10, 1);
)";

// Digits of entity 1's CNPJ in TABEMPRESA, with the dots, slash and dash removed; every expected
// record of entity 1 carries it as CodUndGestora.
const QByteArray kUg1 = "12345678000190";
// Entity 2's CNPJ is already stored without punctuation, so the expected unit code is the same
// text.
const QByteArray kUg2 = "98765432000110";
// Reference date handed to every gerar call in this suite.
const QDate kHoje(2012, 7, 15);

// Campos do credor a partir do documento; os demais ficam vazios quando não dados.
struct Credor {
    // The brace lists below fill these fields by position, in the order codCredor, nome,
    // inscEstadual, inscMunicipal, endereco, cidade, uf, cep, fone, fax, registro, ug. Reordering
    // or inserting a member shifts every expected value.
    QByteArray codCredor, nome;
    QByteArray inscEstadual{}, inscMunicipal{}, endereco{}, cidade{}, uf{}, cep{}, fone{}, fax{};
    // Expected NumerodoRegistro. Only jose sets it, to its INSCIM 98765, while comercioUm keeps it
    // empty despite its INSCIM 1234.
    QByteArray registro{};
    // This is the last member, so setting it in a brace list means spelling out all eleven fields
    // before it, as daCamara does; comercioUm assigns it afterwards instead.
    QByteArray ug = kUg1;

    // Builds the expected Credor record by pairing each tag name with the value at the same
    // position. Bimestre 3, Exercicio 2012 and Tipo 2 are fixed, so a record for another bimester
    // has to be patched afterwards, as outroBimestre does.
    QByteArray xml() const {
        // Fifteen names match the fifteen values passed at the return, so both lists must change
        // together.
        static const QList<QByteArray> nomes{"CodUndGestora",
                                             "Bimestre",
                                             "Exercicio",
                                             "CodCredor",
                                             "Nome",
                                             "InscricaoEstadual",
                                             "InscricaoMunicipal",
                                             "Endereco",
                                             "Cidade",
                                             "UF",
                                             "Cep",
                                             "Fone",
                                             "Fax",
                                             "Tipo",
                                             "NumerodoRegistro"};
        return registroSicap("Credor", nomes,
                             {ug, "3", "2012", codCredor, nome, inscEstadual, inscMunicipal,
                              endereco, cidade, uf, cep, fone, fax, "2", registro});
    }
};

// Fornecedor 1: endereço com vírgula e acento, CEP e fone só com os dígitos, fax nulo.
Credor comercioUm(const QByteArray& ug = kUg1) {
    // Expected output for DESFOR row 1. The CNPJ is reduced to digits and accents are dropped
    // (COMÉRCIO to COMERCIO, MACEIÓ to MACEIO). The comma in "RUA DA PRAIA, 10" becomes a space,
    // leaving two spaces. CEP 57.000-100 becomes 57000100 and fone (82) 3333-4444 becomes
    // 8233334444. FAX is NULL and stays empty.
    Credor c{"11222333000181",   "COMERCIO UM LTDA", "24.000.111-2", "1234",
             "RUA DA PRAIA  10", "MACEIO",           "AL",           "57000100",
             "8233334444"};
    // The ug parameter lets the same supplier serve entity 2's expectations, since supplier 1 also
    // has empenho 18 on ficha 20.
    c.ug = ug;
    return c;
}

// Os credores da entidade 1, na ordem do código do fornecedor.
QList<Credor> credoresEntidade1() {
    // CPF 123.456.789-09 is reduced to 11 digits. CEP and FAX are stored as empty strings and
    // INEST is not given, and all three come out empty.
    Credor jose{"12345678909",        "JOSE DA SILVA", "",   "98765",
                "AVENIDA BRASIL 200", "ARAPIRACA",     "AL", "",
                "8299998888"};
    jose.registro = "98765";
    // Nine records ordered by CODIF 1, 3, 5, 8, 9, 10, 11, 12, 13, which is why the list line
    // reports 9. Supplier 14 is absent because its empenhos fall in July and April. Supplier 15 is
    // absent because its empenho is on the extra-budget ficha 11. Supplier 16 is absent because
    // its only empenho is on entity 2's ficha 20.
    return {
        comercioUm(),                          // 2 tem o mesmo CNPJ: pulado
        {"00000000000000", "ZERADA UM"},       // 4 repete o número: pulado
        {"0", "SEM NUMERO UM"},                // 6 e 7 também dão "0": pulados
        {"00000000000", "CPF ZERADO"},         // onze zeros não é o "0" vazio
        jose,                                  // dois empenhos, um registro
        {"12345678900", "CPF ERRADO"},         // dígitos verificadores errados
        {"12345678000195", "ASSOCIACAO TRES"}, // tipo 03: largura 14
        {"00012345678909", "SEM TIPO"},        // tipo nulo: largura 14
        {"123456780001950", "QUINZE DIGITOS"}, // inteiro, não cortado em 14
    };
}

// Expected finding for the credor file. The severity and the remedy text are the same for every
// problem, so only the message varies.
Achado achado(const QString& problema) {
    return {"CREDOR.XML", "Impeditivo", problema,
            "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - \"Fornecedores\" "
            "e efetue o acerto."};
}

// Keeps the input order, which matters because the arquivoSicap output is compared as a whole
// file.
QList<QByteArray> xmls(const QList<Credor>& credores) {
    QList<QByteArray> l;
    for (const Credor& c : credores)
        l.append(c.xml());
    return l;
}

} // namespace

// Every slot generates from one Instalacao built from kDados. entidade1_ caches the 3rd-bimester
// run for entity 1, which arquivoDaEntidade and achados both inspect; the other slots call gerar
// themselves.
class TstCredor : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    Execucao entidade1_;

private slots:
    // QtTest runs this before every other slot, and a failed QVERIFY here skips the rest of the
    // suite, so no slot sees an unset inst_ or entidade1_.
    void initTestCase() {
        // Decoded as UTF-8 because the script holds accented names such as COMÉRCIO and
        // ASSOCIAÇÃO, which the expected records depend on.
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        entidade1_ = inst_->gerar("03 - BIMESTRE", "00001 - PREFEITURA", kHoje);
    }

    // Dígitos verificadores: 11222333000181 (restos 3 e 10), 12345678000195 (2 e 6),
    // 00000000004006 (resto 1 dá 0), 12345678909 (1 dá 0; 2 dá 9).
    void documentos_data() {
        // When cpf is true the row goes to CpfValido, otherwise to CnpjValido. numero is passed
        // exactly as written, so punctuation is part of what is tested.
        QTest::addColumn<bool>("cpf");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("valido");
        QTest::newRow("CNPJ válido") << false << "11222333000181" << true;
        QTest::newRow("CNPJ válido 2") << false << "12345678000195" << true;
        QTest::newRow("CNPJ com resto 1") << false << "00000000004006" << true;
        QTest::newRow("CNPJ segundo dígito errado") << false << "11222333000182" << false;
        QTest::newRow("CNPJ primeiro dígito errado") << false << "11222333000191" << false;
        // All zeros in either width, and eleven nines, pass the check-digit arithmetic. Zero sums
        // give 0, and for the nines the sums 486 and 585 both leave rest 2, giving 9. So these
        // rows show that numbers made of one repeated digit are rejected apart from their check
        // digits.
        QTest::newRow("CNPJ de zeros") << false << "00000000000000" << false;
        QTest::newRow("CNPJ de uns") << false << "11111111111111" << false;
        // A CNPJ must have exactly 14 digits, so 13, 15 and the punctuated 18-character form all
        // fail.
        QTest::newRow("CNPJ com 13") << false << "1122233300018" << false;
        QTest::newRow("CNPJ com 15") << false << "112223330001810" << false;
        QTest::newRow("CNPJ pontuado") << false << "11.222.333/0001-81" << false;
        QTest::newRow("CNPJ vazio") << false << "" << false;
        QTest::newRow("CPF válido") << true << "12345678909" << true;
        QTest::newRow("CPF dígitos errados") << true << "12345678900" << false;
        QTest::newRow("CPF de zeros") << true << "00000000000" << false;
        QTest::newRow("CPF de noves") << true << "99999999999" << false;
        // The zero-padded 14-digit form that the credor file writes for SEM TIPO is not accepted
        // as a CPF.
        QTest::newRow("CPF com 14") << true << "00012345678909" << false;
        QTest::newRow("CPF com letra") << true << "1234567890X" << false;
        // A valid CNPJ fails as a CPF, so the two checks are not interchangeable.
        QTest::newRow("CNPJ não é CPF") << true << "11222333000181" << false;
    }
    void documentos() {
        QFETCH(bool, cpf);
        QFETCH(QString, numero);
        QFETCH(bool, valido);
        QCOMPARE(cpf ? CpfValido(numero) : CnpjValido(numero), valido);
    }

    void arquivoDaEntidade() {
        // The run ends as Impeditivos because of the findings checked in achados. The file is
        // still written, including records whose numbers fail the check, such as CPF ERRADO.
        QVERIFY(entidade1_.resultado == Gerador::Resultado::Impeditivos);
        // Byte-for-byte comparison of the whole file, so order, padding and every empty field
        // matter.
        QCOMPARE(entidade1_.arquivo("Credor.xml"), arquivoSicap(xmls(credoresEntidade1())));
        const LinhaLista linha = entidade1_.linha("CREDOR.XML");
        // Counts the records written (nine), not DESFOR rows or empenhos.
        QCOMPARE(linha.registros, QString("9"));
        QCOMPARE(linha.tipo, QString("Relacional"));
        QCOMPARE(linha.status, QString("Arquivo com Erros Impeditivos"));
    }

    // Um achado por número gravado que falta ou não confere; nenhum para os pulados.
    void achados() {
        // Seven findings in CODIF order, for rows 3, 5, 8, 10, 11, 12 and 13. The wording follows
        // CODTIP: 01 says CNPJ, 02 says CPF, and 03 or NULL use the combined text; the empty
        // number of row 5 gets its own message. Rows 1 and 9 pass, and the skipped rows 2, 4, 6
        // and 7 report nothing. Texts are compared verbatim.
        const QList<Achado> esperados{
            achado("CNPJ do Fornecedor ZERADA UM (Cod:3) Inválido!!!"),
            achado("CPF/CNPJ do Fornecedor SEM NUMERO UM (Cod:5) não pode ser vazio!!!"),
            achado("CPF do Fornecedor CPF ZERADO (Cod:8) Inválido!!!"),
            achado("CPF do Fornecedor CPF ERRADO (Cod:10) Inválido!!!"),
            achado("CPF/CPNJ do Fornecedor ASSOCIAÇÃO TRÊS (Cod:11) Inválido!!!"),
            achado("CPF/CPNJ do Fornecedor SEM TIPO (Cod:12) Inválido!!!"),
            achado("CNPJ do Fornecedor QUINZE DIGITOS (Cod:13) Inválido!!!"),
        };
        QCOMPARE(entidade1_.achadosDe("CREDOR.XML"), esperados);
    }

    // Outra entidade: só os seus fornecedores. Todas: o mesmo número em duas
    // entidades sai uma vez, com a unidade da primeira linha (entidade 1).
    void filtroDeEntidade_data() {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QList<QByteArray>>("registros");
        // Supplier 16 of entity 2. The ten empty brace pairs only fill the fields before ug.
        const Credor daCamara{
            "98765432000198", "SO DA CAMARA", {}, {}, {}, {}, {}, {}, {}, {}, {}, kUg2};
        // Supplier 1 appears again, now with kUg2, because its empenho 18 is on ficha 20 of entity
        // 2; entity 1's suppliers are absent.
        QTest::newRow("câmara") << "00002 - CAMARA" << xmls({comercioUm(kUg2), daCamara});
        // Across all entities, supplier 1 appears once and keeps the entity-1 unit code. daCamara
        // goes last since its CODIF 16 is the highest.
        QTest::newRow("todas") << "00000 - TODAS" << xmls(credoresEntidade1() + QList{daCamara});
    }
    void filtroDeEntidade() {
        QFETCH(QString, entidade);
        QFETCH(QList<QByteArray>, registros);
        // A fresh generation per row, leaving entidade1_ untouched.
        const Execucao e = inst_->gerar("03 - BIMESTRE", entidade, kHoje);
        QCOMPARE(e.arquivo("Credor.xml"), arquivoSicap(registros));
    }

    // Outro bimestre: só os fornecedores com empenho em seus dois meses.
    void outroBimestre() {
        // The 4th bimester covers July and August, so only empenho 15 of supplier 14 qualifies.
        // Supplier 15 shares that CNPJ, but its only empenho is on the extra-budget ficha 11 in
        // May.
        const Execucao e = inst_->gerar("04 - BIMESTRE", "00001 - PREFEITURA", kHoje);
        Credor fora{"11444777000161", "FORA DO BIMESTRE"};
        QByteArray esperado = fora.xml();
        // xml() always writes Bimestre 3, so the tag text is swapped here.
        esperado.replace("<Bimestre>3</Bimestre>", "<Bimestre>4</Bimestre>");
        QCOMPARE(e.arquivo("Credor.xml"), arquivoSicap({esperado}));
        // The single number written passes the check, so there are no findings and the status
        // reads success.
        QVERIFY(e.achadosDe("CREDOR.XML").isEmpty());
        QCOMPARE(e.linha("CREDOR.XML").status, QString("Arquivo Gerado com Sucesso"));
    }

    // O orçamento não tem arquivo de credores.
    void orcamentoSemCredores() {
        const Execucao e = inst_->gerar("00 - ORÇAMENTO", "00001 - PREFEITURA", kHoje);
        QVERIFY(!e.existe("Credor.xml"));
        // linha still returns a row for CREDOR.XML, but with no file name.
        QVERIFY(e.linha("CREDOR.XML").arquivo.isEmpty());
        QVERIFY(e.achadosDe("CREDOR.XML").isEmpty());
    }
};

// Runs the suite with a QCoreApplication, as no GUI is needed.
QTEST_GUILESS_MAIN(TstCredor)
#include "tst_credor.moc"
