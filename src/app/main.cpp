// tceal: o programa de janelas da remessa SICAP ao TCE/AL.

#include "app/Contexto.h"
#include "app/ListaPendencias.h"
#include "app/MensagensCaixa.h"
#include "app/PreviaLog.h"
#include "app/PrincipalTCEAL.h"
#include "app/TDMImg.h"
#include "app/TraducoesQt.h"
#include "core/LogValidacao.h"
#include "core/Sinais.h"
#include "db/TDM.h"

#include <QApplication>
#include <QLocale>

using namespace tceal;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(kTituloAplicacao);
    // Data curta dd/mm/yyyy e vírgula decimal em todo o programa.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Diálogos de pasta e de impressão e a prévia do relatório em português.
    carregarTraducoesQt(app);

    // Partida: módulo de banco, módulo de imagens e a janela principal (os
    // conjuntos de registros são de cada arquivo gerado).
    MensagensCaixa mensagens;
    TDM dm(mensagens);
    TDMImg imagens;
    LogValidacao log;
    Contexto contexto{dm, imagens, mensagens, log,
                      // ao lado das páginas, os achados com a janela que conserta cada um
                      [&](const LogValidacao& l, QWidget* pai) {
                          mostrarPreviaLog(l, mensagens, pai, [&](QWidget* lado) {
                              return criarAchadosDoLog(l, dm, imagens, mensagens, lado);
                          });
                      },
                      [&mensagens](const conferencia::Resultado& r, QWidget* pai) {
                          mostrarPreviaConferencia(r, mensagens, pai);
                      }};
    TFrmPrincipalTCEAL principal(contexto);
    mensagens.definirDona(&principal);
    // SIGTERM, SIGINT e SIGHUP chegam pelo laço de eventos (uma sessão que sai, um
    // serviço parado, timeout) e terminam o programa sem perguntar.
    principal.atenderSinais();
    principal.showMaximized();
    if (principal.encerrado())
        return 1;
    const int saida = app.exec();
    return SinalRecebido() != 0 ? 128 + SinalRecebido() : saida;
}
