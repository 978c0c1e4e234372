#pragma once
// O log de validação (CdsLog): um achado por linha, na ordem em que os geradores
// os registram. Só passa a existir no primeiro achado ou na primeira carga do
// arquivo, e vive até o fim do programa.

#include "core/ConjuntoRegistros.h"

#include <QString>
#include <memory>

namespace tceal {

inline const QString kArquivoLog = QStringLiteral("LOG_TCEAL.XML");

class LogValidacao {
public:
    bool existe() const { return bool(conjunto_); }
    ConjuntoRegistros* conjunto() { return conjunto_.get(); }
    qsizetype quantidade() const { return conjunto_ ? conjunto_->quantidade() : 0; }

    // Início de uma execução: remove os achados (quando o log existe).
    void esvaziar();
    // Um achado. O código "I" é "Indicativo", "E" é "Impeditivo", outro fica vazio.
    void registrar(const QString& arquivo, const QString& codigo, const QString& problema,
                   const QString& correcao);
    // Fim de uma execução não cancelada: apaga o arquivo da pasta e, quando o log
    // existe, grava-o de novo (mesmo sem linhas).
    void salvarNaPasta(const QString& pasta) const;
    // Carrega o arquivo no log, que passa a existir. Falso quando o arquivo não existe;
    // um arquivo ilegível falha com o texto do erro.
    bool carregarDaPasta(const QString& pasta);

    // Campos de uma linha, para relatórios e a linha de comando.
    QString campo(qsizetype linha, const char* nome) const;

private:
    void criar();
    std::unique_ptr<ConjuntoRegistros> conjunto_;
};

} // namespace tceal
