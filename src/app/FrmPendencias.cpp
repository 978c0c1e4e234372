/*
 * Implements the modeless pending-issues dialog. It runs a CalculoPendencias on the reference and
 * entity chosen in the generation window and observes it to move its bar and pump events. The
 * calculation runs synchronously inside calcular. A new request or an adiar call made during it
 * only records refazer_ or depois_ and interrupts. The outer calcular, once the calculation
 * returns, carries out that follow-up on a zero-delay timer. Fixing an item that has its own
 * window triggers a fresh calculation.
 */
#include "app/FrmPendencias.h"

#include "app/Contexto.h"
#include "app/FrmGerador.h"
#include "app/ListaPendencias.h"
#include "core/Funcoes.h"
#include "files/Remessa.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tceal {

namespace {

QString resumo(const QString& referencia, const QString& entidade,
               const QList<Pendencia>& pendencias) {
    int impeditivas = 0;
    for (const Pendencia& p : pendencias)
        impeditivas += p.impeditivo();
    const QString de = referencia + QStringLiteral(", ") + entidade + QStringLiteral(": ");
    if (pendencias.isEmpty())
        return de + QStringLiteral("nenhuma pendência; a geração sai sem achados.");
    // Indicative items are the remainder. For example, 5 items with 2 impeditive give "2
    // impeditiva(s) e 3 indicativa(s)".
    return de + QStringLiteral("%1 impeditiva(s) e %2 indicativa(s).")
                    .arg(impeditivas)
                    .arg(pendencias.size() - impeditivas);
}

} // namespace

TFrmPendencias::TFrmPendencias(Contexto& contexto, TFrmGerador& gerador)
    : QDialog(&gerador), ctx_(contexto), gerador_(gerador),
      calculo_(contexto.dm, contexto.mensagens, *this, OrdemArquivos()) {
    setObjectName(QStringLiteral("FrmPendencias"));
    setWindowTitle(QStringLiteral("Pendências da Remessa - TCE/AL (") + VersaoExe() +
                   QLatin1Char(')'));
    // ao lado da janela de geração, sem prendê-la
    setModal(false);

    auto* titulo = new QLabel(QStringLiteral("   PENDÊNCIAS DA REMESSA"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setMinimumHeight(30);
    titulo->setStyleSheet(QStringLiteral(
        "#PnTitulo { color: white; font-weight: bold; font-size: 12pt; background: "
        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0d3b66, stop:1 #3a7cbd); }"));

    LblResumo = new QLabel(this);
    LblResumo->setObjectName(QStringLiteral("LblResumo"));
    LblResumo->setWordWrap(true);
    lista = new ListaPendencias(ctx_.imagens, this);
    barra = new QProgressBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    barra->hide();

    BtnRecalcular = new QPushButton(QStringLiteral("&Recalcular"), this);
    BtnRecalcular->setObjectName(QStringLiteral("BtnRecalcular"));
    BtnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton* b : {BtnRecalcular, BtnFechar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(barra, 1);
    botoes->addStretch(0);
    botoes->addWidget(BtnRecalcular);
    botoes->addWidget(BtnFechar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(LblResumo);
    l->addWidget(lista, 1);
    l->addLayout(botoes);
    resize(1060, 460);

    connect(BtnRecalcular, &QPushButton::clicked, this, [this] { calcular(true); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(lista, &ListaPendencias::consertar, this, &TFrmPendencias::consertar);
}

const QList<Pendencia>& TFrmPendencias::pendencias() const {
    return lista->pendencias();
}

void TFrmPendencias::calcular(bool mostrar) {
    // This branch is reached re-entrantly from the event pumping inside calculo_.calcular below.
    // It records the request and interrupts, and the outer call restarts the calculation.
    if (calculo_.calculando()) {
        refazer_ = true;
        // The OR keeps a request to show from being lost to a later silent one; true followed by
        // false stays true.
        mostrarAoRefazer_ = mostrarAoRefazer_ || mostrar;
        calculo_.interromper();
        return;
    }
    // a geração de verdade ocupa o motor e a conexão
    if (gerador_.gerador().emExecucao())
        return;
    const QString referencia = gerador_.CbRef->currentText();
    const QString entidade = gerador_.CbEnt->currentText();
    // A silent request with no reference returns without any message.
    if (referencia.isEmpty()) {
        if (mostrar)
            ctx_.mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso,
                                   QStringLiteral("Selecione o Bimestre de Referência!"));
        return;
    }
    LblResumo->setText(QStringLiteral("Calculando as pendências de ") + referencia +
                       QStringLiteral(", ") + entidade + QStringLiteral("..."));
    barra->setValue(0);
    barra->show();
    BtnRecalcular->setEnabled(false);
    // Blocks until the calculation ends; events keep flowing through processarMensagens, which is
    // how the re-entrant requests arrive.
    const Gerador::Resultado r = calculo_.calcular(referencia, entidade);
    barra->hide();
    BtnRecalcular->setEnabled(true);

    // Interrompido: um novo pedido, ou "&Gerar", que espera o cálculo voltar.
    if (refazer_) {
        refazer_ = false;
        const bool m = std::exchange(mostrarAoRefazer_, false);
        // The timer lets this outer call unwind before the new calculation starts, so calculations
        // never nest.
        QTimer::singleShot(0, this, [this, m] { calcular(m); });
        return;
    }
    if (depois_) {
        LblResumo->setText(QStringLiteral("Cálculo interrompido."));
        // std::exchange empties depois_ before the continuation is queued, so it runs once.
        QTimer::singleShot(0, this, std::exchange(depois_, nullptr));
        return;
    }
    // A refused, failed or cancelled calculation empties the list rather than leaving stale
    // results.
    if (r == Gerador::Resultado::Recusado || r == Gerador::Resultado::Falha ||
        r == Gerador::Resultado::Cancelado) {
        // a mensagem da recusa ou da falha já saiu
        LblResumo->setText(QStringLiteral("Pendências não calculadas."));
        lista->mostrar({});
        return;
    }
    lista->mostrar(calculo_.pendencias());
    LblResumo->setText(resumo(referencia, entidade, calculo_.pendencias()));
    emit calculadas();
    if (mostrar || SituacaoDasPendencias(calculo_.pendencias()) == 2) {
        show();
        raise();
        activateWindow();
    }
}

bool TFrmPendencias::adiar(std::function<void()> depois) {
    if (!calculo_.calculando())
        return false;
    depois_ = std::move(depois);
    // Cancels any pending restart, so when the calculation returns only the continuation runs.
    refazer_ = false;
    calculo_.interromper();
    return true;
}

void TFrmPendencias::consertar(const Pendencia& p) {
    // emExecucao also counts a running calculation, so repairs are refused during one as well as
    // during generation.
    if (gerador_.emExecucao()) {
        ctx_.mensagens.mostrar(QStringLiteral("Atenção"), Icone::Aviso, kAguardeGeracao);
        return;
    }
    IrAoConserto(p, this, ctx_.dm, ctx_.mensagens);
    // gravada ou não, a lista volta a ser a do banco
    if (p.temJanela)
        calcular(true);
}

void TFrmPendencias::progressoGeral(int posicao, int total) {
    // A total of 0 gives range 0 to 1, so the range is never empty.
    barra->setRange(0, qMax(1, total));
    barra->setValue(posicao);
}

void TFrmPendencias::processarMensagens() {
    // Called by the calculation engine; user clicks and re-entrant calcular or adiar calls are
    // delivered from here.
    QCoreApplication::processEvents();
}

} // namespace tceal
