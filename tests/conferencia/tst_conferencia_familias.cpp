// Cada família do catálogo sobre uma remessa limpa da demonstração: um valor, um
// registro ou um arquivo mudado numa cópia dá exatamente os achados novos, com a
// regra, o arquivo e a chave; as pastas que não leem a mudada ficam com os seus.

#include "Remessas.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

enum Operacao { Trocar, RemoverRegistro, RemoverArquivo };

// Posições [início, fim) do registro que contém `marca` (elemento = nome do arquivo).
std::pair<qsizetype, qsizetype> registroCom(const QByteArray& t, const QByteArray& elemento,
                                            const QByteArray& marca) {
    const qsizetype m = t.indexOf(marca);
    if (m < 0)
        return {-1, -1};
    const QByteArray fim = "</" + elemento + ">\r\n";
    return {t.lastIndexOf("<" + elemento + ">", m), t.indexOf(fim, m) + fim.size()};
}

// Muda o arquivo; falso quando a marca ou o texto não estão lá.
bool mudar(const QString& caminho, Operacao op, const QByteArray& marca, const QByteArray& de,
           const QByteArray& para) {
    if (op == RemoverArquivo)
        return QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray t = f.readAll();
    f.close();
    const QByteArray elemento = QFileInfo(caminho).completeBaseName().toLatin1();
    const auto [ini, fim] = registroCom(t, elemento, marca);
    if (ini < 0)
        return false;
    if (op == RemoverRegistro) {
        t.remove(ini, fim - ini);
    } else {
        const qsizetype p = t.indexOf(de, ini);
        if (p < 0 || p >= fim)
            return false;
        t.replace(p, de.size(), para);
    }
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(t) == t.size();
}

// A pasta `x` lê a pasta `y` (irmã do mesmo ano)?
bool le(const QString& x, const QString& y) {
    if (x == y || !x.startsWith(QLatin1String("BIM")))
        return false;
    return y == QLatin1String("ORC_INICIAL") || y < x;
}

} // namespace

class TstConferenciaFamilias : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString limpa_;
    QHash<QString, QSet<QString>> base_; // pasta -> achados da remessa limpa

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        limpa_ = gerarRemessaLimpa(dir_);
        for (const QString& p : pastasDaRemessa()) {
            const conferencia::Resultado r = conferirPasta(limpa_ + u'/' + p);
            QVERIFY2(r.pastaDeRemessa, qPrintable(r.motivo));
            base_.insert(p, conjuntoDeAchados(r));
        }
    }

    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    // A remessa limpa: nenhum achado de moldura, e a conferência repetida dá o mesmo.
    void remessaLimpa() {
        for (const QString& p : pastasDaRemessa()) {
            for (const QString& a : base_.value(p))
                QVERIFY2(!a.startsWith(u'M'), qPrintable(p + u' ' + a));
            QCOMPARE(conjuntoDeAchados(conferirPasta(limpa_ + u'/' + p)), base_.value(p));
        }
    }

    // Remessa de todas as entidades: os números dos documentos se repetem entre as
    // entidades, e as chaves levam a unidade gestora; as transferências entre
    // entidades fecham o par; cada arquivo aponta as outras unidades (M11).
    void todasAsEntidades() {
        MotorDemonstracao m;
        QTemporaryDir saida;
        m.g.hoje = [] { return QDate(2012, 7, 16); };
        m.g.Gerar({QStringLiteral("03 - BIMESTRE"), QStringLiteral("00000 - TODAS"),
                   saida.path() + u'/'});
        const conferencia::Resultado r = conferirPasta(saida.filePath(QStringLiteral("BIM032012")));
        QStringList s01, c09, m11;
        for (const conferencia::Achado& a : r.achados) {
            if (a.regra == QLatin1String("S01"))
                s01 << a.registro;
            c09 << (a.regra == QLatin1String("C09") ? a.registro : QString());
            if (a.regra == QLatin1String("M11"))
                m11 << a.arquivo;
        }
        c09.removeAll(QString());
        s01.sort();
        // Só as duas células do empenho de classificação anterior, da prefeitura.
        QCOMPARE(s01, QStringList({"12345678000195/02/0201/04/122/0002/2002/"
                                   "33390300100000000/001000000",
                                   "12345678000195/02/0201/04/122/0002/2003/"
                                   "33390300100000000/001000000"}));
        QCOMPARE(c09, QStringList());
        QVERIFY(m11.contains(QStringLiteral("Empenho.xml")));
        QVERIFY(!m11.contains(QStringLiteral("BalanceteVerificacao.xml"))); // da unidade 1 só
    }

    void mudanca_data() {
        QTest::addColumn<QString>("mudada"); // pasta do arquivo mudado
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("operacao");
        QTest::addColumn<QByteArray>("marca"); // o registro mudado contém isto
        QTest::addColumn<QByteArray>("de");
        QTest::addColumn<QByteArray>("para");
        QTest::addColumn<QString>("conferida"); // pasta conferida
        QTest::addColumn<QStringList>("novos"); // regra, arquivo e registro dos achados novos

        const QString bim3 = QStringLiteral("BIM032012");
        const QByteArray emp1 = "<NumEmpenho>2012010000001</NumEmpenho>";
        const QString chaveEmp1 = QStringLiteral("Empenho.xml\t2012010000001/03/01/2012/+");
        const QByteArray sub123 = "<CodSubFuncao>123</CodSubFuncao>";
        const QString celula123 = QStringLiteral(
            "BalanceteDespesa.xml\t02/0201/04/123/0002/2003/33390399900000000/001000000");
        const QByteArray conta = "<CodContaBalancete>21111000000000000</CodContaBalancete>";

        // 1. Completude e moldura
        QTest::newRow("M01 arquivo que falta")
            << bim3 << "Receita.xml" << int(RemoverArquivo) << QByteArray() << QByteArray()
            << QByteArray() << bim3 << QStringList{"M01\tReceita.xml\t"};
        QTest::newRow("M07 e M08 InfoRemessa de outro bimestre")
            << bim3 << "InfoRemessa.xml" << int(Trocar) << QByteArray("<Bimestre>")
            << QByteArray("<Bimestre>3<") << QByteArray("<Bimestre>2<") << bim3
            << QStringList{"M07\tInfoRemessa.xml\t12345678000195",
                           "M08\tInfoRemessa.xml\t12345678000195"};
        QTest::newRow("M05 campo que falta (e o registro enviado que mudou)")
            << bim3 << "Empenho.xml" << int(Trocar) << emp1
            << QByteArray("<Historico>EMPENHO ESTIMATIVO - OBRIGACOES PATRONAIS DEVIDAS AO INSS - "
                          "EXERCICIO DE 2012</Historico>\r\n")
            << QByteArray() << bim3 << QStringList{"M05\t" + chaveEmp1, "C10\t" + chaveEmp1};
        // 2. Referências
        QTest::newRow("R04 subfunção fora do cadastro")
            << bim3 << "SubFuncao.xml" << int(RemoverRegistro) << sub123 << QByteArray()
            << QByteArray() << bim3
            << QStringList{"R04\tEmpenho.xml\t2012010000021/20/01/2012/+", "R04\t" + celula123};
        // 3. Cadeias de documentos
        QTest::newRow("C07 retenção diferente do pagamento")
            << bim3 << "DepositoPagamento.xml" << int(Trocar)
            << QByteArray("<NumPagamento>0000000000175</NumPagamento>")
            << QByteArray("<Valor>4552.08</Valor>") << QByteArray("<Valor>4552.09</Valor>") << bim3
            << QStringList{"C07\tPagamento.xml\t2012010000013/0000000000175/0000000000005"};
        QTest::newRow("C09 transferência sem a entrada")
            << bim3 << "Transferencias.xml" << int(RemoverRegistro)
            << QByteArray("<CodContaBalancete>11111020201040001</CodContaBalancete>")
            << QByteArray() << QByteArray() << bim3
            << QStringList{
                   "C09\tTransferencias.xml\t31/05/2012/11111020101010001/11111020201040001"};
        QTest::newRow("C10 empenho enviado que mudou")
            << bim3 << "Empenho.xml" << int(Trocar) << emp1 << QByteArray("<Historico>EMPENHO")
            << QByteArray("<Historico>EMPENHO ALTERADO") << bim3
            << QStringList{"C10\t" + chaveEmp1};
        // 4. Saldos contra documentos
        QTest::newRow("S01 empenhado do balancete")
            << bim3 << "BalanceteDespesa.xml" << int(Trocar) << sub123
            << QByteArray("<ValorEmpenhado>158666.63<") << QByteArray("<ValorEmpenhado>158666.64<")
            << bim3 << QStringList{"S01\t" + celula123};
        QTest::newRow("S06 dotação inicial contra a do orçamento")
            << bim3 << "BalanceteDespesa.xml" << int(Trocar) << sub123
            << QByteArray("<DotacaoInicial>350000.00<") << QByteArray("<DotacaoInicial>350001.00<")
            << bim3 << QStringList{"S06\t" + celula123};
        // 5. Balancete de verificação
        QTest::newRow("B02 e B03 movimento de uma conta")
            << bim3 << "BalanceteVerificacao.xml" << int(Trocar) << conta
            << QByteArray("<MovContaDevedora>3370093.35<")
            << QByteArray("<MovContaDevedora>3370093.36<") << bim3
            << QStringList{"B02\tBalanceteVerificacao.xml\t21111000000000000",
                           "B03\tBalanceteVerificacao.xml\t21110000000000000"};
        QTest::newRow("B06 saldo atual do bimestre anterior")
            << "BIM022012"
            << "BalanceteVerificacao.xml" << int(Trocar) << conta
            << QByteArray("<SaldoAtualContaDevedora>") << QByteArray("<SaldoAtualContaDevedora>9")
            << bim3 << QStringList{"B06\tBalanceteVerificacao.xml\t21111000000000000"};
    }

    void mudanca() {
        QFETCH(QString, mudada);
        QFETCH(QString, arquivo);
        QFETCH(int, operacao);
        QFETCH(QByteArray, marca);
        QFETCH(QByteArray, de);
        QFETCH(QByteArray, para);
        QFETCH(QString, conferida);
        QFETCH(QStringList, novos);

        QTemporaryDir copia;
        copiarPasta(limpa_, copia.path());
        QVERIFY(
            mudar(copia.filePath(mudada + u'/' + arquivo), Operacao(operacao), marca, de, para));

        const QSet<QString> depois = conjuntoDeAchados(conferirPasta(copia.filePath(conferida)));
        const QSet<QString> antes = base_.value(conferida);
        QStringList apareceram = (depois - antes).values(), sumiram = (antes - depois).values();
        apareceram.sort();
        novos.sort();
        QCOMPARE(apareceram, novos);
        QCOMPARE(sumiram, QStringList());

        // As pastas que não leem a mudada ficam com os seus achados.
        for (const QString& p : pastasDaRemessa())
            if (p != mudada && p != conferida && !le(p, mudada))
                QCOMPARE(conjuntoDeAchados(conferirPasta(copia.filePath(p))), base_.value(p));
    }
};

QTEST_GUILESS_MAIN(TstConferenciaFamilias)
#include "tst_conferencia_familias.moc"
