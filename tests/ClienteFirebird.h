#pragma once
// Onde está a biblioteca cliente do Firebird do sistema: os testes da chave DLL
// a apontam pelo caminho completo, como as instalações costumam fazer.

#include <QString>
#include <dlfcn.h>

namespace tceal::teste {

// Caminho da biblioteca cliente do sistema, como o carregador a achou.
inline QString caminhoDoCliente() {
    void* h = dlopen("libfbclient.so.2", RTLD_NOW);
    void* f = h ? dlsym(h, "isc_attach_database") : nullptr;
    Dl_info info{};
    return f && dladdr(f, &info) ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

} // namespace tceal::teste
