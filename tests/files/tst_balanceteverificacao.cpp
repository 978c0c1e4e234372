// Balancete de verificação: saldo anterior, movimento e saldo atual de cada conta
// do plano do tribunal, somando toda a subárvore, só da unidade contábil 1 e dos
// lançamentos com IE até 30; as contas do nível 10 vêm da segunda instrução.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Plano: 1 > 11 > 111 > 1111 (analítica do nível 4, que repete o código no nível
// 5 em diante); 2 > 21 (analítica do nível 2); 8 e uma analítica do nível 10
// cujos ancestrais intermediários não estão no plano.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('1', 'ATIVO', 'S', 'F', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('11', 'ATIVO CIRCULANTE', 'S', 'F', '1', '11', '11', '11', '11', '11', '11', '11', '11', '11');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('111', 'DISPONÍVEL', 'S', 'F', '1', '11', '111', '111', '111', '111', '111', '111', '111', '111');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('1111', 'CAIXA', 'A', 'F', '1', '11', '111', '1111', '1111', '1111', '1111', '1111', '1111', '1111');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('2', 'PASSIVO', 'S', 'P', '2', '2', '2', '2', '2', '2', '2', '2', '2', '2');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('21', 'FORNECEDORES', 'A', 'P', '2', '21', '21', '21', '21', '21', '21', '21', '21', '21');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('8', 'CONTROLE', 'S', 'C', '8', '8', '8', '8', '8', '8', '8', '8', '8', '8');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('8123456789', 'CONTA PROFUNDA', 'A', 'C', '8', '81', '812', '8123', '81234', '812345',
            '8123456', '81234567', '812345678', '8123456789');

-- NLANC, DATAE, BALCO, DEBIT, CREDI, IE, UG
INSERT INTO CONDIA_TCE VALUES (1, '2012-01-02', '1111', 1000.00, 0, 1, 1);
INSERT INTO CONDIA_TCE VALUES (2, '2012-01-02', '21', 0, 1000.00, 1, 1);
-- abertura (IE 0) com data de março
INSERT INTO CONDIA_TCE VALUES (3, '2012-03-15', '21', 5.00, 0, 0, 1);
INSERT INTO CONDIA_TCE VALUES (4, '2012-02-10', '1111', 0, 200.00, 10, 1);
INSERT INTO CONDIA_TCE VALUES (5, '2012-02-10', '21', 200.00, 0, 10, 1);
-- IE 31 e outra unidade: fora do balancete
INSERT INTO CONDIA_TCE VALUES (6, '2012-02-15', '1111', 77.00, 0, 31, 1);
INSERT INTO CONDIA_TCE VALUES (7, '2012-02-15', '1111', 55.00, 0, 10, 2);
INSERT INTO CONDIA_TCE VALUES (8, '2012-04-10', '1111', 300.00, 0, 10, 1);
INSERT INTO CONDIA_TCE VALUES (9, '2012-05-20', '1111', 0, 50.00, 10, 1);
INSERT INTO CONDIA_TCE VALUES (10, '2012-06-30', '8123456789', 10.00, 0, 5, 1);
INSERT INTO CONDIA_TCE VALUES (11, '2012-01-20', '8123456789', 0, 4.00, 2, 1);
)";

const QDate kHoje(2012, 7, 15);
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");

// Seis valores: saldo anterior, movimento e saldo atual, devedor e credor.
using Saldos = QList<QByteArray>;

struct Conta {
    QByteArray codigo, descricao, tipo, nivel, sistema;
};

QByteArray registro(const QByteArray& ug, const QByteArray& bim, const Conta& c, const Saldos& s) {
    static const QList<QByteArray> nomes{"CodUndGestora",
                                         "Bimestre",
                                         "Exercicio",
                                         "CodOrgao",
                                         "CodUndOrcamentaria",
                                         "CodContaBalancete",
                                         "SaldoAntContaDevedora",
                                         "SaldoAntContaCredora",
                                         "MovContaDevedora",
                                         "MovContaCredora",
                                         "SaldoAtualContaDevedora",
                                         "SaldoAtualContaCredora",
                                         "Descricao",
                                         "TipoNivelConta",
                                         "NumNivelConta",
                                         "SistemaContabil",
                                         "TipoBalancete"};
    QList<QByteArray> v{ug, bim, "2012", "99", "9999", c.codigo};
    v += s;
    v += {c.descricao, c.tipo, c.nivel, c.sistema, "1"};
    return registroSicap("BalanceteVerificacao", nomes, v);
}

const Conta k1{"1", "ATIVO", "S", "01", "N"};
const Conta k11{"11", "ATIVO CIRCULANTE", "S", "02", "N"};
const Conta k111{"111", "DISPONIVEL", "S", "03", "N"};
const Conta k1111{"1111", "CAIXA", "A", "04", "F"}; // nível 4, não 5 a 10
const Conta k2{"2", "PASSIVO", "S", "01", "N"};
const Conta k21{"21", "FORNECEDORES", "A", "02", "P"};
const Conta k8{"8", "CONTROLE", "S", "01", "N"};
const Conta k8Fundo{"8123456789", "CONTA PROFUNDA", "A", "10", "C"};

struct Esperado {
    // registros da primeira instrução (ordem livre) e os da segunda, no fim
    QList<QByteArray> niveis1a9, nivel10;
};

// Bimestre 01: abertura = IE até 1 de qualquer data; movimento = IE 2 a 30 de
// janeiro e fevereiro; atual = IE até 30 até fevereiro.
Esperado bimestre01(const QByteArray& ug) {
    // 1111: abertura D 1000 (1); movimento C 200 (4); atual D 1000, C 200.
    const Saldos caixa{"1000.00", "0.00", "0.00", "200.00", "1000.00", "200.00"};
    // 21: abertura D 5 (3, de março) e C 1000 (2); movimento D 200 (5); atual
    // sem o 3, que é de março.
    const Saldos fornec{"5.00", "1000.00", "200.00", "0.00", "200.00", "1000.00"};
    // 8123456789: só o 11 (janeiro, IE 2).
    const Saldos fundo{"0.00", "0.00", "0.00", "4.00", "0.00", "4.00"};
    return {{registro(ug, "1", k1, caixa), registro(ug, "1", k11, caixa),
             registro(ug, "1", k111, caixa), registro(ug, "1", k1111, caixa),
             registro(ug, "1", k2, fornec), registro(ug, "1", k21, fornec),
             registro(ug, "1", k8, fundo)},
            {registro(ug, "1", k8Fundo, fundo)}};
}

// Bimestre 03: anterior = IE até 30 antes de maio; movimento = IE 2 a 30 de maio
// e junho; atual = IE até 30 até junho.
Esperado bimestre03(const QByteArray& ug) {
    // 1111: anterior D 1000 + 300 (abril), C 200; movimento C 50 (maio).
    const Saldos caixa{"1300.00", "200.00", "0.00", "50.00", "1300.00", "250.00"};
    // 21: anterior D 5 + 200, C 1000; sem movimento.
    const Saldos fornec{"205.00", "1000.00", "0.00", "0.00", "205.00", "1000.00"};
    // 8123456789: anterior C 4; movimento D 10 (junho, IE 5).
    const Saldos fundo{"0.00", "4.00", "10.00", "0.00", "10.00", "4.00"};
    return {{registro(ug, "3", k1, caixa), registro(ug, "3", k11, caixa),
             registro(ug, "3", k111, caixa), registro(ug, "3", k1111, caixa),
             registro(ug, "3", k2, fornec), registro(ug, "3", k21, fornec),
             registro(ug, "3", k8, fundo)},
            {registro(ug, "3", k8Fundo, fundo)}};
}

} // namespace

Q_DECLARE_METATYPE(Esperado)

class TstBalanceteVerificacao : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
    }

    void balancete_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Esperado>("esperado");
        const QByteArray ug = "12345678000190";
        QTest::newRow("1º bimestre") << "01 - BIMESTRE" << kEnt1 << bimestre01(ug);
        QTest::newRow("3º bimestre") << "03 - BIMESTRE" << kEnt1 << bimestre03(ug);
        // Outra entidade escolhida: o mesmo plano e diário, a UG da instalação.
        QTest::newRow("3º bimestre, outra entidade") << "03 - BIMESTRE"
                                                     << "00002 - CAMARA" << bimestre03(ug);
    }
    void balancete() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Esperado, esperado);
        const Execucao e = inst_->gerar(referencia, entidade, kHoje);
        QCOMPARE(e.resultado, Gerador::Resultado::SemAchados);
        const QList<QByteArray> lidos =
            registrosDe(e.arquivo("BalanceteVerificacao.xml"), "BalanceteVerificacao");
        const qsizetype n = esperado.niveis1a9.size();
        QCOMPARE(lidos.size(), n + esperado.nivel10.size());
        QCOMPARE(ordenados(lidos.mid(0, n)), ordenados(esperado.niveis1a9));
        QCOMPARE(lidos.mid(n), esperado.nivel10);
        const LinhaLista linha = e.linha("BALANCETEVERIFICACAO.XML");
        QCOMPARE(linha.registros, QString::number(lidos.size()));
        QCOMPARE(linha.status, QString("Arquivo Gerado com Sucesso"));
        QVERIFY(e.achadosDe("BALANCETEVERIFICACAO.XML").isEmpty());
    }

    // Entidade da instalação sem linha em TABEMPRESA: CodUndGestora "0".
    void entidadeSemCadastro() {
        inst_->executar("UPDATE CADCLI SET EMPRESA = 3");
        const Execucao e = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        inst_->executar("UPDATE CADCLI SET EMPRESA = 1");
        const Esperado esperado = bimestre03("0");
        const QList<QByteArray> lidos =
            registrosDe(e.arquivo("BalanceteVerificacao.xml"), "BalanceteVerificacao");
        QCOMPARE(ordenados(lidos), ordenados(esperado.niveis1a9 + esperado.nivel10));
    }
};

QTEST_GUILESS_MAIN(TstBalanceteVerificacao)
#include "tst_balanceteverificacao.moc"
