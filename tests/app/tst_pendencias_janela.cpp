// Pendências na janela de geração, na demonstração e na tela de 1366×768: a lista
// aparece sozinha quando a referência escolhida tem impeditivas; o duplo clique
// num item abre a janela de parâmetros na linha a consertar, em edição e com o
// foco no campo; preenchido e confirmado, a lista é recalculada e o item some.
// Os achados da prévia do log levam à janela do mesmo jeito. Com TCEAL_CAPTURAS,
// as imagens da documentação.

#include "Janelas.h"
#include "Tela.h"
#include "app/FrmGerador.h"
#include "app/FrmPendencias.h"
#include "app/ListaPendencias.h"
#include "app/PreviaLog.h"
#include "app/PrincipalTCEAL.h"
#include "params/JanelasGrade.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// O que a janela aberta pelo duplo clique mostrou.
struct Aberta {
    QString classe;
    QString linha; // valor do campo da chave na linha atual
    bool editando = false;
    QString foco; // campo da célula atual
    bool gravou = false;
};

// Linhas da lista com essa janela, essa chave e o problema começando assim.
QList<int> linhasDe(const ListaPendencias& l, const QString& janela, const QString& chave,
                    const QString& problema) {
    QList<int> r;
    for (int i = 0; i < l.pendencias().size(); ++i) {
        const Pendencia& p = l.pendencias()[i];
        if (p.janela == janela && p.chave == chave && p.problema.startsWith(problema))
            r << i;
    }
    return r;
}

// Como o mouse faz: o primeiro clique escolhe a linha, o segundo é o duplo.
void duploClique(QTableWidget* t, int linha) {
    QVERIFY(QTest::qWaitForWindowExposed(t->window()));
    t->scrollToItem(t->item(linha, 0));
    const QPoint ponto = t->visualItemRect(t->item(linha, 2)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, ponto);
}

// A tela como o usuário a vê: a janela de fundo e, por cima, as outras nas suas posições.
QPixmap tela(QWidget* fundo, const QList<QWidget*>& porCima) {
    QPixmap p = fundo->grab();
    QPainter pintor(&p);
    for (QWidget* w : porCima) {
        const QPoint onde = w->mapToGlobal(QPoint(0, 0)) - fundo->mapToGlobal(QPoint(0, 0));
        pintor.fillRect(QRect(onde, w->size()).adjusted(-1, -1, 1, 1), Qt::darkGray);
        pintor.drawPixmap(onde, w->grab());
    }
    return p;
}

bool salvar(const QPixmap& p, const QString& nome) {
    if (pastaCapturas().isEmpty())
        return true;
    return p.save(QDir(pastaCapturas()).filePath(nome));
}

} // namespace

class TstPendenciasJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoJanelas> inst_;
    std::unique_ptr<TFrmPrincipalTCEAL> principal_;
    TFrmGerador* g_ = nullptr;
    ExecutorModal anterior_;
    Aberta aberta_;

    // O próximo diálogo modal: registra como abriu, põe o valor na célula do foco
    // (como o usuário digitaria), confirma e fecha.
    const Aberta& programarConserto(const QString& campoLinha, const QString& valor,
                                    const QString& captura = {}) {
        aberta_ = Aberta();
        executorModal() = [this, campoLinha, valor, captura](QDialog& d) {
            Aberta& a = aberta_;
            a.classe = QString::fromLatin1(d.metaObject()->className());
            auto* f = dynamic_cast<TFormGrade*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            d.show();
            a.linha = f->conjunto().texto(campoLinha);
            a.editando = f->editando();
            const QModelIndex celula = f->grade->currentIndex();
            a.foco = f->modelo->coluna(celula.column()).campo;
            if (!captura.isEmpty())
                salvar(tela(principal_.get(), {g_->pendencias, &d}), captura + "-aberta.png");
            f->modelo->setData(celula, valor, Qt::EditRole);
            f->Confirmar();
            a.gravou = !f->editando();
            if (!captura.isEmpty())
                salvar(tela(principal_.get(), {&d}), captura + "-gravada.png");
            return int(QDialog::Accepted);
        };
        return aberta_;
    }

private slots:
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoJanelas>();
        QVERIFY(!inst_->pasta().isEmpty());
        anterior_ = executorModal();
        principal_ = std::make_unique<TFrmPrincipalTCEAL>(inst_->contexto());
        principal_->resize(kLarguraTela, kAlturaTela);
        principal_->show();
        principal_->botao(QStringLiteral("Gerador XML"))->click();
        g_ = principal_->gerador();
        QVERIFY(g_);
        QVERIFY(g_->BtnPendencias);
    }
    void cleanup() { executorModal() = anterior_; }
    void cleanupTestCase() { principal_.reset(); }

    // Escolher o 3º bimestre (que tem impeditivas) mostra a lista sem pedido.
    void apareceSozinhaComImpeditivas() {
        QVERIFY(!g_->pendencias->isVisible());
        g_->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
        emit g_->CbRef->activated(g_->CbRef->currentIndex());
        QTRY_VERIFY(g_->pendencias->isVisible());
        QVERIFY(!g_->emExecucao());
        const ListaPendencias& l = *g_->pendencias->lista;
        QCOMPARE(l.lstPendencias->rowCount(), int(l.pendencias().size()));
        QVERIFY(!linhasDe(l, QStringLiteral("Tipo Unid.Orçam."), QStringLiteral("02.06.01"),
                          QStringLiteral("Identificador"))
                     .isEmpty());
        QVERIFY(salvar(tela(principal_.get(), {g_->pendencias}), QStringLiteral("pendencias.png")));
        // Fechada, só volta pelo botão.
        g_->pendencias->BtnFechar->click();
        QVERIFY(!g_->pendencias->isVisible());
        g_->BtnPendencias->click();
        QVERIFY(g_->pendencias->isVisible());
    }

    void duploCliqueConserta_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("problema");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("campoLinha");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("captura");
        QTest::newRow("unidade sem identificador") << "Tipo Unid.Orçam."
                                                   << "02.06.01"
                                                   << "Identificador da Unidade Executora"
                                                   << "tceal::TFrmUnidOrc"
                                                   << "CODLO"
                                                   << "02.06.01"
                                                   << "CODAUDESP"
                                                   << "4"
                                                   << "pendencias-unidade";
        QTest::newRow("conta sem tipo") << "Tipo Conta Banc."
                                        << "0008"
                                        << "Tipo (TCE) da Conta"
                                        << "tceal::TFrmContaBancaria"
                                        << "CONTA"
                                        << "0008"
                                        << "TIPO_AL"
                                        << "2"
                                        << "";
        QTest::newRow("vínculo sem código do tribunal") << "Vinculo TCE/AL"
                                                        << "009.009"
                                                        << "Vinculo 009.009"
                                                        << "tceal::TFrmVinculo"
                                                        << "VINCODIGO"
                                                        << "009"
                                                        << "VINCULO_TCE"
                                                        << "001000000"
                                                        << "";
    }

    void duploCliqueConserta() {
        QFETCH(QString, janela);
        QFETCH(QString, chave);
        QFETCH(QString, problema);
        QFETCH(QString, classe);
        QFETCH(QString, campoLinha);
        QFETCH(QString, linha);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, captura);
        g_->BtnPendencias->click();
        ListaPendencias& l = *g_->pendencias->lista;
        const QList<int> antes = linhasDe(l, janela, chave, problema);
        QVERIFY(!antes.isEmpty());
        const qsizetype total = l.pendencias().size();

        const Aberta& a = programarConserto(campoLinha, valor, captura);
        duploClique(l.lstPendencias, antes.first());
        QCOMPARE(a.classe, classe);
        QCOMPARE(a.linha, linha);
        QVERIFY(a.editando);
        QCOMPARE(a.foco, campo);
        QVERIFY(a.gravou);

        // Recalculada: o item e os seus repetidos somem, o resto fica.
        QVERIFY(!g_->emExecucao());
        QVERIFY(linhasDe(l, janela, chave, problema).isEmpty());
        QCOMPARE(l.pendencias().size(), total - antes.size());
        if (!captura.isEmpty())
            QVERIFY(salvar(tela(principal_.get(), {g_->pendencias}),
                           QStringLiteral("pendencias-depois.png")));
    }

    // "Gerar" no meio do cálculo: o cálculo para e a geração vem em seguida, inteira.
    void gerarDuranteOCalculo() {
        g_->EdtLocal->setText(inst_->novaSaida());
        int chegou = 0;
        connect(g_, &TFrmGerador::execucaoTerminada, this, [&] { ++chegou; });
        QMetaObject::invokeMethod(g_->RzBitBtn1, &QAbstractButton::click, Qt::QueuedConnection);
        g_->BtnPendencias->click();
        QCOMPARE(g_->pendencias->LblResumo->text(), QStringLiteral("Cálculo interrompido."));
        QTRY_COMPARE(chegou, 1);
        QCOMPARE(g_->lstArqs->rowCount(), 28);
        QVERIFY(!g_->emExecucao());
    }

    // Os achados ao lado da prévia do log levam à janela do mesmo jeito.
    void achadosDaPreviaDoLog() {
        LogValidacao log;
        const auto achado = [&](const char* arquivo, const char* problema, const char* correcao) {
            log.registrar(QString::fromUtf8(arquivo), QStringLiteral("E"),
                          QString::fromUtf8(problema), QString::fromUtf8(correcao));
        };
        achado("CONTADISPONIBILIDADE.XML",
               "Classificação (TCE) da Conta Bancária não Informado (Conta: 00600056-7)",
               "Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!");
        achado("RECDESPEXTRAORCAMENTARIAS.XML",
               "Classificação (TCE) da Ficha Extra não Informado (Receita: 383)",
               "Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");
        achado("CREDOR.XML", "CPF do Fornecedor JOSE DA SILVA (Cod:7) Inválido!!!",
               "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - "
               "\"Fornecedores\" e efetue o acerto.");
        std::unique_ptr<QPrintPreviewDialog> previa(
            criarPreviaLog(log, inst_->mensagens, nullptr, [&](QWidget* pai) {
                return criarAchadosDoLog(log, inst_->dm(), inst_->contexto().imagens,
                                         inst_->mensagens, pai);
            }));
        auto* l = previa->findChild<ListaPendencias*>(QStringLiteral("AchadosDoLog"));
        QVERIFY(l);
        previa->resize(kLarguraTela, kAlturaTela);
        previa->show();
        QCOMPARE(l->pendencias().size(), 3);
        const Pendencia& extra = l->pendencias()[1];
        QCOMPARE(extra.janela, QStringLiteral("Tipo Ficha Extra"));
        QCOMPARE(extra.chave, QStringLiteral("2"));
        QCOMPARE(l->pendencias()[0].chave, QStringLiteral("0008"));
        // o texto do log continua o mesmo ao lado da janela
        QCOMPARE(extra.correcao, log.campo(1, "CORRECAO"));
        l->lstPendencias->selectRow(1);
        QVERIFY(salvar(previa->grab(), QStringLiteral("previa-log-achados.png")));

        const Aberta& a = programarConserto(QStringLiteral("EXTRA"), QStringLiteral("3"));
        duploClique(l->lstPendencias, 1);
        QCOMPARE(a.classe, QStringLiteral("tceal::TFrmExtra"));
        QCOMPARE(a.linha, QStringLiteral("2"));
        QVERIFY(a.editando);
        QCOMPARE(a.foco, QStringLiteral("TIPO_TCE"));
        QVERIFY(a.gravou);
    }

    // Um dado da suíte não tem janela aqui: o duplo clique diz onde ele fica.
    void dadoDaSuiteDizOnde() {
        ListaPendencias l(inst_->contexto().imagens);
        Pendencia p =
            PendenciaDoAchado(QStringLiteral("CREDOR.XML"), kImpeditivo,
                              QStringLiteral("CPF do Fornecedor JOSE (Cod:7) Inválido!!!"),
                              QStringLiteral("x"), 1, {});
        l.mostrar({p});
        QObject::connect(&l, &ListaPendencias::consertar, &l, [&](const Pendencia& q) {
            IrAoConserto(q, &l, inst_->dm(), inst_->mensagens);
        });
        l.show();
        const int caixas = inst_->mensagens.caixas.size();
        bool abriu = false;
        executorModal() = [&](QDialog&) {
            abriu = true;
            return int(QDialog::Rejected);
        };
        duploClique(l.lstPendencias, 0);
        QVERIFY(!abriu);
        QCOMPARE(inst_->mensagens.caixas.size(), caixas + 1);
        QVERIFY(inst_->mensagens.caixas.last().texto.contains(p.janela));
    }
};

TCEAL_TESTE_NA_TELA_DOS_USUARIOS(TstPendenciasJanela)
#include "tst_pendencias_janela.moc"
