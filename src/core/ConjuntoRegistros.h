#pragma once
// Conjunto de registros: a tabela em memória de cada arquivo SICAP, com campos
// declarados uma vez. Os textos ficam em Windows-1252 (um byte por caractere),
// guardados por coluna num único bloco de bytes, porque um arquivo pode ter um
// milhão de registros.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>
#include <utility>
#include <vector>

namespace tceal {

enum class TipoCampo { Texto, Inteiro, Data };

// Data na forma curta do programa, "dd/mm/yyyy", com hora opcional " hh:mm[:ss]"
// (meia-noite quando falta). Falso quando o texto não é uma data válida.
bool lerDataHora(QStringView texto, QDate& data, QTime& hora);

struct DefinicaoCampo {
    DefinicaoCampo(QString nome_, TipoCampo tipo_ = TipoCampo::Texto, int tamanho_ = 20)
        : nome(std::move(nome_)), tipo(tipo_), tamanho(tamanho_) {}
    QString nome;
    TipoCampo tipo;
    int tamanho; // só para texto: máximo de caracteres
};

// Declaração estática de um conjunto, feita pelo gerador que o usa:
//   const DefinicaoConjunto kOrgao{"Orgao", {{"CodOrgao", TipoCampo::Texto, 2}, ...}};
struct DefinicaoConjunto {
    DefinicaoConjunto(QString nome_, std::vector<DefinicaoCampo> campos_, QString indice_ = {})
        : nome(std::move(nome_)), campos(std::move(campos_)), indice(std::move(indice_)) {}
    QString nome;
    std::vector<DefinicaoCampo> campos;
    QString indice; // campo do índice ascendente; vazio mantém a ordem de inclusão
};

class ConjuntoRegistros {
public:
    enum class Estado { Navegando, Editando, Inserindo };

    explicit ConjuntoRegistros(const DefinicaoConjunto& definicao);

    const QString& nome() const { return nome_; }
    qsizetype quantidadeCampos() const { return qsizetype(campos_.size()); }
    const DefinicaoCampo& campo(qsizetype i) const { return campos_[size_t(i)]; }
    // Sem distinguir maiúsculas; -1 quando não existe.
    qsizetype indiceCampo(QStringView nome) const;
    // Como indiceCampo, mas falha com Erro quando o campo não existe.
    qsizetype campoExistente(QStringView nome) const;

    // Índice ascendente num campo (vazio remove); os registros são reordenados.
    // Chaves iguais ficam na ordem de inclusão.
    void definirIndice(QStringView campo);
    qsizetype campoIndice() const { return indice_; }

    // Esvazia o conjunto e devolve a memória.
    void limpar();
    // Novo registro, todo nulo, que passa a ser o atual.
    void acrescentar();
    // Põe o registro atual em edição.
    void editar();
    // Guarda o registro em inclusão ou edição (na posição do índice, se houver).
    void gravar();
    // Desiste da inclusão ou desfaz a edição.
    void cancelar();
    Estado estado() const { return estado_; }

    // Registros gravados.
    qsizetype quantidade() const;

    // Percurso. Sair de uma inclusão ou edição grava o registro quando algum campo
    // mudou, e desiste dele quando nenhum mudou.
    void primeiro();
    void proximo();
    bool fim() const;
    qsizetype posicao() const { return pos_; }
    void irPara(qsizetype posicao);

    // Busca binária no índice: vai ao primeiro registro cuja chave é igual.
    bool localizar(QStringView chave);
    // Posições [início, fim) dos registros cuja chave (texto) começa com o prefixo.
    std::pair<qsizetype, qsizetype> faixaPrefixo(QStringView prefixo) const;

    // Campo do registro atual a partir de texto (o modo como os geradores gravam).
    void definir(qsizetype campo, QStringView texto);
    void definir(QStringView nomeCampo, QStringView texto);
    void definirNulo(qsizetype campo);
    void definirData(qsizetype campo, QDate data);

    // Leitura do registro atual: texto, decimal com "-", data "dd/mm/yyyy"; nulo é "".
    QString texto(qsizetype campo) const;
    QString texto(QStringView nomeCampo) const;
    bool nulo(qsizetype campo) const;
    bool nulo(QStringView nomeCampo) const;

    // Leitura pela posição, sem mexer no registro atual. Um texto nulo volta como
    // QString nula; um vazio, como QString vazia e não nula.
    QString textoEm(qsizetype posicao, qsizetype campo) const;
    bool nuloEm(qsizetype posicao, qsizetype campo) const;
    // Bytes Windows-1252 de um campo texto; vale até a próxima alteração do conjunto.
    QByteArrayView bytesEm(qsizetype posicao, qsizetype campo) const;
    qint32 inteiroEm(qsizetype posicao, qsizetype campo) const;
    QDate dataEm(qsizetype posicao, qsizetype campo) const;

private:
    // Valor de um campo num registro. Texto: até 4 bytes dentro de `dado`, senão
    // `dado` é a posição no bloco da coluna. Inteiro: o valor. Data: dia juliano.
    struct Celula {
        quint32 dado = 0;
        qint32 tam = -1; // -1 é nulo
    };
    struct Coluna {
        std::vector<Celula> celulas;
        QByteArray bloco;
    };

    quint32 linhaDaPosicao(qsizetype posicao) const;
    quint32 linhaAtual() const;
    void exigirEdicao() const;
    void sairDaEdicao();
    void posicionarNoIndice(quint32 linha);
    static QByteArrayView bytesDe(const Coluna& coluna, const Celula& celula);
    QByteArrayView bytesDaLinha(quint32 linha, qsizetype campo) const;
    int comparar(quint32 linhaA, quint32 linhaB) const;
    int compararChave(quint32 linha, QByteArrayView chave) const;
    void guardarTexto(qsizetype campo, quint32 linha, QByteArrayView bytes);
    QString textoDaLinha(quint32 linha, qsizetype campo) const;

    QString nome_;
    std::vector<DefinicaoCampo> campos_;
    std::vector<Coluna> colunas_;
    quint32 linhas_ = 0;         // linhas físicas, incluindo a em inclusão
    std::vector<quint32> ordem_; // linhas na ordem do índice
    qsizetype indice_ = -1;
    qsizetype pos_ = 0;
    Estado estado_ = Estado::Navegando;
    bool modificado_ = false;
    std::vector<Celula> antes_; // valores do registro ao entrar em edição
};

} // namespace tceal
