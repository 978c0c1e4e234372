// Gravação do modelo: uma transação por tabela, na ordem das chaves estrangeiras.
#include "Modelo.h"

namespace tceal::demo::modelo {

namespace {

// Wraps each table load in its own transaction on the fixture's connection and reports progress
// before the load starts.
class Gravador {
public:
    Gravador(Fixture& f, const std::function<void(QString)>& progresso)
        : f_(f), progresso_(progresso) {}

    template <class T, class Inserir>
    void tabela(const char* nome, const std::vector<T>& linhas, Inserir inserir) {
        // A default-constructed progress function is skipped, and then nothing is reported.
        if (progresso_)
            progresso_(QStringLiteral("Gravando %1 (%2 linhas)")
                           .arg(QLatin1String(nome))
                           .arg(linhas.size()));
        fb::Conexao& c = f_.conexao();
        c.iniciarTransacao();
        try {
            for (const T& l : linhas)
                inserir(l);
            c.confirmar();
        } catch (...) {
            c.desfazer();
            throw;
        }
    }

    // Picks the Fixture::inserir overload from the row type; tables whose rows share a struct with
    // another table pass their own lambda instead.
    template <class T> void tabela(const char* nome, const std::vector<T>& linhas) {
        tabela(nome, linhas, [this](const T& l) { f_.inserir(l); });
    }

private:
    Fixture& f_;
    // Held by reference; this stays valid because a Gravador only lives inside the gravar call
    // that received the function.
    const std::function<void(QString)>& progresso_;
};

} // namespace

void gravar(Fixture& f, const Demonstracao& d, const std::function<void(QString)>& progresso) {
    Gravador g(f, progresso);
    g.tabela("CADCLI", d.instalacao);
    g.tabela("TABEMPRESA", d.entidades);
    g.tabela("TABPODER", d.poderes);
    g.tabela("TABUNIDADE", d.unidades);
    // Classificacao rows feed three tables, so each of them calls the matching Fixture method
    // rather than an inserir overload.
    g.tabela("TABFUNCAO", d.funcoes, [&](const Classificacao& l) { f.funcao(l); });
    g.tabela("TABSUBFUNCAO", d.subfuncoes, [&](const Classificacao& l) { f.subfuncao(l); });
    g.tabela("TABPROGRAMA", d.programas);
    g.tabela("TABPROJATIV", d.projativs, [&](const Classificacao& l) { f.projativ(l); });
    g.tabela("DESFOR", d.fornecedores);
    g.tabela("VINCODIGO", d.vinculos);
    g.tabela("CADLIC", d.licitacoes);
    g.tabela("CONTRATOS", d.contratos);
    g.tabela("CADCONV", d.convenios);
    g.tabela("CADOBRA", d.obras);
    g.tabela("DESCON", d.contas);
    g.tabela("PARAMORC", d.paramorc);
    g.tabela("PPA_CADASTRO", d.leis);
    g.tabela("PPA_PROGRAMA", d.programasPlano);
    g.tabela("PPA_ACOES", d.acoes);
    g.tabela("PPA_ACAOALT", d.alteracoesAcao);
    g.tabela("EXTRA", d.extras);
    g.tabela("DESDIS", d.fichas);
    // DESORC rows are FichaDespesa just like DESDIS, so the default overload would write them to
    // DESDIS; orcamento is named explicitly.
    g.tabela("DESORC", d.orcadas, [&](const FichaDespesa& l) { f.orcamento(l); });
    g.tabela("RECDIS", d.receitas);
    g.tabela("RECORC", d.receitasOrcadas);
    g.tabela("CADDECRETO", d.decretos);
    g.tabela("DESALD", d.alteracoes);
    g.tabela("DESPES", d.empenhos);
    g.tabela("DESSUB", d.liquidacoes);
    g.tabela("NOTA", d.notas);
    g.tabela("DESPESAD", d.bilhetes);
    g.tabela("DESCSUB", d.retencoes);
    g.tabela("ORDPAG", d.ordens);
    g.tabela("SUBORD", d.subordens);
    g.tabela("RATEIO_PAGAMENTO", d.rateios);
    g.tabela("RECEIT", d.arrecadacoes);
    g.tabela("TRANSFERENCIA", d.transferencias);
    g.tabela("CONPLA_TCE", d.plano);
    g.tabela("CONDIA_TCE", d.diario);
    g.tabela("TCEAL_GRUPO", d.gruposTce);
    g.tabela("TCEAL_SUBGRUPO", d.subgruposTce);
    g.tabela("TCEAL_VINCULO", d.vinculosTce);
    g.tabela("TCEAL_PUBL", d.publicacoes);
}

} // namespace tceal::demo::modelo
