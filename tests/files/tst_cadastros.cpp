// Arquivos de cadastro: órgãos, unidades, classificação funcional e
// programática, rubricas de despesa e informação da remessa, gerados por
// execuções completas sobre um banco pequeno.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Entidade 1 (prefeitura, tipo 1) e 2 (câmara, tipo 8); a instalação é da 1.
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

INSERT INTO TABPODER VALUES ('01', 'PODER EXECUTIVO');
INSERT INTO TABPODER VALUES ('02', 'PODER LEGISLATIVO');
INSERT INTO TABPODER VALUES ('03', 'PODER JUDICIÁRIO');
INSERT INTO TABPODER VALUES ('04', 'MINISTÉRIO PÚBLICO');

INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP)
    VALUES ('01', '002', '01', 'SECRETARIA DE ADMINISTRAÇÃO', 5);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP)
    VALUES ('01', '03', '01', 'SECRETARIA DE SAÚDE', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP)
    VALUES ('02', '01', '01', 'CÂMARA MUNICIPAL', 12);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP)
    VALUES ('03', '01', '01', 'TRIBUNAL', 1);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP)
    VALUES ('04', '01', '01', 'PROMOTORIA', 2);

INSERT INTO TABFUNCAO VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO VALUES ('123', 'FUNÇÃO LONGA');
INSERT INTO TABFUNCAO VALUES ('01', 'LEGISLATIVA');
INSERT INTO TABFUNCAO VALUES ('99', 'EXCLUIDA');
INSERT INTO TABSUBFUNCAO VALUES ('122', 'ADMINISTRAÇÃO GERAL');
INSERT INTO TABSUBFUNCAO VALUES ('031', 'AÇÃO LEGISLATIVA');
INSERT INTO TABPROGRAMA VALUES ('0001', 'GESTÃO', NULL, NULL);
INSERT INTO TABPROGRAMA VALUES ('0002', 'LEGISLAR', 'FISCALIZAR O EXECUTIVO', 'POPULAÇÃO');
INSERT INTO TABPROGRAMA VALUES ('0003',
    'ATENÇÃO À SAÚDE AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA',
    'REDUZIR A MORTALIDADE', 'GESTANTES E CRIANÇAS');
INSERT INTO TABPROJATIV VALUES ('2001', 'MANUTENÇÃO DA SECRETARIA');
INSERT INTO TABPROJATIV VALUES ('2002', 'MANUTENÇÃO DA CÂMARA');

-- Execução: a ficha 2 é extraorçamentária (poder 03 sem órgão próprio).
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA)
    VALUES (1, 1, '01', '002', '01', '04', '122', '0001', '2001', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA)
    VALUES (2, 1, '03', '01', '01', '123', '122', '0003', '2001', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA)
    VALUES (3, 1, '01', '03', '01', '04', '122', '0001', '2001', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA)
    VALUES (4, 2, '02', '01', '01', '01', '031', '0002', '2002', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA)
    VALUES (5, 2, '02', '01', '01', '01', '031', '0001', '2002', 'N');

-- Orçamento: LOA da entidade 1 e ações do PPA (nova; incluída por lei que
-- começa em 01/01; incluída por lei que começa em 02/01).
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
    VALUES (1, 1, '01', '002', '01', '04', '122', '0001', '2001');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTINIALT) VALUES (1, 'PPA', 'LEI 1', '2012-03-01');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTINIALT) VALUES (2, 'ALT', 'LEI 2', '2012-01-01');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTINIALT) VALUES (3, 'ALT', 'LEI 3', '2012-01-02');
INSERT INTO PPA_PROGRAMA VALUES (1, '0002');
INSERT INTO PPA_PROGRAMA VALUES (2, '0003');
INSERT INTO PPA_PROGRAMA VALUES (3, '0001');
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC)
    VALUES (1, 1, 1, 2, '02', '01', '01', '01', '031', '2002', 'NV');
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC)
    VALUES (2, 2, 2, 1, '03', '01', '01', '123', '122', '2001', 'IN');
INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC)
    VALUES (3, 3, 3, 1, '04', '01', '01', '99', '122', '2001', 'IN');

-- Plano do tribunal: despesa em três níveis, uma conta longa sem nível e uma receita.
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('3', 'DESPESA', 'S', '3', '3', '3', '3', '3', '3', '3', '3', '3', '3');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('31', 'DESPESAS CORRENTES', 'S', '3', '31', '31', '31', '31', '31', '31', '31', '31', '31');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('319', 'PESSOAL E ENCARGOS', 'S', '3', '31', '319', '319', '319', '319', '319', '319', '319', '319');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('3190110100000000099', 'VENCIMENTOS - ACENTUAÇÃO', 'A', '3', '31', '319', 'X', 'X', 'X', 'X', 'X', 'X', 'X');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10)
    VALUES ('4', 'RECEITA', 'S', '4', '4', '4', '4', '4', '4', '4', '4', '4', '4');
)";

// Expected CodUndGestora values. They are the CNPJ column of TABEMPRESA reduced to digits, so the
// first entity's "12.345.678/0001-90" is expected without punctuation, while the second entity is
// already stored bare.
const QByteArray kCnpj1 = "12345678000190";
const QByteArray kCnpj2 = "98765432000110";

// Reference labels passed to gerar. Every expected record carries the number at the front of the
// label without its leading zero: "03 - BIMESTRE" gives Bimestre "3", "01 - BIMESTRE" gives "1"
// and "00 - ORÇAMENTO" gives "0".
const QString kBim03 = QStringLiteral("03 - BIMESTRE");
const QString kBim01 = QStringLiteral("01 - BIMESTRE");
const QString kOrcamento = QStringLiteral("00 - ORÇAMENTO");
// Entity labels. The "00000 - TODAS" rows expect records under both CNPJs in a single run.
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
const QString kEnt2 = QStringLiteral("00002 - CAMARA");
const QString kTodas = QStringLiteral("00000 - TODAS");
// Generation date used by every cached run. infoRemessa hard-codes DataGeracao "15/07/2012", the
// same day, so the two must change together.
const QDate kHoje(2012, 7, 15);

using Registros = QList<QByteArray>;

// Expected Orgao record with Exercicio fixed at "2012". Field names and values are paired by
// position, so the two lists must stay the same length and order.
QByteArray regOrgao(const QByteArray& ug, const QByteArray& bim, const QByteArray& cod,
                    const QByteArray& nome) {
    return registroSicap("Orgao", {"CodUndGestora", "Bimestre", "Exercicio", "CodOrgao", "Nome"},
                         {ug, bim, "2012", cod, nome});
}

// Expected UndOrcamentaria record. The CNPJ field repeats ug, so every unit is expected to carry
// its managing unit's code as CNPJ.
QByteArray regUnidade(const QByteArray& ug, const QByteArray& bim, const QByteArray& cod,
                      const QByteArray& orgao, const QByteArray& nome, const QByteArray& ident) {
    return registroSicap("UndOrcamentaria",
                         {"CodUndGestora", "Bimestre", "Exercicio", "CodUndOrcamentaria",
                          "CodOrgao", "Nome", "Identificador", "CNPJ"},
                         {ug, bim, "2012", cod, orgao, nome, ident, ug});
}

QByteArray regFuncao(const QByteArray& ug, const QByteArray& bim, const QByteArray& cod,
                     const QByteArray& nome) {
    return registroSicap("Funcao", {"CodUndGestora", "Bimestre", "Exercicio", "CodFuncao", "Nome"},
                         {ug, bim, "2012", cod, nome});
}

// Bimestre is hard-coded to "3" here and in regProjativ, so these helpers only fit rows run with
// kBim03, which is all that subfuncao and projativ use.
QByteArray regSubfuncao(const QByteArray& ug, const QByteArray& cod, const QByteArray& nome) {
    return registroSicap("SubFuncao",
                         {"CodUndGestora", "Bimestre", "Exercicio", "CodSubFuncao", "Nome"},
                         {ug, "3", "2012", cod, nome});
}

QByteArray regPrograma(const QByteArray& ug, const QByteArray& bim, const QByteArray& cod,
                       const QByteArray& nome, const QByteArray& objetivo,
                       const QByteArray& publico) {
    return registroSicap("Programa",
                         {"CodUndGestora", "Bimestre", "Exercicio", "CodPrograma", "Nome",
                          "Objetivo", "PublicoAlvo"},
                         {ug, bim, "2012", cod, nome, objetivo, publico});
}

QByteArray regProjativ(const QByteArray& ug, const QByteArray& cod, const QByteArray& nome,
                       const QByteArray& ident) {
    return registroSicap(
        "ProjAtividade",
        {"CodUndGestora", "Bimestre", "Exercicio", "CodProjAtividade", "Nome", "Identificador"},
        {ug, "3", "2012", cod, nome, ident});
}

// CodUndGestora is always kCnpj1, even in the "todas" run. The chart of accounts is expected once,
// under the installation's entity, rather than once per entity.
QByteArray regRubrica(const QByteArray& bim, const QByteArray& cod, const QByteArray& titulo,
                      const QByteArray& tipo, const QByteArray& nivel) {
    return registroSicap("RubricaDespesa",
                         {"CodUndGestora", "Bimestre", "Exercicio", "CodRubrica", "Especificacao",
                          "TipoNivelConta", "NumNivelConta"},
                         {kCnpj1, bim, "2012", cod, titulo, tipo, nivel});
}

// One InfoRemessa record. DataInicio and DataFim come in as dd/MM/yyyy strings, and DataGeracao is
// kHoje in the same format.
QByteArray infoRemessa(const QByteArray& ug, const QByteArray& bim, const QByteArray& inicio,
                       const QByteArray& fim) {
    return registroSicap(
        "InfoRemessa",
        {"CodUndGestora", "Bimestre", "Exercicio", "DataInicio", "DataFim", "DataGeracao"},
        {ug, bim, "2012", inicio, fim, "15/07/2012"});
}

// Nome de 110 caracteres cortado em 100 e sem acentos.
const QByteArray kNomeLongo = "ATENCAO A SAUDE " + QByteArray(84, 'A');

// Indicative finding expected for a program whose objective or target audience is empty. The file
// name is upper case, as it appears in the generation list.
Achado achadoPrograma(const QString& problema) {
    return {"PROGRAMA.XML", "Indicativo", problema,
            "Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas."};
}

} // namespace

// Runs the generator over the small database in kDados and checks each registry file it produces,
// together with the findings and status lines of the generation list.
class TstCadastros : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    // Cached runs keyed by "referencia|entidade". They are shared by all test functions and data
    // rows, so each combination is generated only once; inforemessaSemEntidade calls gerar
    // directly because it changes the database.
    QMap<QString, Execucao> execucoes_;

    // Uma execução por referência e entidade, feita uma vez.
    const Execucao& execucao(const QString& referencia, const QString& entidade) {
        const QString chave = referencia + QLatin1Char('|') + entidade;
        if (!execucoes_.contains(chave))
            execucoes_.insert(chave, inst_->gerar(referencia, entidade, kHoje));
        // The key was inserted above if it was missing, so operator[] only looks the run up here.
        return execucoes_[chave];
    }

    // Compara os registros de um arquivo sem depender da ordem do banco.
    static void conferir(const Execucao& e, const QString& arquivo, const QByteArray& elemento,
                         const Registros& esperados) {
        // Fails first when the file is absent, with the file name as the message.
        QVERIFY2(e.existe(arquivo), qPrintable(arquivo));
        const QByteArray bytes = e.arquivo(arquivo);
        const Registros lidos = registrosDe(bytes, elemento);
        // An empty parse is accepted only when the bytes equal the record-less SICAP file. A file
        // that parses to nothing for any other reason fails here, showing its content.
        QVERIFY2(!lidos.isEmpty() || bytes == arquivoSicap({}), bytes.constData());
        // Both lists are sorted so database row order cannot affect the result; duplicates still
        // have to match in number.
        QCOMPARE(ordenados(lidos), ordenados(esperados));
    }

    // Columns shared by most tables. unidade_data and programa_data add a fourth column after
    // calling this.
    void tabela() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<Registros>("esperados");
    }

private slots:
    // Builds the installation once for the whole class. Every later test, and the execucao cache,
    // relies on inst_ being set here.
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
    }

    void orgao_data() {
        tabela();
        // The órgão code is the PODER column and its name comes from TABPODER. Fichas 1 and 3
        // share poder 01 and give a single record, while ficha 2, extraorçamentária with poder 03,
        // adds no órgão in the bimestre.
        QTest::newRow("bimestre, entidade 1")
            << kBim03 << kEnt1 << Registros{regOrgao(kCnpj1, "3", "01", "PODER EXECUTIVO")};
        // Entity 2's fichas 4 and 5 both use poder 02, giving one record.
        QTest::newRow("bimestre, entidade 2")
            << kBim03 << kEnt2 << Registros{regOrgao(kCnpj2, "3", "02", "PODER LEGISLATIVO")};
        QTest::newRow("bimestre, todas")
            << kBim03 << kTodas
            << Registros{regOrgao(kCnpj1, "3", "01", "PODER EXECUTIVO"),
                         regOrgao(kCnpj2, "3", "02", "PODER LEGISLATIVO")};
        // Ação incluída por lei de 02/01 (poder 04) fica de fora; a nova entra
        // mesmo com lei posterior a 01/01.
        QTest::newRow("orçamento, entidade 1")
            << kOrcamento << kEnt1
            << Registros{regOrgao(kCnpj1, "0", "01", "PODER EXECUTIVO"),
                         regOrgao(kCnpj1, "0", "03", "PODER JUDICIARIO")};
        // In the budget, entity 1 gets 01 from DESORC ficha 1 and 03 from PPA action 2 (law
        // starting 01/01). Entity 2 gets 02 from action 1 ('NV'), and action 3 (poder 04) is
        // excluded. Names are expected without accents, so JUDICIÁRIO becomes JUDICIARIO.
        QTest::newRow("orçamento, todas")
            << kOrcamento << kTodas
            << Registros{regOrgao(kCnpj1, "0", "01", "PODER EXECUTIVO"),
                         regOrgao(kCnpj1, "0", "03", "PODER JUDICIARIO"),
                         regOrgao(kCnpj2, "0", "02", "PODER LEGISLATIVO")};
    }
    void orgao() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        // The file name is mixed case here, while the list and findings use upper case.
        conferir(execucao(referencia, entidade), "Orgao.xml", "Orgao", esperados);
    }

    void unidade_data() {
        tabela();
        // Expected number of UndOrcamentaria findings. Identifiers are CODAUDESP padded to two
        // digits (5 gives "05", 1 gives "01", 12 gives "12"), and the NULL of SECRETARIA DE SAÚDE
        // gives "00" plus the single finding of the entity-1 row.
        QTest::addColumn<int>("achados");
        const QByteArray adm = "SECRETARIA DE ADMINISTRACAO";
        // Órgão 002 + unidade 01 = "00201", cortado em "0020"; a ficha extraorçamentária
        // (poder 03) lista a sua unidade.
        QTest::newRow("bimestre, entidade 1")
            << kBim03 << kEnt1
            << Registros{regUnidade(kCnpj1, "3", "0020", "01", adm, "05"),
                         regUnidade(kCnpj1, "3", "0101", "03", "TRIBUNAL", "01"),
                         regUnidade(kCnpj1, "3", "0301", "01", "SECRETARIA DE SAUDE", "00")}
            << 1;
        // Entity 2: órgão 01 + unidade 01 gives "0101", with poder 02 as CodOrgao.
        QTest::newRow("bimestre, entidade 2")
            << kBim03 << kEnt2
            << Registros{regUnidade(kCnpj2, "3", "0101", "02", "CAMARA MUNICIPAL", "12")} << 0;
        // The budget lists no SAÚDE unit, because ficha 3 exists only in DESDIS, and no
        // PROMOTORIA, because PPA action 3 is excluded. With both gone, no finding is expected.
        QTest::newRow("orçamento, todas")
            << kOrcamento << kTodas
            << Registros{regUnidade(kCnpj1, "0", "0020", "01", adm, "05"),
                         regUnidade(kCnpj1, "0", "0101", "03", "TRIBUNAL", "01"),
                         regUnidade(kCnpj2, "0", "0101", "02", "CAMARA MUNICIPAL", "12")}
            << 0;
    }
    void unidade() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        QFETCH(int, achados);
        const Execucao& e = execucao(referencia, entidade);
        conferir(e, "UndOrcamentaria.xml", "UndOrcamentaria", esperados);
        const QList<Achado> lista = e.achadosDe("UNDORCAMENTARIA.XML");
        QCOMPARE(lista.size(), achados);
        // With no findings the list line must report plain success.
        if (achados == 0) {
            QCOMPARE(e.linha("UNDORCAMENTARIA.XML").status, QString("Arquivo Gerado com Sucesso"));
            return;
        }
        // Sem identificador: impeditivo com o poder e o órgão+unidade crus, sem corte.
        const Achado esperado{"UNDORCAMENTARIA.XML", "Impeditivo",
                              "Identificador da Unidade Executora 010301 deverá ser informado!!!",
                              "Entre no Módulo TCE/AL, clique no botão \"Tipo Unid.Orçam.\" e "
                              "efetue o acerto."};
        // "010301" is poder 01, órgão 03 and unidade 01 joined as stored, unlike the cut "0301" in
        // the record.
        QCOMPARE(lista.first(), esperado);
        // One impeditive finding changes both the status text and the icon of the list line.
        QCOMPARE(e.linha("UNDORCAMENTARIA.XML").status, QString("Arquivo com Erros Impeditivos"));
        QCOMPARE(e.linha("UNDORCAMENTARIA.XML").icone, int(kIconeImpeditivo));
    }

    void funcao_data() {
        tabela();
        // Function '123' is cut to two characters, "12". Function '99' appears only in the
        // excluded PPA action 3, so it is never listed.
        QTest::newRow("bimestre, entidade 1")
            << kBim03 << kEnt1
            << Registros{regFuncao(kCnpj1, "3", "04", "ADMINISTRACAO"),
                         regFuncao(kCnpj1, "3", "12", "FUNCAO LONGA")};
        QTest::newRow("bimestre, entidade 2")
            << kBim03 << kEnt2 << Registros{regFuncao(kCnpj2, "3", "01", "LEGISLATIVA")};
        // In the budget, "12" reaches entity 1 through PPA action 2 and "01" reaches entity 2
        // through action 1.
        QTest::newRow("orçamento, todas")
            << kOrcamento << kTodas
            << Registros{regFuncao(kCnpj1, "0", "04", "ADMINISTRACAO"),
                         regFuncao(kCnpj1, "0", "12", "FUNCAO LONGA"),
                         regFuncao(kCnpj2, "0", "01", "LEGISLATIVA")};
    }
    void funcao() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        conferir(execucao(referencia, entidade), "Funcao.xml", "Funcao", esperados);
    }

    void subfuncao_data() {
        tabela();
        QTest::newRow("entidade 1")
            << kBim03 << kEnt1 << Registros{regSubfuncao(kCnpj1, "122", "ADMINISTRACAO GERAL")};
        // Subfunction 031 belongs to entity 2's fichas 4 and 5, so it appears only under kCnpj2.
        QTest::newRow("todas") << kBim03 << kTodas
                               << Registros{regSubfuncao(kCnpj1, "122", "ADMINISTRACAO GERAL"),
                                            regSubfuncao(kCnpj2, "031", "ACAO LEGISLATIVA")};
    }
    void subfuncao() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        conferir(execucao(referencia, entidade), "SubFuncao.xml", "SubFuncao", esperados);
    }

    void programa_data() {
        tabela();
        QTest::addColumn<QList<Achado>>("achados");
        const QByteArray mortalidade = "REDUZIR A MORTALIDADE";
        const QByteArray gestantes = "GESTANTES E CRIANCAS";
        // Program 0001 has NULL objective and target audience. The record is expected with empty
        // strings, and each empty field yields one finding: objective first, then audience.
        const Achado objetivo = achadoPrograma("Objetivo do Programa 0001 vazio!!!");
        // In the budget row, entity 2 reaches program 0002 through PPA action 1 (CODPROG 1, row
        // (1, '0002') of PPA_PROGRAMA) and never uses 0001. Only entity 1's 0001, from DESORC
        // ficha 1, raises findings there.
        const Achado publico = achadoPrograma("Público Alvo do Programa 0001 vazio!!!");
        // Fichas 1 and 3 use program 0001 and ficha 2 uses 0003, so entity 1 has two records.
        QTest::newRow("bimestre, entidade 1")
            << kBim03 << kEnt1
            << Registros{regPrograma(kCnpj1, "3", "0001", "GESTAO", "", ""),
                         regPrograma(kCnpj1, "3", "0003", kNomeLongo, mortalidade, gestantes)}
            << QList<Achado>{objetivo, publico};
        // O mesmo programa em duas entidades: dois registros, dois pares de avisos.
        QTest::newRow("bimestre, todas")
            << kBim03 << kTodas
            << Registros{regPrograma(kCnpj1, "3", "0001", "GESTAO", "", ""),
                         regPrograma(kCnpj1, "3", "0003", kNomeLongo, mortalidade, gestantes),
                         regPrograma(kCnpj2, "3", "0001", "GESTAO", "", ""),
                         regPrograma(kCnpj2, "3", "0002", "LEGISLAR", "FISCALIZAR O EXECUTIVO",
                                     "POPULACAO")}
            << QList<Achado>{objetivo, publico, objetivo, publico};
        // No orçamento o programa da ação vem de PPA_PROGRAMA.
        QTest::newRow("orçamento, todas")
            << kOrcamento << kTodas
            << Registros{regPrograma(kCnpj1, "0", "0001", "GESTAO", "", ""),
                         regPrograma(kCnpj1, "0", "0003", kNomeLongo, mortalidade, gestantes),
                         regPrograma(kCnpj2, "0", "0002", "LEGISLAR", "FISCALIZAR O EXECUTIVO",
                                     "POPULACAO")}
            << QList<Achado>{objetivo, publico};
    }
    void programa() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        QFETCH(QList<Achado>, achados);
        const Execucao& e = execucao(referencia, entidade);
        conferir(e, "Programa.xml", "Programa", esperados);
        // Findings are compared in their list order, unlike records, which conferir sorts.
        QCOMPARE(e.achadosDe("PROGRAMA.XML"), achados);
        // Every row includes program 0001, so every row expects indicative status.
        QCOMPARE(e.linha("PROGRAMA.XML").status, QString("Arquivo com Erros Indicativos"));
    }

    void projativ_data() {
        tabela();
        // Entity 1 (type 1 in TABEMPRESA) expects identifier "02", and entity 2 (type 8) expects
        // "01".
        QTest::newRow("tipo 1") << kBim03 << kEnt1
                                << Registros{regProjativ(kCnpj1, "2001", "MANUTENCAO DA SECRETARIA",
                                                         "02")};
        QTest::newRow("tipo 8") << kBim03 << kEnt2
                                << Registros{
                                       regProjativ(kCnpj2, "2002", "MANUTENCAO DA CAMARA", "01")};
    }
    void projativ() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        conferir(execucao(referencia, entidade), "ProjAtividade.xml", "ProjAtividade", esperados);
    }

    void rubrica_data() {
        tabela();
        // Only the despesa accounts are expected; receita '4' never appears. The three synthetic
        // accounts get levels 01 to 03, and the analytic account, with N4 to N10 set to 'X', gets
        // "00". Its 19-character code is cut to 17: "3190110100000000099" becomes
        // "31901101000000000".
        const auto todas = [](const QByteArray& bim) {
            return Registros{
                regRubrica(bim, "3", "DESPESA", "S", "01"),
                regRubrica(bim, "31", "DESPESAS CORRENTES", "S", "02"),
                regRubrica(bim, "319", "PESSOAL E ENCARGOS", "S", "03"),
                regRubrica(bim, "31901101000000000", "VENCIMENTOS - ACENTUACAO", "A", "00")};
        };
        QTest::newRow("bimestre, entidade da instalação") << kBim03 << kEnt1 << todas("3");
        QTest::newRow("bimestre, todas") << kBim03 << kTodas << todas("3");
        QTest::newRow("orçamento") << kOrcamento << kEnt1 << todas("0");
        // A run for an entity other than the installation's expects the record-less file.
        QTest::newRow("outra entidade") << kBim03 << kEnt2 << Registros{};
    }
    void rubrica() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(Registros, esperados);
        const Execucao& e = execucao(referencia, entidade);
        conferir(e, "RubricaDespesa.xml", "RubricaDespesa", esperados);
        // The status depends only on whether the row expects records.
        QCOMPARE(e.linha("RUBRICADESPESA.XML").status, esperados.isEmpty()
                                                           ? QString("Arquivo sem Registros")
                                                           : QString("Arquivo Gerado com Sucesso"));
    }

    void inforemessa_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QByteArray>("esperado");
        // Bimestre 03 spans 01/05 to 30/06.
        QTest::newRow("bimestre 03")
            << kBim03 << kEnt1 << infoRemessa(kCnpj1, "3", "01/05/2012", "30/06/2012");
        // A unidade é a da instalação, não a escolhida.
        QTest::newRow("outra entidade")
            << kBim03 << kEnt2 << infoRemessa(kCnpj1, "3", "01/05/2012", "30/06/2012");
        QTest::newRow("todas") << kBim03 << kTodas
                               << infoRemessa(kCnpj1, "3", "01/05/2012", "30/06/2012");
        // 2012 is a leap year, so bimestre 01 ends on 29/02.
        QTest::newRow("bimestre 01 de ano bissexto")
            << kBim01 << kEnt1 << infoRemessa(kCnpj1, "1", "01/01/2012", "29/02/2012");
        // Orçamento: início e fim em 1º de janeiro.
        QTest::newRow("orçamento")
            << kOrcamento << kEnt1 << infoRemessa(kCnpj1, "0", "01/01/2012", "01/01/2012");
    }
    void inforemessa() {
        QFETCH(QString, referencia);
        QFETCH(QString, entidade);
        QFETCH(QByteArray, esperado);
        const Execucao& e = execucao(referencia, entidade);
        // The whole file is compared byte for byte against a single-record SICAP file.
        QCOMPARE(e.arquivo("InfoRemessa.xml"), arquivoSicap({esperado}));
        // The record count in the list is text, "1".
        QCOMPARE(e.linha("INFOREMESSA.XML").registros, QString("1"));
    }

    // Instalação cuja entidade não tem linha em TABEMPRESA: um registro com unidade "0".
    void inforemessaSemEntidade() {
        // Points the installation at entity 7, which has no TABEMPRESA row. gerar is called
        // directly so the cached runs are not affected, and the original entity is restored before
        // any QCOMPARE can return early, so later tests still see entity 1.
        inst_->executar("UPDATE CADCLI SET EMPRESA = 7");
        const Execucao e = inst_->gerar(kBim03, kEnt1, kHoje);
        inst_->executar("UPDATE CADCLI SET EMPRESA = 1");
        QCOMPARE(e.arquivo("InfoRemessa.xml"),
                 arquivoSicap({infoRemessa("0", "3", "01/05/2012", "30/06/2012")}));
        QCOMPARE(e.linha("INFOREMESSA.XML").status, QString("Arquivo Gerado com Sucesso"));
    }

    // Os arquivos de cadastro saem na ordem da remessa, antes da informação da remessa.
    void ordemDaLista() {
        // Reuses the cached budget run for entity 1.
        const Execucao& e = execucao(kOrcamento, kEnt1);
        QStringList nomes;
        for (const LinhaLista& l : e.linhas)
            nomes.append(l.arquivo);
        const QStringList esperados{"ORGAO.XML",         "UNDORCAMENTARIA.XML", "FUNCAO.XML",
                                    "SUBFUNCAO.XML",     "PROGRAMA.XML",        "PROJATIVIDADE.XML",
                                    "RUBRICADESPESA.XML"};
        // Only the first seven names and the last one are fixed; any files in between are not
        // constrained.
        QCOMPARE(nomes.mid(0, esperados.size()), esperados);
        QCOMPARE(nomes.last(), QString("INFOREMESSA.XML"));
        // The list spells the name PROJATIVIDADE.XML, while existe is checked with the mixed-case
        // file name.
        QVERIFY(e.existe("ProjAtividade.xml"));
        // Budget runs write into a folder ending in "ORC_INICIAL/".
        QVERIFY(e.pasta.endsWith("ORC_INICIAL/"));
    }
};

// Runs without a GUI application object, since the tests only need the database and files.
QTEST_GUILESS_MAIN(TstCadastros)
#include "tst_cadastros.moc"
