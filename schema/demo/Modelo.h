#pragma once
// Modelo em memória da demonstração: todas as linhas, tabela por tabela, antes de
// irem para o banco. Montado em etapas (cadastros, orçamento, movimento, diário,
// plano) e gravado uma tabela por transação.

#include "Fixture.h"
#include "Linhas.h"

#include <QHash>
#include <functional>
#include <vector>

namespace tceal::demo::modelo {

// Entidades da demonstração.
inline constexpr int kPrefeitura = 1;
inline constexpr int kCamara = 2;
inline constexpr int kPrevidencia = 3;
inline constexpr int kAno = 2012;

// Contas do TCE que o diário usa além das fichas e contas bancárias.
namespace contas {
inline const QString kEmpenhosEmitidos = QStringLiteral("19241010100000000");
inline const QString kEmpenhosAnulados = QStringLiteral("19241010200000000");
inline const QString kCreditoEmpenhado = QStringLiteral("29241010100000000");
inline const QString kPrevisaoReceita = QStringLiteral("19111000000000000");
inline const QString kReceitaARealizar = QStringLiteral("29111000000000000");
inline const QString kDotacaoInicial = QStringLiteral("19211000000000000");
inline const QString kCreditosAdicionais = QStringLiteral("19212000000000000");
inline const QString kCreditoDisponivel = QStringLiteral("29211000000000000");
inline const QString kFornecedores = QStringLiteral("21111000000000000");
inline const QString kRestosAPagar = QStringLiteral("21210000000000000");
inline const QString kSaldoPatrimonial = QStringLiteral("24100000000000000");
inline const QString kTransferenciasConcedidas = QStringLiteral("51111000000000000");
inline const QString kTransferenciasRecebidas = QStringLiteral("61111000000000000");
} // namespace contas

// Natureza do gasto de uma ficha de despesa: decide documentos, credores e ritmo.
enum class Perfil {
    Folha,         // vencimentos: estimativo anual, liquidação e pagamento mensais
    Patronal,      // obrigações patronais: estimativo anual
    Aposentadoria, // proventos do RPPS
    Material,      // compras com nota fiscal
    ServicoPJ,     // serviços de pessoa jurídica com nota e ISS retido
    ServicoPF,     // serviços de pessoa física com recibo e INSS retido
    Contrato,      // serviço contínuo: global anual, parcelas mensais
    Energia,       // conta de energia: estimativo
    Diaria,        // diárias de servidores
    Passagem,      // passagens com bilhete
    Obra,          // obras com contrato, medições
    Equipamento,   // equipamentos por pregão com registro de preços
    Auxilio,       // auxílios a pessoas físicas
    Suprimento,    // adiantamento (suprimento de fundos)
    Divida,        // juros e amortização
    Reserva,       // reserva de contingência: sem movimento
    Extra          // ficha extraorçamentária: recolhimentos
};

struct UsoFicha {
    int ficha = 0;
    Perfil perfil = Perfil::Material;
    QString historico; // base do histórico dos empenhos
};

struct Demonstracao {
    int escala = 1;

    std::vector<Instalacao> instalacao;
    std::vector<Entidade> entidades;
    std::vector<Poder> poderes;
    std::vector<Unidade> unidades;
    std::vector<Classificacao> funcoes, subfuncoes, projativs;
    std::vector<Programa> programas;
    std::vector<Fornecedor> fornecedores;
    std::vector<VinculoSuite> vinculos;
    std::vector<Licitacao> licitacoes;
    std::vector<Contrato> contratos;
    std::vector<Convenio> convenios;
    std::vector<Obra> obras;
    std::vector<ContaBancaria> contas;
    std::vector<Paramorc> paramorc;
    std::vector<LeiPlano> leis;
    std::vector<ProgramaPlano> programasPlano;
    std::vector<AcaoPlano> acoes;
    std::vector<AlteracaoAcao> alteracoesAcao;
    std::vector<FichaExtra> extras;
    std::vector<FichaDespesa> fichas;
    std::vector<FichaDespesa> orcadas; // DESORC
    std::vector<FichaReceita> receitas;
    std::vector<ReceitaOrcada> receitasOrcadas;
    std::vector<Decreto> decretos;
    std::vector<AlteracaoDotacao> alteracoes;
    std::vector<Empenho> empenhos;
    std::vector<Liquidacao> liquidacoes;
    std::vector<NotaFiscal> notas;
    std::vector<Bilhete> bilhetes;
    std::vector<Retencao> retencoes;
    std::vector<OrdemPagamento> ordens;
    std::vector<LiquidacaoOrdem> subordens;
    std::vector<Rateio> rateios;
    std::vector<Arrecadacao> arrecadacoes;
    std::vector<Transferencia> transferencias;
    std::vector<ContaPlano> plano;
    std::vector<Lancamento> diario;
    std::vector<GrupoTce> gruposTce;
    std::vector<SubgrupoTce> subgruposTce;
    std::vector<VinculoTce> vinculosTce;
    std::vector<Publicacao> publicacoes;

    // Apoio à geração (não vai para o banco).
    std::vector<UsoFicha> usos;
    QHash<QString, std::vector<int>> credores; // papel -> códigos de DESFOR
    QHash<QString, QString> contaDoVinculo;    // "empresa/grupo/código" -> conta que paga
    QHash<int, int> fichaRetencao;             // ficha extra (EXTRA) -> ficha de receita
    QHash<QString, Centavos> saldos;           // conta bancária -> saldo de abertura
    QHash<QString, int> chaves;                // apelido da ficha -> número (DESDIS)
    QHash<QString, QString> titulos;           // código do TCE -> título, para o plano

    const FichaDespesa& ficha(int numero) const;
    const FichaReceita& receita(int numero) const;
    const ContaBancaria& conta(const QString& codigo) const;
    const FichaExtra& extra(int numero) const;

    // Conta bancária que movimenta o vínculo da entidade (a de recursos ordinários
    // quando o vínculo não tem conta própria).
    QString contaPagadora(int empresa, const QString& vingrupo, const QString& vincodigo) const;
    void defineContaPagadora(int empresa, const QString& vingrupo, const QString& vincodigo,
                             const QString& conta);
    int credor(const QString& papel, int indice = 0) const;
    int fichaDaChave(const QString& chave) const;
};

void montarCadastros(Demonstracao& d);
void montarContas(Demonstracao& d);
void montarOrcamento(Demonstracao& d);
void montarLeis(Demonstracao& d);
void montarPlanejamento(Demonstracao& d);
void montarMovimento(Demonstracao& d);
void montarDiario(Demonstracao& d);
void montarPlano(Demonstracao& d);

// Grava tabela por tabela, cada uma na sua transação.
void gravar(Fixture& f, const Demonstracao& d, const std::function<void(QString)>& progresso);

} // namespace tceal::demo::modelo
