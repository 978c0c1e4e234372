// tceal-cli indices: confere na base da instalação os índices de desempenho da
// lista do esquema e, com --aplicar, cria os que faltam. É o único ponto em que
// o programa mexe no esquema da suíte, e só quando o usuário pede.

#include "cli/Comandos.h"
#include "cli/Terminal.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "db/TDM.h"
#include "db/Transacao.h"

#include <Esquema.h>
#include <QDir>
#include <QHash>

namespace tceal::cli {

namespace {

// Colunas de cada índice ativo de uma tabela, na ordem.
QList<QStringList> indicesDaTabela(fb::Conexao& c, const QString& tabela) {
    const fb::Resultado r = c.consultar(
        QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) "
                       "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                       "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "WHERE I.RDB$RELATION_NAME = ? AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
                       "ORDER BY 1, S.RDB$FIELD_POSITION"),
        {tabela});
    QList<QStringList> lista;
    QString atual;
    for (int i = 0; i < r.linhas(); ++i) {
        const QString nome = r.texto(i, 0);
        if (nome != atual || lista.isEmpty()) {
            lista.append(QStringList());
            atual = nome;
        }
        lista.last() << r.texto(i, 1);
    }
    return lista;
}

// Um índice com outro nome serve quando começa pelas mesmas colunas.
bool atendido(const QList<QStringList>& existentes, const QStringList& colunas) {
    for (const QStringList& e : existentes)
        if (e.size() >= colunas.size() && e.mid(0, colunas.size()) == colunas)
            return true;
    return false;
}

QList<esquema::IndiceDesempenho> faltantes(fb::Conexao& c) {
    QList<esquema::IndiceDesempenho> lista;
    QHash<QString, QList<QStringList>> porTabela;
    for (const esquema::IndiceDesempenho& i : esquema::indicesDeDesempenho()) {
        if (!porTabela.contains(i.tabela))
            porTabela.insert(i.tabela, indicesDaTabela(c, i.tabela));
        if (!atendido(porTabela.value(i.tabela), i.colunas))
            lista << i;
    }
    return lista;
}

} // namespace

int comandoIndices(const Argumentos& a) {
    MensagensTerminal mensagens;
    if (a.tem("--instalacao"))
        DefinePastaPrograma(QDir(a.opcao("--instalacao")).absolutePath());
    TDM dm(mensagens);
    try {
        dm.conectar();
        const QList<esquema::IndiceDesempenho> lista = faltantes(dm.Conexao);
        if (lista.isEmpty()) {
            escreverSaida(QStringLiteral("Nenhum índice faltando: a base tem todos os índices de "
                                         "que a remessa precisa.\n"));
            return kSaidaSemAchados;
        }
        escreverSaida(QStringLiteral("Faltam %1 índice(s) de que as consultas da remessa "
                                     "precisam:\n")
                          .arg(lista.size()));
        for (const esquema::IndiceDesempenho& i : lista)
            escreverSaida(i.instrucao + QStringLiteral(";\n"));
        if (!a.tem("--aplicar")) {
            escreverSaida(QStringLiteral("Para criá-los: tceal-cli indices --aplicar\n"));
            return kSaidaIndicativos;
        }
        // Todos numa transação: ou a base fica com todos, ou como estava.
        fb::Transacao transacao(dm.Conexao);
        for (const esquema::IndiceDesempenho& i : lista)
            dm.Conexao.executar(i.instrucao);
        transacao.confirmar();
        escreverSaida(QStringLiteral("%1 índice(s) criado(s) na base %2.\n")
                          .arg(lista.size())
                          .arg(CaminhoBanco()));
        return kSaidaSemAchados;
    } catch (const std::exception& e) {
        escreverErro(QStringLiteral("Falha ao conferir os índices: ") + TextoDoErro(e) +
                     QLatin1Char('\n'));
        return kSaidaFalha;
    }
}

} // namespace tceal::cli
