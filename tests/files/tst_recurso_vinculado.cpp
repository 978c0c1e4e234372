// Arquivo de recursos vinculados: os vínculos do tribunal alcançados pelas dotações,
// pela receita e pelas contas bancárias, no orçamento e no bimestre, com os achados
// de finalidade e de tipo vazios.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Vínculos do tribunal (o gatilho compõe VINCULO_TCE de grupo, subgrupo e desdobro):
//   001000000 completo, alcançado por dois vínculos da suíte (001/001 e 001/002);
//   002001001 sem finalidade e sem tipo; 002002000 só por conta bancária;
//   003000000 com finalidade em branco, só pela receita em execução;
//   004000000 só pela LOA; 005000000 só da entidade 2.
// 009/001 não aponta vínculo; 009/002 aponta um código que não existe.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

INSERT INTO TCEAL_GRUPO (GRUPO, DESCRICAO) VALUES ('0010', 'ORDINÁRIOS');
INSERT INTO TCEAL_GRUPO (GRUPO, DESCRICAO) VALUES ('0020', 'EDUCAÇÃO');
INSERT INTO TCEAL_GRUPO (GRUPO, DESCRICAO) VALUES ('0030', 'SAÚDE');
INSERT INTO TCEAL_GRUPO (GRUPO, DESCRICAO) VALUES ('0040', 'ASSISTÊNCIA');
INSERT INTO TCEAL_GRUPO (GRUPO, DESCRICAO) VALUES ('0050', 'LEGISLATIVO');
INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00');
INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0020', '01');
INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0020', '02');
INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0030', '00');
INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0040', '00');
INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0050', '00');
INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE)
    VALUES ('0010', '00', '000', 'RECURSOS ORDINÁRIOS', 'LIVRE APLICAÇÃO', '03 - Municipal', 'S');
INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE)
    VALUES ('0020', '01', '001', 'MDE', NULL, NULL, 'S');
INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE)
    VALUES ('0020', '02', '000', 'SALÁRIO-EDUCAÇÃO', 'EDUCAÇÃO BÁSICA', '02 - Estadual', 'S');
INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE)
    VALUES ('0030', '00', '000', 'SAÚDE', '  ', '01 - Federal', 'S');
INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE)
    VALUES ('0040', '00', '000', 'ASSISTÊNCIA', 'ASSISTÊNCIA SOCIAL', '03 - Municipal', 'S');
INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, TCE)
    VALUES ('0050', '00', '000', 'CÂMARA', 'LEGISLATIVO', '03', 'S');

INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE 1', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '002', 'LIVRE 2', '001000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '001', 'MDE', '002001001');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '002', 'SAL EDUC', '002002000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('003', '001', 'SAUDE', '003000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('004', '001', 'ASSIST', '004000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('005', '001', 'CAMARA', '005000000');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('009', '001', 'SEM TCE', NULL);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('009', '002', 'INEXISTENTE', '999999999');

-- Orçamento.
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, '001', '001');
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (2, 1, '001', '002');
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (3, 1, '002', '001');
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (4, 1, '004', '001');
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (5, 1, '009', '001');
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (6, 1, '009', '002');
INSERT INTO DESORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (7, 2, '005', '001');
INSERT INTO RECORC (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, '001', '001');
-- Conta bancária: a mesma parte nas duas consultas.
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, VINGRUPO, VINCODIGO, TIPO_AL, CLASS_AL)
    VALUES ('0001', 1, '001', '311201', '002', '002', '2', '1');
-- Execução.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (10, 1, 'N', '001', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (11, 1, 'N', '001', '002');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (12, 1, 'N', '002', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (13, 1, 'N', '009', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (14, 1, 'N', '009', '002');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (20, 2, 'N', '005', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', '003', '001');
)";

// Runs the generator over a fixture of court vínculos reached through budget lines, revenue and
// bank accounts. It compares RecursoVinculado.xml byte for byte, along with the findings and the
// listing line. Vinculo describes one expected record and builds it with xml. arquivoDe joins
// those records in list order, so each data row lists the vínculos in the order the file must
// have. The installation is built once in initTestCase and shared by every row of arquivo. kUg1
// holds entity 1's CNPJ digits.
const QByteArray kUg1 = "12345678000190";
// Entity 2's unit code; only kCamara uses it.
const QByteArray kUg2 = "98765432000110";
// The generation date for every data row.
const QDate kHoje(2012, 7, 15);

// One expected record, holding code, name, finalidade and tipo exactly as the file must show them;
// the unit defaults to entity 1.
struct Vinculo {
    QByteArray codigo, nome, finalidade, tipo;
    // Because of this default, initializers that give four values get kUg1, while kCamara passes
    // kUg2 as a fifth value.
    QByteArray ug = kUg1;

    // Exercise is fixed at 2012. The bimestre argument is the period written into the record: '0'
    // for the budget and '3' for bimestre 03 in the rows below.
    QByteArray xml(const QByteArray& bimestre) const {
        // Seven names, matching the seven values passed on the next call in the same order.
        static const QList<QByteArray> nomes{
            "CodUndGestora", "Bimestre",   "Exercicio", "CodRecVinculado",
            "Nome",          "Finalidade", "Tipo"};
        return registroSicap("RecursoVinculado", nomes,
                             {ug, bimestre, "2012", codigo, nome, finalidade, tipo});
    }
};

// Compared with the fixture, the expected name and finalidade lose their accents, and tipo keeps
// only its number, so '03 - Municipal' becomes '3'.
const Vinculo kOrdinario{"001000000", "RECURSOS ORDINARIOS", "LIVRE APLICACAO", "3"};
// Sem finalidade e sem tipo: escrito mesmo assim, tipo 0.
const Vinculo kMde{"002001001", "MDE", "", "0"};
// Here '02 - Estadual' becomes '2'.
const Vinculo kSalario{"002002000", "SALARIO-EDUCACAO", "EDUCACAO BASICA", "2"};
// A finalidade em branco vai como está; o aviso olha o texto aparado.
const Vinculo kSaude{"003000000", "SAUDE", "  ", "1"};
// Only DESORC ficha 4, a budget line, reaches this vínculo, so it appears in the budget file but
// not in the bimester file.
const Vinculo kAssistencia{"004000000", "ASSISTENCIA", "ASSISTENCIA SOCIAL", "3"};
// A tipo of '03' with no text after it still yields '3'; this record belongs to entity 2.
const Vinculo kCamara{"005000000", "CAMARA", "LEGISLATIVO", "3", kUg2};

// Records are concatenated in list order and then wrapped by arquivoSicap, so the list order is
// the exact file order the comparison requires.
QByteArray arquivoDe(const QList<Vinculo>& vinculos, const QByteArray& bimestre) {
    QList<QByteArray> registros;
    for (const Vinculo& v : vinculos)
        registros.append(v.xml(bimestre));
    return arquivoSicap(registros);
}

// Every finding names RECURSOVINCULADO.XML and carries the same closing instruction; only tipo and
// problema change.
Achado achado(const QString& tipo, const QString& problema) {
    return {"RECURSOVINCULADO.XML", tipo, problema,
            "Clique no botão Cadatro de Vinculos e efetue o acerto."};
}

} // namespace

class TstRecursoVinculado : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
    }

    // Os registros saem na ordem da união (entidade, unidade, exercício, vínculo).
    void arquivo_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QList<Achado>>("achados");
        // MDE has a NULL finalidade and a NULL tipo, so it draws both findings; only the missing
        // tipo is impeditive.
        const Achado semFinalidadeMde =
            achado("Indicativo", "Finalidade do Vinculo do TCE/AL (002001001) vazio!!!");
        const Achado semTipoMde =
            achado("Impeditivo", "Tipo do Vinculo do TCE/AL (002001001) não pode ser vazio!!!");
        // Saúde's finalidade is two spaces, which counts as empty once trimmed. Its tipo is set,
        // so it gets no tipo finding.
        const Achado semFinalidadeSaude =
            achado("Indicativo", "Finalidade do Vinculo do TCE/AL (003000000) vazio!!!");
        // In the budget, DESORC fichas 1 and 2 and RECORC ficha 1 all reach 001000000, which
        // appears only once. DESORC 3 gives MDE, DESORC 4 gives Assistência and the bank account
        // gives Salário. Fichas 5 and 6 add nothing, and Saúde is absent because only execution
        // reaches it.
        QTest::newRow("orçamento: LOA, receita orçada e conta")
            << "00 - ORÇAMENTO"
            << "00001 - PREFEITURA" << arquivoDe({kOrdinario, kMde, kSalario, kAssistencia}, "0")
            << QList<Achado>{semFinalidadeMde, semTipoMde};
        // In the bimester, DESDIS fichas 10 and 11 give 001000000 once, ficha 12 gives MDE, the
        // RECDIS ficha gives Saúde and the bank account gives Salário. Assistência drops out
        // because only the budget reaches it.
        QTest::newRow("bimestre: fichas, receita e conta")
            << "03 - BIMESTRE"
            << "00001 - PREFEITURA" << arquivoDe({kOrdinario, kMde, kSalario, kSaude}, "3")
            << QList<Achado>{semFinalidadeMde, semTipoMde, semFinalidadeSaude};
        // Entity 2's ficha 20 reaches only 005000000, whose data are complete, so there are no
        // findings.
        QTest::newRow("outra entidade")
            << "03 - BIMESTRE"
            << "00002 - CAMARA" << arquivoDe({kCamara}, "3") << QList<Achado>{};
        // Entity 1's records come first and Câmara comes last, following the entity-first order.
        // The findings are the union of both entities, and entity 2 adds none.
        QTest::newRow("todas as entidades")
            << "03 - BIMESTRE"
            << "00000 - TODAS" << arquivoDe({kOrdinario, kMde, kSalario, kSaude, kCamara}, "3")
            << QList<Achado>{semFinalidadeMde, semTipoMde, semFinalidadeSaude};
    }
    // Checks four things: the exact file bytes, the findings as an ordered list, the listing type
    // and the status.
    void arquivo() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(QByteArray, esperado);
        QFETCH(QList<Achado>, achados);
        const Execucao e = inst_->gerar(referencia, entidade, kHoje);
        QCOMPARE(e.arquivo("RecursoVinculado.xml"), esperado);
        // Findings are compared as a list, so both their order and any duplicates must match.
        QCOMPARE(e.achadosDe("RECURSOVINCULADO.XML"), achados);
        // Every non-empty findings list here includes MDE's impeditive finding, so whether the
        // list is empty alone decides the expected status.
        const LinhaLista linha = e.linha("RECURSOVINCULADO.XML");
        QCOMPARE(linha.tipo, QString("Relacional"));
        // Um aviso seguido de um impeditivo deixa o arquivo impeditivo.
        QCOMPARE(linha.status, achados.isEmpty() ? QString("Arquivo Gerado com Sucesso")
                                                 : QString("Arquivo com Erros Impeditivos"));
    }
};

QTEST_GUILESS_MAIN(TstRecursoVinculado)
#include "tst_recurso_vinculado.moc"
