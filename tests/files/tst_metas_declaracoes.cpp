// Metas fiscais (anexo I da LDO, lidas de LDOMETAS.XML) no orçamento e as
// declarações de publicação do RGF e do RREO nos bimestres.
#include "Fixture.h"
#include "core/Configuracao.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace tceal;
using namespace tceal::teste;

namespace {

// A empresa da instalação é a 1. Declarações: duas do RGF no 3º bimestre de 2012,
// uma do RGF no 2º e outra em 2011 (fora), uma do RREO no 3º sem local, data nem
// texto, e uma do RGF no 4º (o RREO do 4º não tem).
const char* const kDados = R"(
INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2012', 'MUNICIPIO DE TESTE', 1);
INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA', '12.345.678/0001-90', 1);
INSERT INTO TABEMPRESA VALUES (2, 'CAMARA', '98765432000110', 8);

INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO) VALUES (1, 'RGF', '3', '2012',
    'DIÁRIO OFICIAL ELETRÔNICO DOS MUNICÍPIOS DO ESTADO DE ALAGOAS - EDIÇÃO EXTRA Nº 12 - PÁGINAS 10 A 12 - CADERNO MUNICIPAL',
    '2012-07-28',
    'Declaração de publicação do RGF & ciência <3º bimestre>' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Mês: julho - ação concluída.');
INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO)
    VALUES (2, 'RGF', '3', '2012', 'MURAL DA PREFEITURA', '2012-07-30', 'SEGUNDA DECLARAÇÃO');
INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO)
    VALUES (3, 'RGF', '2', '2012', 'OUTRO BIMESTRE', '2012-05-30', 'X');
INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO)
    VALUES (4, 'RGF', '3', '2011', 'OUTRO ANO', '2011-07-30', 'Y');
INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO)
    VALUES (5, 'RREO', '3', '2012', NULL, NULL, NULL);
INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO)
    VALUES (6, 'RGF', '4', '2012', 'QUADRO DE AVISOS', '2012-09-28', 'QUARTO BIMESTRE');
)";

const QByteArray kUg1 = "12345678000190";
const QDate kHoje(2012, 7, 15);

// --- declarações ---

QByteArray declaracao(const QByteArray& tipo, const QByteArray& bimestre, const QByteArray& texto,
                      const QByteArray& local, const QByteArray& data) {
    return registroSicap("DeclaracaoPublicacao" + tipo,
                         {"Texto", "LocalDeclaracaoPublicacao" + tipo,
                          "DataDeclaracaoPublicacao" + tipo, "CodUndGestora", "Bimestre",
                          "Exercicio"},
                         {texto, local, data, kUg1, bimestre, "2012"});
}

// Texto em Windows-1252 com os acentos mantidos, a quebra CR LF como foi gravada
// e só "&", "<" e ">" escapados.
const QByteArray kTextoGravado = QByteArray("Declara") + "\xE7\xE3" + "o de publica" + "\xE7\xE3" +
                                 "o do RGF &amp; ci" + "\xEA" + "ncia &lt;3" + "\xBA" +
                                 " bimestre&gt;\r\nM" + "\xEA" + "s: julho - a" + "\xE7\xE3" +
                                 "o conclu" + "\xED" + "da.";

// Local de 120 caracteres: inteiro, sem acentos, "º" vira "o".
const QByteArray kLocal = "DIARIO OFICIAL ELETRONICO DOS MUNICIPIOS DO ESTADO DE ALAGOAS - EDICAO "
                          "EXTRA No 12 - PAGINAS 10 A 12 - CADERNO MUNICIPAL";

// --- metas ---

// Pacote de dados como o módulo da LDO grava (valor r8 com ponto decimal).
// Linha sem valor: o atributo VCRRA falta (campo nulo).
QByteArray pacoteMetas(const QList<QPair<QByteArray, QByteArray>>& linhas) {
    QByteArray x = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">"
                   "<METADATA><FIELDS><FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"2\"/>"
                   "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"100\"/>"
                   "<FIELD attrname=\"VCRRA\" fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA>"
                   "<ROWDATA>";
    for (const auto& [cod, valor] : linhas) {
        x += "<ROW COD=\"" + cod + "\" DESCRICAO=\"META\"";
        if (!valor.isNull())
            x += " VCRRA=\"" + valor + "\"";
        x += "/>";
    }
    return x + "</ROWDATA></DATAPACKET>\r\n";
}

QByteArray metas(const QList<QByteArray>& valores) {
    static const QList<QByteArray> nomes{"CodUndGestora",
                                         "Bimestre",
                                         "Exercicio",
                                         "MetasReceitasAnuais",
                                         "ReceitasPrimarias",
                                         "MetasDespesasAnuais",
                                         "DespesasPrimarias",
                                         "ResultadoPrimario",
                                         "ResultadoNominal",
                                         "DividaPublicaConsolidada",
                                         "DividaConsolidadaLiquida"};
    return arquivoSicap({registroSicap("MetasFiscaisAnexoI", nomes,
                                       QList<QByteArray>{kUg1, "0", "2012"} + valores)});
}

using Linhas = QList<QPair<QByteArray, QByteArray>>;

} // namespace

class TstMetasDeclaracoes : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacao> inst_;
    QString arquivoMetas_;

private slots:
    void initTestCase() {
        inst_ = std::make_unique<Instalacao>(QString::fromUtf8(kDados));
        QVERIFY(inst_->valida());
        arquivoMetas_ = BuscaCaminho(QStringLiteral("D")) + QStringLiteral("LDOMETAS.XML");
    }

    // Sem arquivo, ou linha que falta, a meta é "0.00"; linha "9" não conta; a
    // unidade é a da empresa da instalação mesmo numa execução da entidade 2.
    void metasFiscais_data() {
        QTest::addColumn<bool>("comArquivo");
        QTest::addColumn<Linhas>("linhas");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QList<QByteArray>>("valores");
        const QList<QByteArray> zeros(8, "0.00");
        QTest::newRow("sem arquivo") << false << Linhas{} << "00001 - PREFEITURA" << zeros;
        QTest::newRow("arquivo sem linhas") << true << Linhas{} << "00001 - PREFEITURA" << zeros;
        QTest::newRow("oito linhas e a nona")
            << true << Linhas{{"1", "22760000"}, {"2", "200.5"},   {"3", "3000.25"},
                              {"4", "4"},        {"5", "-1500.5"}, {"6", "0"},
                              {"7", "7.125"},    {"8", "8.135"},   {"9", "999"}}
            << "00001 - PREFEITURA"
            << QList<QByteArray>{"22760000.00", "200.50", "3000.25", "4.00",
                                 "-1500.50",    "0.00",   "7.12",    "8.14"};
        QTest::newRow("só as linhas 1 a 6")
            << true
            << Linhas{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}}
            << "00001 - PREFEITURA"
            << QList<QByteArray>{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "0.00", "0.00"};
        QTest::newRow("fora de ordem, linha sem valor, outra entidade")
            << true << Linhas{{"8", "80"}, {"7", "70"}, {"6", "60"}, {"5", "50"},
                              {"4", "40"}, {"3", {}},   {"2", "20"}, {"1", "10"}}
            << "00002 - CAMARA" << QList<QByteArray>{"10.00", "20.00", "0.00",  "40.00",
                                                     "50.00", "60.00", "70.00", "80.00"};
    }
    void metasFiscais() {
        QFETCH(bool, comArquivo);
        QFETCH(Linhas, linhas);
        QFETCH(QString, entidade);
        QFETCH(QList<QByteArray>, valores);
        QFile::remove(arquivoMetas_);
        if (comArquivo) {
            QFile f(arquivoMetas_);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pacoteMetas(linhas));
        }
        const Execucao e = inst_->gerar("00 - ORÇAMENTO", entidade, kHoje);
        QCOMPARE(e.arquivo("MetasFiscaisAnexoI.xml"), metas(valores));
        const LinhaLista linha = e.linha("METASFISCAISANEXOI.XML");
        QCOMPARE(linha.registros, QString("1"));
        QCOMPARE(linha.tipo, QString("Orçamento"));
        QCOMPARE(linha.status, QString("Arquivo Gerado com Sucesso"));
        QVERIFY(e.achadosDe("METASFISCAISANEXOI.XML").isEmpty());
    }

    // 3º bimestre, executado para a entidade 2: sem filtro de entidade e com a
    // unidade da empresa da instalação.
    void declaracoesDoBimestre() {
        const Execucao e = inst_->gerar("03 - BIMESTRE", "00002 - CAMARA", kHoje);
        const QList<QByteArray> rgf =
            registrosDe(e.arquivo("DeclaracaoPublicacaoRGF.xml"), "DeclaracaoPublicacaoRGF");
        QCOMPARE(ordenados(rgf),
                 ordenados({declaracao("RGF", "3", kTextoGravado, kLocal, "28/07/2012"),
                            declaracao("RGF", "3", "SEGUNDA DECLARA\xC7\xC3O",
                                       "MURAL DA PREFEITURA", "30/07/2012")}));
        // Sem local, data nem texto: elementos vazios e a data zerada.
        QCOMPARE(e.arquivo("DeclaracaoPublicacaoRREO.xml"),
                 arquivoSicap({declaracao("RREO", "3", "", "", "00/00/0000")}));
        QCOMPARE(e.linha("DECLARACAOPUBLICACAORGF.XML").registros, QString("2"));
        QCOMPARE(e.linha("DeclaracaoPublicacaoRREO.XML").registros, QString("1"));
        QCOMPARE(e.linha("DeclaracaoPublicacaoRREO.XML").tipo, QString("03º Bimestre"));
        QVERIFY(!e.existe("MetasFiscaisAnexoI.xml"));
    }

    // O arquivo com "&", "<", ">", acentos e CR LF no texto é XML bem formado e
    // devolve o texto gravado (o leitor de XML normaliza CR LF para LF).
    void textoBemFormado() {
        const Execucao e = inst_->gerar("03 - BIMESTRE", "00001 - PREFEITURA", kHoje);
        QXmlStreamReader xml(e.arquivo("DeclaracaoPublicacaoRGF.xml"));
        QStringList textos;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Texto")
                textos.append(xml.readElementText());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(textos.contains(QString::fromUtf8("Declaração de publicação do RGF & ciência "
                                                  "<3º bimestre>\nMês: julho - ação concluída.")));
        QCOMPARE(textos.size(), 2);
    }

    // 4º bimestre: um RGF; nenhum RREO dá o arquivo vazio.
    void bimestreSemDeclaracao() {
        const Execucao e = inst_->gerar("04 - BIMESTRE", "00001 - PREFEITURA", kHoje);
        QCOMPARE(e.arquivo("DeclaracaoPublicacaoRGF.xml"),
                 arquivoSicap({declaracao("RGF", "4", "QUARTO BIMESTRE", "QUADRO DE AVISOS",
                                          "28/09/2012")}));
        QCOMPARE(e.arquivo("DeclaracaoPublicacaoRREO.xml"), arquivoSicap({}));
        QCOMPARE(e.linha("DeclaracaoPublicacaoRREO.XML").status, QString("Arquivo sem Registros"));
    }

    // O orçamento não tem declarações.
    void orcamentoSemDeclaracoes() {
        const Execucao e = inst_->gerar("00 - ORÇAMENTO", "00001 - PREFEITURA", kHoje);
        QVERIFY(!e.existe("DeclaracaoPublicacaoRGF.xml"));
        QVERIFY(!e.existe("DeclaracaoPublicacaoRREO.xml"));
        QVERIFY(e.linha("DECLARACAOPUBLICACAORGF.XML").arquivo.isEmpty());
        QVERIFY(e.linha("DeclaracaoPublicacaoRREO.XML").arquivo.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstMetasDeclaracoes)
#include "tst_metas_declaracoes.moc"
