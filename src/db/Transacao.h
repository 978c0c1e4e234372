#pragma once
// Transação com dono: iniciada no construtor, confirmada só por confirmar();
// destruída sem confirmação (retorno antecipado, exceção), é desfeita. Assim
// nenhum caminho esquece a transação aberta na conexão.
//
// Quando a conexão já está numa transação explícita de outro dono, esta só
// participa dela: confirmar() e o destrutor não a encerram, quem a abriu decide.

#include "db/Firebird.h"

namespace tceal::fb {

class Transacao {
public:
    // A conexão precisa viver mais que a transação.
    explicit Transacao(Conexao& conexao, Isolamento iso = Isolamento::LeituraConfirmada);
    // Camada de acesso: a transação passa a ser a explícita da conexão (Impl::tr).
    explicit Transacao(Conexao::Impl& conexao, Isolamento iso = Isolamento::LeituraConfirmada);
    ~Transacao() noexcept;
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Commit; falhando, a transação continua ativa e o destrutor a desfaz.
    void confirmar();
    // false quando só participa da transação de outro dono.
    bool propria() const { return propria_; }

private:
    bool ativa() const;

    Conexao::Impl& d_;
    quint64 geracao_ = 0;
    bool propria_ = false;
    bool confirmada_ = false;
};

} // namespace tceal::fb
