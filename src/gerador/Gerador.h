#pragma once
// Motor da janela de geração (TFrmGerador): os campos da execução, a moldura que
// todo gerador segue (CRIAR_ARQ, SQL, passo por linha, Fecha_arq, LOG) e a
// execução de "&Gerar". Não conhece janelas: fala com Mensagens e com o
// observador.

#include "core/ConjuntoRegistros.h"
#include "core/LogValidacao.h"
#include "core/Mensagens.h"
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

class Gerador {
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

    // Data de hoje (a dos arquivos e da lista); os testes a fixam.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // Campos da execução.
    QString Caminho, Pasta, Tipo_Arq, Arquivo, Entidade, Bim, Ano, Mes1, Mes2, dtini, dtfim;
    bool Erro = false;
    QString ErroTipo;
    bool ErroGeral = false;
    QString ErroTipoGeral;

    const QList<LinhaLista>& lista() const { return lista_; }

    // --- moldura dos geradores ---
    void CRIAR_ARQ(const QString& tipo, const QString& nomeLista);
    void SQL(const QString& texto, bool filtroEntidade);
    // Passo depois de cada registro gravado: próxima linha, mensagens, barra do
    // arquivo. Falso quando a execução foi cancelada (o gerador volta na hora).
    bool passo();
    void Fecha_arq(QString nomeArquivo, ConjuntoRegistros& conjunto);
    void LOG(const QString& codigo, const QString& problema, const QString& correcao);

    // Resultado da consulta do gerador (CdsGeral) e atalhos de leitura da linha atual.
    ConjuntoConsulta& CdsGeral();
    QString coluna(const QString& nome) const;
    // FormataCampo de uma coluna da linha atual.
    QString fc(const char* tipo, const QString& nomeColuna, int largura) const;

    // Percorre as linhas de CdsGeral: para cada uma inclui um registro, chama
    // `preencher`, grava e dá o passo. Falso quando cancelado.
    bool percorrer(ConjuntoRegistros& conjunto, const std::function<void()>& preencher);

    // Piso da medição: as consultas dos geradores rodam e todas as linhas são
    // buscadas e descartadas; nada é formatado nem gravado e o log fica como
    // estava. Mede o que é do banco, com as instruções dos próprios geradores.
    bool somenteBusca = false;
    // Pendências: a execução inteira roda, com os achados no log dado, mas nada vai
    // para o disco (nem pasta, nem arquivos, nem LOG_TCEAL.XML) e não há mensagem
    // final nem relatório. A pasta da entrada é ignorada.
    bool semGravar = false;
    // Abre a consulta de um gerador (no piso, só busca e deixa o conjunto vazio).
    void abrir(ConjuntoConsulta& cds, const QString& sql);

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
    bool falhouGravacao_ = false; // um arquivo da execução não se gravou até o fim
};

} // namespace tceal
