#pragma once
// Gravação de linhas da suíte, para a demonstração e para os bancos pequenos dos
// testes: cada estrutura de Linhas.h vira um INSERT preparado uma vez por tabela.
// Quem chama decide as transações (cargas grandes: uma por tabela).

#include "Linhas.h"
#include "db/Firebird.h"

#include <QHash>
#include <QVariant>
#include <memory>

namespace tceal::demo {

// Texto do valor em centavos com ponto decimal ("-80.00"), forma que o servidor
// converte sem perda para NUMERIC.
QString textoValor(Centavos valor);

class Fixture {
public:
    explicit Fixture(fb::Conexao& conexao);
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    fb::Conexao& conexao() { return c_; }

    // Cria o arquivo do banco (apagando um anterior) com todo o DDL da suíte e deixa
    // a conexão aberta nele.
    static void criarBanco(fb::Conexao& conexao, const QString& arquivo);

    void inserir(const Instalacao& l);
    void inserir(const Entidade& l);
    void inserir(const Poder& l);
    void inserir(const Unidade& l);
    void funcao(const Classificacao& l);
    void subfuncao(const Classificacao& l);
    void projativ(const Classificacao& l);
    void inserir(const Programa& l);
    int inserir(const Fornecedor& l);
    void inserir(const VinculoSuite& l);
    void inserir(const Licitacao& l);
    void inserir(const Contrato& l);
    void inserir(const Convenio& l);
    void inserir(const Obra& l);
    void inserir(const ContaBancaria& l);
    void inserir(const Paramorc& l);
    int inserir(const LeiPlano& l);
    int inserir(const ProgramaPlano& l);
    int inserir(const AcaoPlano& l);
    void inserir(const AlteracaoAcao& l);
    int inserir(const FichaDespesa& l);    // DESDIS
    void orcamento(const FichaDespesa& l); // DESORC (a ficha tem de vir preenchida)
    int inserir(const FichaExtra& l);
    int inserir(const FichaReceita& l);   // RECDIS
    void inserir(const ReceitaOrcada& l); // RECORC
    int inserir(const Decreto& l);
    int inserir(const AlteracaoDotacao& l);
    int inserir(const Empenho& l); // devolve PKEMP
    void inserir(const Liquidacao& l);
    void inserir(const NotaFiscal& l);
    void inserir(const Bilhete& l);
    void inserir(const Retencao& l);
    int inserir(const OrdemPagamento& l); // devolve ORDPG
    void inserir(const LiquidacaoOrdem& l);
    int inserir(const Rateio& l);
    int inserir(const Arrecadacao& l);
    int inserir(const Transferencia& l);
    void inserir(const ContaPlano& l); // N1..N10 pelo código
    int inserir(const Lancamento& l);
    void inserir(const GrupoTce& l);
    void inserir(const SubgrupoTce& l);
    void inserir(const VinculoTce& l);
    int inserir(const Publicacao& l);

    // Cadastros que quase todo teste de gerador precisa, coerentes com os padrões de
    // Linhas.h: instalação (2012, entidade 1), entidade, poder, unidade, função,
    // subfunção, programa, projeto/atividade, vínculo 001/001 e o fornecedor 1.
    void cadastrosBasicos();

    // Partida dobrada no diário do TCE (valor negativo inverte as contas).
    void partida(QDate data, const QString& debito, const QString& credito, Centavos valor,
                 int ie = 2, int ug = 1);

    // Conta do plano pelo código pontilhado ("1.9.2.4.1.01.01"); devolve o código.
    QString conta(QStringView pontilhado, const QString& titulo, const QString& tipo = "A",
                  const QString& grupo = "F", const QString& dc = "D");

    // Próximo número livre de uma coluna de chave (MAX + 1 na primeira vez).
    int proximo(const QString& tabela, const QString& coluna);

private:
    void gravar(const QString& tabela, const QStringList& colunas, const QVariantList& valores);
    int chave(int informada, const QString& tabela, const QString& coluna);

    fb::Conexao& c_;
    QHash<QString, std::shared_ptr<fb::Comando>> comandos_;
    QHash<QString, int> ultimos_;
};

} // namespace tceal::demo
