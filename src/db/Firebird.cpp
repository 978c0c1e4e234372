// Conexão e transações sobre a API isc_* da biblioteca cliente.
#include "core/Sinais.h"
#include "core/Win1252.h"
#include "db/FirebirdInstrucao.h"
#include "db/Transacao.h"

#include <QFile>

namespace tceal::fb {

using interno::Instrucao;

namespace {

// Appends one DPB item as the tag byte, a one-byte length and then the bytes, which is why
// anything over 255 bytes is rejected. For example, a 4-byte password becomes tag, 4, then 4
// bytes.
void acrescentarItem(QByteArray& dpb, char item, const QByteArray& valor) {
    if (valor.size() > 255)
        throw Erro(QStringLiteral("Parâmetro de conexão longo demais"));
    dpb += item;
    dpb += char(valor.size());
    dpb += valor;
}

// Text items are converted to Windows-1252 before being measured, so the 255-byte limit applies to
// the converted bytes. The role item is written only when a role is given.
QByteArray montarDpb(const Conexao::Parametros& p) {
    QByteArray dpb;
    dpb += char(isc_dpb_version1);
    acrescentarItem(dpb, isc_dpb_user_name, paraWin1252(p.usuario));
    acrescentarItem(dpb, isc_dpb_password, paraWin1252(p.senha));
    if (!p.papel.isEmpty())
        acrescentarItem(dpb, isc_dpb_sql_role_name, paraWin1252(p.papel));
    // The dialect is written as tag, length 1 and a single value byte, so dialect 3 adds exactly
    // three bytes.
    dpb += char(isc_dpb_sql_dialect);
    dpb += char(1);
    dpb += char(p.dialeto);
    // sem isc_dpb_lc_ctype: conjunto NONE, os bytes do banco passam como estão
    return dpb;
}

// fromRawData wraps the static arrays without copying them, which works only because they are
// static. Read committed is returned both for its own case and for any value the switch does not
// match.
QByteArray montarTpb(Isolamento iso) {
    static const char leituraConfirmada[] = {
        isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    static const char instantaneo[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                                       isc_tpb_wait};
    static const char instantaneoLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                              isc_tpb_wait};
    switch (iso) {
    case Isolamento::Instantaneo:
        return QByteArray::fromRawData(instantaneo, sizeof instantaneo);
    case Isolamento::InstantaneoLeitura:
        return QByteArray::fromRawData(instantaneoLeitura, sizeof instantaneoLeitura);
    case Isolamento::LeituraConfirmada:
        break;
    }
    return QByteArray::fromRawData(leituraConfirmada, sizeof leituraConfirmada);
}

// Starts a transaction on the connection's single attachment. A handle is returned only on
// success, because verificar throws first otherwise.
isc_tr_handle iniciar(Conexao::Impl& d, Isolamento iso) {
    const QByteArray tpb = montarTpb(iso);
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    d.api->start_transaction(status, &tr, 1, &d.db, int(tpb.size()), tpb.constData());
    interno::verificar(*d.api, status);
    return tr;
}

// Rollback that ignores its status and zeroes the handle in every case, for cleanup paths that
// must not throw. A zero handle is a no-op.
void desfazerSilencioso(Conexao::Impl& d, isc_tr_handle& tr) {
    if (!tr)
        return;
    ISC_STATUS_ARRAY status;
    d.api->rollback_transaction(status, &tr);
    tr = 0;
}

void exigirAberta(const Conexao::Impl& d) {
    if (!d.db)
        throw Erro(QStringLiteral("A conexão com o banco de dados não está aberta"));
}

// Roda f na transação explícita ou, fora dela, numa própria que é confirmada
// ao fim (desfeita em caso de falha).
template <typename F> void naTransacao(Conexao::Impl& d, F&& f) {
    // If an explicit transaction already exists, t only joins it and its confirmar does nothing.
    // Otherwise t starts its own transaction. If f throws, t's destructor rolls that transaction
    // back.
    exigirAberta(d);
    Transacao t(d);
    f(d.tr);
    t.confirmar();
}

// Makes an SQL string literal by doubling apostrophes; for example, O'Neil becomes 'O''Neil'.
QByteArray aspas(const QByteArray& s) {
    QByteArray r = s;
    r.replace('\'', "''");
    return '\'' + r + '\'';
}

// Statement prepared once and run many times. Each run goes through naTransacao, so it joins an
// explicit transaction or commits alone.
class ComandoPreparado final : public Comando {
public:
    // d_ is declared first and so is initialized first, so d still holds the pointer when it is
    // moved into ins_.
    explicit ComandoPreparado(std::shared_ptr<Conexao::Impl> d) : d_(d), ins_(std::move(d)) {}
    Instrucao& instrucao() { return ins_; }

    void executar(const QVariantList& parametros) override {
        naTransacao(*d_, [&](isc_tr_handle tr) { ins_.executar(tr, parametros, nullptr); });
    }
    Resultado consultar(const QVariantList& parametros) override {
        Resultado r;
        naTransacao(*d_, [&](isc_tr_handle tr) { ins_.executar(tr, parametros, &r); });
        return r;
    }

private:
    std::shared_ptr<Conexao::Impl> d_;
    Instrucao ins_;
};

} // namespace

// Impl is shared so that prepared commands keep a valid reference to the connection state after
// they are handed out.
Conexao::Conexao() : d_(std::make_shared<Impl>()) {}

Conexao::~Conexao() {
    try {
        fechar();
    } catch (...) {
        // o programa já está saindo; não há a quem avisar
    }
}

// Closes any previous attachment first. db is stored only after the status check passes, so a
// failed attach leaves aberta() false.
void Conexao::abrir(const Parametros& p) {
    fechar();
    d_->api = &interno::carregar(p.biblioteca);
    const QByteArray dpb = montarDpb(p);
    const QByteArray banco = QFile::encodeName(p.banco);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    d_->api->attach_database(status, short(banco.size()), banco.constData(), &db, short(dpb.size()),
                             dpb.constData());
    // o motor embutido põe tratadores próprios de SIGTERM e SIGINT, que os ignoram
    ReinstalarSinais();
    // The status is checked only after ReinstalarSinais, so the handlers are restored even when
    // the attach fails.
    interno::verificar(*d_->api, status);
    d_->db = db;
    d_->dialeto = static_cast<unsigned short>(p.dialeto);
}

// Clears db and increments geracao before checking the detach status. Even a failed detach
// therefore marks the connection closed and invalidates every Instrucao and Transacao made under
// the old generation.
void Conexao::fechar() {
    if (!d_->db)
        return;
    desfazerSilencioso(*d_, d_->tr);
    ISC_STATUS_ARRAY status;
    d_->api->detach_database(status, &d_->db);
    d_->db = 0;
    ++d_->geracao;
    interno::verificar(*d_->api, status);
}

bool Conexao::aberta() const {
    return d_->db != 0;
}

// CREATE DATABASE runs through execute_immediate with null handles, which leaves db holding the
// new attachment. That attachment is detached and then reopened by abrir. For example, pagina 8192
// yields "PAGE_SIZE 8192".
void Conexao::criarBanco(const Parametros& p, const QString& charset, int pagina) {
    fechar();
    const auto& api = interno::carregar(p.biblioteca);
    QByteArray sql = "CREATE DATABASE " + aspas(QFile::encodeName(p.banco)) + " USER " +
                     aspas(paraWin1252(p.usuario)) + " PASSWORD " + aspas(paraWin1252(p.senha)) +
                     " PAGE_SIZE " + QByteArray::number(pagina);
    if (!charset.isEmpty())
        sql += " DEFAULT CHARACTER SET " + paraWin1252(charset);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    api.dsql_execute_immediate(status, &db, &tr, 0, sql.constData(),
                               static_cast<unsigned short>(p.dialeto), nullptr);
    interno::verificar(api, status);
    // reabre com os parâmetros de sempre (papel, dialeto, sem charset)
    api.detach_database(status, &db);
    interno::verificar(api, status);
    abrir(p);
}

// Only one explicit transaction may exist at a time; a second call throws instead of nesting.
void Conexao::iniciarTransacao(Isolamento iso) {
    exigirAberta(*d_);
    if (d_->tr)
        throw Erro(QStringLiteral("Já existe uma transação ativa"));
    d_->tr = iniciar(*d_, iso);
}

void Conexao::confirmar() {
    if (!d_->tr)
        return;
    ISC_STATUS_ARRAY status;
    d_->api->commit_transaction(status, &d_->tr);
    // falhando, a transação continua ativa e ainda pode ser desfeita
    interno::verificar(*d_->api, status);
    d_->tr = 0;
}

// The handle is cleared only after a successful rollback.
void Conexao::desfazer() {
    if (!d_->tr)
        return;
    ISC_STATUS_ARRAY status;
    d_->api->rollback_transaction(status, &d_->tr);
    interno::verificar(*d_->api, status);
    d_->tr = 0;
}

bool Conexao::emTransacao() const {
    return d_->tr != 0;
}

void Conexao::executar(const QString& sql, const QVariantList& parametros) {
    naTransacao(*d_, [&](isc_tr_handle tr) {
        Instrucao ins(d_);
        ins.preparar(tr, sql);
        ins.executar(tr, parametros, nullptr);
    });
}

// The affected-row count is read inside the transaction, before naTransacao commits.
qint64 Conexao::executarContando(const QString& sql, const QVariantList& parametros) {
    qint64 n = 0;
    naTransacao(*d_, [&](isc_tr_handle tr) {
        Instrucao ins(d_);
        ins.preparar(tr, sql);
        ins.executar(tr, parametros, nullptr);
        n = ins.linhasAfetadas();
    });
    return n;
}

// Every row is fetched into r inside the transaction, so r is complete before the commit.
Resultado Conexao::consultar(const QString& sql, const QVariantList& parametros) {
    Resultado r;
    naTransacao(*d_, [&](isc_tr_handle tr) {
        Instrucao ins(d_);
        ins.preparar(tr, sql);
        ins.executar(tr, parametros, &r);
    });
    return r;
}

std::unique_ptr<Comando> Conexao::preparar(const QString& sql) {
    auto c = std::make_unique<ComandoPreparado>(d_);
    // Preparing needs a transaction handle, so it runs in one; the prepared statement is then
    // reused by later executions.
    naTransacao(*d_, [&](isc_tr_handle tr) { c->instrucao().preparar(tr, sql); });
    return c;
}

Transacao::Transacao(Conexao& conexao, Isolamento iso) : Transacao(*conexao.impl(), iso) {}

// When a transaction already exists, propria_ stays false, so neither confirmar nor the destructor
// touches it. Otherwise the generation is recorded when this object starts its own transaction.
Transacao::Transacao(Conexao::Impl& d, Isolamento iso) : d_(d) {
    exigirAberta(d_);
    if (d_.tr)
        return; // participa da transação de quem a abriu
    d_.tr = iniciar(d_, iso);
    geracao_ = d_.geracao;
    propria_ = true;
}

bool Transacao::ativa() const {
    // a conexão pode ter sido fechada (o que desfaz) ou a transação encerrada por fora
    return propria_ && !confirmada_ && d_.tr && d_.geracao == geracao_;
}

Transacao::~Transacao() noexcept {
    if (ativa())
        desfazerSilencioso(d_, d_.tr);
}

// The handle is cleared and confirmada_ set only after a successful commit.
void Transacao::confirmar() {
    if (!ativa())
        return;
    ISC_STATUS_ARRAY status;
    d_.api->commit_transaction(status, &d_.tr);
    // falhando, a transação continua ativa e o destrutor a desfaz
    interno::verificar(*d_.api, status);
    d_.tr = 0;
    confirmada_ = true;
}

} // namespace tceal::fb
