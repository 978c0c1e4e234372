#pragma once
// Conjunto editável das janelas de parâmetros: as linhas de uma tabela em
// memória, a linha atual com o seu estado (navegando, editando, inserindo) e o
// registro de mudanças (inclusões, alterações, exclusões) que só chega ao banco
// quando aplicado. Uma linha alterada ou excluída é achada no banco por todos
// os valores lidos: se alguém a mudou depois da leitura, a mudança falha.
// Sem janelas: as telas ficam em src/params.

#include "db/Firebird.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace tceal {

struct ColunaEditavel {
    enum class Tipo { Texto, Inteiro, Decimal, Real, Data, Hora, DataHora, TextoLongo };
    QString nome;
    Tipo tipo = Tipo::Texto;
    int tamanho = 0; // caracteres (textos)
    int escala = 0;  // casas decimais (Decimal)
    bool daTabela = false;
    bool chave = false; // parte da chave primária
    // Entra no WHERE das alterações e exclusões. Textos longos não entram, e
    // hora/data-hora também não: a leitura em milissegundos perde a fração
    // que o banco guarda e a linha nunca seria achada.
    bool comparavel() const {
        return daTabela && tipo != Tipo::TextoLongo && tipo != Tipo::Hora && tipo != Tipo::DataHora;
    }
};

class ConjuntoEditavel {
public:
    enum class Estado { Navegando, Editando, Inserindo };

    ConjuntoEditavel(fb::Conexao& conexao, QString tabela);

    const QString& tabela() const { return tabela_; }

    // Carrega as linhas (todas) e descarta qualquer mudança pendente.
    void abrir(const QString& sql, const QVariantList& parametros = {});
    void fechar();
    bool ativo() const { return ativo_; }

    int colunas() const { return int(colunas_.size()); }
    const ColunaEditavel& coluna(int i) const { return colunas_[size_t(i)]; }
    int indice(QStringView nome) const; // -1 quando não existe

    int quantidade() const { return int(linhas_.size()); }
    bool vazio() const { return linhas_.empty(); }
    int atual() const { return atual_; }
    Estado estado() const { return estado_; }
    bool editando() const { return estado_ != Estado::Navegando; }

    // Valores: da linha atual em edição vêm do buffer de edição.
    QVariant valor(int linha, int coluna) const;
    QVariant valor(QStringView nome) const; // linha atual
    // Texto nas formas da suíte (datas dd/mm/yyyy, vírgula decimal, nulo vazio).
    QString texto(int linha, int coluna) const;
    QString texto(QStringView nome) const;

    // Vai para outra linha; editando, grava antes (e fica onde está se a
    // gravação for recusada). Devolve true quando mudou de linha.
    bool irPara(int linha);

    // Edição da linha atual (sem efeito quando já está editando).
    void editar();
    // Linha nova no fim, em inclusão, com os valores iniciais dados.
    void acrescentar(const QHash<QString, QVariant>& iniciais = {});
    // Muda um campo da linha atual; navegando, passa a editar.
    void definir(QStringView nome, const QVariant& valor);
    void definir(int coluna, const QVariant& valor);
    // Texto do usuário convertido pelo tipo da coluna; false quando não converte.
    bool definirTexto(int coluna, const QString& texto);

    // Regra da janela antes de gravar; false recusa (a linha continua em edição).
    std::function<bool()> antesDeGravar;
    // Regra antes de incluir; false recusa em silêncio.
    std::function<bool()> antesDeIncluir;

    // Põe a edição no registro de mudanças. false quando recusada.
    bool gravar();
    // Desiste da edição da linha atual (a inclusão some).
    void cancelar();
    // Exclui a linha atual para o registro de mudanças.
    void excluir();

    int mudancasPendentes() const { return int(registro_.size()); }
    // Linha com mudança ainda não gravada: registrada, ou em edição com algum
    // valor diferente do que a linha tinha.
    bool linhaAlterada(int linha) const;
    // Alguma mudança ainda não gravada (registrada ou na linha em edição).
    bool alterado() const;
    // Volta todas as linhas ao que foi lido (ou gravado por último).
    void descartarMudancas();

    // Aplica cada mudança na transação atual da conexão, tentando todas. Devolve
    // quantas falharam; os textos de erro do banco vão para *erros. Nada muda na
    // memória: só concluirAplicacao (depois do commit) dá as mudanças por gravadas.
    int aplicar(QStringList* erros = nullptr);
    // Depois do commit: as linhas passam a ser o que o banco guarda (com o que os
    // gatilhos preencheram) e o registro de mudanças se esvazia.
    void concluirAplicacao();

    // Relê do banco, pela chave primária, a linha dada (fora de edição).
    bool relerLinha(int linha);

private:
    enum class TipoMudanca { Inclusao, Alteracao, Exclusao };
    struct Linha {
        int id = 0;
        QVariantList valores;
    };
    struct Mudanca {
        TipoMudanca tipo;
        int id;
    };

    void lerColunas(const fb::Resultado& r);
    int posicaoDe(int id) const;
    void registrar(TipoMudanca tipo, int id);
    bool aplicarUma(const Mudanca& m, QStringList* erros);
    QString selecaoRelida() const;
    QVariantList lidaPelaChave(const QVariantList& valores) const;
    QVariantList mesclarLongos(QVariantList relida, const QVariantList& atuais) const;
    QVariantList lidaDoResultado(const fb::Resultado& r, int linha) const;
    void onde(const QVariantList& originais, QString& sql, QVariantList& parametros) const;

    fb::Conexao& conexao_;
    QString tabela_;
    std::vector<ColunaEditavel> colunas_;
    std::vector<Linha> linhas_;
    QHash<int, QVariantList> originais_; // id -> valores lidos (linhas que existem no banco)
    std::vector<int> ordemOriginal_;
    std::vector<Mudanca> registro_;
    QHash<int, QVariantList> relidas_; // valores devolvidos pelo banco na aplicação
    QVariantList buffer_;
    Estado estado_ = Estado::Navegando;
    int atual_ = -1;
    int proximoId_ = 1;
    bool ativo_ = false;
};

// Valor do banco para o parâmetro de um comando (decimal exato como texto com ponto).
QVariant variantDoValor(const fb::Valor& v);

} // namespace tceal
