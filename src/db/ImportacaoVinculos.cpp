#include "db/ImportacaoVinculos.h"

#include "core/Configuracao.h"
#include "core/NomesArquivo.h"
#include "core/PacoteDados.h"
#include "db/TDM.h"
#include "db/Transacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <exception>

namespace tceal {

namespace {

struct Coluna {
    QString nome;
    int largura;      // o campo do conjunto corta o que passar disso
    bool obrigatoria; // NOT NULL: a linha vazia não passa do post
};

using Copiados = QHash<QString, QString>;

struct Etapa {
    QString arquivo;
    QString select;
    QString tabela;
    QList<Coluna> colunas;
    QString (*textoErro)(const Copiados&);
};

const QList<Etapa>& etapas() {
    static const QList<Etapa> lista = {
        {QStringLiteral("TCEAL_GRUPO.XML"),
         QStringLiteral("SELECT A.* FROM TCEAL_GRUPO A"),
         QStringLiteral("TCEAL_GRUPO"),
         {{QStringLiteral("GRUPO"), 4, true},
          {QStringLiteral("DESCRICAO"), 255, false},
          {QStringLiteral("TCE"), 1, false},
          {QStringLiteral("DESDOBRA"), 1, false}},
         [](const Copiados& v) {
             return QStringLiteral("Erro ao importar o Grupo ") + v.value(QStringLiteral("GRUPO")) +
                    QStringLiteral("-") + v.value(QStringLiteral("DESCRICAO"));
         }},
        {QStringLiteral("TCEAL_SUBGRUPO.XML"),
         QStringLiteral("SELECT A.* FROM TCEAL_SUBGRUPO A"),
         QStringLiteral("TCEAL_SUBGRUPO"),
         {{QStringLiteral("GRUPO"), 4, true},
          {QStringLiteral("SUBGRUPO"), 2, true},
          {QStringLiteral("DESCRICAO"), 255, false},
          {QStringLiteral("TCE"), 1, false},
          {QStringLiteral("DESDOBRA"), 1, false}},
         [](const Copiados& v) {
             return QStringLiteral("Erro ao importar o Subgrupo ") +
                    v.value(QStringLiteral("GRUPO")) + QStringLiteral(".") +
                    v.value(QStringLiteral("SUBGRUPO")) + QStringLiteral("-") +
                    v.value(QStringLiteral("DESCRICAO"));
         }},
        {QStringLiteral("TCEAL_DESDOBRO.XML"),
         QStringLiteral("SELECT A.* FROM TCEAL_VINCULO A"),
         QStringLiteral("TCEAL_VINCULO"),
         {{QStringLiteral("GRUPO"), 4, true},
          {QStringLiteral("SUBGRUPO"), 2, true},
          {QStringLiteral("DESDOBRO"), 3, true},
          {QStringLiteral("DESCRICAO"), 150, false},
          {QStringLiteral("TCE"), 1, false}},
         [](const Copiados& v) {
             return QStringLiteral("Erro ao importar o Desdobro ") +
                    v.value(QStringLiteral("GRUPO")) + QStringLiteral(".") +
                    v.value(QStringLiteral("SUBGRUPO")) + QStringLiteral(".") +
                    v.value(QStringLiteral("DESDOBRO")) + QStringLiteral("-") +
                    v.value(QStringLiteral("DESCRICAO"));
         }},
    };
    return lista;
}

QString comandoInsert(const Etapa& e) {
    QStringList nomes, marcas;
    for (const Coluna& c : e.colunas) {
        nomes << c.nome;
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(e.tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// Uma etapa: devolve o texto de erro da entrada que não pôde ser copiada, ou
// vazio. Falhas de arquivo e de consulta sobem (mensagem geral).
QString importarEtapa(TDM& dm, const Etapa& e, const QString& caminho) {
    const PacoteDados pacote = PacoteDados::carregar(caminho);
    // a tabela de destino tem de se abrir; falhando, é a falha geral
    dm.CdsGeral.abrir(e.select);
    const std::unique_ptr<fb::Comando> insert = dm.Conexao.preparar(comandoInsert(e));
    for (qsizetype linha = 0; linha < pacote.linhas.size(); ++linha) {
        Copiados copiados;
        QVariantList valores;
        try {
            for (const Coluna& c : e.colunas) {
                // valor() falha quando o pacote não declara o campo
                const QString v = pacote.valor(linha, c.nome).left(c.largura);
                copiados.insert(c.nome, v);
                // texto vazio no campo do conjunto é nulo
                valores << (v.isEmpty() ? QVariant() : QVariant(v));
            }
        } catch (const std::exception&) {
            return e.textoErro(copiados);
        }
        // o post recusa a linha sem um campo obrigatório
        for (const Coluna& c : e.colunas)
            if (c.obrigatoria && copiados.value(c.nome).isEmpty())
                return e.textoErro(copiados);
        try {
            insert->executar(valores);
        } catch (const fb::Erro&) {
            // recusada pelo banco (chave repetida...): não é gravada e a etapa
            // segue; o Firebird desfaz só o comando e a transação continua válida
        }
    }
    return {};
}

} // namespace

bool VinculosAusentes(TDM& dm) {
    struct Fecha {
        ConjuntoConsulta& c;
        ~Fecha() { c.fechar(); }
    } fecha{dm.CdsAux};
    dm.CdsAux.abrir(kSqlPrimeiroGrupo);
    return dm.CdsAux.vazio();
}

ResultadoImportacao ImportarVinculos(TDM& dm, Mensagens& mensagens, Espera& espera,
                                     const QString& pastaTabdef) {
    const QString kErro = QStringLiteral("Erro");
    QStringList caminhos;
    for (const Etapa& e : etapas()) {
        const QString caminho = LocalizarSemCaixa(pastaTabdef, e.arquivo);
        if (caminho.isEmpty()) {
            mensagens.mostrar(kErro, Icone::Erro,
                              QStringLiteral("Efetue a atualização dos Arquivos "
                                             "Auxiliares do TABDEF(AUXTD8)!"));
            return ResultadoImportacao::ArquivoAusente;
        }
        caminhos << caminho;
    }

    espera.mostrar(QStringLiteral("Importando Vínculo do TCE/AL"));
    // sempre: fecha o conjunto compartilhado e tira a tela de espera
    struct Fim {
        TDM& dm;
        Espera& espera;
        ~Fim() {
            dm.CdsGeral.fechar();
            try {
                espera.esconder();
            } catch (...) {
                // nada a fazer numa tela que não fecha
            }
        }
    } fim{dm, espera};

    try {
        // Desfeita pelo destrutor em qualquer saída sem confirmação. Numa transação
        // já aberta por outro, só participa: quem a abriu confirma ou desfaz.
        fb::Transacao transacao(dm.Conexao);
        QString textoErro;
        for (qsizetype i = 0; i < etapas().size() && textoErro.isEmpty(); ++i)
            textoErro = importarEtapa(dm, etapas()[i], caminhos[i]);
        if (!textoErro.isEmpty()) {
            mensagens.mostrar(kErro, Icone::Erro, textoErro);
            return ResultadoImportacao::ErroEntrada;
        }
        transacao.confirmar();
        return ResultadoImportacao::Confirmada;
    } catch (const std::exception&) {
        mensagens.mostrar(kErro, Icone::Erro,
                          QStringLiteral("Erro ao Importar os Vinculos do TCE/AL"));
        return ResultadoImportacao::Falha;
    }
}

ResultadoImportacao ImportarVinculos(TDM& dm, Mensagens& mensagens, Espera& espera) {
    return ImportarVinculos(dm, mensagens, espera, BuscaCaminho(QStringLiteral("TD")));
}

ResultadoImportacao ImportarVinculosSeNecessario(TDM& dm, Mensagens& mensagens, Espera& espera) {
    if (!VinculosAusentes(dm))
        return ResultadoImportacao::NaoNecessaria;
    return ImportarVinculos(dm, mensagens, espera);
}

} // namespace tceal
