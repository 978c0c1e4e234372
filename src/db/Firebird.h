#pragma once
// Camada fina sobre a biblioteca cliente do Firebird (libfbclient, API isc_*).
// A conexão não pede conjunto de caracteres (lc_ctype NONE): os bytes passam
// inalterados nos dois sentidos. Textos chegam e saem em Windows-1252, como a
// suíte os guarda; aqui eles já vêm convertidos de/para QString.
//
// A biblioteca cliente é carregada em tempo de execução (dlopen) pelo nome que
// a instalação escolhe (chave DLL do Qova.ini); um nome sem barra é procurado
// nos caminhos de bibliotecas do sistema, um caminho é aberto como está.

#include "core/Erros.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tceal::fb {

// Biblioteca cliente usada quando a instalação não escolhe outra.
inline const QString kBibliotecaPadrao = QStringLiteral("libfbclient.so.2");

// Erro do banco: what()/texto() trazem o texto do servidor como ele o escreve
// (linhas de fb_interpret unidas por "\n"), sem tradução. É um tceal::Erro:
// chega ao usuário como o próprio texto.
class Erro : public tceal::Erro {
public:
    explicit Erro(const QString& texto, long sqlcode = 0) : tceal::Erro(texto), sqlcode_(sqlcode) {}
    long sqlcode() const { return sqlcode_; }

private:
    long sqlcode_;
};

// true quando a biblioteca cliente abre e tem as funções que usamos.
// Em *motivo* volta o texto do dlerror quando não abre.
bool bibliotecaDisponivel(const QString& biblioteca, QString* motivo = nullptr);

// Isolamento de uma transação explícita.
enum class Isolamento {
    LeituraConfirmada, // read committed, record version, wait (o padrão da suíte)
    Instantaneo,       // snapshot (concurrency), wait
    InstantaneoLeitura // snapshot somente leitura: a remessa lê um único momento do banco
};

// Número exato de NUMERIC/DECIMAL: inteiro / 10^escala.
struct Decimal {
    qint64 inteiro = 0;
    int escala = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// Valor de uma coluna como o servidor o entrega. Pequeno (16 bytes) para que
// um milhão de linhas não custe uma alocação por célula: o texto é uma vista
// sobre bytes Windows-1252 guardados pelo Resultado, que precisa viver mais
// que o Valor.
class Valor {
public:
    enum class Tipo : quint8 { Nulo, Texto, Inteiro, Decimal, Real, Data, Hora, DataHora, Logico };

    Valor() = default;
    static Valor deTexto(const char* bytes, qsizetype tamanho); // vista, não copia
    static Valor deInteiro(qint64 v);
    static Valor deDecimal(qint64 inteiro, int escala);
    static Valor deReal(double v);
    static Valor deData(const QDate& d);
    static Valor deHora(int milissegundos);
    static Valor deDataHora(const QDate& d, int milissegundos);
    static Valor deLogico(bool v);

    Tipo tipo() const { return tipo_; }
    bool nulo() const { return tipo_ == Tipo::Nulo; }

    // Texto: os caracteres (CHAR mantém os brancos); bytes() sem conversão.
    QString texto() const;
    QByteArrayView bytes() const;
    // Inteiro e Logico; Decimal dá o inteiro sem escala; Real truncado.
    qint64 inteiro() const;
    int escala() const { return tipo_ == Tipo::Decimal ? aux_ : 0; }
    fb::Decimal decimal() const;
    double real() const; // Real, Inteiro e Decimal
    QDate data() const;  // Data e DataHora
    int milissegundos() const { return tipo_ == Tipo::Hora || tipo_ == Tipo::DataHora ? aux_ : 0; }
    bool logico() const { return tipo_ == Tipo::Logico && u_.i != 0; }

private:
    union {
        qint64 i; // inteiro, decimal, dia juliano, lógico
        double r;
        const char* p;
    } u_{0};
    qint32 aux_ = 0; // tamanho do texto, escala ou milissegundos
    Tipo tipo_ = Tipo::Nulo;
};

// Texto de um valor nas formas da suíte (vírgula decimal sem agrupamento e sem
// zeros finais, datas dd/mm/yyyy, nulo como texto vazio; CHAR mantém os brancos).
QString textoSuite(const Valor& v);

// Resultado de uma consulta com todas as linhas já buscadas. Só se move: os
// valores de texto apontam para blocos de bytes que ele guarda.
class Resultado {
public:
    Resultado();
    ~Resultado();
    Resultado(Resultado&&) noexcept;
    Resultado& operator=(Resultado&&) noexcept;
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;

    int colunas() const { return int(nomes_.size()); }
    const QString& nome(int coluna) const { return nomes_[coluna]; }
    // Índice da coluna pelo nome (sem distinção de caixa); -1 quando não existe.
    int indice(QStringView nome) const;
    int linhas() const { return colunas() ? int(valores_.size() / nomes_.size()) : 0; }
    const Valor& valor(int linha, int coluna) const {
        return valores_[size_t(linha) * size_t(nomes_.size()) + size_t(coluna)];
    }
    QString texto(int linha, int coluna) const { return textoSuite(valor(linha, coluna)); }

    // Preenchimento (usado pela camada de acesso). Nomes repetidos ganham "_1",
    // "_2"..., como os campos de um conjunto de dados.
    void definirColunas(const QStringList& nomes);
    // Nova linha de valores nulos; devolve o primeiro deles.
    Valor* novaLinha();
    // Copia bytes para os blocos do resultado; o endereço devolvido não muda.
    const char* guardar(const char* bytes, qsizetype tamanho);

private:
    struct Blocos;
    int indiceLinear(QStringView nome) const;
    int indiceSemPista(QStringView nome) const;
    void montarPorNome();

    QStringList nomes_;
    // Tabela de espalhamento (endereçamento aberto, -1 livre) dos nomes, sem caixa:
    // a busca pelo nome roda para cada campo de cada linha. Vazia quando algum
    // nome não é ASCII (aí a busca é coluna a coluna, com a dobra de caixa do Qt).
    std::vector<int> porNome_;
    // Últimos nomes achados, pelo endereço do texto pedido.
    struct Pista {
        const QChar* dados = nullptr;
        int indice = -1;
    };
    mutable std::array<Pista, 256> pistas_{};
    std::vector<Valor> valores_;
    std::unique_ptr<Blocos> blocos_;
};

class Comando;

// Uma conexão. Fora de transação explícita cada comando roda e é confirmado
// sozinho (leitura confirmada), como na suíte.
class Conexao {
public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    struct Parametros {
        QString banco; // caminho local (motor embutido) ou host:caminho
        QString usuario = "XQVQOVA8";
        QString senha = "mebt";
        QString papel = "RoleName";
        int dialeto = 3;
        QString biblioteca = kBibliotecaPadrao; // biblioteca cliente (dlopen)
    };

    void abrir(const Parametros& p);
    void fechar();
    bool aberta() const;

    // Cria um banco novo (Windows-1252 por padrão) e deixa a conexão aberta nele.
    void criarBanco(const Parametros& p, const QString& charset = "WIN1252", int pagina = 8192);

    void iniciarTransacao(Isolamento iso = Isolamento::LeituraConfirmada);
    void confirmar(); // commit
    void desfazer();  // rollback
    bool emTransacao() const;

    // Comandos sem resultado (DDL, INSERT, UPDATE, DELETE). Parâmetros posicionais "?".
    // Parâmetros: QString (vai em Windows-1252), QByteArray (bytes como estão),
    // int/qlonglong, double, QDate, QTime, QDateTime, bool; QVariant nulo = NULL.
    void executar(const QString& sql, const QVariantList& parametros = {});
    // O mesmo, devolvendo quantas linhas o comando alterou, incluiu ou excluiu.
    qint64 executarContando(const QString& sql, const QVariantList& parametros = {});
    // Consulta com todas as linhas buscadas.
    Resultado consultar(const QString& sql, const QVariantList& parametros = {});
    // Comando preparado para execuções repetidas (cargas em massa: prepare uma vez,
    // execute dentro de uma transação explícita).
    std::unique_ptr<Comando> preparar(const QString& sql);
    // Roteiro de DDL/DML separado por ";" (entende SET TERM); comentários -- e /* */.
    // Cada comando é confirmado sozinho, salvo dentro de transação explícita.
    void executarRoteiro(const QString& roteiro);

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    std::shared_ptr<Impl> d_;
};

class Comando {
public:
    virtual ~Comando() = default;
    virtual void executar(const QVariantList& parametros) = 0;
    virtual Resultado consultar(const QVariantList& parametros) = 0;
};

// Divide um roteiro nos seus comandos, sem o terminador, como faz o isql:
// "SET TERM x ;" troca o terminador; aspas e comentários são respeitados;
// comandos vazios e só de comentário somem; comandos próprios do isql (SET TERM,
// SET SQL DIALECT, SET NAMES, SET AUTODDL...) não aparecem.
QStringList dividirRoteiro(const QString& roteiro);

} // namespace tceal::fb
