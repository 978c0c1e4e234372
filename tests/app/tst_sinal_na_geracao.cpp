// Um sinal de término no meio de uma geração do programa de janelas: a execução é
// cancelada sem aviso (o caminho de "Cancelar"), o arquivo da linha corrente não
// fica, o log anterior fica intocado e a janela principal fecha sem perguntar.
// Um sinal por processo: o primeiro fica anotado até o fim do programa.

#include "Janelas.h"
#include "app/FrmGerador.h"
#include "app/PrincipalTCEAL.h"
#include "core/GravacaoSegura.h"
#include "core/Sinais.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <csignal>

using namespace tceal;
using namespace tceal::teste;

class TstSinalNaGeracao : public QObject {
    Q_OBJECT

private slots:
    void sigtermNaTerceiraLinha() {
        InstalacaoJanelas inst;
        QVERIFY(!inst.pasta().isEmpty());
        TFrmPrincipalTCEAL principal(inst.contexto());
        principal.show();
        principal.atenderSinais();
        const QByteArray logAnterior = "log da remessa anterior";
        QFile log(PastaPrograma() + kArquivoLog);
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write(logAnterior);
        log.close();

        principal.botao(QStringLiteral("Gerador XML"))->click();
        TFrmGerador* g = principal.gerador();
        QVERIFY(g);
        const QString saida = inst.novaSaida();
        g->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
        g->EdtLocal->setText(saida);
        // o sinal chega quando a terceira linha abre, no meio da execução
        connect(g->lstArqs->model(), &QAbstractItemModel::rowsInserted, g, [g] {
            if (g->lstArqs->rowCount() == 3)
                ::raise(SIGTERM);
        });
        g->RzBitBtn1->click();
        QTRY_VERIFY_WITH_TIMEOUT(!principal.isVisible(), 5000);

        QCOMPARE(SinalRecebido(), SIGTERM);
        QCOMPARE(inst.mensagens.caixas.size(), 0); // nem "Geração dos Arquivos!"
        QVERIFY(inst.previas.isEmpty());
        QFile depois(PastaPrograma() + kArquivoLog);
        QVERIFY(depois.open(QIODevice::ReadOnly));
        QCOMPARE(depois.readAll(), logAnterior);
        // as duas primeiras linhas gravadas; nada da terceira (FUNCAO.XML) em diante
        QStringList gravados = QDir(saida + QStringLiteral("BIM032012")).entryList(QDir::Files);
        gravados.sort();
        QCOMPARE(gravados, (QStringList{"Orgao.xml", "UndOrcamentaria.xml"}));
    }
};

QTEST_MAIN(TstSinalNaGeracao)
#include "tst_sinal_na_geracao.moc"
