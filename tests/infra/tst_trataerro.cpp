// Tradução dos erros do banco: textos de erro reais do esquema da suíte (chave
// primária, chave estrangeira, índice único, coluna desconhecida, NOT NULL,
// deadlock, exceções dos gatilhos) e as caixas que cada um mostra, com a consulta
// do bloqueio na segunda conexão montada do Qova.ini.
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "db/TrataErros.h"
#include "demo/Demo.h"
#include "demo/Fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;
using teste::Caixa;
using teste::MensagensGravadas;

namespace {

// Textos das caixas, escritos aqui por extenso para que o teste possa falhar.
const QString kFK = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
    "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// The primary-key box. Each case appends the server text upper-cased.
const QString kPK = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
    "cancelada.\r");
// The required-field box, which gets nothing appended.
const QString kObrigatorio = QStringLiteral(
    "Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
// The unknown-column box, followed by the upper-cased server text.
const QString kColuna = QStringLiteral(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
    "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
    "Encontrado:");
// The annulment-check box, followed by a detail cut at the first quote.
const QString kAnulado = QStringLiteral(
    "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
    "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:");
// The deadlock box, followed by the server text unchanged.
const QString kDeadlock = QStringLiteral(
    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema "
    "entre em contato com seu representante ou suporte técnico, informando o problema "
    "abaixo.\r\rDescrição do problema: \r");
// The lock box, followed by the user, their message and the error read from CADCLI.
const QString kBloqueado = QStringLiteral(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
    "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ");
// The fallback box, followed by the original text.
const QString kGeral = QStringLiteral("Ocorreram Problemas...\r");

// Maiúsculas só de a–z, para os textos do servidor (todos ASCII).
QString maiusculasAscii(const QString& t) {
    // Aborts the whole run on any non-ASCII character. QString::toUpper capitalizes accented
    // letters while MaiusculasAZ leaves them, so the two only agree on ASCII text.
    for (QChar c : t)
        if (c.unicode() > 127)
            qFatal("texto com acento: escreva a forma esperada por extenso");
    return t.toUpper();
}

// Icone::Nenhum breaks out of the switch to the shared return, so any other value also reads as
// "Nenhum".
QString nomeIcone(Icone i) {
    switch (i) {
    case Icone::Erro:
        return QStringLiteral("Erro");
    case Icone::Aviso:
        return QStringLiteral("Aviso");
    case Icone::Informacao:
        return QStringLiteral("Informacao");
    case Icone::Pergunta:
        return QStringLiteral("Pergunta");
    case Icone::Nenhum:
        break;
    }
    return QStringLiteral("Nenhum");
}

// "legenda|ícone|texto" de uma caixa, para comparar listas inteiras de uma vez.
QString descrever(const QString& legenda, const QString& icone, const QString& texto) {
    // Same caption|icon|text shape as in the import tests, but with the real icon name.
    return legenda + u'|' + icone + u'|' + texto;
}
// Every error box in these cases uses "Erro" as both its caption and its icon.
QString erro(const QString& texto) {
    return descrever(QStringLiteral("Erro"), QStringLiteral("Erro"), texto);
}
// Maps every recorded box, keeping their order, since the order of boxes is part of what the cases
// assert.
QStringList descrever(const QList<Caixa>& caixas) {
    QStringList l;
    for (const Caixa& c : caixas)
        l << descrever(c.legenda, nomeIcone(c.icone), c.texto);
    return l;
}

} // namespace

// initTestCase provokes real server errors once and stores their texts in erros_. QtTest runs it
// before any _data function, so caixas_data finds the texts filled in.
class TstTrataErro : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Its Qova.ini points to a data folder where no database is ever created.
    QTemporaryDir semBanco_; // instalação cujo banco não existe
    // The main connection, used for setup and for changing BLOQBANCO between rows.
    fb::Conexao con_;
    // Kept for opening the deadlock connection and the empty database.
    fb::Conexao::Parametros parametros_;
    QHash<QString, QString> erros_; // textos reais do servidor, por caso
    // A database with no tables at all, so a connection opens but the CADCLI query fails.
    QString bancoVazio_;            // banco sem CADCLI

    // Texto de erro que o servidor devolve ao comando.
    QString erroDe(fb::Conexao& c, const QString& sql) {
        // Returns the exception's text, or an empty string if the command succeeded.
        try {
            c.executar(sql);
        } catch (const fb::Erro& e) {
            return e.texto();
        }
        return {};
    }

    // Stores a text only if it holds the expected marker. On a mismatch QVERIFY2 returns before
    // the insert, and that case's entry stays missing.
    void guardar(const QString& nome, const QString& texto, const QString& contem) {
        QVERIFY2(texto.contains(contem), qPrintable(nome + ": " + texto));
        erros_.insert(nome, texto);
    }

    // Writes a Qova.ini whose data folder is base.
    void instalacao(const QString& pasta, const QString& base) {
        QFile f(QDir(pasta).filePath("Qova.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(demo::qovaIni(base));
    }

    // Sets every CADCLI row, since there is no WHERE. The name and message are fixed, and the lock
    // boxes quote them.
    void definirBloqueio(const QString& bloq) {
        con_.executar(
            "UPDATE CADCLI SET BLOQBANCO = ?, BLOQNOME = ?, BLOQMSG = ?",
            {bloq, QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("Fechamento do exercício")});
    }

private slots:
    // Both installations get a Qova.ini, but a database is created only for pasta_.
    void initTestCase() {
        QVERIFY(pasta_.isValid() && semBanco_.isValid());
        instalacao(pasta_.path(), pasta_.path() + "/QOVA_8/DADOS/");
        instalacao(semBanco_.path(), semBanco_.path() + "/QOVA_8/DADOS/");
        DefinePastaPrograma(pasta_.path());
        // Resolved after DefinePastaPrograma, so it comes from pasta_'s Qova.ini.
        const QString banco = CaminhoBanco();
        // The data folder is created before the database file is written into it.
        QVERIFY(QDir().mkpath(QFileInfo(banco).path()));
        demo::Fixture::criarBanco(con_, banco);
        parametros_.banco = banco;
        demo::Fixture f(con_);
        // Group 0001, subgroup 0001.01 and desdobro 001 supply the rows the key and index errors
        // below run into.
        f.inserir(demo::Instalacao{});
        f.inserir(demo::GrupoTce{"0001", "RECURSOS ORDINÁRIOS"});
        f.inserir(demo::SubgrupoTce{"0001", "01", "TESOURO"});
        f.inserir(demo::VinculoTce{"0001", "01", "001", "LIVRES"});
        // exceções como as dos gatilhos da suíte (o banco substituto não as tem),
        // levantadas por EXECUTE BLOCK
        con_.executar("CREATE EXCEPTION VALOR_MENOR_ANULADO "
                      "'Valor menor que o já anulado \"EMPENHO\" 15'");
        con_.executar("CREATE EXCEPTION BLOQUEIO 'Operação não permitida, banco de dados "
                      "bloqueado!'");

        // Reinserting group 0001 violates its primary key.
        guardar("pk", erroDe(con_, "INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0001')"),
                "\"PK_TCEAL_GRUPO\"");
        // Group 0009 does not exist, so the subgroup breaks the foreign key.
        guardar("fk",
                erroDe(con_, "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES "
                             "('0009', '01')"),
                "\"FK_TCEAL_SUBGRUPO\"");
        // Group 0001 still has subgroup 01.
        guardar("fk excluindo", erroDe(con_, "DELETE FROM TCEAL_GRUPO WHERE GRUPO = '0001'"),
                "\"FK_TCEAL_SUBGRUPO\"");
        // um grupo chamado PK_1 põe "PK_" no mesmo texto da chave estrangeira
        guardar("fk e pk",
                erroDe(con_, "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES "
                             "('PK_1', '01')"),
                "'PK_1'");
        // '1' e '001' compõem o mesmo VINCULO_TCE
        guardar("índice único",
                erroDe(con_, "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, "
                             "DESDOBRO) VALUES ('0001', '01', '1')"),
                "unique index \"UX_TCEAL_VINCULO_TCE\"");
        // Provokes the "Column unknown" error.
        guardar("coluna", erroDe(con_, "SELECT NAOEXISTE FROM CADCLI"), "Column unknown");
        // The insert leaves GRUPO empty; the server names the column instead of saying "must have
        // a value".
        guardar("not null",
                erroDe(con_, "INSERT INTO TCEAL_GRUPO (DESCRICAO) VALUES ('SEM CÓDIGO')"),
                "\"TCEAL_GRUPO\".\"GRUPO\"");
        // Exception text as the annulment trigger raises it.
        guardar("anulado",
                erroDe(con_, "EXECUTE BLOCK AS BEGIN EXCEPTION VALOR_MENOR_ANULADO; END"),
                "VALOR_MENOR_ANULADO");
        // Exception text as the lock trigger raises it.
        guardar("bloqueado", erroDe(con_, "EXECUTE BLOCK AS BEGIN EXCEPTION BLOQUEIO; END"),
                "Operação não permitida, banco de dados bloqueado!");

        // deadlock: a transação instantânea altera a linha que outra já confirmou
        fb::Conexao outra;
        // A second connection to the same database.
        outra.abrir(parametros_);
        // The snapshot begins before con_ changes and commits the row, so its own update of that
        // row conflicts.
        outra.iniciarTransacao(fb::Isolamento::Instantaneo);
        con_.executar("UPDATE TCEAL_GRUPO SET DESCRICAO = 'A' WHERE GRUPO = '0001'");
        guardar("deadlock",
                erroDe(outra, "UPDATE TCEAL_GRUPO SET DESCRICAO = 'B' WHERE GRUPO = '0001'"),
                "deadlock");
        // Undoes the failed transaction before the connection goes out of scope.
        outra.desfazer();

        // Creates the table-less database used by the third step of consultaDoBloqueioFalha.
        bancoVazio_ = pasta_.filePath("VAZIO.FDB");
        fb::Conexao vazio;
        fb::Conexao::Parametros p = parametros_;
        p.banco = bancoVazio_;
        vazio.criarBanco(p);
    }

    // Closes the connection before the QTemporaryDir members remove their folders, then clears the
    // program folder.
    void cleanupTestCase() {
        con_.fechar();
        DefinePastaPrograma({});
    }

    // MaiusculasAZ changes only a–z. Accented lowercase and accented capitals both stay as they
    // are, and empty text stays empty.
    void maiusculas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ascii") << "violation of key"
                               << "VIOLATION OF KEY";
        QTest::newRow("acentos ficam") << "Operação não permitida, Falha catastrófica"
                                       << "OPERAçãO NãO PERMITIDA, FALHA CATASTRóFICA";
        QTest::newRow("maiúscula acentuada fica") << "ÉÇ éç"
                                                  << "ÉÇ éç";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void maiusculas() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(MaiusculasAZ(texto), esperado);
    }

    // DetalheErro returns "\n" plus the text from the given position through the next double
    // quote, or to the end when no quote follows.
    void detalhe_data() {
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("até a aspa que fecha")
            << "violation of FOREIGN KEY constraint \"FK_X\" on table \"T\""
            << "FK_"
            << "\nFK_X\"";
        QTest::newRow("sem aspa, até o fim") << "erro FK_X no fim"
                                             << "FK_"
                                             << "\nFK_X no fim";
        // a posição vem de U; o trecho é do texto original, sem maiúsculas
        QTest::newRow("texto original") << "chave fk_abc\" resto"
                                        << "FK_"
                                        << "\nfk_abc\"";
        // The quote right after the key ends the detail at once.
        QTest::newRow("aspa logo depois") << "x VALOR_MENOR_ANULADO\"y\""
                                          << "VALOR_MENOR_ANULADO"
                                          << "\nVALOR_MENOR_ANULADO\"";
    }
    void detalhe() {
        QFETCH(QString, erro);
        QFETCH(QString, chave);
        QFETCH(QString, esperado);
        // The position is found in the upper-cased text and applied to the original. This works
        // because MaiusculasAZ never changes the length.
        QCOMPARE(DetalheErro(erro, MaiusculasAZ(erro).indexOf(chave)), esperado);
    }

    // Caixas de cada texto de erro. "real:x" é o texto que o servidor deu no caso x;
    // bloqueio: valor de BLOQBANCO antes da chamada ("" deixa como está) e "-" para a
    // instalação sem banco, em que a segunda conexão não abre.
    void caixas_data() {
        // bloqueio sets BLOQBANCO for the row; encerra says whether a shutdown must be requested.
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("bloqueio");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<bool>("encerra");

        // Real server texts taken from erros_.
        const QString pk = erros_["pk"], fk = erros_["fk"], fkpk = erros_["fk e pk"];
        // The primary-key box gets the server text, upper-cased.
        QTest::newRow("chave primária repetida")
            << pk << "" << QStringList{erro(kPK + maiusculasAscii(pk))} << false;
        // The foreign-key detail runs from "FK_" to its closing quote.
        QTest::newRow("subgrupo órfão: detalhe até a aspa")
            << fk << "" << QStringList{erro(kFK + "\nFK_TCEAL_SUBGRUPO\"")} << false;
        QTest::newRow("grupo com subgrupos excluído")
            << erros_["fk excluindo"] << "" << QStringList{erro(kFK + "\nFK_TCEAL_SUBGRUPO\"")}
            << false;
        // The text holds both FK_ and PK_, so two boxes appear, the foreign one first.
        QTest::newRow("FK e PK: duas caixas, a estrangeira antes")
            << fkpk << ""
            << QStringList{erro(kFK + "\nFK_TCEAL_SUBGRUPO\""), erro(kPK + maiusculasAscii(fkpk))}
            << false;
        // A unique-index violation produces the same box as a primary-key violation.
        QTest::newRow("índice único")
            << erros_["índice único"] << ""
            << QStringList{erro(kPK + maiusculasAscii(erros_["índice único"]))} << false;
        // The unknown-column box with the upper-cased text.
        QTest::newRow("coluna desconhecida")
            << erros_["coluna"] << ""
            << QStringList{erro(kColuna + maiusculasAscii(erros_["coluna"]))} << false;
        // o servidor não diz "must have a value": NOT NULL cai na mensagem geral
        QTest::newRow("NOT NULL do servidor")
            << erros_["not null"] << "" << QStringList{erro(kGeral + erros_["not null"])} << false;
        // este texto é do conjunto de dados do cliente, ao postar sem o campo
        QTest::newRow("campo obrigatório do conjunto")
            << "Field 'GRUPO' must have a value"
            << "" << QStringList{erro(kObrigatorio)} << false;
        // The detail runs from the exception name through the quote that opens the quoted word in
        // its message, so the rest of the message is cut.
        const QString anulado = erros_["anulado"];
        QTest::newRow("exceção VALOR_MENOR_ANULADO")
            << anulado << ""
            << QStringList{erro(kAnulado + "\nVALOR_MENOR_ANULADO\nValor menor que o já anulado "
                                           "\"")}
            << false;
        // Caption "Atenção" with the Aviso icon and the text unchanged; exactly one shutdown
        // request.
        QTest::newRow("deadlock pede o fim")
            << erros_["deadlock"] << ""
            << QStringList{descrever("Atenção", "Aviso", kDeadlock + erros_["deadlock"])} << true;
        // A deadlock does not stop the matching: the same text also yields the FK and PK boxes
        // after it.
        QTest::newRow("deadlock: os testes seguintes ainda mostram")
            << "lock conflict: DEADLOCK on FK_X\" and PK_Y"
            << ""
            << QStringList{descrever("Atenção", "Aviso",
                                     kDeadlock + "lock conflict: DEADLOCK on FK_X\" and PK_Y"),
                           erro(kFK + "\nFK_X\""),
                           erro(kPK + "LOCK CONFLICT: DEADLOCK ON FK_X\" AND PK_Y")}
            << true;
        // The boxes follow a fixed order (annulment, FK, PK, required, column), whatever order the
        // words take in the text. Lower-case words match after MaiusculasAZ.
        QTest::newRow("todas as palavras, na ordem da tabela")
            << "valor_menor_anulado fk_a pk_b must have a value column unknown"
            << ""
            << QStringList{erro(kAnulado + "\nvalor_menor_anulado fk_a pk_b must have a value "
                                           "column unknown"),
                           erro(kFK + "\nfk_a pk_b must have a value column unknown"),
                           erro(kPK + "VALOR_MENOR_ANULADO FK_A PK_B MUST HAVE A VALUE COLUMN "
                                      "UNKNOWN"),
                           erro(kObrigatorio),
                           erro(kColuna + "VALOR_MENOR_ANULADO FK_A PK_B MUST HAVE A VALUE "
                                          "COLUMN UNKNOWN")}
            << false;

        // Rows from here on change BLOQBANCO. Rows with "" keep whatever the previous row set.
        const QString bloq = erros_["bloqueado"];
        // With 'S', the user's name and message are read over a second connection and put before
        // the error.
        QTest::newRow("bloqueado, BLOQBANCO S")
            << bloq << "S"
            << QStringList{erro(kBloqueado +
                                "JOSÉ DA SILVA\rMensagem do usuário: Fechamento do exercício\r\r"
                                "Erro:" +
                                bloq)}
            << false;
        // With 'N', the box is the bare text, without even the general prefix.
        QTest::newRow("bloqueado, BLOQBANCO N: o texto como está")
            << bloq << "N" << QStringList{erro(bloq)} << false;
        // A "Falha catastrófica" text is treated as the lock case while BLOQBANCO is 'S'.
        QTest::newRow("falha catastrófica")
            << "Falha catastrófica no servidor"
            << "S"
            << QStringList{erro(kBloqueado +
                                "JOSÉ DA SILVA\rMensagem do usuário: Fechamento do exercício\r\r"
                                "Erro:Falha catastrófica no servidor")}
            << false;
        // The upper-case accented spelling does not match, because MaiusculasAZ leaves Ó as it is.
        // The general box is shown instead.
        QTest::newRow("maiúsculas acentuadas não casam")
            << "FALHA CATASTRÓFICA"
            << "S" << QStringList{erro(kGeral + "FALHA CATASTRÓFICA")} << false;
        // "-" points the configuration at semBanco_, so the second connection cannot open and the
        // general box is shown.
        QTest::newRow("banco inalcançável: mensagem geral")
            << bloq << "-" << QStringList{erro(kGeral + bloq)} << false;
        // With the lock check failing, a foreign-key word still gives only its own box, with no
        // general message.
        QTest::newRow("inalcançável com FK: só a estrangeira")
            << "Falha catastrófica em FK_A\""
            << "-" << QStringList{erro(kFK + "\nFK_A\"")} << false;
        // No keyword at all, so the general box with the original text.
        QTest::newRow("nenhuma palavra") << "I/O error during \"open\""
                                         << ""
                                         << QStringList{erro(kGeral + "I/O error during "
                                                                      "\"open\"")}
                                         << false;
    }
    // Builds a fresh module for each row, after the folder or BLOQBANCO is set, because its second
    // connection reads the current configuration.
    void caixas() {
        QFETCH(QString, erro);
        QFETCH(QString, bloqueio);
        QFETCH(QStringList, esperadas);
        QFETCH(bool, encerra);

        // Switched before TDM is built, so it reads semBanco_'s Qova.ini.
        if (bloqueio == "-")
            DefinePastaPrograma(semBanco_.path());
        else if (!bloqueio.isEmpty())
            definirBloqueio(bloqueio);
        // Collects the module's own messages; the boxes under test go to m.
        MensagensGravadas doModulo; // o dm só abre a segunda conexão
        TDM dm(doModulo);
        int pedidos = 0;
        // Counts shutdown requests, which only deadlock rows expect.
        dm.aoPedirEncerramento = [&pedidos] { ++pedidos; };
        MensagensGravadas m;
        // TrataErro returns true for every row here.
        QVERIFY(TrataErro(erro, m, dm));
        // Restored before the assertions, because a failing QCOMPARE returns from the slot and
        // would leave later rows on the wrong folder.
        DefinePastaPrograma(pasta_.path());
        QCOMPARE(descrever(m.caixas), esperadas);
        QCOMPARE(pedidos, encerra ? 1 : 0);
    }

    // A segunda conexão que falha em qualquer passo cai na mensagem geral.
    void consultaDoBloqueioFalha_data() {
        // The step at which the second connection fails.
        QTest::addColumn<int>("passo");
        QTest::newRow("não abre") << 0;
        QTest::newRow("sem conexão") << 1;
        QTest::newRow("consulta falha") << 2;
    }
    // Uses the overload that takes a connection factory and a shutdown callback instead of a
    // module.
    void consultaDoBloqueioFalha() {
        QFETCH(int, passo);
        const QString texto = erros_["bloqueado"];
        MensagensGravadas m;
        bool encerrou = false;
        TrataErro(
            texto, m,
            [&]() -> std::unique_ptr<fb::Conexao> {
                // Step 0 throws, step 1 returns no connection, and step 2 opens the empty database
                // so the CADCLI query fails.
                if (passo == 0)
                    throw fb::Erro("unavailable database");
                if (passo == 1)
                    return nullptr;
                // abre, mas o banco não tem CADCLI
                auto c = std::make_unique<fb::Conexao>();
                fb::Conexao::Parametros p = parametros_;
                p.banco = bancoVazio_;
                c->abrir(p);
                return c;
            },
            [&] { encerrou = true; });
        // Every step falls back to the general box with the original text, and none asks for a
        // shutdown.
        QCOMPARE(descrever(m.caixas), QStringList{erro(kGeral + texto)});
        QVERIFY(!encerrou);
    }
};

// A QCoreApplication main for this class; the .moc include compiles its Q_OBJECT code.
QTEST_GUILESS_MAIN(TstTrataErro)
#include "tst_trataerro.moc"
