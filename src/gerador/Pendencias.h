#pragma once
// Pendências de uma remessa: tudo o que uma geração daquela referência e
// entidade registraria no log, achado rodando os geradores sem gravar nada, e
// para cada achado a janela que o conserta e a linha a consertar lá. O log e o
// seu relatório continuam com os próprios textos; a janela vem ao lado deles.

#include "gerador/Gerador.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>

namespace tceal {

class TDM;

inline const QString kImpeditivo = QStringLiteral("Impeditivo");
inline const QString kIndicativo = QStringLiteral("Indicativo");

// Colunas de uma linha de janela, na ordem: nome do campo e valor.
using CamposLinha = QList<QPair<QString, QString>>;

struct Pendencia {
    // Como no log.
    QString arquivo;
    QString tipo; // "Impeditivo" ou "Indicativo"
    QString problema;
    QString correcao;
    // Legenda do botão da janela que conserta ("Tipo Unid.Orçam."); quando
    // nenhuma janela do módulo conserta, onde o dado fica na suíte.
    QString janela;
    // A linha a consertar, como a janela a mostra ("02.06.01"); vazia quando não
    // foi achada.
    QString chave;
    bool temJanela = false; // `janela` é um botão deste módulo
    CamposLinha linha;      // campos que acham a linha na janela
    QString campo;          // o campo a preencher nela

    bool impeditivo() const { return tipo == kImpeditivo; }
};

// Primeira linha de uma consulta (colunas e valores); vazia quando não há linha.
using ConsultaLinha =
    std::function<CamposLinha(const QString& sql, const QVariantList& parametros)>;

// A consulta de linha pela conexão do módulo.
ConsultaLinha ConsultaDoBanco(TDM& dm);

// Um achado do log com o seu conserto, pela tabela dos achados. `entidade` é a
// da execução (0 = todas), que restringe a busca da linha.
Pendencia PendenciaDoAchado(const QString& arquivo, const QString& tipo, const QString& problema,
                            const QString& correcao, int entidade, const ConsultaLinha& consulta);

// Todos os achados de um log, na ordem dele.
QList<Pendencia> PendenciasDoLog(const LogValidacao& log, int entidade,
                                 const ConsultaLinha& consulta);

// Saída das pendências: 0 nenhuma, 1 só indicativas, 2 alguma impeditiva.
int SituacaoDasPendencias(const QList<Pendencia>& pendencias);

// Cálculo das pendências: o motor roda a referência e a entidade sem gravar
// (nem arquivos, nem pasta, nem LOG_TCEAL.XML) num log só seu; o observador
// recebe os pontos de atender a janela.
class CalculoPendencias {
public:
    CalculoPendencias(TDM& dm, Mensagens& mensagens, ObservadorExecucao& observador,
                      std::span<const LinhaOrdem> ordem);

    // `referencia` e `entidade` como os textos de CbRef e CbEnt. Recusado quando
    // a referência falta ou uma verificação prévia falha (a mensagem já saiu);
    // Falha num erro de banco ou de conversão (a mensagem também).
    Gerador::Resultado calcular(const QString& referencia, const QString& entidade);
    bool calculando() const { return gerador_.emExecucao(); }
    // Interrompe o cálculo em curso, sem mensagem (ele volta Cancelado).
    void interromper();

    const QList<Pendencia>& pendencias() const { return pendencias_; }

private:
    TDM& dm_;
    LogValidacao log_; // o do programa (CdsLog) fica como estava
    Gerador gerador_;
    QList<Pendencia> pendencias_;
};

} // namespace tceal
