// Classificação do tribunal ausente do banco: a primeira exibição da janela
// principal a importa dos três arquivos da instalação, numa transação confirmada
// e sem mensagens; a exibição seguinte não importa de novo.

#include "Janelas.h"
#include "app/PrincipalTCEAL.h"

#include <QTest>

using namespace tceal;
using namespace tceal::teste;

class TstImportacao : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoJanelas> inst_;

    qint64 contar(const QString& sql) {
        return inst_->dm().Conexao.consultar(sql).valor(0, 0).inteiro();
    }

private slots:
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoJanelas>();
        QVERIFY(!inst_->pasta().isEmpty());
    }
    void cleanupTestCase() { inst_.reset(); }

    void importaNaPrimeiraExibicao() {
        const QStringList tabelas{"TCEAL_GRUPO", "TCEAL_SUBGRUPO", "TCEAL_VINCULO"};
        QList<qint64> doTribunal;
        {
            TFrmPrincipalTCEAL j(inst_->novoContexto());
            j.show();
            // Os arquivos trazem só as linhas do tribunal (TCE = 'S').
            for (const QString& t : tabelas)
                doTribunal << contar(QStringLiteral("SELECT COUNT(*) FROM ") + t +
                                     QStringLiteral(" WHERE TCE = 'S'"));
            for (qsizetype i = tabelas.size() - 1; i >= 0; --i)
                inst_->dm().Conexao.executar(QStringLiteral("DELETE FROM ") + tabelas[i]);
        }
        QVERIFY(doTribunal[0] > 0 && doTribunal[1] > 0 && doTribunal[2] > 0);

        TFrmPrincipalTCEAL j(inst_->novoContexto());
        j.show();
        QVERIFY(inst_->mensagens.caixas.isEmpty());
        QVERIFY(!inst_->dm().Conexao.emTransacao());
        for (qsizetype i = 0; i < tabelas.size(); ++i)
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelas[i]), doTribunal[i]);
    }
};

QTEST_MAIN(TstImportacao)
#include "tst_importacao.moc"
