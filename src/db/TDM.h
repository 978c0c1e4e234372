#pragma once
// Módulo do banco de dados: a única conexão do programa e os conjuntos de
// consulta compartilhados (CdsGeral para os geradores, CdsAux para consultas
// pequenas). Sem janelas: as mensagens saem pela interface Mensagens.
//
// Biblioteca cliente: onde a suíte carrega gds32.dll (ou o nome da chave DLL
// do Qova.ini), aqui se carrega por dlopen a biblioteca libfbclient com o nome
// da chave DLL quando ela não está em branco, senão "libfbclient.so.2", como
// escrito: um nome sem barra é procurado nos caminhos de bibliotecas do sistema
// (LD_LIBRARY_PATH, ld.so.cache, /usr/lib...); um caminho (as instalações costumam
// trazer o completo) é carregado desse caminho.
// A verificação da biblioteca do driver (dbxfb.dll na suíte) passa a ser a
// verificação de que essa biblioteca cliente abre.

#include "core/Mensagens.h"
#include "db/Firebird.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tceal {

// Conjunto de consulta: roda um SQL, traz todas as linhas para a memória e as
// percorre da primeira à última, lendo colunas pelo nome. Aceita um filtro
// local de linhas, que a contagem e o percurso respeitam.
class ConjuntoConsulta {
public:
    explicit ConjuntoConsulta(QString nome = {}, fb::Conexao* conexao = nullptr);

    const QString& nome() const { return nome_; }
    void definirConexao(fb::Conexao* conexao) { conexao_ = conexao; }

    // Abre com o SQL dado (todas as linhas são buscadas) e vai à primeira linha.
    // Fechar (e portanto reabrir) tira o filtro: cada consulta começa com todas
    // as linhas, e quem quer filtro o põe depois de abrir.
    void abrir(const QString& sql, const QVariantList& parametros = {});
    void fechar();
    bool ativo() const { return ativo_; }
    const QString& sql() const { return sql_; }

    // Percurso sobre as linhas visíveis (as que passam no filtro).
    void primeiro();
    void proximo();
    bool fim() const { return fim_; }
    bool vazio() const { return quantidade() == 0; }
    int quantidade() const; // RecordCount
    int posicao() const { return atual_; }

    // Colunas da linha atual, pelo nome (sem distinção de caixa). Nome
    // desconhecido falha com tceal::Erro "Field 'X' not found" (com o nome do
    // conjunto à frente, como nos conjuntos de dados da suíte).
    QString campo(QStringView nome) const; // nas formas de texto da suíte
    const fb::Valor& valor(QStringView nome) const;
    bool nulo(QStringView nome) const { return valor(nome).nulo(); }
    qint64 inteiro(QStringView nome) const;
    fb::Decimal decimal(QStringView nome) const; // exato
    double real(QStringView nome) const;
    QDate data(QStringView nome) const;
    bool existeCampo(QStringView nome) const;
    int indiceCampo(QStringView nome) const; // falha quando não existe

    // Filtro local: só as linhas em que o predicado é verdadeiro ficam visíveis.
    // Aplicado na hora sobre o conjunto aberto; volta para a primeira linha.
    using Predicado = std::function<bool(const fb::Resultado&, int linha)>;
    void filtrar(Predicado predicado);
    // Linhas cuja coluna é igual ao valor: numericamente quando a coluna é
    // numérica e o valor é um número ("00003" = 3), senão como texto. Nulo
    // nunca é igual.
    void filtrarIgual(const QString& coluna, const QString& valor);
    void removerFiltro();
    bool filtrado() const { return bool(predicado_); }

    const fb::Resultado& resultado() const { return resultado_; }

private:
    void aplicarFiltro();
    int linhaReal() const; // índice no Resultado da linha atual; -1 sem linha
    [[noreturn]] void campoInexistente(QStringView nome) const;

    QString nome_;
    fb::Conexao* conexao_;
    QString sql_;
    fb::Resultado resultado_;
    bool ativo_ = false;
    Predicado predicado_;
    std::vector<int> visiveis_; // só com filtro
    int atual_ = 0;
    bool fim_ = true;
};

// O módulo de banco de dados.
class TDM {
public:
    explicit TDM(Mensagens& mensagens);
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    fb::Conexao Conexao;
    ConjuntoConsulta CdsGeral;
    ConjuntoConsulta CdsAux;

    // Chamado quando o programa deve terminar (biblioteca do driver ausente).
    std::function<void()> aoPedirEncerramento;
    bool encerramentoPedido() const { return encerramentoPedido_; }

    // Preparo da conexão, feito antes de cada abertura: confere a biblioteca
    // (mostrando a mensagem e pedindo o fim do programa quando ela não abre) e
    // monta os parâmetros a partir do Qova.ini.
    fb::Conexao::Parametros prepararConexao();
    // Prepara e abre a conexão; falha com fb::Erro (quem chama mostra
    // "Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!").
    void conectar();

    // Segunda conexão, curta, para consultar o bloqueio do banco: mesmos
    // parâmetros; biblioteca = DLL quando não vazia, senão a padrão.
    std::unique_ptr<fb::Conexao> abrirSegundaConexao() const;

private:
    Mensagens& mensagens_;
    bool encerramentoPedido_ = false;
};

// Texto da mensagem de biblioteca do driver ausente, com o valor que não carregou.
QString mensagemBibliotecaAusente(const QString& biblioteca);

} // namespace tceal
