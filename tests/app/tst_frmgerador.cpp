// Janela de geração sobre a instalação de demonstração: entradas, a execução do
// 3º bimestre com as 28 linhas, o cancelamento no meio (com o segundo "&Gerar"
// ignorado), o fechamento recusado e a barra de cada arquivo.

#include "FalhaNumGerador.h"
#include "Janelas.h"
#include "app/FrmGerador.h"
#include "core/Funcoes.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tceal;
using namespace tceal::teste;

namespace {

// Lista dourada do 3º bimestre da entidade 1: arquivo, status e ícone por linha.
QStringList listaDourada() {
    QFile f(qEnvironmentVariable("TCEAL_FONTE") +
            QStringLiteral("/tests/golden/dados/BIM032012/lista.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList v;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(linha).split(QLatin1Char('\t'));
        if (c.size() >= 7)
            v << c[0] + QLatin1Char('|') + c[1] + QLatin1Char('|') + c[2] + QLatin1Char('|') +
                     c[3] + QLatin1Char('|') + c[6];
    }
    return v;
}

QStringList textosDaLista(const QTableWidget* t) {
    QStringList v;
    for (int r = 0; r < t->rowCount(); ++r) {
        auto txt = [&](int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); };
        v << txt(0) + QLatin1Char('|') + txt(1) + QLatin1Char('|') + txt(2) + QLatin1Char('|') +
                 txt(3) + QLatin1Char('|') + t->item(r, 0)->data(Qt::UserRole).toString();
    }
    return v;
}

// Clique entregue pelo laço de mensagens: chega quando a execução as processa.
void cliqueNaFila(QAbstractButton* b) {
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace

class TstFrmGerador : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoJanelas> inst_;
    std::unique_ptr<TFrmGerador> janela_;

    // Janela pronta para um bimestre 03 da entidade 1 numa pasta nova.
    TFrmGerador& preparar() {
        janela_ = std::make_unique<TFrmGerador>(inst_->contexto());
        janela_->aoMostrar();
        janela_->resize(900, 600);
        janela_->show();
        janela_->CbRef->setCurrentText(QStringLiteral("03 - BIMESTRE"));
        janela_->EdtLocal->setText(inst_->novaSaida());
        return *janela_;
    }

private slots:
    void initTestCase() {
        inst_ = std::make_unique<InstalacaoJanelas>();
        QVERIFY(!inst_->pasta().isEmpty());
        inst_->dm().conectar();
    }
    void init() {
        inst_->mensagens.caixas.clear();
        inst_->previas.clear();
    }
    void cleanup() { janela_.reset(); }
    void cleanupTestCase() {
        janela_.reset();
        inst_.reset();
    }

    void aoMostrar() {
        TFrmGerador& j = preparar();
        QCOMPARE(j.windowTitle(), QStringLiteral("TCE/AL (") + VersaoExe() + QLatin1Char(')'));
        QCOMPARE(j.PnTitulo->text(),
                 QStringLiteral("   GERADOR XML (LAYOUT SICAP 2011 VRS. 1.3.3.1 - 10/05/2011)"));
        QStringList refs;
        for (int i = 0; i < j.CbRef->count(); ++i)
            refs << j.CbRef->itemText(i);
        QCOMPARE(refs,
                 QStringList({"00 - ORÇAMENTO", "01 - BIMESTRE", "02 - BIMESTRE", "03 - BIMESTRE",
                              "04 - BIMESTRE", "05 - BIMESTRE", "06 - BIMESTRE"}));
        // Entidades pelo nome, com a da instalação (1) escolhida.
        QStringList ents;
        for (int i = 0; i < j.CbEnt->count(); ++i)
            ents << j.CbEnt->itemText(i);
        QCOMPARE(ents,
                 QStringList({"00002 - CÂMARA MUNICIPAL DE EXEMPLO",
                              "00003 - FUNDO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES DE EXEMPLO - "
                              "EXEMPLOPREV",
                              "00001 - PREFEITURA MUNICIPAL DE EXEMPLO"}));
        QCOMPARE(j.CbEnt->currentIndex(), 2);
        // Colunas da lista.
        const QStringList cabecalhos{"Arquivo",   "Status", "Tipo de Arquivo",
                                     "Registros", "Data",   "Tamanho"};
        const int larguras[] = {300, 180, 90, 70, 90, 96};
        QCOMPARE(j.lstArqs->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(j.lstArqs->horizontalHeaderItem(c)->text(), cabecalhos[c]);
            QCOMPARE(j.lstArqs->columnWidth(c), larguras[c]);
        }
        QVERIFY(j.lstArqs->showGrid());
        // Legenda dos ícones.
        QStringList legenda;
        for (QLabel* l : j.findChild<QWidget*>(QStringLiteral("Legenda"))->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                legenda << l->text();
        QCOMPARE(legenda,
                 QStringList({"Arquivo Gerado com Sucesso", "Arquivo Criado com Erros Indicativos",
                              "Arquivo Criado com Erros Impeditivos", "Arquivo sem Registros"}));
        QCOMPARE(j.RzBitBtn1->text(), QStringLiteral("&Gerar"));
        QCOMPARE(j.RzBitBtn2->text(), QStringLiteral("Cancela&r"));
    }

    // A pasta escolhida ganha o separador; o texto aparece em maiúsculas sem mudar.
    void botaoDaPasta() {
        TFrmGerador& j = preparar();
        QString titulo;
        j.escolherPastaDialogo = [&titulo](QWidget*, const QString& t) {
            titulo = t;
            return QStringLiteral("/tmp/Saida");
        };
        j.sb->click();
        QCOMPARE(titulo, QStringLiteral("Selecione onde o Arquivo será Gerado"));
        QCOMPARE(j.EdtLocal->text(), QStringLiteral("/tmp/Saida/"));
        QCOMPARE(j.EdtLocal->font().capitalization(), QFont::AllUppercase);
        // Desistir deixa o texto como estava.
        j.escolherPastaDialogo = [](QWidget*, const QString&) { return QString(); };
        j.sb->click();
        QCOMPARE(j.EdtLocal->text(), QStringLiteral("/tmp/Saida/"));
    }

    void entradaRecusada_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("escolhas"); // vezes que a escolha de pasta abriu
        QTest::newRow("sem referência")
            << QString() << QStringLiteral("/tmp/")
            << QStringLiteral("Selecione o Bimestre de Referência!") << 0;
        QTest::newRow("sem pasta")
            << QStringLiteral("03 - BIMESTRE") << QString()
            << QStringLiteral("Local onde o Arquivo será gerado deve ser informado!") << 0;
        QTest::newRow("pasta inexistente")
            << QStringLiteral("03 - BIMESTRE") << QStringLiteral("/nao/existe/")
            << QStringLiteral("Local onde o Arquivo será gerado Inexistente!") << 1;
    }
    void entradaRecusada() {
        QFETCH(QString, referencia);
        QFETCH(QString, pasta);
        QFETCH(QString, mensagem);
        QFETCH(int, escolhas);
        TFrmGerador& j = preparar();
        int abertas = 0;
        j.escolherPastaDialogo = [&abertas](QWidget*, const QString&) {
            ++abertas;
            return QString();
        };
        j.CbRef->setCurrentIndex(j.CbRef->findText(referencia));
        j.EdtLocal->setText(pasta);
        j.RzBitBtn1->click();
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->mensagens.caixas[0].texto, mensagem);
        QCOMPARE(inst_->mensagens.caixas[0].legenda, QStringLiteral("Atenção"));
        QCOMPARE(abertas, escolhas);
        QCOMPARE(j.lstArqs->rowCount(), 0);
        QVERIFY(j.RzBitBtn1->isEnabled());
    }

    // 3º bimestre da entidade 1: as 28 linhas da lista dourada, barra geral cheia,
    // a mensagem final e a prévia do log pedida com os achados.
    void bimestre03() {
        TFrmGerador& j = preparar();
        // A barra de cada arquivo aparece sobre a célula "Status" da sua linha.
        QMap<QString, int> totais;
        connect(j.lstArqs->model(), &QAbstractItemModel::dataChanged, &j,
                [&](const QModelIndex& a, const QModelIndex&) {
                    const QVariant b = a.data(kPapelBarra);
                    if (a.column() == 1 && b.isValid())
                        totais[j.lstArqs->item(a.row(), 0)->text()] = b.toPoint().y();
                });
        j.RzBitBtn1->click();
        QCOMPARE(j.lstArqs->rowCount(), 28);
        const QStringList dourada = listaDourada();
        QCOMPARE(dourada.size(), 28);
        QCOMPARE(textosDaLista(j.lstArqs), dourada);
        for (int r = 0; r < 28; ++r) {
            QVERIFY(!j.lstArqs->item(r, 0)->icon().isNull());
            QVERIFY(!j.lstArqs->item(r, 1)->data(kPapelBarra).isValid());
            QCOMPARE(j.lstArqs->item(r, 4)->text(), DataSuite(QDate::currentDate()));
            QVERIFY(j.lstArqs->item(r, 5)->text().endsWith(QStringLiteral(" Kb")));
        }
        QCOMPARE(totais.value(QStringLiteral("EMPENHO.XML")), 207);
        QCOMPARE(j.p3->maximum(), 28);
        QCOMPARE(j.p3->value(), 28);
        QVERIFY(j.RzBitBtn1->isEnabled());
        QVERIFY(j.CbRef->isEnabled());
        QVERIFY(!j.emExecucao());
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->mensagens.caixas[0].texto,
                 QStringLiteral("Arquivos gerados com erros Impeditivos!"));
        QCOMPARE(inst_->previas.size(), 1);
        QVERIFY(inst_->previas[0].achados > 0);
        QVERIFY(inst_->previas[0].arquivos.contains(QStringLiteral("UNDORCAMENTARIA.XML")));
        QVERIFY(QFile::exists(PastaPrograma() + kArquivoLog));
    }

    // Um gerador que falha numa remessa sem achados e numa com achados: a remessa é
    // dita incompleta e vem o texto da falha, nunca "sucesso" nem "gerados com
    // erros"; o log guarda os achados até ali e só eles vão para a prévia.
    void falhaNumGerador_data() { casosDeFalhaNumGerador(); }
    void falhaNumGerador() {
        QFETCH(QString, alteracao);
        QFETCH(QString, desfaz);
        QFETCH(QString, arquivo);
        QFETCH(QString, falha);
        QFETCH(QStringList, achados);
        TFrmGerador& j = preparar();
        j.CbRef->setCurrentText(QStringLiteral("00 - ORÇAMENTO"));
        inst_->dm().Conexao.executar(alteracao);
        j.RzBitBtn1->click();
        inst_->dm().Conexao.executar(desfaz);

        const QList<Caixa>& caixas = inst_->mensagens.caixas;
        QCOMPARE(caixas.size(), 2);
        QCOMPARE(caixas[0].legenda, QStringLiteral("Erro"));
        QCOMPARE(caixas[0].texto,
                 QStringLiteral("Remessa incompleta: houve arquivos que não foram gravados!"));
        QVERIFY2(caixas[1].texto.contains(falha), qPrintable(caixas[1].texto));
        QCOMPARE(j.lstArqs->item(j.lstArqs->rowCount() - 1, 0)->text(), arquivo);
        QVERIFY(j.RzBitBtn1->isEnabled());
        QVERIFY(!j.emExecucao());
        // a prévia do relatório só com achados, e com os deles
        QCOMPARE(inst_->previas.size(), achados.isEmpty() ? 0 : 1);
        if (!achados.isEmpty())
            QCOMPARE(inst_->previas[0].arquivos, achados);
        QCOMPARE(arquivosDoLogGravado(PastaPrograma()), achados);
    }

    // Cancelar depois de N linhas: a linha N mostra "Cancelado" sem a barra, nada
    // mais é gerado, sem log e sem mensagem final. Um "&Gerar" entre o cancelamento e o
    // fim da execução cancelada é ignorado; a próxima execução gera tudo.
    void cancelamento_data() {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("gerarDeNovo");
        QTest::newRow("na primeira") << 1 << false;
        QTest::newRow("no empenho") << 12 << false;
        QTest::newRow("no empenho, gerar de novo") << 12 << true;
        QTest::newRow("na última") << 28 << true;
    }
    void cancelamento() {
        QFETCH(int, linhas);
        QFETCH(bool, gerarDeNovo);
        QFile::remove(PastaPrograma() + kArquivoLog);
        TFrmGerador& j = preparar();
        bool pedido = false;
        connect(j.lstArqs->model(), &QAbstractItemModel::rowsInserted, &j,
                [&](const QModelIndex&, int, int ultima) {
                    if (ultima + 1 != linhas || pedido)
                        return;
                    pedido = true;
                    cliqueNaFila(j.RzBitBtn2);
                    if (gerarDeNovo)
                        cliqueNaFila(j.RzBitBtn1);
                });
        j.RzBitBtn1->click();
        QVERIFY(pedido);
        QCOMPARE(j.lstArqs->rowCount(), linhas);
        QCOMPARE(j.lstArqs->item(linhas - 1, 1)->text(), QStringLiteral("Cancelado"));
        QVERIFY(!j.lstArqs->item(linhas - 1, 1)->data(kPapelBarra).isValid());
        QCOMPARE(j.lstArqs->item(linhas - 1, 3)->text(), QString());
        for (int r = 0; r + 1 < linhas; ++r)
            QVERIFY(!j.lstArqs->item(r, 1)->text().isEmpty());
        QCOMPARE(inst_->mensagens.caixas.size(), 1);
        QCOMPARE(inst_->mensagens.caixas[0].legenda, QStringLiteral("Atenção"));
        QCOMPARE(inst_->mensagens.caixas[0].texto, QStringLiteral("Geração dos Arquivos!"));
        QVERIFY(inst_->previas.isEmpty());
        QVERIFY(!QFile::exists(PastaPrograma() + kArquivoLog));
        QVERIFY(j.RzBitBtn1->isEnabled());
        QVERIFY(!j.emExecucao());

        inst_->mensagens.caixas.clear();
        j.RzBitBtn1->click();
        QCOMPARE(j.lstArqs->rowCount(), 28);
        QCOMPARE(textosDaLista(j.lstArqs), listaDourada());
    }

    // Referência, entidade e pasta de uma execução voltam quando a janela é criada
    // de novo (como depois de reiniciar o programa), só na mesma instalação.
    void entradasLembradas() {
        // nada lembrado das execuções dos outros testes
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tceal"),
                  QStringLiteral("tceal"))
            .clear();
        {
            TFrmGerador& j = preparar();
            j.CbRef->setCurrentText(QStringLiteral("00 - ORÇAMENTO"));
            j.CbEnt->setCurrentIndex(
                j.CbEnt->findText(QStringLiteral("00002"), Qt::MatchStartsWith));
            // recusada (sem pasta): nada é lembrado
            const QString pasta = j.EdtLocal->text();
            j.EdtLocal->clear();
            j.RzBitBtn1->click();
            janela_ = std::make_unique<TFrmGerador>(inst_->contexto());
            janela_->aoMostrar();
            QCOMPARE(janela_->CbRef->currentIndex(), -1);
            QCOMPARE(janela_->EdtLocal->text(), QString());
            // aceita: lembrada mesmo cancelada logo no primeiro arquivo
            janela_->CbRef->setCurrentText(QStringLiteral("00 - ORÇAMENTO"));
            janela_->CbEnt->setCurrentIndex(
                janela_->CbEnt->findText(QStringLiteral("00002"), Qt::MatchStartsWith));
            janela_->EdtLocal->setText(pasta);
            connect(janela_->lstArqs->model(), &QAbstractItemModel::rowsInserted, janela_.get(),
                    [this] { cliqueNaFila(janela_->RzBitBtn2); });
            janela_->RzBitBtn1->click();
            QCOMPARE(janela_->lstArqs->rowCount(), 1);
            janela_.reset();
            janela_ = std::make_unique<TFrmGerador>(inst_->contexto());
            janela_->aoMostrar();
            QCOMPARE(janela_->CbRef->currentText(), QStringLiteral("00 - ORÇAMENTO"));
            QVERIFY(janela_->CbEnt->currentText().startsWith(QStringLiteral("00002 - ")));
            QCOMPARE(janela_->EdtLocal->text(), pasta);
        }
        // outra instalação não vê as escolhas desta
        const QString instalacao = PastaPrograma();
        QTemporaryDir outra;
        DefinePastaPrograma(outra.path());
        janela_ = std::make_unique<TFrmGerador>(inst_->contexto());
        janela_->aoMostrar();
        DefinePastaPrograma(instalacao);
        QCOMPARE(janela_->CbRef->currentIndex(), -1);
        QCOMPARE(janela_->EdtLocal->text(), QString());
        QVERIFY(janela_->CbEnt->currentText().startsWith(QStringLiteral("00001 - ")));
    }

    // A barra do arquivo é desenhada sobre a célula "Status" até a posição dada e
    // some quando o motor a esconde.
    void barraSobreStatus() {
        TFrmGerador& j = preparar();
        ObservadorExecucao& obs = j;
        LinhaLista linha;
        linha.arquivo = QStringLiteral("EMPENHO.XML");
        obs.linhaAberta(0, linha);
        const QRect celula = j.lstArqs->visualItemRect(j.lstArqs->item(0, 1));
        const QColor destaque = j.lstArqs->palette().color(QPalette::Highlight);
        // Pixels da cor da barra na metade esquerda e na direita da célula.
        auto pintados = [&](bool esquerda) {
            const QImage img = j.lstArqs->viewport()->grab().toImage();
            const qreal escala = img.width() / qreal(j.lstArqs->viewport()->width());
            const int x0 = esquerda ? celula.left() + 4 : celula.center().x() + 20;
            int n = 0;
            for (int x = x0; x < x0 + celula.width() / 2 - 24; ++x)
                for (int y = celula.top() + 3; y < celula.bottom() - 3; ++y) {
                    const QColor c = img.pixelColor(int(x * escala), int(y * escala));
                    n += qAbs(c.red() - destaque.red()) + qAbs(c.green() - destaque.green()) +
                             qAbs(c.blue() - destaque.blue()) <
                         60;
                }
            return n;
        };
        obs.progressoArquivo(0, 207, true);
        QCOMPARE(pintados(true), 0);
        obs.progressoArquivo(90, 207, true);
        QVERIFY(pintados(true) > 20);
        QCOMPARE(pintados(false), 0);
        obs.progressoArquivo(207, 207, true);
        QVERIFY(pintados(false) > 20);
        obs.progressoArquivo(0, 0, false);
        QCOMPARE(pintados(true), 0);
    }

    // Fechar durante a execução é recusado; a execução termina normalmente.
    void fecharDuranteExecucao() {
        TFrmGerador& j = preparar();
        bool pedido = false;
        connect(j.lstArqs->model(), &QAbstractItemModel::rowsInserted, &j,
                [&](const QModelIndex&, int, int ultima) {
                    if (ultima == 4 && !pedido) {
                        pedido = true;
                        QMetaObject::invokeMethod(&j, &QWidget::close, Qt::QueuedConnection);
                    }
                });
        j.RzBitBtn1->click();
        QVERIFY(pedido);
        QVERIFY(j.isVisible());
        QCOMPARE(j.lstArqs->rowCount(), 28);
        QCOMPARE(inst_->contar(kAguarde), 1);
        // Parada, "Cancela&r" fecha a janela.
        j.RzBitBtn2->click();
        QVERIFY(!j.isVisible());
    }
};

QTEST_MAIN(TstFrmGerador)
#include "tst_frmgerador.moc"
