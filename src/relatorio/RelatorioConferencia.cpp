/*
 * Builds the generic Relatorio from a remessa check result: one group per file, subgroups by
 * severity, and the result's summary as closing text. The draw and save functions only pass the
 * built report to the generic routines.
 */
#include "relatorio/RelatorioConferencia.h"

#include "conferencia/Catalogo.h"
#include "relatorio/Relatorio.h"

#include <QHash>
#include <algorithm>

namespace tceal {

using namespace conferencia;

QString tituloRelatorioConferencia(const Resultado& r) {
    return QStringLiteral("Conferência da Remessa %1 do TCE/AL").arg(r.pasta);
}

Relatorio relatorioConferencia(const Resultado& r) {
    Relatorio rel{tituloRelatorioConferencia(r),
                  QStringLiteral("Arquivo: "),
                  QStringLiteral("Severidade: "),
                  {},
                  r.resumo()};
    // Arquivos na ordem do primeiro achado; dentro de cada um, impeditivos antes.
    std::vector<Achado> v = r.achados;
    // ordem gives each file the index of its first finding. The stable sort keeps files in that
    // order and, within a file, orders by the severity's integer value, keeping the original order
    // for ties. Example: findings for X, Y, X become X, X, Y.
    QHash<QString, int> ordem;
    for (const Achado& a : v)
        if (!ordem.contains(a.arquivo))
            ordem.insert(a.arquivo, int(ordem.size()));
    std::stable_sort(v.begin(), v.end(), [&ordem](const Achado& a, const Achado& b) {
        const int oa = ordem.value(a.arquivo), ob = ordem.value(b.arquivo);
        return oa != ob ? oa < ob : int(a.severidade) < int(b.severidade);
    });
    for (const Achado& a : v) {
        QString regra = a.regra;
        // The whole catalogue is scanned for each finding; every entry whose id matches appends
        // its condition.
        for (const Regra& x : Catalogo())
            if (a.regra == QLatin1String(x.id))
                regra += QStringLiteral(" - ") + QString::fromUtf8(x.condicao);
        // A finding with no file is grouped under "(a remessa)".
        ItemRelatorio item{a.arquivo.isEmpty() ? QStringLiteral("(a remessa)") : a.arquivo,
                           textoSeveridade(a.severidade),
                           {{QStringLiteral("Regra"), regra, QColor(Qt::black)}}};
        if (!a.registro.isEmpty())
            item.linhas.append({QStringLiteral("Registro"), a.registro, QColor(Qt::black)});
        item.linhas.append({QStringLiteral("Problema"), a.mensagem, QColor(Qt::red)});
        rel.itens.append(item);
    }
    return rel;
}

void desenharRelatorioConferencia(const Resultado& r, QPagedPaintDevice& dispositivo) {
    desenharRelatorio(relatorioConferencia(r), dispositivo);
}

void gravarRelatorioConferencia(const Resultado& r, const QString& caminho) {
    gravarRelatorio(relatorioConferencia(r), caminho);
}

} // namespace tceal
