#pragma once
// Camada fina sobre a biblioteca cliente do Firebird (libfbclient, API isc_*).
// A conexão não pede conjunto de caracteres (lc_ctype NONE): os bytes passam
// inalterados nos dois sentidos. Textos chegam e saem em Windows-1252, como a
// suíte os guarda; aqui eles já vêm convertidos de/para QString.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tceal::fb {

// Erro do banco: what()/texto() trazem o texto do servidor como ele o escreve
// (linhas de fb_interpret unidas por "\n"), sem tradução.
class Erro : public std::runtime_error {
public:
    Erro(const QString& texto, long sqlcode = 0);
    const QString& texto() const { return texto_; }
    long sqlcode() const { return sqlcode_; }

private:
    QString texto_;
    long sqlcode_;
};

// Isolamento de uma transação explícita.
enum class Isolamento {
    LeituraConfirmada, // read committed, record version, wait (o padrão da suíte)
    Instantaneo,       // snapshot (concurrency), wait
    InstantaneoLeitura // snapshot somente leitura: a remessa lê um único momento do banco
};

// Valor de uma coluna como o servidor o entrega.
struct Valor {
    enum class Tipo { Nulo, Texto, Inteiro, Decimal, Real, Data, Hora, DataHora, Logico };
    Tipo tipo = Tipo::Nulo;
    QString texto;         // Texto (também blobs de texto)
    qint64 inteiro = 0;    // Inteiro; Decimal = inteiro / 10^escala; Logico = 0/1
    int escala = 0;        // casas decimais de Decimal (NUMERIC/DECIMAL)
    double real = 0;       // Real (FLOAT, DOUBLE PRECISION)
    QDate data;            // Data, DataHora
    int milissegundos = 0; // Hora, DataHora: milissegundos desde 00:00
};

// Texto de um valor nas formas da suíte (vírgula decimal sem agrupamento e sem
// zeros finais, datas dd/mm/yyyy, nulo como texto vazio; CHAR mantém os brancos).
QString textoSuite(const Valor& v);

// Resultado de uma consulta com todas as linhas já buscadas.
class Resultado {
public:
    int colunas() const { return int(nomes_.size()); }
    const QString& nome(int coluna) const { return nomes_[coluna]; }
    // Índice da coluna pelo nome (sem distinção de caixa); -1 quando não existe.
    int indice(const QString& nome) const;
    int linhas() const { return colunas() ? int(valores_.size() / nomes_.size()) : 0; }
    const Valor& valor(int linha, int coluna) const {
        return valores_[linha * nomes_.size() + coluna];
    }
    QString texto(int linha, int coluna) const { return textoSuite(valor(linha, coluna)); }

    // Preenchimento (usado pela camada de acesso)
    void definirColunas(QStringList nomes);
    void acrescentar(std::vector<Valor>&& linha);

private:
    QStringList nomes_;
    std::vector<Valor> valores_;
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
    void executar(const QString& sql, const QVariantList& parametros = {});
    // Consulta com todas as linhas buscadas.
    Resultado consultar(const QString& sql, const QVariantList& parametros = {});
    // Comando preparado para execuções repetidas (cargas em massa).
    std::unique_ptr<Comando> preparar(const QString& sql);
    // Roteiro de DDL/DML separado por ";" (entende SET TERM); comentários -- e /* */.
    void executarRoteiro(const QString& roteiro);

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    std::unique_ptr<Impl> d_;
};

class Comando {
public:
    virtual ~Comando() = default;
    virtual void executar(const QVariantList& parametros) = 0;
    virtual Resultado consultar(const QVariantList& parametros) = 0;
};

} // namespace tceal::fb
