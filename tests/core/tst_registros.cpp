/*
 * Exercises ConjuntoRegistros, an in-memory record set built from a DefinicaoConjunto. The tests
 * add a record with acrescentar, fill fields from text with definir and commit with gravar; they
 * reopen a record with editar and drop pending changes with cancelar. What was stored is checked
 * through the cursor (primeiro, proximo, fim, irPara) and by position (textoEm, bytesEm,
 * inteiroEm). This covers truncation to the field size, integer and date parsing with
 * ErroConversao messages, and Windows-1252 storage. Sets declared with an index field keep records
 * ordered by that key, with equal keys in insertion order and null keys first; localizar and
 * faixaPrefixo rely on that order.
 */
#include "core/ConjuntoRegistros.h"
#include "core/Erros.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace tceal;

namespace {

// Four fields and no index, so records stay in insertion order and positions 0 to 3 follow this
// list. Nome is text of size 5 and Bimestre an integer. Emissao is a date. Padrao declares neither
// type nor size, and the tests show it behaves as text truncated at 20.
const DefinicaoConjunto kTeste{"Teste",
                               {{"Nome", TipoCampo::Texto, 5},
                                {"Padrao"},
                                {"Bimestre", TipoCampo::Inteiro},
                                {"Emissao", TipoCampo::Data}}};

// Same idea for an account list, but the third argument names CodConta as the index field. Records
// are kept sorted by field 0 from construction on.
const DefinicaoConjunto kContas{
    "Contas", {{"CodConta", TipoCampo::Texto, 17}, {"Ordem", TipoCampo::Inteiro}}, "CodConta"};

// Chaves do conjunto na ordem em que ele é percorrido.
QStringList percorrer(ConjuntoRegistros& c, qsizetype campo) {
    QStringList valores;
    // The loop moves the cursor, so the set is left at its end; callers that need a particular
    // record afterwards must reposition with irPara or localizar.
    for (c.primeiro(); !c.fim(); c.proximo())
        valores << c.texto(campo);
    return valores;
}

// Appends and commits one record in a single step. Ordem stores a caller-supplied counter, so
// tests can tell equal keys apart and check their relative order.
void incluir(ConjuntoRegistros& c, const QString& conta, int ordem) {
    c.acrescentar();
    c.definir(u"CodConta", conta);
    c.definir(u"Ordem", QString::number(ordem));
    c.gravar();
}

} // namespace

class TstRegistros : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the field name, the raw input, the text expected back, whether the field must
    // read as null, and the ErroConversao message; the message is empty when the input must be
    // accepted.
    void definirDeTexto_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<bool>("nulo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("texto") << "Nome"
                               << "AB C"
                               << "AB C" << false << "";
        QTest::newRow("brancos no fim") << "Nome"
                                        << "A  "
                                        << "A  " << false << "";
        // Nome has size 5, so ABCDEFG keeps only its first five characters.
        QTest::newRow("cortado no tamanho") << "Nome"
                                            << "ABCDEFG"
                                            << "ABCDE" << false << "";
        // Padrao declares no size, yet 25 characters come back as 20.
        QTest::newRow("tamanho padrão 20")
            << "Padrao" << QString(25, u'x') << QString(20, u'x') << false << "";
        QTest::newRow("acentos") << "Nome"
                                 << "AÇÃOé"
                                 << "AÇÃOé" << false << "";
        // A character with no single-byte form is stored as '?', as the expected text shows.
        QTest::newRow("sem forma vira ?") << "Nome"
                                          << "aΩb"
                                          << "a?b" << false << "";
        // Empty text stays a non-null value, unlike an empty integer or date below.
        QTest::newRow("texto vazio não é nulo") << "Nome"
                                                << ""
                                                << "" << false << "";
        // Integers are parsed and written back in canonical form, so leading zeros and a '+' sign
        // disappear.
        QTest::newRow("inteiro") << "Bimestre"
                                 << "0003"
                                 << "3" << false << "";
        QTest::newRow("negativo") << "Bimestre"
                                  << "-45"
                                  << "-45" << false << "";
        QTest::newRow("com sinal +") << "Bimestre"
                                     << "+7"
                                     << "7" << false << "";
        // The accepted range is exactly that of a 32-bit int; one past either end is rejected in
        // the loop below.
        QTest::newRow("máximo") << "Bimestre"
                                << "2147483647"
                                << "2147483647" << false << "";
        QTest::newRow("mínimo") << "Bimestre"
                                << "-2147483648"
                                << "-2147483648" << false << "";
        QTest::newRow("inteiro vazio é nulo") << "Bimestre"
                                              << ""
                                              << "" << true << "";
        // Each rejected input produces the quoted input followed by this suffix, and leaves the
        // field null. Rejected inputs include leading blanks, a decimal point or comma, a bare
        // sign and trailing letters.
        const QString sufixo = "' is not a valid integer value for field 'Bimestre'";
        for (const char* ruim : {"2147483648", "-2147483649", "12a", " 5", "1.5", "-", "1,0"})
            QTest::newRow(ruim) << "Bimestre" << ruim << "" << true << "'" + QString(ruim) + sufixo;
        // Dates are read day first and written with two-digit day and month, so 5/3/2012 becomes
        // 05/03/2012; a time part is accepted and dropped.
        QTest::newRow("data") << "Emissao"
                              << "5/3/2012"
                              << "05/03/2012" << false << "";
        QTest::newRow("data com hora") << "Emissao"
                                       << "05/03/2012 10:20:30"
                                       << "05/03/2012" << false << "";
        QTest::newRow("data vazia é nula") << "Emissao"
                                           << ""
                                           << "" << true << "";
        // An impossible calendar day fails with its own message and leaves the field null.
        QTest::newRow("data inválida") << "Emissao"
                                       << "31/02/2012"
                                       << "" << true << "'31/02/2012' is not a valid date";
    }
    // The record is committed whether or not definir threw, so a failed conversion must still
    // leave a record gravar accepts. Afterwards texto, nulo and textoEm must agree on the value.
    void definirDeTexto() {
        QFETCH(QString, campo);
        QFETCH(QString, entrada);
        QFETCH(QString, lido);
        QFETCH(bool, nulo);
        QFETCH(QString, erro);
        ConjuntoRegistros c(kTeste);
        c.acrescentar();
        try {
            c.definir(campo, entrada);
            // Reached only when definir did not throw, which fails the test if a message was
            // expected.
            QVERIFY2(erro.isEmpty(), "devia ter falhado");
        } catch (const ErroConversao& e) {
            QCOMPARE(e.texto(), erro);
        }
        c.gravar();
        QCOMPARE(c.quantidade(), 1);
        QCOMPARE(c.texto(campo), lido);
        QCOMPARE(c.nulo(campo), nulo);
        // textoEm gives a null QString for a null field, distinct from the empty but non-null
        // string kept for empty text.
        QCOMPARE(c.textoEm(0, c.indiceCampo(campo)).isNull(), nulo);
    }

    // Field names match regardless of case, and text is kept as single-byte Windows-1252. The six
    // input characters for Nome end up as five bytes, one per character, after truncation to size
    // 5.
    void textoGuardadoEmWindows1252() {
        ConjuntoRegistros c(kTeste);
        c.acrescentar();
        c.definir(u"nome", u"é€xyzw"); // nome sem distinguir maiúsculas
        c.definir(u"PADRAO", u"ãçõ longo o bastante");
        c.gravar();
        // bytesEm exposes the stored bytes without decoding, so this compares the encoding itself
        // rather than a QString.
        QCOMPARE(c.bytesEm(0, 0), QByteArrayView("\xE9\x80xyz"));
        QCOMPARE(c.bytesEm(0, 1), QByteArrayView("\xE3\xE7\xF5 longo o bastante"));
    }

    // definir throws Erro when no record is being appended or edited, and also for an unknown
    // field name. indiceCampo reports an unknown name with -1 instead of throwing.
    void camposEEstadosErrados() {
        ConjuntoRegistros c(kTeste);
        QVERIFY_THROWS_EXCEPTION(Erro, c.definir(0, u"x")); // fora de inclusão/edição
        c.acrescentar();
        QVERIFY_THROWS_EXCEPTION(Erro, c.definir(u"Inexistente", u"x"));
        QCOMPARE(c.indiceCampo(u"Inexistente"), -1);
    }

    // Stores 5000 records in which two of every three share one value. It checks that values read
    // back by position are unaffected, and that after limpar, primeiro lands directly at the end.
    void valoresRepetidosELongos() {
        // muitos registros com valores longos repetidos e distintos
        ConjuntoRegistros c(kTeste);
        for (int i = 0; i < 5000; ++i) {
            c.acrescentar();
            c.definir(1, i % 3 ? QString("valor repetido") : QString("valor %1").arg(i));
            c.definir(2, QString::number(i));
            c.gravar();
        }
        QCOMPARE(c.quantidade(), 5000);
        // Positions 0, 3 and 4998 are multiples of 3 and hold distinct values; 1, 2 and 4999 hold
        // the shared text.
        for (int i : {0, 1, 2, 3, 4998, 4999}) {
            QCOMPARE(c.textoEm(i, 1),
                     i % 3 ? QString("valor repetido") : QString("valor %1").arg(i));
            QCOMPARE(c.inteiroEm(i, 2), i);
        }
        c.limpar();
        QCOMPARE(c.quantidade(), 0);
        c.primeiro();
        QVERIFY(c.fim());
    }

    // Writes records A, B and C, then edits record 1. The new name is cut to five characters, and
    // an empty integer makes Bimestre null.
    void editarEGravarDeNovo() {
        ConjuntoRegistros c(kTeste);
        for (const char* n : {"A", "B", "C"}) {
            c.acrescentar();
            c.definir(0, QString(n));
            c.definir(2, u"1");
            c.gravar();
        }
        c.irPara(1);
        c.editar();
        c.definir(0, u"BBBBBBB");
        c.definir(2, u"");
        c.gravar();
        QCOMPARE(percorrer(c, 0), QStringList({"A", "BBBBB", "C"}));
        // percorrer left the cursor at the end, so record 1 has to be selected again before
        // checking it.
        c.irPara(1);
        QVERIFY(c.nulo(2));

        // desfazer a edição devolve os valores anteriores
        c.editar();
        c.definir(0, u"ZZ");
        c.cancelar();
        QCOMPARE(c.texto(0), "BBBBB");

        // desistir da inclusão volta ao registro que era o atual
        c.irPara(3);
        c.acrescentar();
        c.definir(0, u"X");
        c.cancelar();
        QCOMPARE(c.quantidade(), 3);
        QVERIFY(c.fim());
        // Same check from record 2: after cancelar, the current record is C again.
        c.irPara(2);
        c.acrescentar();
        c.cancelar();
        QCOMPARE(c.texto(0), "C");

        // inclusão sem nenhum campo definido é descartada ao percorrer
        c.acrescentar();
        // Leaving the open append through primeiro with no field set adds nothing, so quantidade
        // stays 3.
        c.primeiro();
        QCOMPARE(c.quantidade(), 3);
        // inclusão com campo definido é gravada ao sair dela
        c.acrescentar();
        c.definir(0, u"D");
        // The open append has a field set, so primeiro commits it. With no index in kTeste, D
        // lands after C.
        c.primeiro();
        QCOMPARE(percorrer(c, 0), QStringList({"A", "BBBBB", "C", "D"}));
    }

    // 3000 records with keys drawn from only 200 values, so equal keys are frequent. The expected
    // order is a stable sort of the insertion sequence by key, so equal accounts must come back in
    // the order they were included.
    void indiceOrdenaEMantemOrdemDosIguais() {
        ConjuntoRegistros c(kContas);
        QList<QPair<QString, int>> esperado;
        // A fixed seed makes the key sequence repeatable between runs.
        QRandomGenerator gerador(42);
        for (int i = 0; i < 3000; ++i) {
            const QString conta = QString::number(4110000 + gerador.bounded(200));
            incluir(c, conta, i);
            esperado.append({conta, i});
            // o registro recém-gravado é o atual, na sua posição do índice
            QCOMPARE(c.texto(0), conta);
            QCOMPARE(c.texto(1), QString::number(i));
        }
        // stable_sort keeps equal keys in insertion order, which is the order the index must
        // reproduce.
        std::stable_sort(esperado.begin(), esperado.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        c.primeiro();
        for (const auto& [conta, ordem] : esperado) {
            QVERIFY(!c.fim());
            QCOMPARE(c.texto(0), conta);
            QCOMPARE(c.texto(1), QString::number(ordem));
            c.proximo();
        }
        QVERIFY(c.fim());
    }

    // Adds keys 3 and 1 and then a record with a null key. The null key sorts first, so walking
    // field 1 (Ordem) yields 3, 2, 1.
    void indiceComNulosEEdicaoDaChave() {
        ConjuntoRegistros c(kContas);
        incluir(c, "3", 1);
        incluir(c, "1", 2);
        // Only Ordem is set, leaving CodConta null.
        c.acrescentar();
        c.definir(1, u"3"); // chave nula vem antes de tudo
        c.gravar();
        QCOMPARE(percorrer(c, 1), QStringList({"3", "2", "1"}));

        // editar outro campo não muda o lugar; editar a chave muda
        QVERIFY(c.localizar(u"1"));
        c.editar();
        c.definir(1, u"20");
        c.gravar();
        // Changing Ordem keeps the record at position 1.
        QCOMPARE(c.posicao(), 1);
        c.editar();
        c.definir(0, u"9");
        c.gravar();
        // Changing the key from 1 to 9 moves the record after 3, to position 2, and the cursor
        // follows it.
        QCOMPARE(c.posicao(), 2);
        // The null key reads back as empty text.
        QCOMPARE(percorrer(c, 0), QStringList({"", "3", "9"}));

        // índice definido depois reordena o que já existe
        ConjuntoRegistros s(kTeste);
        for (const char* n : {"c", "a", "b"}) {
            s.acrescentar();
            s.definir(0, QString(n));
            s.gravar();
        }
        // Setting an index by Nome sorts the records already present. An empty name then removes
        // the index and restores insertion order c, a, b.
        s.definirIndice(u"Nome");
        QCOMPARE(percorrer(s, 0), QStringList({"a", "b", "c"}));
        s.definirIndice(u"");
        QCOMPARE(percorrer(s, 0), QStringList({"c", "a", "b"}));
    }

    // Each row gives a prefix and the keys expected in the half-open range faixaPrefixo returns,
    // listed in index order.
    void localizarEPrefixo_data() {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QStringList>("contas");
        // String order puts 411 before 4110 and 4111, and both 4111 records are included; 41 and
        // 412 are outside because they do not start with 411.
        QTest::newRow("411") << "411" << QStringList({"411", "4110", "4111", "4111"});
        QTest::newRow("4111") << "4111" << QStringList({"4111", "4111"});
        QTest::newRow("42") << "42" << QStringList({"42"});
        QTest::newRow("nenhum") << "5" << QStringList();
        // 1 sorts before every key and 5 after every key, so both give an empty range rather than
        // an error.
        QTest::newRow("antes de todos") << "1" << QStringList();
        // The empty prefix matches every non-null key but not the null-key record appended in the
        // test.
        QTest::newRow("vazio pega todos")
            << "" << QStringList({"41", "411", "4110", "4111", "4111", "412", "42"});
    }
    void localizarEPrefixo() {
        QFETCH(QString, prefixo);
        QFETCH(QStringList, contas);
        ConjuntoRegistros c(kContas);
        int i = 0;
        for (const char* conta : {"4111", "42", "411", "41", "4110", "4111", "412"})
            incluir(c, conta, i++);
        c.acrescentar();
        c.gravar(); // chave nula: fica fora de qualquer prefixo
        // The pair is a start and an end position with the end excluded, and positions follow
        // index order as read by textoEm.
        const auto [inicio, fim] = c.faixaPrefixo(prefixo);
        QStringList achadas;
        for (qsizetype p = inicio; p < fim; ++p)
            achadas << c.textoEm(p, 0);
        QCOMPARE(achadas, contas);
    }

    void localizar() {
        ConjuntoRegistros c(kContas);
        incluir(c, "4111", 0);
        incluir(c, "42", 1);
        incluir(c, "4111", 2);
        QVERIFY(c.localizar(u"4111"));
        QCOMPARE(c.texto(1), "0"); // o primeiro dos iguais
        QVERIFY(c.localizar(u"42"));
        QCOMPARE(c.texto(1), "1");
        // 411 is only a prefix of 4111, not an equal key, so localizar does not find it.
        QVERIFY(!c.localizar(u"411"));
        QCOMPARE(c.texto(1), "1"); // sem achar, o atual não muda
        ConjuntoRegistros semIndice(kTeste);
        // On a set with no index field, localizar throws Erro instead of returning false.
        QVERIFY_THROWS_EXCEPTION(Erro, semIndice.localizar(u"x"));
    }

    // Cada arquivo monta o seu conjunto: dois da mesma declaração não dividem
    // registros, e o índice declarado vale desde a criação.
    void conjuntosIndependentes() {
        ConjuntoRegistros a(kContas);
        ConjuntoRegistros b(kContas);
        QCOMPARE(a.campoIndice(), 0);
        incluir(a, "42", 1);
        QCOMPARE(a.quantidade(), 1);
        QCOMPARE(b.quantidade(), 0);
        // b stays empty, so the key included in a is not found there.
        QVERIFY(!b.localizar(u"42"));
    }
};

// QTEST_APPLESS_MAIN runs the test object without creating any Qt application object.
QTEST_APPLESS_MAIN(TstRegistros)
#include "tst_registros.moc"
