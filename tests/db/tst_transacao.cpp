// Transação com dono: só confirmar() grava; qualquer outra saída desfaz.
#include "db/Transacao.h"

#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace tceal::fb;

namespace {

// The four ways of leaving the block in saida: explicit confirm, falling out of scope, a C++
// exception before the second insert, and a database error on a duplicate key.
enum class Saida { Confirma, SaiSemConfirmar, Excecao, FalhaNoBanco };

} // namespace

Q_DECLARE_METATYPE(Saida)

class TstTransacao : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // One connection is shared by all tests, and init empties T before each one.
    Conexao con_;

    // Counts rows on the same connection, so it sees whatever state that connection has at the
    // time.
    int linhas() { return con_.consultar("SELECT COUNT(*) FROM T").valor(0, 0).inteiro(); }

private slots:
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        Conexao::Parametros p;
        p.banco = pasta_.filePath("TRANSACAO.FDB");
        con_.criarBanco(p);
        con_.executar("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    }
    void init() { con_.executar("DELETE FROM T"); }

    void saida_data() {
        QTest::addColumn<Saida>("saida");
        QTest::addColumn<int>("gravadas");
        QTest::newRow("confirmada grava") << Saida::Confirma << 2;
        QTest::newRow("destruída sem confirmar desfaz") << Saida::SaiSemConfirmar << 0;
        QTest::newRow("exceção no meio desfaz") << Saida::Excecao << 0;
        // a segunda inclusão viola a chave: a primeira também não fica
        QTest::newRow("erro do banco no meio desfaz") << Saida::FalhaNoBanco << 0;
    }
    // A Transacao made on a connection with no open transaction owns it (propria) and starts one.
    // However the block ends, no transaction is left open, and only Confirma keeps both rows.
    void saida() {
        QFETCH(Saida, saida);
        QFETCH(int, gravadas);
        try {
            Transacao t(con_);
            QVERIFY(t.propria());
            QVERIFY(con_.emTransacao());
            con_.executar("INSERT INTO T VALUES (1)");
            if (saida == Saida::Excecao)
                throw std::runtime_error("no meio");
            // In the FalhaNoBanco case the parameter 1 repeats the key inserted above, so executar
            // throws. The catch handles it as std::exception.
            con_.executar("INSERT INTO T VALUES (?)", {saida == Saida::FalhaNoBanco ? 1 : 2});
            if (saida == Saida::Confirma)
                t.confirmar();
        } catch (const std::exception&) {
            QVERIFY(saida == Saida::Excecao || saida == Saida::FalhaNoBanco);
        }
        QVERIFY(!con_.emTransacao());
        QCOMPARE(linhas(), gravadas);
    }

    // Dentro da transação de outro dono só participa: nem confirma nem desfaz.
    void participaDaAlheia_data() {
        QTest::addColumn<bool>("confirmaInterna");
        QTest::newRow("interna confirmada") << true;
        QTest::newRow("interna sem confirmar") << false;
    }
    // The inner Transacao finds the outer one active and is not its owner. Its confirmar or
    // destructor leaves the transaction open, and the uncommitted row is already counted because
    // it is the same connection.
    void participaDaAlheia() {
        QFETCH(bool, confirmaInterna);
        Transacao externa(con_);
        {
            Transacao interna(con_);
            QVERIFY(!interna.propria());
            con_.executar("INSERT INTO T VALUES (1)");
            if (confirmaInterna)
                interna.confirmar();
        }
        QVERIFY(con_.emTransacao());
        QCOMPARE(linhas(), 1);
        externa.confirmar();
        QVERIFY(!con_.emTransacao());
        QCOMPARE(linhas(), 1);
    }

    // Conexão fechada com a transação viva: o fechamento já desfez, o destrutor
    // não mexe em nada (nem numa transação nova da conexão reaberta).
    void conexaoFechadaAntes() {
        Conexao::Parametros p;
        p.banco = pasta_.filePath("TRANSACAO.FDB");
        {
            Transacao t(con_);
            con_.executar("INSERT INTO T VALUES (1)");
            // Reopening closes the connection along with the live transaction. The new transaction
            // started next must survive t's destructor, as the check after the block confirms.
            con_.abrir(p);
            con_.iniciarTransacao();
        }
        QVERIFY(con_.emTransacao());
        con_.desfazer();
        QCOMPARE(linhas(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransacao)
#include "tst_transacao.moc"
