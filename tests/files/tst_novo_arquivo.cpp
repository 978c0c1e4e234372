// Um arquivo novo em dois passos (docs/novo-arquivo.md): o gerador num .cpp e uma
// linha na tabela da ordem. Aqui o gerador é descartável e a tabela é a do teste,
// com ele e INFOREMESSA; o motor grava o arquivo sem mudar nada em si.
#include "Fixture.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

// Passo 1: o gerador (no programa, um .cpp em src/files/<família>/).
namespace tceal {
namespace {

const std::vector<Campo> kCamposEntidades{
    CampoUndGestora("CGC"),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("Nome", 10, "S", "NOME"),
};
const DefinicaoConjunto kEntidades = Conjunto("Entidades", kCamposEntidades);

bool corpoEntidades(ContextoArquivo& g, ConjuntoRegistros& c) {
    return GerarPorLinha(g, c, "SELECT EMPRESA, CGC, NOME FROM TABEMPRESA ORDER BY EMPRESA",
                         kCamposEntidades);
}

} // namespace

const DefinicaoGerador ENTIDADES{"ENTIDADES", kEntidades, &corpoEntidades};

} // namespace tceal

namespace {

// Passo 2: a linha na tabela (no programa, em src/files/Remessa.cpp).
constexpr LinhaOrdem kOrdem[] = {
    {ENTIDADES, "ENTIDADES.XML", "Entidades.xml", Referencias::Todas, true},
    {INFOREMESSA, "INFOREMESSA.XML", "InfoRemessa.xml", Referencias::Todas, false},
};

const char* const kDados = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA DE TESTE', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CÂMARA', '98765432000110', 8);
)sql";

} // namespace

class TstNovoArquivo : public QObject {
    Q_OBJECT

private slots:
    void referencias_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("orçamento") << "00 - ORÇAMENTO"
                                   << "Orçamento";
        QTest::newRow("bimestre") << "01 - BIMESTRE"
                                  << "01º Bimestre";
    }
    void referencias() {
        QFETCH(QString, referencia);
        QFETCH(QString, tipo);
        Instalacao inst(QString::fromUtf8(kDados));
        QVERIFY(inst.valida());
        const Execucao e = inst.gerar(referencia, "00000 - TODAS", QDate(2012, 7, 15), kOrdem);
        QVERIFY(e.resultado == Gerador::Resultado::SemAchados);
        QCOMPARE(e.linhas.size(), 2);
        QCOMPARE(e.linhas[0].arquivo, QStringLiteral("ENTIDADES.XML"));
        QCOMPARE(e.linhas[0].tipo, QStringLiteral("Relacional"));
        QCOMPARE(e.linhas[0].status, QStringLiteral("Arquivo Gerado com Sucesso"));
        QCOMPARE(e.linhas[0].registros, QStringLiteral("2"));
        QCOMPARE(e.linhas[1].tipo, tipo);
        const QList<QByteArray> nomes{"CodUndGestora", "Exercicio", "Nome"};
        // Nome cortado em 10 e sem acentos, como todo campo "S".
        QCOMPARE(e.arquivo("Entidades.xml"),
                 arquivoSicap(
                     {registroSicap("Entidades", nomes, {"12345678000190", "2012", "PREFEITURA"}),
                      registroSicap("Entidades", nomes, {"98765432000110", "2012", "CAMARA"})}));
        QVERIFY(e.existe("InfoRemessa.xml"));
    }
};

QTEST_GUILESS_MAIN(TstNovoArquivo)
#include "tst_novo_arquivo.moc"
