// Imagens das janelas (navegação, edição e a grade com uma linha alterada ainda
// não gravada) e da lista de vínculos do TCE para a documentação, na tela de
// 1366×768 e com os dados da demonstração. Só roda com TCEAL_CAPTURAS=<pasta>;
// sem ela o teste é pulado.
#include "Janelas.h"
#include "Tela.h"

#include <QPushButton>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Lacuna da demonstração que cada janela de grade corrige: coluna e valor.
struct Correcao {
    const char* janela;
    int coluna;
    const char* valor;
};
const Correcao kCorrecoes[] = {{"TFrmUnidOrc", 2, "1"},
                               {"TFrmContaBancaria", 6, "2"},
                               {"TFrmExtra", 4, "3"},
                               {"TFrmVinculo", 3, "007001001"}};

QString pastaCapturas() {
    return qEnvironmentVariable("TCEAL_CAPTURAS");
}

bool capturar(QWidget* w, const QString& nome) {
    return w->grab().save(pastaCapturas() + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

} // namespace

class TstCapturas : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanelas> inst_;

private slots:
    void initTestCase() {
        if (pastaCapturas().isEmpty())
            QSKIP("TCEAL_CAPTURAS não definida");
        QDir().mkpath(pastaCapturas());
    }
    void init() {
        inst_ = std::make_unique<AmbienteJanelas>(dadosDemonstracao);
        QVERIFY(inst_->valida());
    }
    void cleanup() { inst_.reset(); }

    void capturas_data() {
        QTest::addColumn<QString>("nome");
        for (const QString& n : kJanelasParametros)
            QTest::newRow(qPrintable(n)) << n;
    }

    void capturas() {
        QFETCH(QString, nome);
        MensagensGravadas m;
        std::unique_ptr<TFormBase> j = criarJanela(nome, inst_->dm(), m);
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        QVERIFY(capturar(j.get(), nome + QStringLiteral("-navegacao")));
        j->BtnAlterar->click();
        QVERIFY(capturar(j.get(), nome + QStringLiteral("-edicao")));
        // a primeira linha sem código recebe o seu e a grade passa à seguinte
        for (const Correcao& c : kCorrecoes) {
            auto* g = qobject_cast<TFormGrade*>(j.get());
            if (!g || nome != QLatin1String(c.janela))
                continue;
            int linha = 0;
            while (linha < g->modelo->rowCount() &&
                   !g->modelo->index(linha, c.coluna).data().toString().trimmed().isEmpty())
                ++linha;
            QVERIFY(linha < g->modelo->rowCount() && g->modelo->rowCount() > 1);
            g->grade->setCurrentIndex(g->modelo->index(linha, c.coluna));
            QVERIFY(g->modelo->setData(g->modelo->index(linha, c.coluna),
                                       QString::fromLatin1(c.valor), Qt::EditRole));
            const int outra = linha + 1 < g->modelo->rowCount() ? linha + 1 : linha - 1;
            g->grade->setCurrentIndex(g->modelo->index(outra, c.coluna));
            QVERIFY(capturar(j.get(), nome + QStringLiteral("-alterada")));
        }
        j->descartarEdicao();
    }

    void listaDeVinculos() {
        TFrmListaVinculo l(inst_->dm().Conexao);
        l.recarregar();
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QVERIFY(capturar(&l, QStringLiteral("TFrmListaVinculo")));
    }
};

TCEAL_TESTE_NA_TELA_DOS_USUARIOS(TstCapturas)
#include "tst_capturas.moc"
