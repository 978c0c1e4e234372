// Balancete da receita: linhas das fichas (por conta e vínculo), dos ancestrais
// em cada nível e das sintéticas zeradas, em ordem de conta, valores sem sinal e
// a meta das sintéticas refeita como a soma das metas das analíticas abaixo.
#include "Fixture.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Plano (códigos de 7 dígitos, zeros à direita):
//   4000000 > 4100000 > 4110000 > 4111000 (A), 4112000 (A)
//                     > 4120000 > 4121000 (A), 4122000 (S, sem ficha)
//                     > 4190000 (S, com ficha na própria conta)
//           > 4200000 (S, sem ficha)
//   9000000 > 9100000 (A)
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('001', '001', 'LIVRE', NULL);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULO_TCE) VALUES ('002', '001', 'FUNDEB', '002001001');

INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4000000', 'RECEITAS', 'S', '4000000', '4000000', '4000000', '4000000', '4000000', '4000000', '4000000', '4000000', '4000000', '4000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4100000', 'RECEITAS CORRENTES', 'S', '4000000', '4100000', '4100000', '4100000', '4100000', '4100000', '4100000', '4100000', '4100000', '4100000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4110000', 'RECEITA TRIBUTARIA', 'S', '4000000', '4100000', '4110000', '4110000', '4110000', '4110000', '4110000', '4110000', '4110000', '4110000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4111000', 'IMPOSTOS', 'A', '4000000', '4100000', '4110000', '4111000', '4111000', '4111000', '4111000', '4111000', '4111000', '4111000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4112000', 'TAXAS', 'A', '4000000', '4100000', '4110000', '4112000', '4112000', '4112000', '4112000', '4112000', '4112000', '4112000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4120000', 'CONTRIBUIÇÕES', 'S', '4000000', '4100000', '4120000', '4120000', '4120000', '4120000', '4120000', '4120000', '4120000', '4120000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4121000', 'CONTRIBUICOES SOCIAIS', 'A', '4000000', '4100000', '4120000', '4121000', '4121000', '4121000', '4121000', '4121000', '4121000', '4121000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4122000', 'CONTRIBUICOES ECONOMICAS', 'S', '4000000', '4100000', '4120000', '4122000', '4122000', '4122000', '4122000', '4122000', '4122000', '4122000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4190000', 'OUTRAS RECEITAS', 'S', '4000000', '4100000', '4190000', '4190000', '4190000', '4190000', '4190000', '4190000', '4190000', '4190000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('4200000', 'RECEITAS DE CAPITAL', 'S', '4000000', '4200000', '4200000', '4200000', '4200000', '4200000', '4200000', '4200000', '4200000', '4200000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('9000000', 'DEDUCOES', 'S', '9000000', '9000000', '9000000', '9000000', '9000000', '9000000', '9000000', '9000000', '9000000', '9000000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES
    ('9100000', 'DEDUCAO DO FPM', 'A', '9000000', '9100000', '9100000', '9100000', '9100000', '9100000', '9100000', '9100000', '9100000', '9100000');

-- FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (1, 1, '1112', '4111000', 'N', '001', '001', 60.11);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (2, 1, '1121', '4112000', 'N', '001', '001', 33.11);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (3, 1, '1122', '4112000', 'N', '002', '001', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (4, 1, '1200', '4120000', 'N', '001', '001', 120.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (5, 1, '1210', '4121000', 'N', '001', '001', 100.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (6, 1, '1900', '4190000', 'N', '001', '001', 12.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (7, 1, '9001', '9100000', 'N', '001', '001', -48.00);
-- extraorçamentária com a conta da ficha 1: arrecadação conta, orçamento não
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (8, 1, '1113', '4111000', 'S', '001', '001', 500.00);

-- NLANC, FICHA, VAREC, DTLAN (nada em maio e junho nem em novembro e dezembro:
-- as verificações prévias dos bimestres 03 e 06 não pedem diário)
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (1, 1, 100.00, '2012-01-10');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (2, 1, 999.00, '2012-07-10');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (3, 2, 7.25, '2012-02-01');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (4, 3, 2.00, '2012-02-02');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (5, 4, 40.00, '2012-01-15');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (6, 5, 3.00, '2012-01-16');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (7, 6, 1.00, '2012-01-17');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (8, 7, -20.00, '2012-02-20');
INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (9, 8, 1.00, '2012-01-05');
)";

const QDate kHoje(2012, 7, 15);
const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");

// Uma linha do arquivo: conta, vínculo, orçado, meta, arrecadado, descrição,
// tipo e nível.
struct Linha {
    QByteArray conta, vinculo, orcado, meta, realizado, descricao, tipo, nivel;

    QByteArray registro(const QByteArray& bim) const {
        static const QList<QByteArray> nomes{"CodUndGestora",
                                             "Bimestre",
                                             "Exercicio",
                                             "CodOrgao",
                                             "CodUndOrcamentaria",
                                             "CodContaReceita",
                                             "ValorReceitaOrcada",
                                             "MetaArrecadacaoBimestral",
                                             "ValorReceitaRealizada",
                                             "CodRecVinculado",
                                             "Descricao",
                                             "TipoNivelConta",
                                             "NumNivelConta",
                                             "CaracPeculiar"};
        return registroSicap("BalanceteReceita", nomes,
                             {"12345678000190", bim, "2012", "99", "9999", conta, orcado, meta,
                              realizado, vinculo, descricao, tipo, nivel, "000"});
    }
};

const QByteArray kLivre = "001000000";
const QByteArray kNenhum = "000000000";

// Bimestre 03 (Mes2 06). Meta das linhas de ficha e de nível = 2 x o duodécimo
// truncado em duas casas (60,11/12 = 5,00; 33,11/12 = 2,75; 100/12 = 8,33); as
// sintéticas recebem a soma das metas das analíticas do prefixo.
QList<Linha> bimestre03() {
    return {
        // nível 1: orçado de todas as fichas orçamentárias 4 (60,11 + 33,11 + 0 +
        // 120 + 100 + 12); meta = analíticas de "4" (10 + 5,50 + 0 + 16,66);
        // arrecadado até junho de todas as fichas 4, a extra inclusive.
        {"4000000", kLivre, "325.22", "32.16", "154.25", "RECEITAS", "S", "1"},
        {"4100000", kNenhum, "325.22", "32.16", "154.25", "RECEITAS CORRENTES", "S", "2"},
        // "411" seguido de zeros: soma as analíticas 4111000 e 4112000 (10 + 5,50 +
        // 0), não a meta da instrução (93,22/12 = 7,76, 15,52).
        {"4110000", kNenhum, "93.22", "15.50", "110.25", "RECEITA TRIBUTARIA", "S", "3"},
        // ficha 1 e a extra (1,00) com a mesma conta e vínculo; julho fica fora
        {"4111000", kLivre, "60.11", "10.00", "101.00", "IMPOSTOS", "A", "4"},
        // a mesma conta com dois vínculos: duas linhas
        {"4112000", kLivre, "33.11", "5.50", "7.25", "TAXAS", "A", "4"},
        {"4112000", "002001001", "0.00", "0.00", "2.00", "TAXAS", "A", "4"},
        // ficha na própria sintética: linha de ficha; a meta vem de 4121000
        {"4120000", kLivre, "120.00", "16.66", "40.00", "CONTRIBUICOES", "S", "3"},
        // linha de nível: orçado só de 4121000, arrecadado também da ficha 4
        // (conta do próprio ancestral): 40 + 3
        {"4120000", kNenhum, "100.00", "16.66", "43.00", "CONTRIBUICOES", "S", "3"},
        {"4121000", kLivre, "100.00", "16.66", "3.00", "CONTRIBUICOES SOCIAIS", "A", "4"},
        // sintética sem analítica no prefixo: meta 0.00 apesar da ficha (2 x 1,00)
        {"4190000", kLivre, "12.00", "0.00", "1.00", "OUTRAS RECEITAS", "S", "3"},
        // zerada; 4122000 começa com 412 e não tem linha
        {"4200000", kNenhum, "0.00", "0.00", "0.00", "RECEITAS DE CAPITAL", "S", "2"},
        // dedução: orçado -48, meta -8, arrecadado -20, escritos sem sinal
        {"9000000", kLivre, "48.00", "8.00", "20.00", "DEDUCOES", "S", "1"},
        {"9100000", kLivre, "48.00", "8.00", "20.00", "DEDUCAO DO FPM", "A", "2"},
    };
}

// Bimestre 06 (Mes2 12): meta = 2 x T + (B - 12 x T) e a arrecadação de julho.
QList<Linha> bimestre06() {
    return {
        {"4000000", kLivre, "325.22", "32.42", "1153.25", "RECEITAS", "S", "1"},
        {"4100000", kNenhum, "325.22", "32.42", "1153.25", "RECEITAS CORRENTES", "S", "2"},
        {"4110000", kNenhum, "93.22", "15.72", "1109.25", "RECEITA TRIBUTARIA", "S", "3"},
        // 10,00 + (60,11 - 60,00)
        {"4111000", kLivre, "60.11", "10.11", "1100.00", "IMPOSTOS", "A", "4"},
        // 5,50 + (33,11 - 33,00)
        {"4112000", kLivre, "33.11", "5.61", "7.25", "TAXAS", "A", "4"},
        {"4112000", "002001001", "0.00", "0.00", "2.00", "TAXAS", "A", "4"},
        {"4120000", kLivre, "120.00", "16.70", "40.00", "CONTRIBUICOES", "S", "3"},
        {"4120000", kNenhum, "100.00", "16.70", "43.00", "CONTRIBUICOES", "S", "3"},
        // 16,66 + (100 - 99,96)
        {"4121000", kLivre, "100.00", "16.70", "3.00", "CONTRIBUICOES SOCIAIS", "A", "4"},
        {"4190000", kLivre, "12.00", "0.00", "1.00", "OUTRAS RECEITAS", "S", "3"},
        {"4200000", kNenhum, "0.00", "0.00", "0.00", "RECEITAS DE CAPITAL", "S", "2"},
        {"9000000", kLivre, "48.00", "8.00", "20.00", "DEDUCOES", "S", "1"},
        {"9100000", kLivre, "48.00", "8.00", "20.00", "DEDUCAO DO FPM", "A", "2"},
    };
}

// Contas dos registros na ordem do arquivo.
QList<QByteArray> contas(const QList<QByteArray>& registros) {
    QList<QByteArray> c;
    for (const QByteArray& r : registros) {
        const qsizetype i =
            r.indexOf("<CodContaReceita>") + qsizetype(sizeof "<CodContaReceita>") - 1;
        c.append(r.mid(i, r.indexOf("</CodContaReceita>") - i));
    }
    return c;
}

// Registros agrupados por conta: a ordem entre linhas de mesma conta é livre.
QMap<QByteArray, QList<QByteArray>> porConta(const QList<QByteArray>& registros) {
    QMap<QByteArray, QList<QByteArray>> m;
    const QList<QByteArray> c = contas(registros);
    for (qsizetype i = 0; i < registros.size(); ++i)
        m[c[i]].append(registros[i]);
    for (auto& l : m)
        l = ordenados(l);
    return m;
}

QString copia(const Instalacao& inst) {
    return inst.pasta() + QStringLiteral("BALANCETERECEITA.XML");
}

} // namespace

class TstBalanceteReceita : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
    }

    void balancete_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QByteArray>("bimestre");
        QTest::addColumn<QList<Linha>>("linhas");
        QTest::newRow("3º bimestre") << "03 - BIMESTRE" << QByteArray("3") << bimestre03();
        QTest::newRow("6º bimestre") << "06 - BIMESTRE" << QByteArray("6") << bimestre06();
    }
    void balancete() {
        QFETCH(QString, referencia);
        QFETCH(QByteArray, bimestre);
        QFETCH(QList<Linha>, linhas);
        const Execucao e = inst_->gerar(referencia, kEnt1, kHoje);
        QCOMPARE(e.resultado, Gerador::Resultado::SemAchados);
        const QList<QByteArray> lidos =
            registrosDe(e.arquivo("BalanceteReceita.xml"), "BalanceteReceita");
        QList<QByteArray> esperados;
        for (const Linha& l : linhas)
            esperados.append(l.registro(bimestre));
        // Em ordem de conta; linhas de mesma conta em qualquer ordem entre si.
        QCOMPARE(contas(lidos), contas(esperados));
        QCOMPARE(porConta(lidos), porConta(esperados));
        QCOMPARE(e.linha("BALANCETERECEITA.XML").registros, QString::number(linhas.size()));
        QCOMPARE(e.linha("BALANCETERECEITA.XML").status, QString("Arquivo Gerado com Sucesso"));
        // A cópia de trabalho não fica na pasta do programa.
        QVERIFY(!QFile::exists(copia(*inst_)));
    }

    // Uma cópia velha deixada por outra execução é trocada pela desta.
    void copiaVelhaSubstituida() {
        QFile velha(copia(*inst_));
        QVERIFY(velha.open(QIODevice::WriteOnly));
        velha.write("<DATAPACKET>lixo</DATAPACKET>");
        velha.close();
        const Execucao e = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        QCOMPARE(e.resultado, Gerador::Resultado::SemAchados);
        QCOMPARE(porConta(registrosDe(e.arquivo("BalanceteReceita.xml"), "BalanceteReceita"))
                     .value("4110000"),
                 QList<QByteArray>{bimestre03()[2].registro("3")});
        QVERIFY(!QFile::exists(copia(*inst_)));
    }

    // Cópia que não se grava (uma pasta com o nome dela): a execução para com
    // a mensagem do erro, sem o arquivo e sem status na linha, em vez de gravar
    // metas que não foram refeitas.
    void copiaQueNaoSeGrava() {
        QFile::remove(copia(*inst_));
        QVERIFY(QDir().mkpath(copia(*inst_)));
        const Execucao e = inst_->gerar("03 - BIMESTRE", kEnt1, kHoje);
        QDir().rmdir(copia(*inst_));
        QCOMPARE(e.resultado, Gerador::Resultado::Falha);
        QVERIFY(!e.existe("BalanceteReceita.xml"));
        QCOMPARE(e.linha("BALANCETERECEITA.XML").arquivo, QString("BALANCETERECEITA.XML"));
        QVERIFY(e.linha("BALANCETERECEITA.XML").status.isEmpty());
        // os arquivos seguintes não são gerados
        QVERIFY(e.linha("RECEITA.XML").arquivo.isEmpty());
        QVERIFY(!e.caixas.isEmpty());
        QVERIFY2(e.caixas.last().texto.contains("BALANCETERECEITA.XML"),
                 qPrintable(e.caixas.last().texto));
    }
};

QTEST_GUILESS_MAIN(TstBalanceteReceita)
#include "tst_balancetereceita.moc"
