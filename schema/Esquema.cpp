/*
 * Gives access to the SQL scripts compiled into the "esquema" Qt resource. Single scripts are read
 * as UTF-8 text, and ddl joins the fixed list in order, optionally followed by the index script.
 * indicesDeDesempenho parses that same index script into name, table, columns and statement. Every
 * reader first makes sure the resource has been registered.
 */
#include "Esquema.h"

#include <QFile>
#include <QRegularExpression>

// Numa biblioteca estática o ligador descarta o recurso se nada o referencia;
// Q_INIT_RESOURCE precisa ficar fora de namespace e basta uma vez.
static int registrarRecurso() {
    Q_INIT_RESOURCE(esquema);
    return 0;
}

static void iniciarRecurso() {
    // The static local runs registrarRecurso only on the first call, and does so thread-safely.
    [[maybe_unused]] static const int registrado = registrarRecurso();
}

namespace tceal::esquema {

namespace {
const QString kRoteiroIndices = QStringLiteral("07_indices.sql");
}

QStringList roteiros() {
    return {"01_cadastros.sql", "02_orcamento.sql", "03_execucao.sql",
            "04_contabil.sql",  "05_tceal.sql",     "06_visoes_gatilhos.sql"};
}

QString roteiro(const QString& nome) {
    iniciarRecurso();
    QFile arquivo(QStringLiteral(":/esquema/") + nome);
    // A missing or unreadable resource yields an empty string and no error.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Os fontes estão em UTF-8; a camada do banco converte para Windows-1252.
    return QString::fromUtf8(arquivo.readAll());
}

QString ddl(bool indicesDeDesempenho) {
    QStringList nomes = roteiros();
    if (indicesDeDesempenho)
        nomes << kRoteiroIndices;
    QString texto;
    for (const QString& nome : nomes) {
        texto += roteiro(nome);
        // Adds a newline wherever one is missing, so the last line of one script never runs into
        // the first line of the next.
        if (!texto.endsWith(QLatin1Char('\n')))
            texto += QLatin1Char('\n');
    }
    return texto;
}

QList<IndiceDesempenho> indicesDeDesempenho() {
    // Only lines that start a CREATE INDEX and end with ';' match; group 1 leaves out the ';'. For
    // "CREATE INDEX ix ON t (a, b);" the entry becomes IX on T with columns A and B.
    static const QRegularExpression comando(
        QStringLiteral(R"(^\s*(CREATE\s+INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([^)]*)\))\s*;)"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    QList<IndiceDesempenho> lista;
    auto it = comando.globalMatch(roteiro(kRoteiroIndices));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        IndiceDesempenho i;
        i.instrucao = m.captured(1);
        i.nome = m.captured(2).toUpper();
        i.tabela = m.captured(3).toUpper();
        for (const QString& c : m.captured(4).split(QLatin1Char(',')))
            i.colunas << c.trimmed().toUpper();
        lista << i;
    }
    return lista;
}

} // namespace tceal::esquema
