#pragma once
// O que um gerador de arquivo vê da execução: os campos da geração, a consulta
// com o filtro da entidade, o percurso das linhas, o LOG e a pasta da
// instalação. Nada dos internos do motor: quem implementa é o motor (Gerador)
// ou o piso da medição.

#include "core/ConjuntoRegistros.h"

#include <QDate>
#include <QString>
#include <functional>

namespace tceal {

class ConjuntoConsulta;

class ContextoArquivo {
public:
    virtual ~ContextoArquivo() = default;

    // Campos da execução que os geradores leem.
    QString Entidade, Bim, Ano, Mes1, Mes2, dtini, dtfim;
    // Nada vai para o disco (pendências): o gerador pula o que só muda arquivos.
    bool semGravar = false;

    // Roda a consulta do arquivo (CdsGeral), com o filtro da entidade quando pedido.
    virtual void SQL(const QString& texto, bool filtroEntidade) = 0;
    // Resultado da consulta do gerador.
    virtual ConjuntoConsulta& CdsGeral() = 0;
    // Consulta pequena de apoio (CdsAux), lida fora do percurso.
    virtual ConjuntoConsulta& CdsAux() = 0;
    // Abre uma consulta (CdsGeral ou CdsAux) com o SQL dado.
    virtual void abrir(ConjuntoConsulta& cds, const QString& sql) = 0;
    // Passo depois de cada registro gravado: próxima linha, mensagens, barra do
    // arquivo. Falso quando a execução foi cancelada (o gerador volta na hora).
    virtual bool passo() = 0;
    virtual void LOG(const QString& codigo, const QString& problema, const QString& correcao) = 0;
    // Coluna da linha atual de CdsGeral.
    virtual QString coluna(const QString& nome) const = 0;
    // Data da geração (a dos arquivos).
    virtual QDate dataGeracao() const = 0;
    // Pasta do programa (Qova.ini, cópias de trabalho).
    virtual QString pastaInstalacao() const = 0;

    // FormataCampo de uma coluna da linha atual.
    QString fc(const char* tipo, const QString& nomeColuna, int largura) const;
    // Percorre as linhas de CdsGeral: para cada uma inclui um registro, chama
    // `preencher`, grava e dá o passo. Falso quando cancelado.
    bool percorrer(ConjuntoRegistros& conjunto, const std::function<void()>& preencher);
};

} // namespace tceal
