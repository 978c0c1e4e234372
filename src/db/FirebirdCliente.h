#pragma once
// Uso interno da camada de acesso: a tabela de funções da biblioteca cliente,
// resolvida por dlsym, e a conversão do vetor de status em fb::Erro.
// ibase.h entra só pelos tipos e constantes; nenhuma função é ligada direto.

#include "db/Firebird.h"

#include <ibase.h>

namespace tceal::fb::interno {

struct Cliente {
    decltype(&::isc_attach_database) attach_database;
    decltype(&::isc_detach_database) detach_database;
    decltype(&::isc_start_transaction) start_transaction;
    decltype(&::isc_commit_transaction) commit_transaction;
    decltype(&::isc_rollback_transaction) rollback_transaction;
    decltype(&::isc_dsql_allocate_statement) dsql_allocate_statement;
    decltype(&::isc_dsql_prepare) dsql_prepare;
    decltype(&::isc_dsql_describe) dsql_describe;
    decltype(&::isc_dsql_describe_bind) dsql_describe_bind;
    decltype(&::isc_dsql_sql_info) dsql_sql_info;
    decltype(&::isc_dsql_execute) dsql_execute;
    decltype(&::isc_dsql_execute2) dsql_execute2;
    decltype(&::isc_dsql_execute_immediate) dsql_execute_immediate;
    decltype(&::isc_dsql_fetch) dsql_fetch;
    decltype(&::isc_dsql_free_statement) dsql_free_statement;
    decltype(&::isc_open_blob2) open_blob2;
    decltype(&::isc_create_blob2) create_blob2;
    decltype(&::isc_get_segment) get_segment;
    decltype(&::isc_put_segment) put_segment;
    decltype(&::isc_close_blob) close_blob;
    decltype(&::fb_interpret) interpret;
    decltype(&::isc_sqlcode) sqlcode;
    decltype(&::isc_vax_integer) vax_integer;
};

// Carrega (uma vez por nome) a biblioteca cliente; falha com fb::Erro.
const Cliente& carregar(const QString& biblioteca);

// Falha com o texto do servidor quando o status traz erro.
void verificar(const Cliente& api, const ISC_STATUS* status);
// O fb::Erro de um status com erro.
Erro erroDoStatus(const Cliente& api, const ISC_STATUS* status);

} // namespace tceal::fb::interno
