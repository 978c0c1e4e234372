/*
 * Wraps one DSQL statement on a shared connection. preparar allocates and prepares the statement,
 * describes the output and input XSQLDAs, reads the statement type, records the declared input
 * types, and lays all output columns into a single buffer. executar binds QVariant parameters to
 * the input XSQLVARs, runs the statement with a cursor or as a single-row call, and converts rows
 * into Valor cells that keep their bytes inside a Resultado. The transaction handle is passed on
 * every call. The generation recorded at construction prevents use after the connection is closed.
 */
#include "db/FirebirdInstrucao.h"

#include "core/Win1252.h"

#include <QDateTime>
#include <QTime>
#include <cstring>

namespace tceal::fb::interno {

namespace {

// ISC_DATE conta dias desde 17/11/1858 (dia juliano 2400001).
constexpr qint64 kJulianoBase = 2400001;
// ISC_TIME conta décimos de milissegundo.
constexpr int kFracoesPorMs = 10;

// Allocates a zeroed XSQLDA with room for n variables, and for at least one. sqln is that
// capacity; sqld is later set to the real count by the server.
Xsqlda novaXsqlda(int n) {
    const size_t tamanho = XSQLDA_LENGTH(n < 1 ? 1 : n);
    Xsqlda x(static_cast<XSQLDA*>(std::calloc(1, tamanho)));
    if (!x)
        throw std::bad_alloc();
    x->version = SQLDA_VERSION1;
    x->sqln = ISC_SHORT(n < 1 ? 1 : n);
    return x;
}

// Buffer bytes for one column. VARYING carries a 2-byte length before its data, so sqllen 10 needs
// 12 bytes. The other eight-byte types take at least 8 bytes.
int tamanhoDoTipo(const XSQLVAR& v) {
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        return v.sqllen;
    case SQL_VARYING:
        return v.sqllen + 2;
    case SQL_SHORT:
        return 2;
    case SQL_LONG:
    case SQL_FLOAT:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return 4;
    case SQL_BOOLEAN:
        return 1;
    default: // INT64, DOUBLE, TIMESTAMP, BLOB, QUAD, ARRAY
        return v.sqllen > 8 ? v.sqllen : 8;
    }
}

// A negative scale becomes a Decimal with the opposite sign; for example, 12345 at sqlscale -2
// becomes {12345, 2}, that is 123.45. A positive scale multiplies instead, so 7 at scale 2 becomes
// 700.
Valor numero(qint64 v, int escala) {
    if (escala < 0)
        return Valor::deDecimal(v, -escala);
    for (int i = 0; i < escala; ++i)
        v *= 10;
    return Valor::deInteiro(v);
}

// memcpy reads values at offsets that may not be aligned for T.
template <typename T> T ler(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

Instrucao::Instrucao(std::shared_ptr<Conexao::Impl> conexao)
    : c_(std::move(conexao)), geracao_(c_->geracao) {}

// The statement is freed only while the attachment it belongs to is still the current one.
Instrucao::~Instrucao() {
    if (st_ && valida()) {
        ISC_STATUS_ARRAY status;
        api().dsql_free_statement(status, &st_, DSQL_drop);
    }
}

bool Instrucao::valida() const {
    return c_->db && c_->geracao == geracao_;
}

void Instrucao::preparar(isc_tr_handle tr, const QString& sql) {
    ISC_STATUS_ARRAY status;
    // The comma operator passes status to verificar after the call has filled it.
    verificar(api(), (api().dsql_allocate_statement(status, &c_->db, &st_), status));

    // The initial capacity is a guess. When the server reports more columns than sqln, the XSQLDA
    // is reallocated and described again.
    saida_ = novaXsqlda(20);
    const QByteArray texto = paraWin1252(sql);
    api().dsql_prepare(status, &tr, &st_, 0, texto.constData(), c_->dialeto, saida_.get());
    verificar(api(), status);
    if (saida_->sqld > saida_->sqln) {
        saida_ = novaXsqlda(saida_->sqld);
        verificar(api(), (api().dsql_describe(status, &st_, 1, saida_.get()), status));
    }

    const char pedido[] = {isc_info_sql_stmt_type, isc_info_end};
    char resposta[16] = {};
    api().dsql_sql_info(status, &st_, sizeof pedido, pedido, sizeof resposta, resposta);
    verificar(api(), status);
    // The reply is laid out as an item byte, a 2-byte length and then the value, with the integers
    // decoded by vax_integer. If the item is absent, tipoComando_ keeps its previous value.
    if (resposta[0] == isc_info_sql_stmt_type) {
        const auto n = short(api().vax_integer(resposta + 1, 2));
        tipoComando_ = int(api().vax_integer(resposta + 3, n));
    }

    entrada_ = novaXsqlda(10);
    verificar(api(), (api().dsql_describe_bind(status, &st_, 1, entrada_.get()), status));
    if (entrada_->sqld > entrada_->sqln) {
        entrada_ = novaXsqlda(entrada_->sqld);
        verificar(api(), (api().dsql_describe_bind(status, &st_, 1, entrada_.get()), status));
    }
    // Stores each input's declared type, subtype, scale and length, plus a zeroed buffer of that
    // type's size used to send NULL under the declared type.
    parametros_.assign(size_t(entrada_->sqld), {});
    for (int i = 0; i < entrada_->sqld; ++i) {
        const XSQLVAR& v = entrada_->sqlvar[i];
        Parametro& p = parametros_[size_t(i)];
        p.tipo = ISC_SHORT(v.sqltype & ~1);
        p.subtipo = v.sqlsubtype;
        p.escala = v.sqlscale;
        p.tamanho = v.sqllen;
        p.nulo.assign(size_t(tamanhoDoTipo(v)), 0);
    }
    prepararSaida();
}

// Each offset is rounded up to a multiple of 8; for example, sizes 4 and 12 give offsets 0 and 8
// and a total of 24. The sqldata pointers point into bufferSaida_, so the buffer must not change
// size until the next preparar.
void Instrucao::prepararSaida() {
    // um só bloco para a linha inteira, alinhado de 8 em 8
    size_t total = 0;
    std::vector<size_t> posicoes;
    for (int i = 0; i < saida_->sqld; ++i) {
        posicoes.push_back(total);
        total += (size_t(tamanhoDoTipo(saida_->sqlvar[i])) + 7) & ~size_t(7);
    }
    bufferSaida_.assign(total ? total : 8, 0);
    indSaida_.assign(size_t(saida_->sqld), 0);
    nomesSaida_.clear();
    for (int i = 0; i < saida_->sqld; ++i) {
        XSQLVAR& v = saida_->sqlvar[i];
        // Setting the nullable bit makes the server fill sqlind for every column, which lerLinha
        // then tests.
        v.sqltype |= 1; // sempre com indicador de nulo
        v.sqldata = bufferSaida_.data() + posicoes[size_t(i)];
        v.sqlind = &indSaida_[size_t(i)];
        nomesSaida_ << deWin1252(QByteArrayView(v.aliasname, v.aliasname_length));
    }
}

// For a BLOB target, a new blob is written in segments of up to 32768 bytes and its id is bound.
// Any other target receives SQL_TEXT, whose length must fit in ISC_SHORT, hence the 32767-byte
// limit. p.texto keeps the bytes alive while sqldata points to them.
void Instrucao::ligarTexto(isc_tr_handle tr, XSQLVAR& v, Parametro& p, QByteArray bytes) {
    p.texto = std::move(bytes);
    if (p.tipo == SQL_BLOB) {
        ISC_STATUS_ARRAY status;
        isc_blob_handle blob = 0;
        p.n.blob = {};
        api().create_blob2(status, &c_->db, &tr, &blob, &p.n.blob, 0, nullptr);
        verificar(api(), status);
        for (qsizetype pos = 0; pos < p.texto.size();) {
            const auto n =
                static_cast<unsigned short>(std::min<qsizetype>(p.texto.size() - pos, 32768));
            api().put_segment(status, &blob, n, p.texto.constData() + pos);
            // The error is built before close_blob, which uses its own s2 vector so the original
            // messages are not overwritten.
            if (status[0] == 1 && status[1]) {
                const Erro e = erroDoStatus(api(), status);
                ISC_STATUS_ARRAY s2;
                api().close_blob(s2, &blob);
                throw e;
            }
            pos += n;
        }
        verificar(api(), (api().close_blob(status, &blob), status));
        v.sqltype = SQL_BLOB | 1;
        v.sqlsubtype = p.subtipo;
        v.sqldata = reinterpret_cast<char*>(&p.n.blob);
        return;
    }
    if (p.texto.size() > 32767)
        throw Erro(
            QStringLiteral("Parâmetro de texto longo demais (%1 bytes)").arg(p.texto.size()));
    v.sqltype = SQL_TEXT | 1;
    // mantém o conjunto de caracteres declarado; em parâmetro não textual, NONE
    v.sqlsubtype = (p.tipo == SQL_TEXT || p.tipo == SQL_VARYING) ? p.subtipo : 0;
    v.sqllen = ISC_SHORT(p.texto.size());
    v.sqldata = p.texto.data();
}

// Each call rebuilds every input XSQLVAR, and the parameter count must match exactly. A NULL keeps
// the declared type, uses the zeroed buffer and sets the indicator to -1. Non-null values go in
// their own types and the server converts them to the column type.
void Instrucao::ligar(isc_tr_handle tr, const QVariantList& parametros) {
    if (parametros.size() != entrada_->sqld)
        throw Erro(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2")
                       .arg(entrada_->sqld)
                       .arg(parametros.size()));
    for (int i = 0; i < entrada_->sqld; ++i) {
        XSQLVAR& v = entrada_->sqlvar[i];
        Parametro& p = parametros_[size_t(i)];
        const QVariant& q = parametros[i];
        v.sqlind = &p.ind;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        p.ind = 0;
        if (!q.isValid() || q.isNull()) {
            v.sqltype = ISC_SHORT(p.tipo | 1);
            v.sqlsubtype = p.subtipo;
            v.sqlscale = p.escala;
            v.sqllen = p.tamanho;
            v.sqldata = p.nulo.data();
            p.ind = -1;
            continue;
        }
        switch (q.typeId()) {
        case QMetaType::QString:
            ligarTexto(tr, v, p, paraWin1252(q.toString()));
            break;
        case QMetaType::QByteArray:
            ligarTexto(tr, v, p, q.toByteArray());
            break;
        case QMetaType::Bool:
            // A bool bound to a BOOLEAN column is sent as one byte; for any other column it is
            // sent as INT64 0 or 1.
            if (p.tipo == SQL_BOOLEAN) {
                p.n.logico = q.toBool() ? 1 : 0;
                v.sqltype = SQL_BOOLEAN | 1;
                v.sqllen = 1;
                v.sqldata = &p.n.logico;
                break;
            }
            p.n.inteiro = q.toBool() ? 1 : 0;
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = 8;
            v.sqldata = reinterpret_cast<char*>(&p.n.inteiro);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            p.n.inteiro = q.toLongLong();
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = 8;
            v.sqldata = reinterpret_cast<char*>(&p.n.inteiro);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            p.n.real = q.toDouble();
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = 8;
            v.sqldata = reinterpret_cast<char*>(&p.n.real);
            break;
        case QMetaType::QDate:
            // Subtracting the base turns a Julian day into an ISC_DATE; for example, 17/11/1858,
            // Julian day 2400001, becomes 0.
            p.n.data = ISC_DATE(q.toDate().toJulianDay() - kJulianoBase);
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = 4;
            v.sqldata = reinterpret_cast<char*>(&p.n.data);
            break;
        case QMetaType::QTime:
            // For example, 00:00:01.5 is 1500 ms, which becomes 15000 units.
            p.n.hora = ISC_TIME(q.toTime().msecsSinceStartOfDay() * kFracoesPorMs);
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = 4;
            v.sqldata = reinterpret_cast<char*>(&p.n.hora);
            break;
        case QMetaType::QDateTime: {
            const QDateTime dt = q.toDateTime();
            p.n.momento.timestamp_date = ISC_DATE(dt.date().toJulianDay() - kJulianoBase);
            p.n.momento.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay() * kFracoesPorMs);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = 8;
            v.sqldata = reinterpret_cast<char*>(&p.n.momento);
            break;
        }
        default:
            // Any other variant type is sent as its text form in Windows-1252.
            ligarTexto(tr, v, p, paraWin1252(q.toString()));
            break;
        }
    }
}

// SELECT statements use a cursor. Other statements that have output columns, such as a procedure
// or RETURNING, get their single row from execute2. The columns are always defined; when saida is
// null, the rows go to a discarded local result.
void Instrucao::executar(isc_tr_handle tr, const QVariantList& parametros, Resultado* saida) {
    if (!valida())
        throw Erro(QStringLiteral("Comando preparado numa conexão que já foi fechada"));
    ligar(tr, parametros);
    ISC_STATUS_ARRAY status;
    const XSQLDA* entrada = entrada_->sqld ? entrada_.get() : nullptr;
    const bool cursor = tipoComando_ == isc_info_sql_stmt_select ||
                        tipoComando_ == isc_info_sql_stmt_select_for_upd;
    // Kept so that buscar can read blobs in the same transaction.
    trAtual_ = tr;
    if (cursor || saida_->sqld == 0) {
        api().dsql_execute(status, &tr, &st_, 1, entrada);
        verificar(api(), status);
    } else {
        // procedimento ou RETURNING: uma linha só, sem cursor
        api().dsql_execute2(status, &tr, &st_, 1, entrada, saida_.get());
        verificar(api(), status);
    }
    Resultado descarte;
    Resultado& r = saida ? *saida : descarte;
    r.definirColunas(nomesSaida_);
    if (cursor)
        buscar(r, saida != nullptr);
    else if (saida_->sqld > 0)
        lerLinha(r, tr);
}

// The first three bytes of the reply are skipped (item and 2-byte length), then sub-items are
// read, each as an item byte, a 2-byte length and a value. Only the update, delete and insert
// counts are summed, so selected rows are not counted. Parsing stops at the end of the buffer.
qint64 Instrucao::linhasAfetadas() {
    const char pedido[] = {isc_info_sql_records, isc_info_end};
    char resposta[64] = {};
    ISC_STATUS_ARRAY status;
    api().dsql_sql_info(status, &st_, sizeof pedido, pedido, sizeof resposta, resposta);
    verificar(api(), status);
    if (resposta[0] != isc_info_sql_records)
        return 0;
    qint64 total = 0;
    const char* p = resposta + 3; // item, tamanho (2 bytes)
    const char* const fim = resposta + sizeof resposta;
    while (p + 3 <= fim && *p != isc_info_end) {
        const char item = *p;
        const auto n = short(api().vax_integer(p + 1, 2));
        if (p + 3 + n > fim)
            break;
        const qint64 v = api().vax_integer(p + 3, n);
        if (item == isc_info_req_update_count || item == isc_info_req_delete_count ||
            item == isc_info_req_insert_count)
            total += v;
        p += 3 + n;
    }
    return total;
}

// dsql_fetch returns 0 for each row and 100 at the end; any other code is checked. The cursor is
// closed with DSQL_close, which keeps the statement for reuse, both on success and when an
// exception passes through.
void Instrucao::buscar(Resultado& r, bool guardar) {
    ISC_STATUS_ARRAY status;
    ISC_STATUS rc = 0;
    try {
        while ((rc = api().dsql_fetch(status, &st_, 1, saida_.get())) == 0)
            if (guardar)
                lerLinha(r, trAtual_);
        if (rc != 100)
            verificar(api(), status);
    } catch (...) {
        ISC_STATUS_ARRAY s2;
        api().dsql_free_statement(s2, &st_, DSQL_close);
        throw;
    }
    verificar(api(), (api().dsql_free_statement(status, &st_, DSQL_close), status));
}

// Reads the whole blob into blob_, which is reused, so the returned reference is valid only until
// the next call. isc_segment signals a partial segment that is still appended. Only isc_segstr_eof
// counts as a normal end.
const QByteArray& Instrucao::lerBlob(isc_tr_handle tr, ISC_QUAD id) {
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    api().open_blob2(status, &c_->db, &tr, &blob, &id, 0, nullptr);
    verificar(api(), status);
    blob_.resize(0);
    char pedaco[32768];
    for (;;) {
        unsigned short lidos = 0;
        const ISC_STATUS rc = api().get_segment(status, &blob, &lidos, sizeof pedaco, pedaco);
        if (rc != 0 && rc != isc_segment)
            break;
        blob_.append(pedaco, lidos);
    }
    const bool fimNormal = status[1] == isc_segstr_eof;
    if (!fimNormal) {
        const Erro e = erroDoStatus(api(), status);
        ISC_STATUS_ARRAY s2;
        api().close_blob(s2, &blob);
        throw e;
    }
    verificar(api(), (api().close_blob(status, &blob), status));
    return blob_;
}

// NULL columns keep the null Valor from novaLinha. Text bytes are copied into r by guardar because
// the next fetch overwrites the shared buffer. CHAR keeps its full sqllen, padding included.
void Instrucao::lerLinha(Resultado& r, isc_tr_handle tr) {
    Valor* linha = r.novaLinha();
    for (int i = 0; i < saida_->sqld; ++i) {
        const XSQLVAR& v = saida_->sqlvar[i];
        if (*v.sqlind < 0)
            continue; // fica nulo
        const char* p = v.sqldata;
        Valor& x = linha[i];
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
            x = Valor::deTexto(r.guardar(p, v.sqllen), v.sqllen);
            break;
        case SQL_VARYING: {
            const auto n = ler<ISC_USHORT>(p);
            x = Valor::deTexto(r.guardar(p + 2, n), n);
            break;
        }
        case SQL_SHORT:
            x = numero(ler<ISC_SHORT>(p), v.sqlscale);
            break;
        case SQL_LONG:
            x = numero(ler<ISC_LONG>(p), v.sqlscale);
            break;
        case SQL_INT64:
            x = numero(ler<ISC_INT64>(p), v.sqlscale);
            break;
        case SQL_FLOAT:
            x = Valor::deReal(double(ler<float>(p)));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            x = Valor::deReal(ler<double>(p));
            break;
        case SQL_TYPE_DATE:
            x = Valor::deData(QDate::fromJulianDay(ler<ISC_DATE>(p) + kJulianoBase));
            break;
        case SQL_TYPE_TIME:
            // Tenths of a millisecond are truncated to milliseconds; for example, 15009 becomes
            // 1500.
            x = Valor::deHora(int(ler<ISC_TIME>(p) / kFracoesPorMs));
            break;
        case SQL_TIMESTAMP: {
            const auto m = ler<ISC_TIMESTAMP>(p);
            x = Valor::deDataHora(QDate::fromJulianDay(m.timestamp_date + kJulianoBase),
                                  int(m.timestamp_time / kFracoesPorMs));
            break;
        }
        case SQL_BOOLEAN:
            x = Valor::deLogico(*p != 0);
            break;
        case SQL_BLOB: {
            const QByteArray& b = lerBlob(tr, ler<ISC_QUAD>(p));
            x = Valor::deTexto(r.guardar(b.constData(), b.size()), b.size());
            break;
        }
        default:
            break; // ARRAY e outros: nulo
        }
    }
}

} // namespace tceal::fb::interno
