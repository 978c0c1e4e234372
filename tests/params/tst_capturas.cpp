// Imagens das janelas (navegação e edição) para a documentação. Só roda com
// TCEAL_CAPTURAS=<pasta>; sem ela o teste é pulado.
#include "Janelas.h"
#include "params/Cadastros.h"
#include "params/JanelasGrade.h"
#include "params/Publicacao.h"

#include <QPushButton>
#include <QTest>

using namespace tceal;
using namespace tceal::teste;

class TstCapturas : public QObject {
    Q_OBJECT

private slots:
    void capturas_data() {
        QTest::addColumn<QString>("nome");
        for (const QString& n : kJanelasParametros)
            QTest::newRow(qPrintable(n)) << n;
    }

    void capturas() {
        QFETCH(QString, nome);
        const QString pasta = qEnvironmentVariable("TCEAL_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("TCEAL_CAPTURAS não definida");
        QDir().mkpath(pasta);
        AmbienteJanelas inst(dadosJanelas);
        QVERIFY(inst.valida());
        MensagensGravadas m;
        std::unique_ptr<TFormBase> j = criarJanela(nome, inst.dm(), m);
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        QVERIFY(j->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral("-navegacao.png")));
        j->BtnAlterar->click();
        QVERIFY(j->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral("-edicao.png")));
        j->BtnCancel->click();
    }
};

QTEST_MAIN(TstCapturas)
#include "tst_capturas.moc"
