#pragma once
// O que uma verificação do catálogo vê: a pasta conferida, as pastas irmãs do
// mesmo ano, as tabelas dos arquivos e o registro dos achados.

#include "conferencia/Catalogo.h"
#include "conferencia/Pasta.h"
#include "conferencia/Valores.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

namespace tceal::conferencia {

// A regra não pôde ser conferida: falta um arquivo, ou ele não se lê.
struct NaoConferida {
    QString motivo;
    bool irma = false; // o que falta é de uma pasta irmã (vira achado "não conferida")
};

// A regra não se aplica a esta remessa (o bimestre 01 não tem bimestre anterior).
struct NaoAplicavel {};

class Contexto {
public:
    Contexto(Pasta& remessa, std::vector<std::unique_ptr<Pasta>> irmas);

    const Regra& regra() const { return *regra_; }
    void definirRegra(const Regra& r) { regra_ = &r; }
    Pasta& remessa() { return remessa_; }
    const IdentificacaoPasta& id() const { return remessa_.id; }

    // Tabela de um arquivo da remessa; NaoConferida quando falta ou está malformada.
    const Tabela& tabela(const QString& arquivo);
    // A mesma, ou nullptr quando o arquivo não é da referência ou não se pode usar.
    const Tabela* opcional(const QString& arquivo);
    // Tabela de um arquivo de uma pasta irmã.
    const Tabela& tabelaDe(Pasta& pasta, const QString& arquivo);

    // Remessa do bimestre anterior: NaoAplicavel no 01, NaoConferida quando falta.
    Pasta& anterior();
    // Remessas dos bimestres anteriores que estão ao lado; `faltam` recebe os nomes
    // das que faltam.
    std::vector<Pasta*> anteriores(QStringList& faltam);
    // A ORC_INICIAL do mesmo ano; NaoConferida quando falta.
    Pasta& orcamento();

    // A remessa tem registros de mais de uma unidade gestora (remessa de todas as
    // entidades): os números dos documentos só são únicos dentro de cada uma.
    bool variasUnidades();

    // Posição do campo; NaoConferida quando o leiaute do arquivo não o tem.
    int campo(const Tabela& t, const char* nome);

    // Um achado da regra atual; a causa usual da regra completa a mensagem.
    void achado(const QString& arquivo, const QString& registro, const QString& mensagem);
    void achado(const Tabela& t, qsizetype registro, const QString& mensagem);
    // Um achado de outra regra do catálogo (a moldura, a forma dos valores).
    void achadoDe(const Regra& r, const QString& arquivo, const QString& registro,
                  const QString& mensagem);
    // "Não conferida" da regra atual, indicativo, uma vez.
    void naoConferida(const QString& motivo);

    // Dinheiro na forma do tribunal; ilegível vira achado da forma dos valores e vale 0.
    Dinheiro dinheiro(const Tabela& t, qsizetype registro, int campo);
    // O mesmo com o sinal do campo de sinal ("+" ou "-").
    Dinheiro assinado(const Tabela& t, qsizetype registro, int campoValor, int campoSinal);

    int naoConferidas() const { return naoConferidas_; }
    // Achados na ordem em que foram registrados, mais os resumos dos cortados.
    std::vector<Achado> achados() const;

private:
    Pasta& remessa_;
    std::vector<std::unique_ptr<Pasta>> irmas_;
    const Regra* regra_ = nullptr;
    int naoConferidas_ = 0;
    int variasUnidades_ = -1; // -1: ainda não calculado
    std::vector<Achado> achados_;
    QHash<QString, int> porRegraArquivo_; // "regra\tarquivo" -> achados registrados
    QSet<QString> valoresRuins_;          // arquivo/registro/campo já apontados
};

// Mensagem de uma comparação: os dois lados, a diferença.
QString comparacao(const QString& ladoA, Dinheiro a, const QString& ladoB, Dinheiro b);

} // namespace tceal::conferencia
