// Arquivo das contas de caixa e bancos: banco e agência com cinco dígitos, caixas
// sem banco, número da conta para o tribunal, vínculo, e os achados impeditivos
// de tipo, classificação, banco e agência que não se convertem.
#include "Fixture.h"
#include "files/execution/BancoAgencia.h"

#include <QTest>
#include <tuple>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Contas da entidade 1: 1001 banco com agência "3344-X"; 1002 caixa (3111...) com
// banco e agência preenchidos e vínculo sem código do tribunal; 1003 sem tipo e
// classificação; 1004 banco "ABC"; 1005 agência sem algarismos; 1006 sem linha de
// vínculo. 2001 é da entidade 2.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', '010000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '002', 'SEM TCE', NULL);

INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1001', 1, '1', '3344-X', '311201', '1111102001', '12345-6', '001', '001', '2', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1002', 1, '104', '0012', '311101', '111110100100000009', NULL, '001', '002', '1', '3');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1003', 1, '237', '1234-5', '311202', '1111102002', 'CC-77', '001', '001', NULL, NULL);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1004', 1, 'ABC', '0001', '311203', '1111102003', NULL, '001', '001', '2', '2');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1005', 1, '001', 'X-Y', '311204', '1111102004', 'CONTA Nº 5', '001', '001', '2', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('1006', 1, '001', '0001', '311205', '1111102005', NULL, '009', '009', '2', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, CONTA_XML, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('2001', 2, '1', '0001', '311201', '1111102009', NULL, '001', '001', '2', '1');
)";

// Field names of a ContaDisponibilidade record, in order. conta() supplies its values by position.
const QList<QByteArray> kNomes{"CodUndGestora",
                               "Bimestre",
                               "Exercicio",
                               "CodOrgao",
                               "CodUndOrcamentaria",
                               "CodContaBalancete",
                               "CodRecVinculado",
                               "CodBanco",
                               "CodAgenciaBanco",
                               "NumContaCorrente",
                               "Tipo",
                               "Classificacao"};

const QByteArray kCnpj1 = "12345678000190";
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
const QDate kHoje(2012, 7, 15);
const QString kLista = QStringLiteral("CONTADISPONIBILIDADE.XML");

// Bimestre "3", CodOrgao "99" and CodUndOrcamentaria "9999" are the same in every expected record,
// for both entities.
QByteArray conta(const QByteArray& ug, const QByteArray& balancete, const QByteArray& vinculo,
                 const QByteArray& banco, const QByteArray& agencia, const QByteArray& numero,
                 const QByteArray& tipo, const QByteArray& classificacao) {
    return registroSicap("ContaDisponibilidade", kNomes,
                         {ug, "3", "2012", "99", "9999", balancete, vinculo, banco, agencia, numero,
                          tipo, classificacao});
}

// Correction text for a missing TCE type or classification. Bank and agency problems use
// kCorrecaoCadastro.
const QString kCorrecaoTipo =
    QStringLiteral("Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!");
const QString kCorrecaoCadastro =
    QStringLiteral("Corrija o cadastro da Conta Bancária no Módulo Contas e gere novamente!!!");

Achado impeditivo(const QString& problema, const QString& correcao) {
    return {kLista, QStringLiteral("Impeditivo"), problema, correcao};
}

// Sorts by problem and then correction, so findings whose order within a pass is not fixed can
// still be compared.
QList<Achado> achadosOrdenados(QList<Achado> l) {
    std::sort(l.begin(), l.end(), [](const Achado& a, const Achado& b) {
        return std::tie(a.problema, a.correcao) < std::tie(b.problema, b.correcao);
    });
    return l;
}

} // namespace

class TstContas : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // One bimestre-3 run for entity 1, shared by registrosDaEntidade and achados.
    Execucao entidade1_;
    QList<QByteArray> registros1_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        entidade1_ = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        registros1_ =
            registrosDe(entidade1_.arquivo("ContaDisponibilidade.xml"), "ContaDisponibilidade");
    }

    // Banco lido como inteiro; agência só com os algarismos; ambos com cinco dígitos.
    void codigos_data() {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("bancoEsperado"); // "-": não converte
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("agenciaEsperada");
        QTest::newRow("banco 1, agência com dígito X") << "1"
                                                       << "00001"
                                                       << "3344-X"
                                                       << "03344";
        // Bank "001" is read as the integer 1, and both values are padded to five digits.
        QTest::newRow("zeros à esquerda") << "001"
                                          << "00001"
                                          << "0012"
                                          << "00012";
        QTest::newRow("caixa") << "00000"
                               << "00000"
                               << "00000"
                               << "00000";
        QTest::newRow("agência com dígito") << "237"
                                            << "00237"
                                            << "1234-5"
                                            << "12345";
        // Blanks around bank and agency are ignored.
        QTest::newRow("brancos nas pontas") << " 104 "
                                            << "00104"
                                            << " 12 "
                                            << "00012";
        QTest::newRow("letras") << "ABC"
                                << "-"
                                << "X-Y"
                                << "-";
        QTest::newRow("vazios") << ""
                                << "-"
                                << ""
                                << "-";
        // A signed bank does not convert, while the agency keeps its only digit: "-1" gives
        // "00001".
        QTest::newRow("sinal e decimal") << "-1"
                                         << "-"
                                         << "-1"
                                         << "00001";
        // "1.5" is not an integer. "0-0" keeps "00", which has digits, so it converts to "00000".
        QTest::newRow("banco com ponto, agência só zeros") << "1.5"
                                                           << "-"
                                                           << "0-0"
                                                           << "00000";
        // Seis algarismos passam de cinco; o corte fica para o FormataCampo do campo.
        QTest::newRow("agência de seis algarismos") << "0"
                                                    << "00000"
                                                    << "123456"
                                                    << "123456";
    }
    void codigos() {
        QFETCH(QString, banco);
        QFETCH(QString, bancoEsperado);
        QFETCH(QString, agencia);
        QFETCH(QString, agenciaEsperada);
        // value_or("-") turns a failed conversion into "-", so the table can express it as a
        // string.
        QCOMPARE(CodigoBanco(banco).value_or("-"), bancoEsperado);
        QCOMPARE(CodigoAgencia(agencia).value_or("-"), agenciaEsperada);
    }

    // Sem ordem na consulta: compara os registros ordenados.
    void registrosDaEntidade() {
        // Account 1003's NULL type and classification give empty fields, 1004's bank "ABC" gives
        // an empty CodBanco, and 1005's agency "X-Y" gives an empty agency with "Nº" written as
        // "No". Account 1006 is absent: its vínculo 009/009 has no VINCODIGO row.
        const QList<QByteArray> esperados{
            conta(kCnpj1, "1111102001", "010000000", "00001", "03344", "12345-6", "2", "1"),
            // Caixa: "00000" apesar do banco 104; número é CONTA; conta cortada em 17.
            conta(kCnpj1, "11111010010000000", "001000000", "00000", "00000", "1002", "1", "3"),
            conta(kCnpj1, "1111102002", "010000000", "00237", "12345", "CC-77", "", ""),
            conta(kCnpj1, "1111102003", "010000000", "", "00001", "1004", "2", "2"),
            conta(kCnpj1, "1111102004", "010000000", "00001", "", "CONTA No 5", "2", "1"),
        };
        QCOMPARE(ordenados(registros1_), ordenados(esperados));
        // Five of the entity's six accounts; 1006 is not counted.
        QCOMPARE(entidade1_.linha(kLista).registros, QString("5"));
        QCOMPARE(entidade1_.linha(kLista).status, QString("Arquivo com Erros Impeditivos"));
    }

    // O arquivo sai duas vezes na execução (linhas 10 e 21): duas linhas na lista
    // e os achados de cada passagem.
    void achados() {
        // Findings of one pass. Accounts are named by CONTA_XML when it is set (CC-77, CONTA Nº 5,
        // with the accent kept) and by CONTA otherwise (1004).
        const QList<Achado> umaPassagem{
            impeditivo("Tipo (TCE) da Conta Bancária não Informado (Conta: CC-77)", kCorrecaoTipo),
            impeditivo("Classificação (TCE) da Conta Bancária não Informado (Conta: CC-77)",
                       kCorrecaoTipo),
            impeditivo(
                "Código do Banco da Conta Bancária não é um número (Conta: 1004, Banco: ABC)",
                kCorrecaoCadastro),
            impeditivo("Agência da Conta Bancária sem algarismos (Conta: CONTA Nº 5, Agência: X-Y)",
                       kCorrecaoCadastro),
        };
        const QList<Achado> achados = entidade1_.achadosDe(kLista);
        // 8 is four findings times two passes; the first four belong to the first pass.
        QCOMPARE(achados.size(), 8);
        QCOMPARE(achadosOrdenados(achados.mid(0, 4)), achadosOrdenados(umaPassagem));
        QCOMPARE(achadosOrdenados(achados.mid(4)), achadosOrdenados(umaPassagem));
        // Tipo antes da classificação na mesma conta.
        const qsizetype tipo = achados.indexOf(umaPassagem[0]);
        // The type finding and the one after it must both fall inside the first pass.
        QVERIFY(tipo >= 0 && tipo + 1 < 4);
        QCOMPARE(achados[tipo + 1], umaPassagem[1]);

        int linhas = 0;
        for (const LinhaLista& l : entidade1_.linhas)
            linhas += l.arquivo == kLista ? 1 : 0;
        QCOMPARE(linhas, 2);
    }

    void outraEntidade() {
        // Entity 2's only account, 2001, has bank '1' and agency '0001', both giving "00001", and
        // raises no finding.
        const Execucao e = inst_->gerar("03 - BIMESTRE", "00002 - CAMARA", kHoje);
        QCOMPARE(e.arquivo("ContaDisponibilidade.xml"),
                 arquivoSicap({conta("98765432000110", "1111102009", "010000000", "00001", "00001",
                                     "2001", "2", "1")}));
        QVERIFY(e.achadosDe(kLista).isEmpty());
        QCOMPARE(e.linha(kLista).status, QString("Arquivo Gerado com Sucesso"));
    }

    // Bimestre 1: mesmo cadastro (sem filtro de período), com Bimestre 1.
    void cadastroSemPeriodo() {
        // The bimestre-1 run still lists the same five accounts.
        const Execucao e = inst_->gerar("01 - BIMESTRE", kEnt1, kHoje);
        const QList<QByteArray> registros =
            registrosDe(e.arquivo("ContaDisponibilidade.xml"), "ContaDisponibilidade");
        QCOMPARE(registros.size(), 5);
        for (const QByteArray& r : registros)
            QVERIFY(r.contains("<Bimestre>1</Bimestre>"));
    }

    void orcamentoSemContas() {
        // The budget run produces no accounts file at all.
        const Execucao e = inst_->gerar("00 - ORÇAMENTO", kEnt1, kHoje);
        QVERIFY(!e.existe("ContaDisponibilidade.xml"));
    }
};

QTEST_GUILESS_MAIN(TstContas)
#include "tst_contas.moc"
