#pragma once
// Uso interno: um comando SQL preparado (isc_dsql_*), com as áreas XSQLDA de
// entrada e saída alocadas uma vez e reaproveitadas a cada execução.

#include "db/FirebirdCliente.h"

#include <QByteArray>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tceal::fb {

struct Conexao::Impl {
    const interno::Cliente* api = nullptr;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0; // transação explícita; 0 = cada comando na sua
    unsigned short dialeto = 3;
    quint64 geracao = 0; // muda a cada fechamento: comandos antigos deixam de valer
};

namespace interno {

struct LiberaXsqlda {
    void operator()(XSQLDA* x) const { std::free(x); }
};
using Xsqlda = std::unique_ptr<XSQLDA, LiberaXsqlda>;

class Instrucao {
public:
    explicit Instrucao(std::shared_ptr<Conexao::Impl> conexao);
    ~Instrucao();
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    // Prepara na transação dada (metadados); o comando vale para qualquer outra.
    void preparar(isc_tr_handle tr, const QString& sql);
    // Executa; com saida != nullptr busca todas as linhas nela.
    void executar(isc_tr_handle tr, const QVariantList& parametros, Resultado* saida);
    // Linhas alteradas, incluídas ou excluídas pela última execução.
    qint64 linhasAfetadas();

private:
    // Tipo declarado de um parâmetro, guardado porque cada execução o troca
    // pelo tipo do valor recebido (o servidor converte).
    struct Parametro {
        ISC_SHORT tipo = 0, subtipo = 0, escala = 0, tamanho = 0;
        union {
            qint64 inteiro;
            double real;
            ISC_DATE data;
            ISC_TIME hora;
            ISC_TIMESTAMP momento;
            ISC_QUAD blob;
            char logico;
        } n{};
        QByteArray texto;
        std::vector<char> nulo; // área do tipo declarado, para NULL
        ISC_SHORT ind = 0;
    };

    const Cliente& api() const { return *c_->api; }
    bool valida() const;
    void ligar(isc_tr_handle tr, const QVariantList& parametros);
    void ligarTexto(isc_tr_handle tr, XSQLVAR& v, Parametro& p, QByteArray bytes);
    void prepararSaida();
    void buscar(Resultado& r, bool cursor);
    void lerLinha(Resultado& r, isc_tr_handle tr);
    const QByteArray& lerBlob(isc_tr_handle tr, ISC_QUAD id);

    std::shared_ptr<Conexao::Impl> c_;
    quint64 geracao_ = 0;
    isc_stmt_handle st_ = 0;
    int tipoComando_ = 0;
    Xsqlda entrada_, saida_;
    std::vector<Parametro> parametros_;
    std::vector<char> bufferSaida_;
    std::vector<ISC_SHORT> indSaida_;
    QStringList nomesSaida_;
    QByteArray blob_; // reaproveitado entre linhas
    isc_tr_handle trAtual_ = 0;
};

} // namespace interno
} // namespace tceal::fb
