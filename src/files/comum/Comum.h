#pragma once
// Peças comuns dos geradores: cada arquivo declara seus campos uma vez, junto
// com a origem do valor (coluna da consulta ou campo da execução) e o
// FormataCampo que ele recebe; a declaração serve ao conjunto e ao preenchimento.

#include "core/ConjuntoRegistros.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace tceal {

class ContextoArquivo;

// De onde vem o valor de um campo.
enum class Fonte {
    Coluna,    // coluna da linha atual da consulta
    Bimestre,  // campo Bim da execução
    Exercicio, // campo Ano da execução
    Gerador    // preenchido pelo próprio gerador (regras e composições)
};

struct Campo {
    QString nome;
    TipoCampo tipo;
    int tamanho;
    Fonte fonte;
    QString formato; // tipo do FormataCampo: "S", "I", "D" ou "V"
    QString coluna;
    int largura;
};

// Campo texto vindo de uma coluna; largura 0 usa o tamanho do campo.
Campo DaColuna(const QString& nome, int tamanho, const char* formato, const QString& coluna,
               int largura = 0);
// Campo que o gerador preenche por conta própria.
Campo DoGerador(const QString& nome, int tamanho = 20, TipoCampo tipo = TipoCampo::Texto);

// O cabeçalho de quase todo arquivo: CodUndGestora ("I", 14), Bimestre ("I", 1)
// e Exercicio ("S", 4). O tipo declarado de Bimestre e Exercicio muda de arquivo
// para arquivo (inteiro ou texto de 1 e 4); o texto escrito é o mesmo.
Campo CampoUndGestora(const QString& coluna = QStringLiteral("CODUNDGESTORA"));
Campo CampoBimestre(TipoCampo tipo);
Campo CampoExercicio(TipoCampo tipo);

// Declaração do conjunto de registros na ordem dos campos.
DefinicaoConjunto Conjunto(const QString& nome, const std::vector<Campo>& campos);

// Preenche o registro atual com os campos que vêm da consulta ou da execução;
// os de Fonte::Gerador ficam para quem chama.
void PreencherCampos(ContextoArquivo& g, ConjuntoRegistros& conjunto,
                     const std::vector<Campo>& campos);

// Roda a consulta com o filtro de entidade e inclui um registro por linha,
// preenchido pelos campos e completado por `extra`. Falso quando cancelado.
bool GerarPorLinha(ContextoArquivo& g, ConjuntoRegistros& conjunto, const QString& sql,
                   const std::vector<Campo>& campos, const std::function<void()>& extra = {});

// A consulta do orçamento quando Bim é "00", senão a do bimestre.
const QString& PorReferencia(const ContextoArquivo& g, const QString& orcamento,
                             const QString& bimestre);

// Texto lido como inteiro: vazio (coluna nula) vale 0; outro texto que não é
// inteiro falha com ErroConversao.
qint64 LeInteiro(const QString& texto);
// Coluna da linha atual lida como inteiro.
qint64 InteiroDaColuna(const ContextoArquivo& g, const QString& coluna);
// Inteiro com ao menos `digitos` algarismos, zeros à esquerda (máscaras "00", "0000000").
QString ComZeros(qint64 valor, int digitos);

// Uma regra de CASE: a condição (com um complemento opcional) e o código que ela dá.
struct Regra {
    const char* condicao;
    const char* codigo;
    const char* complemento = "";
};
// "CASE WHEN ... THEN ... [ELSE senao] END AS alias"; sem `senao` a regra que
// falta dá nulo.
QString CasoDeRegras(std::initializer_list<Regra> regras, const QString& senao,
                     const QString& alias);

// Número composto do empenho: ANOEMPENHO, mês com dois dígitos e número com sete
// (2012 + 03 + 0000042); nulo vale 0. Sem FormataCampo (o arquivo de pagamentos o
// grava assim).
QString EmpenhoComposto(const ContextoArquivo& g,
                        const QString& colunaNumero = QStringLiteral("NUMEROEMPENHO"));
// O mesmo, já pelo FormataCampo "S" de 13.
QString NumeroEmpenho(const ContextoArquivo& g,
                      const QString& colunaNumero = QStringLiteral("NUMEROEMPENHO"));
// CodCredor pelo tipo do credor (CODTIP): CNPJ ("01", 14 dígitos), CPF ("02", 11
// dígitos); outro tipo fica vazio.
QString CodigoCredor(const ContextoArquivo& g);

// A classificação da dotação, na mesma ordem em todo arquivo que a leva: CodOrgao,
// CodUndOrcamentaria, CodFuncao, CodSubFuncao, CodPrograma, CodProjAtividade e
// CodRubrica, cada um da coluna de mesmo nome em maiúsculas.
std::vector<Campo> CamposDotacao();
// Listas de campos emendadas na ordem dada.
std::vector<Campo> Juntar(std::initializer_list<std::vector<Campo>> partes);

} // namespace tceal
