/*
 * Builds the rule catalog once, on first use, by concatenating the five families in a fixed order,
 * which is the order rules are applied and listed; lookup by id scans it and throws Erro on an
 * unknown id.
 */
#include "conferencia/Catalogo.h"

#include "core/Erros.h"

#include <cstring>

namespace tceal::conferencia {

std::span<const Regra> Catalogo() {
    static const std::vector<Regra> todas = [] {
        std::vector<Regra> v;
        for (auto familia :
             {RegrasMoldura, RegrasReferencias, RegrasCadeias, RegrasSaldos, RegrasBalancete}) {
            std::vector<Regra> f = familia();
            v.insert(v.end(), f.begin(), f.end());
        }
        return v;
    }();
    return todas;
}

const Regra& RegraDoCatalogo(const char* id) {
    for (const Regra& r : Catalogo())
        if (std::strcmp(r.id, id) == 0)
            return r;
    throw Erro(QStringLiteral("Regra desconhecida: ") + QLatin1String(id));
}

} // namespace tceal::conferencia
