// Um sinal de término com uma janela de parâmetros em edição e uma mudança ainda
// não confirmada: a mudança é descartada inteira (o banco fica como estava), sem a
// pergunta "Descartar as alterações?", e o programa fecha como "Sair".
// Um sinal por processo: o primeiro fica anotado até o fim do programa.

#include "Janelas.h"
#include "app/PrincipalTCEAL.h"
#include "core/Sinais.h"
#include "db/TDM.h"
#include "params/JanelasGrade.h"

#include <QTest>
#include <QToolButton>
#include <csignal>

using namespace tceal;
using namespace tceal::teste;

namespace {

QString identificadorNoBanco(TDM& dm) {
    ConjuntoConsulta& aux = dm.CdsAux;
    aux.fechar();
    aux.abrir(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '02.06.01'"));
    const QString v = aux.campo(u"CODAUDESP");
    aux.fechar();
    return v;
}

} // namespace

class TstSinalNaJanela : public QObject {
    Q_OBJECT

private slots:
    void sigtermComMudancaPendente() {
        InstalacaoJanelas inst;
        QVERIFY(!inst.pasta().isEmpty());
        TFrmPrincipalTCEAL principal(inst.contexto());
        principal.show();
        principal.atenderSinais();

        bool editando = false;
        QString naGrade;
        executorModal() = [&](QDialog& d) {
            auto* f = dynamic_cast<TFormGrade*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            // a unidade da demonstração sem identificador, em edição, com o valor digitado
            f->irParaLinha({{QStringLiteral("CODLO"), QStringLiteral("02.06.01")}},
                           QStringLiteral("CODAUDESP"));
            editando = f->editando();
            f->modelo->setData(f->grade->currentIndex(), QStringLiteral("4"), Qt::EditRole);
            naGrade = f->conjunto().texto(QStringLiteral("CODAUDESP"));
            ::raise(SIGTERM);
            // o laço da janela modal é que atende o sinal (mostrada antes, ela não seria modal)
            return d.exec();
        };
        principal.botao(QStringLiteral("Tipo Unid.Orçam."))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!principal.isVisible(), 5000);

        QVERIFY(editando);
        QCOMPARE(naGrade, QStringLiteral("4"));
        QCOMPARE(SinalRecebido(), SIGTERM);
        QCOMPARE(inst.mensagens.caixas.size(), 0); // nem a pergunta do descarte
        QCOMPARE(identificadorNoBanco(inst.dm()), QString());
    }
};

QTEST_MAIN(TstSinalNaJanela)
#include "tst_sinal_na_janela.moc"
