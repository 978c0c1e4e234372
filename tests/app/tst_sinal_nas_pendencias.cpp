// Um sinal de término no meio do cálculo das pendências: o cálculo para (a lista
// nunca fica pronta) e a janela principal fecha sem perguntar nem esperar o fim.
// Um sinal por processo: o primeiro fica anotado até o fim do programa.

#include "Janelas.h"
#include "app/FrmGerador.h"
#include "app/FrmPendencias.h"
#include "app/PrincipalTCEAL.h"
#include "core/Sinais.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <csignal>

using namespace tceal;
using namespace tceal::teste;

class TstSinalNasPendencias : public QObject {
    Q_OBJECT

private slots:
    void sigtermNaTerceiraLinha() {
        InstalacaoJanelas inst;
        QVERIFY(!inst.pasta().isEmpty());
        TFrmPrincipalTCEAL principal(inst.contexto());
        principal.show();
        principal.atenderSinais();
        principal.botao(QStringLiteral("Gerador XML"))->click();
        TFrmGerador* g = principal.gerador();
        QVERIFY(g);
        g->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
        bool calculadas = false;
        connect(g->pendencias, &TFrmPendencias::calculadas, g, [&] { calculadas = true; });
        // o sinal chega quando a barra do cálculo anda pela terceira vez
        int passos = 0;
        connect(g->pendencias->barra, &QProgressBar::valueChanged, g, [&passos] {
            if (++passos == 3)
                ::raise(SIGTERM);
        });
        g->BtnPendencias->click();
        QTRY_VERIFY_WITH_TIMEOUT(!principal.isVisible(), 5000);

        QCOMPARE(SinalRecebido(), SIGTERM);
        QVERIFY(passos >= 3);
        QVERIFY(!calculadas);
        QCOMPARE(inst.mensagens.caixas.size(), 0);
    }
};

QTEST_MAIN(TstSinalNasPendencias)
#include "tst_sinal_nas_pendencias.moc"
