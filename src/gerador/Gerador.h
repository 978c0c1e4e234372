#pragma once
// Motor da janela de geração (TFrmGerador): os campos da execução, a moldura que
// todo gerador segue (CRIAR_ARQ, SQL, passo por linha, Fecha_arq, LOG) e a
// execução de "&Gerar". Não conhece janelas: fala com Mensagens e com o
// observador.

#include "core/Cancelamento.h"
#include "core/ConjuntoRegistros.h"
#include "core/LogValidacao.h"
#include "core/Mensagens.h"
#include "gerador/ContextoArquivo.h"
#include "gerador/Observador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <span>

namespace tceal {

class TDM;
class ConjuntoConsulta;
struct LinhaOrdem;

class Gerador : public ContextoArquivo {
public:
    // `ordem`: a tabela dos arquivos da remessa, dada por quem compõe o programa.
    Gerador(TDM& dm, LogValidacao& log, Mensagens& mensagens, ObservadorExecucao& observador,
            std::span<const LinhaOrdem> ordem);

    // Entradas da janela, como o usuário as vê.
    struct Entrada {
        QString referencia; // texto de CbRef, ex. "03 - BIMESTRE"
        QString entidade;   // texto de CbEnt, ex. "00001 - PREFEITURA"
        QString pasta;      // texto de EdtLocal
    };

    enum class Resultado {
        SemAchados,  // "Arquivos gerados com sucesso!"
        Indicativos, // só achados indicativos
        Impeditivos, // algum achado impeditivo
        Recusado,    // entrada inválida ou verificação prévia falhou: nada gerado
        Cancelado,   // o usuário cancelou
        Falha        // erro de banco, de conversão ou de arquivo dentro de um gerador
    };

    // "&Gerar". Devolve como a execução terminou; as mensagens já foram mostradas.
    Resultado Gerar(const Entrada& entrada);
    // "Cancela&r" durante a execução.
    // Sem o aviso quando o programa termina por um sinal: nada pode esperar o usuário.
    void Cancelar(bool avisar = true);
    bool emExecucao() const { return executando_; }
    // O pedido de cancelamento da execução corrente: cada "&Gerar" começa com um
    // novo; o gravador o consulta. Quem não é a janela (as pendências, os testes)
    // pede por aqui, sem os efeitos de "Cancela&r".
    Cancelamento& cancelamento() { return cancelamento_; }
    const Cancelamento& cancelamento() const { return cancelamento_; }

    // Data de hoje (a dos arquivos e da lista); os testes a fixam.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // Campos da execução (os que os geradores leem estão no contexto).
    QString Caminho, Pasta, Tipo_Arq, Arquivo;
    bool Erro = false;
    QString ErroTipo;
    bool ErroGeral = false;
    QString ErroTipoGeral;

    const QList<LinhaLista>& lista() const { return lista_; }

    // --- moldura dos geradores ---
    void CRIAR_ARQ(const QString& tipo, const QString& nomeLista);
    void Fecha_arq(QString nomeArquivo, ConjuntoRegistros& conjunto);

    // --- o contexto que os geradores veem ---
    void SQL(const QString& texto, bool filtroEntidade) override;
    ConjuntoConsulta& CdsGeral() override;
    ConjuntoConsulta& CdsAux() override;
    void abrir(ConjuntoConsulta& cds, const QString& sql) override;
    bool passo() override;
    void LOG(const QString& codigo, const QString& problema, const QString& correcao) override;
    QString coluna(const QString& nome) const override;
    QDate dataGeracao() const override { return hoje(); }
    QString pastaInstalacao() const override;

    // Pendências: a execução inteira roda, com os achados no log dado, mas nada vai
    // para o disco (nem pasta, nem arquivos, nem LOG_TCEAL.XML) e não há mensagem
    // final nem relatório. A pasta da entrada é ignorada. (Campo `semGravar` do
    // contexto.)

    Mensagens& mensagens() { return mensagens_; }
    TDM& dm() { return dm_; }

private:
    bool verificarEntradas(const Entrada& entrada);
    // Passos 7 a 11: ano, referência, entidade, período e verificações prévias.
    // Falso quando uma verificação falhou (já mostrou sua mensagem).
    bool prepararExecucao(const Entrada& entrada);
    void gerarArquivos();
    void gerarLinha(const LinhaOrdem& linha);
    // Entradas de volta e, sem cancelamento, log gravado e mensagem final; `falha` é
    // o texto de um gerador que falhou (vazio quando nenhum). Falso quando o log não
    // se gravou.
    bool fimDaExecucao(const QString& falha);

    TDM& dm_;
    LogValidacao& log_;
    Mensagens& mensagens_;
    ObservadorExecucao& obs_;
    std::span<const LinhaOrdem> ordem_;
    QList<LinhaLista> lista_;
    int linhaAtual_ = -1;
    qsizetype progresso_ = 0;
    int geral_ = 0;
    int totalGeral_ = 0;
    bool executando_ = false;
    Cancelamento cancelamento_;
    bool falhouGravacao_ = false; // um arquivo da execução não se gravou até o fim
};

} // namespace tceal
