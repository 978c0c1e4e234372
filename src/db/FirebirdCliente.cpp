/*
 * Loads the Firebird client library at run time and resolves a fixed set of isc_* entry points
 * into a Cliente table. Each library name is loaded once, and the outcome is cached whether it
 * succeeded or failed, with a mutex guarding the cache. carregar returns the table or throws the
 * cached failure text. bibliotecaDisponivel reports the same cached outcome without throwing.
 * verificar and erroDoStatus turn a status vector into an Erro that carries the server's message
 * lines and SQLCODE.
 */
#include "db/FirebirdCliente.h"

#include "core/Win1252.h"

#include <QHash>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace tceal::fb {

namespace interno {

namespace {

// Cached result of one load attempt: when falha is empty, every pointer in api was resolved.
struct Carregada {
    Cliente api{};
    QString falha; // vazio quando carregou
};

// Casts the dlsym result to the exact pointer type of the Cliente member, and reports whether the
// symbol was found.
template <typename F> bool resolver(void* lib, const char* nome, F& destino) {
    destino = reinterpret_cast<F>(dlsym(lib, nome));
    return destino != nullptr;
}

Carregada abrirBiblioteca(const QString& biblioteca) {
    Carregada c;
    // A biblioteca fica carregada até o fim do programa: o motor embutido
    // mantém linhas de execução próprias e não gosta de ser descarregado.
    void* lib = dlopen(biblioteca.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* e = dlerror();
        c.falha = e ? QString::fromLocal8Bit(e) : biblioteca;
        return c;
    }
    Cliente& a = c.api;
    // The && chain stops at the first missing symbol, so the dlerror text read below describes
    // that symbol.
    const bool ok = resolver(lib, "isc_attach_database", a.attach_database) &&
                    resolver(lib, "isc_detach_database", a.detach_database) &&
                    resolver(lib, "isc_start_transaction", a.start_transaction) &&
                    resolver(lib, "isc_commit_transaction", a.commit_transaction) &&
                    resolver(lib, "isc_rollback_transaction", a.rollback_transaction) &&
                    resolver(lib, "isc_dsql_allocate_statement", a.dsql_allocate_statement) &&
                    resolver(lib, "isc_dsql_prepare", a.dsql_prepare) &&
                    resolver(lib, "isc_dsql_describe", a.dsql_describe) &&
                    resolver(lib, "isc_dsql_describe_bind", a.dsql_describe_bind) &&
                    resolver(lib, "isc_dsql_sql_info", a.dsql_sql_info) &&
                    resolver(lib, "isc_dsql_execute", a.dsql_execute) &&
                    resolver(lib, "isc_dsql_execute2", a.dsql_execute2) &&
                    resolver(lib, "isc_dsql_execute_immediate", a.dsql_execute_immediate) &&
                    resolver(lib, "isc_dsql_fetch", a.dsql_fetch) &&
                    resolver(lib, "isc_dsql_free_statement", a.dsql_free_statement) &&
                    resolver(lib, "isc_open_blob2", a.open_blob2) &&
                    resolver(lib, "isc_create_blob2", a.create_blob2) &&
                    resolver(lib, "isc_get_segment", a.get_segment) &&
                    resolver(lib, "isc_put_segment", a.put_segment) &&
                    resolver(lib, "isc_close_blob", a.close_blob) &&
                    resolver(lib, "fb_interpret", a.interpret) &&
                    resolver(lib, "isc_sqlcode", a.sqlcode) &&
                    resolver(lib, "isc_vax_integer", a.vax_integer);
    // A partial table is never handed out, because carregar throws whenever falha is set.
    if (!ok)
        c.falha = biblioteca + ": " + QString::fromLocal8Bit(dlerror());
    return c;
}

const Carregada& obter(const QString& biblioteca) {
    static std::mutex trava;
    // Allocated on the heap and never deleted, so it stays usable until the very end of the
    // program. The lock serializes both lookup and insertion.
    static QHash<QString, Carregada>* cache = new QHash<QString, Carregada>;
    std::lock_guard g(trava);
    auto it = cache->find(biblioteca);
    // A failed load is cached as well, so later calls for the same name report the same failure
    // without calling dlopen again.
    if (it == cache->end())
        it = cache->insert(biblioteca, abrirBiblioteca(biblioteca));
    return *it;
}

} // namespace

const Cliente& carregar(const QString& biblioteca) {
    const Carregada& c = obter(biblioteca);
    if (!c.falha.isEmpty())
        throw Erro(c.falha);
    return c.api;
}

// fb_interpret advances p through the status vector and returns 0 when no message is left. Each
// line is decoded from Windows-1252, and the lines are joined with newlines. The SQLCODE is taken
// from the same vector.
Erro erroDoStatus(const Cliente& api, const ISC_STATUS* status) {
    QStringList linhas;
    char buffer[1024];
    const ISC_STATUS* p = status;
    // as mensagens do servidor vêm nos bytes do banco (conexão sem charset)
    while (api.interpret(buffer, sizeof buffer, &p) > 0)
        linhas << deWin1252(QByteArrayView(buffer, qsizetype(std::strlen(buffer))));
    return Erro(linhas.join('\n'), long(api.sqlcode(status)));
}

// An error is signalled by status[0] == 1 with a nonzero code in status[1]; any other vector
// passes silently.
void verificar(const Cliente& api, const ISC_STATUS* status) {
    if (status[0] == 1 && status[1] != 0)
        throw erroDoStatus(api, status);
}

} // namespace interno

bool bibliotecaDisponivel(const QString& biblioteca, QString* motivo) {
    const auto& c = interno::obter(biblioteca);
    if (motivo)
        *motivo = c.falha;
    return c.falha.isEmpty();
}

} // namespace tceal::fb
