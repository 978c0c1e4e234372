#include "Esquema.h"

#include <QFile>

// Numa biblioteca estática o ligador descarta o recurso se nada o referencia;
// Q_INIT_RESOURCE precisa ficar fora de namespace e basta uma vez.
static int registrarRecurso() {
    Q_INIT_RESOURCE(esquema);
    return 0;
}

static void iniciarRecurso() {
    [[maybe_unused]] static const int registrado = registrarRecurso();
}

namespace tceal::esquema {

QStringList roteiros() {
    return {"01_cadastros.sql", "02_orcamento.sql", "03_execucao.sql",
            "04_contabil.sql",  "05_tceal.sql",     "06_visoes_gatilhos.sql"};
}

QString roteiro(const QString& nome) {
    iniciarRecurso();
    QFile arquivo(QStringLiteral(":/esquema/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Os fontes estão em UTF-8; a camada do banco converte para Windows-1252.
    return QString::fromUtf8(arquivo.readAll());
}

QString ddl() {
    QString texto;
    for (const QString& nome : roteiros()) {
        texto += roteiro(nome);
        if (!texto.endsWith(QLatin1Char('\n')))
            texto += QLatin1Char('\n');
    }
    return texto;
}

} // namespace tceal::esquema
