#pragma once
// Instalação de teste do motor: pasta temporária com Qova.ini e o banco de 2012
// montado pelos construtores da demonstração, um log que vive entre execuções
// (como no programa) e um observador que registra tudo e deixa o teste agir nos
// pontos em que a janela processaria mensagens.

#include "Instalacao2012.h"
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "core/LogValidacao.h"
#include "core/PacoteDados.h"
#include "db/Firebird.h"
#include "db/TDM.h"
#include "demo/Fixture.h"
#include "files/Remessa.h"
#include "gerador/Gerador.h"
#include "gerador/Observador.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tceal::teste {

inline const QDate kHoje(2012, 7, 15);
inline const QString kEnt1 = QStringLiteral("00001 - PREFEITURA");
inline const QString kEnt2 = QStringLiteral("00002 - CAMARA");
inline const QString kTodas = QStringLiteral("00000 - TODAS");
inline const QString kBim03 = QStringLiteral("03 - BIMESTRE");
inline const QString kOrcamento = QStringLiteral("00 - ORÇAMENTO");

// Arquivo gravado para um nome da lista ("FUNCAO.XML" -> "Funcao.xml").
inline QString arquivoDaLista(const QString& nomeLista) {
    for (const LinhaOrdem& l : OrdemArquivos())
        if (nomeLista == QLatin1String(l.nomeLista))
            return QString::fromLatin1(l.nomeArquivo);
    return {};
}

// Mensagens que, a cada caixa, anotam se o arquivo de log existia naquele momento
// e entram na sequência de eventos do observador ("caixa <texto>").
class MensagensDoMotor : public MensagensGravadas {
public:
    QList<bool> logExistia;
    QStringList* eventos = nullptr;
    void mostrar(const QString& legenda, Icone icone, const QString& texto) override {
        MensagensGravadas::mostrar(legenda, icone, texto);
        logExistia.append(QFile::exists(PastaPrograma() + kArquivoLog));
        if (eventos)
            eventos->append(QStringLiteral("caixa ") + texto);
    }
};

// Registra os avisos do motor e conta, por arquivo, as vezes em que a janela pôde
// processar mensagens; `aoProcessar` e `aoAbrir` deixam o teste agir ali.
class ObservadorMotor : public ObservadorExecucao {
public:
    QStringList eventos;
    QString arquivoAtual;
    int processamentos = 0; // no arquivo atual
    std::function<void()> aoProcessar;
    std::function<void(const LinhaLista&)> aoAbrir;

    void listaEsvaziada() override { eventos << QStringLiteral("lista esvaziada"); }
    void linhaAberta(int, const LinhaLista& l) override {
        arquivoAtual = l.arquivo;
        processamentos = 0;
        eventos << QStringLiteral("aberta ") + l.arquivo;
        if (aoAbrir)
            aoAbrir(l);
    }
    void linhaFechada(int, const LinhaLista& l) override {
        eventos << QStringLiteral("fechada ") + l.arquivo;
    }
    void entradasHabilitadas(bool sim) override {
        eventos << (sim ? QStringLiteral("entradas ligadas")
                        : QStringLiteral("entradas desligadas"));
    }
    void linhaCancelada(int linha) override {
        eventos << QStringLiteral("cancelada %1").arg(linha);
    }
    void escolherPasta() override { eventos << QStringLiteral("escolher pasta"); }
    void focar(const QString& campo) override { eventos << QStringLiteral("focar ") + campo; }
    void imprimirLog() override { eventos << QStringLiteral("imprimir log"); }
    void processarMensagens() override {
        ++processamentos;
        if (aoProcessar)
            aoProcessar();
    }
};

// O que uma execução deixou.
struct Rodada {
    Gerador::Resultado resultado = Gerador::Resultado::Falha;
    QString caminho; // Caminho no fim (pasta escolhida + subpasta)
    QList<LinhaLista> linhas;
    QList<Caixa> caixas;
    QList<bool> logExistia;
    QStringList eventos;

    QStringList nomes() const {
        QStringList n;
        for (const LinhaLista& l : linhas)
            n << l.arquivo;
        return n;
    }
    LinhaLista linha(const QString& nome) const {
        for (const LinhaLista& l : linhas)
            if (l.arquivo == nome)
                return l;
        return {};
    }
    QByteArray arquivo(const QString& nome) const {
        QFile f(caminho + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool existe(const QString& nome) const { return QFile::exists(caminho + nome); }
    QStringList arquivos() const { return QDir(caminho).entryList(QDir::Files, QDir::Name); }
    // Linha como texto, para comparar listas inteiras.
    static QString texto(const LinhaLista& l) {
        return QStringList{
            l.arquivo, l.status, l.tipo, l.registros, l.data, l.tamanho, QString::number(l.icone)}
            .join(QLatin1Char('|'));
    }
    QStringList textos() const {
        QStringList t;
        for (const LinhaLista& l : linhas)
            t << texto(l);
        return t;
    }
};

// Banco de 2012 em `caminho`, com o DDL da suíte e as linhas que `dados` insere.
inline void criarBancoDemo(const QString& caminho,
                           const std::function<void(demo::Fixture&)>& dados) {
    fb::Conexao criacao;
    demo::Fixture::criarBanco(criacao, caminho);
    {
        demo::Fixture f(criacao);
        dados(f);
    }
    criacao.fechar();
}

class InstalacaoMotor {
public:
    using Dados = std::function<void(demo::Fixture&)>;

    explicit InstalacaoMotor(const Dados& dados) {
        if (!pasta_.isValid())
            return;
        const QString raiz = pasta();
        if (!prepararInstalacao2012(raiz))
            return;

        criarBancoDemo(CaminhoBanco(), dados);

        dm_ = std::make_unique<TDM>(mensagensDm_);
        dm_->conectar();
        valida_ = true;
    }

    bool valida() const { return valida_; }
    TDM& dm() { return *dm_; }
    LogValidacao& log() { return log_; }
    // Como um novo início do programa: o log ainda não existe.
    void reiniciarLog() { log_ = LogValidacao(); }
    QString pasta() const { return pasta_.path() + QLatin1Char('/'); }
    QString arquivoLog() const { return pasta() + kArquivoLog; }

    // Comando avulso na conexão do programa, fora de execução (confirmado sozinho).
    void executar(const QString& sql) { dm_->Conexao.executar(sql); }
    // Linhas gravadas pelos construtores na conexão do programa.
    void inserir(const Dados& dados) {
        demo::Fixture f(dm_->Conexao);
        dados(f);
    }

    // Pasta de saída nova (existente), terminada em "/".
    QString novaSaida() {
        const QString s = pasta() + QStringLiteral("saida%1/").arg(++saidas_);
        QDir().mkpath(s);
        return s;
    }

    // Uma execução de "&Gerar"; `preparar` recebe o gerador e o observador antes.
    Rodada gerar(const QString& referencia, const QString& entidade, const QString& saida,
                 const std::function<void(Gerador&, ObservadorMotor&)>& preparar = {}) {
        MensagensDoMotor mensagens;
        ObservadorMotor observador;
        mensagens.eventos = &observador.eventos;
        Gerador g(*dm_, log_, mensagens, observador, OrdemArquivos());
        g.hoje = [] { return kHoje; };
        if (preparar)
            preparar(g, observador);
        Rodada r;
        r.resultado = g.Gerar({referencia, entidade, saida});
        r.caminho = g.Caminho;
        r.linhas = g.lista();
        r.caixas = mensagens.caixas;
        r.logExistia = mensagens.logExistia;
        r.eventos = observador.eventos;
        return r;
    }
    Rodada gerar(const QString& referencia, const QString& entidade = kEnt1) {
        return gerar(referencia, entidade, novaSaida());
    }

    // Achados do arquivo de log: uma linha "ARQUIVO|TIPOERRO|PROBLEMA" por achado.
    QStringList achadosDoArquivo() const {
        LogValidacao lido;
        if (!lido.carregarDaPasta(pasta()))
            return {QStringLiteral("(sem arquivo)")};
        QStringList a;
        for (qsizetype i = 0; i < lido.quantidade(); ++i)
            a << lido.campo(i, "ARQUIVO") + QLatin1Char('|') + lido.campo(i, "TIPOERRO") +
                     QLatin1Char('|') + lido.campo(i, "PROBLEMA");
        return a;
    }

private:
    QTemporaryDir pasta_;
    MensagensGravadas mensagensDm_;
    std::unique_ptr<TDM> dm_;
    LogValidacao log_;
    bool valida_ = false;
    int saidas_ = 0;
};

// Cadastros de duas entidades sem achados: a 1 (instalação) com as funções 04 e
// 10, a 2 com a função 01, uma ficha de despesa para cada combinação.
inline void cadastrosLimpos(demo::Fixture& f) {
    f.cadastrosBasicos();
    f.conexao().executar(
        QStringLiteral("UPDATE TABPROGRAMA SET OBJETIVO = 'ADMINISTRAR', PUBLICO = 'SERVIDORES'"));
    f.inserir(demo::Entidade{.empresa = 2,
                             .nome = QStringLiteral("CAMARA"),
                             .cgc = QStringLiteral("98.765.432/0001-10"),
                             .tipo = 8});
    f.funcao({QStringLiteral("01"), QStringLiteral("LEGISLATIVA")});
    f.funcao({QStringLiteral("10"), QStringLiteral("SAÚDE")});
    f.inserir(demo::FichaDespesa{.ficha = 1});
    f.inserir(demo::FichaDespesa{.ficha = 2, .funcao = QStringLiteral("10")});
    f.inserir(demo::FichaDespesa{.ficha = 3, .empresa = 2, .funcao = QStringLiteral("01")});
}

} // namespace tceal::teste
