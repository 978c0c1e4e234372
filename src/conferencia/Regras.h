#pragma once
// Apoio comum às verificações das famílias de regras.

#include "conferencia/Contexto.h"

#include <QHash>
#include <QSet>
#include <initializer_list>
#include <vector>

namespace tceal::conferencia {

// Posições dos campos; NaoConferida quando o leiaute não tem algum.
std::vector<int> campos(Contexto& c, const Tabela& t, std::initializer_list<const char*> nomes);

// Campos da chave de um documento, com CodUndGestora na frente quando a remessa
// tem mais de uma unidade gestora.
std::vector<int> chaveDe(Contexto& c, const Tabela& t, std::initializer_list<const char*> nomes);

// Valores dos campos do registro como estão no arquivo, unidos por "/".
QString juntar(const Tabela& t, qsizetype registro, const std::vector<int>& campos);

// Soma assinada (campo de sinal opcional, -1) por chave, na ordem da primeira aparição.
struct Somas {
    QHash<QString, Dinheiro> valor;
    QStringList ordem;
    void somar(const QString& chave, Dinheiro v);
};
Somas somarPorChave(Contexto& c, const Tabela& t, const std::vector<int>& chave, int campoValor,
                    int campoSinal = -1);

// Compara duas somas chave a chave (a ausente vale zero) e registra um achado por
// chave diferente, no arquivo e com o texto dos lados.
void compararSomas(Contexto& c, const Somas& a, const QString& arquivoA, const QString& ladoA,
                   const Somas& b, const QString& ladoB);

// Um arquivo que usa códigos de um cadastro: os seus campos e os do cadastro
// (vazio: os mesmos nomes), e registros que não contam (campo com tal valor).
struct Uso {
    const char* arquivo;
    std::initializer_list<const char*> campos;
    std::initializer_list<const char*> camposCadastro = {};
    const char* semCampo = nullptr;
    const char* semValor = nullptr;
    bool porUnidade = true; // o código é de cada unidade gestora (chaveDe)
};

// Chaves (campos unidos por "/") de todos os registros, por unidade (chaveDe) ou não.
QSet<QString> chavesDe(Contexto& c, const Tabela& t, std::initializer_list<const char*> nomes,
                       bool porUnidade = true);

// Todo código de cada uso existe no cadastro (ou está em `ignorados`): um achado
// por código ausente e arquivo que o usa, no primeiro registro. Usos cujo arquivo
// não é da referência, ou já apontado pela moldura, ficam de fora.
void referencia(Contexto& c, const char* cadastro, std::initializer_list<Uso> usos,
                const QStringList& ignorados = {});

// Aplica a moldura (arquivos presentes, bem formados, em Windows-1252, no leiaute)
// à remessa: as regras M01 a M06, que nascem na leitura.
void conferirMoldura(Contexto& c);

// Mês de uma data dd/mm/aaaa do leiaute (0 quando não é data).
int mesDaData(QByteArrayView data);

} // namespace tceal::conferencia
