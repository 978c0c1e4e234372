#include "gerador/Gerador.h"

#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/GeraXML.h"
#include "core/GravacaoSegura.h"
#include "core/NomesArquivo.h"
#include "db/TDM.h"
#include "db/Transacao.h"
#include "gerador/OrdemArquivos.h"
#include "gerador/Verificacoes.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace tceal {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Texto de inteiro como a suíte lê ("00001" é 1); outro texto é erro de conversão.
int inteiroSuite(const QString& texto) {
    if (const auto v = LeInteiroSuite(texto.trimmed()))
        return int(*v);
    throw ValorInvalido(texto, u"integer value");
}

// Tamanho em milésimos de Kb: bytes / 1024 com três casas, metade para cima (um
// arquivo SICAP vazio, 64 bytes, cai exatamente na metade: 0,0625).
qint64 milesimosDeKb(qint64 bytes) {
    return (bytes * 1000 + 512) / 1024;
}

// "2,346 Kb": três casas, vírgula decimal, sem separador de milhar.
QString textoKb(qint64 milesimos) {
    return QString::number(milesimos / 1000) + QLatin1Char(',') +
           QStringLiteral("%1").arg(milesimos % 1000, 3, 10, QLatin1Char('0')) +
           QStringLiteral(" Kb");
}

// Marca a execução em andamento enquanto vive: um segundo "&Gerar" volta na hora.
class EmExecucao {
public:
    explicit EmExecucao(bool& marca) : marca_(marca) { marca_ = true; }
    ~EmExecucao() { marca_ = false; }
    EmExecucao(const EmExecucao&) = delete;
    EmExecucao& operator=(const EmExecucao&) = delete;

private:
    bool& marca_;
};

} // namespace

Gerador::Gerador(TDM& dm, LogValidacao& log, Mensagens& mensagens, ObservadorExecucao& observador,
                 std::span<const LinhaOrdem> ordem)
    : dm_(dm), log_(log), mensagens_(mensagens), obs_(observador), ordem_(ordem) {}

ConjuntoConsulta& Gerador::CdsGeral() {
    return dm_.CdsGeral;
}

ConjuntoConsulta& Gerador::CdsAux() {
    return dm_.CdsAux;
}

QString Gerador::coluna(const QString& nome) const {
    return dm_.CdsGeral.campo(nome);
}

QString Gerador::pastaInstalacao() const {
    return PastaPrograma();
}

void Gerador::CRIAR_ARQ(const QString& tipo, const QString& nomeLista) {
    if (cancelamento_.pedido())
        return;
    if (!semGravar)
        RemoverSemCaixa(Caminho, nomeLista);
    Arquivo = nomeLista;
    LinhaLista linha;
    linha.arquivo = nomeLista;
    linha.tipo = tipo;
    lista_.append(linha);
    linhaAtual_ = int(lista_.size()) - 1;
    obs_.linhaAberta(linhaAtual_, linha);
    obs_.progressoArquivo(0, 0, false);
    obs_.processarMensagens();
    Erro = false;
    ErroTipo.clear();
}

void Gerador::SQL(const QString& texto, bool filtroEntidade) {
    obs_.processarMensagens();
    ConjuntoConsulta& cds = dm_.CdsGeral;
    abrir(cds, texto);
    if (filtroEntidade && cds.ativo()) {
        const QString ent = Entidade.isEmpty() ? QStringLiteral("0") : Entidade;
        if (ent != QLatin1String("0"))
            cds.filtrarIgual(QStringLiteral("EMPRESA"), ent);
    }
    progresso_ = 0;
    obs_.progressoArquivo(0, cds.quantidade(), true);
}

void Gerador::abrir(ConjuntoConsulta& cds, const QString& sql) {
    cds.fechar();
    cds.abrir(sql);
}

bool Gerador::passo() {
    dm_.CdsGeral.proximo();
    obs_.processarMensagens();
    obs_.progressoArquivo(++progresso_, dm_.CdsGeral.quantidade(), true);
    return !cancelamento_.pedido();
}

void Gerador::Fecha_arq(QString nomeArquivo, ConjuntoRegistros& conjunto) {
    if (cancelamento_.pedido())
        return;
    const QString caminho = Caminho + nomeArquivo;
    if (!semGravar && QFileInfo::exists(caminho))
        QFile::remove(caminho);
    // O gravador atende a janela a cada registro; um cancelamento ali deixa o
    // arquivo pela metade, que sai do disco: cancelar um arquivo não deixa arquivo
    // nem situação na linha.
    GravacaoXML gravacao = GravacaoXML::Gravado;
    if (!semGravar) {
        gravacao = GeraXML(Caminho, nomeArquivo, conjunto, mensagens_, cancelamento_,
                           [this] { obs_.processarMensagens(); });
        nomeArquivo = NomeElemento(std::move(nomeArquivo));
    }
    obs_.progressoArquivo(0, 0, false);
    if (gravacao == GravacaoXML::Cancelado) {
        QFile::remove(caminho);
        return;
    }
    // A execução segue (a mensagem do gravador já saiu), mas não termina como sucesso.
    if (gravacao == GravacaoXML::Falhou)
        falhouGravacao_ = true;

    LinhaLista& linha = lista_[linhaAtual_];
    const qsizetype registros = conjunto.quantidade();
    linha.registros = QString::number(registros);
    linha.data = DataSuite(hoje());
    const QFileInfo gravado(Caminho + nomeArquivo + QStringLiteral(".xml"));
    if (!semGravar && gravado.exists())
        linha.tamanho = textoKb(milesimosDeKb(gravado.size()));
    else
        linha.tamanho = textoKb(registros > 0 ? 1000 : 0);
    if (Erro && ErroTipo == QLatin1String("I")) {
        linha.icone = kIconeIndicativo;
        linha.status = QStringLiteral("Arquivo com Erros Indicativos");
    } else if (Erro && ErroTipo == QLatin1String("E")) {
        linha.icone = kIconeImpeditivo;
        linha.status = QStringLiteral("Arquivo com Erros Impeditivos");
    } else if (!Erro) {
        linha.icone = kIconeSucesso;
        linha.status = QStringLiteral("Arquivo Gerado com Sucesso");
    }
    if (registros == 0) {
        linha.icone = kIconeSemRegistros;
        linha.status = QStringLiteral("Arquivo sem Registros");
    }
    obs_.linhaFechada(linhaAtual_, linha);
    Erro = false;
    obs_.progressoGeral(++geral_, totalGeral_);
    obs_.processarMensagens();
}

void Gerador::LOG(const QString& codigo, const QString& problema, const QString& correcao) {
    Erro = true;
    ErroGeral = true;
    if (ErroTipo != QLatin1String("E"))
        ErroTipo = codigo.left(1);
    if (ErroTipoGeral != QLatin1String("E"))
        ErroTipoGeral = codigo;
    log_.registrar(Arquivo, codigo, problema, correcao);
}

void Gerador::Cancelar(bool avisar) {
    if (!executando_)
        return;
    cancelamento_.pedir();
    obs_.entradasHabilitadas(true);
    if (avisar)
        mensagens_.mostrar(kAtencao, Icone::Informacao, QStringLiteral("Geração dos Arquivos!"));
}

bool Gerador::verificarEntradas(const Entrada& entrada) {
    if (entrada.referencia.trimmed().isEmpty()) {
        mensagens_.mostrar(kAtencao, Icone::Aviso,
                           QStringLiteral("Selecione o Bimestre de Referência!"));
        obs_.focar(QStringLiteral("referencia"));
        return false;
    }
    // Só os achados: não há pasta a conferir.
    if (semGravar) {
        Caminho.clear();
        return true;
    }
    Caminho = entrada.pasta;
    if (Caminho.trimmed().isEmpty()) {
        mensagens_.mostrar(kAtencao, Icone::Aviso,
                           QStringLiteral("Local onde o Arquivo será gerado deve ser informado!"));
        obs_.focar(QStringLiteral("pasta"));
        return false;
    }
    if (!QFileInfo(Caminho).isDir()) {
        mensagens_.mostrar(kAtencao, Icone::Aviso,
                           QStringLiteral("Local onde o Arquivo será gerado Inexistente!"));
        obs_.escolherPasta();
        return false;
    }
    return true;
}

Gerador::Resultado Gerador::Gerar(const Entrada& entrada) {
    // Um segundo "&Gerar" entre o cancelamento e o fim da execução cancelada é ignorado.
    if (executando_)
        return Resultado::Recusado;
    if (!verificarEntradas(entrada))
        return Resultado::Recusado;

    const EmExecucao emExecucao(executando_);
    cancelamento_ = Cancelamento{};
    ErroGeral = false;
    ErroTipoGeral.clear();
    obs_.entradasHabilitadas(false);
    lista_.clear();
    linhaAtual_ = -1;
    obs_.listaEsvaziada();
    log_.esvaziar();
    Erro = false;
    geral_ = 0;
    falhouGravacao_ = false;

    // Toda a remessa, verificações incluídas, lê um único instante do banco: os
    // arquivos concordam entre si mesmo com lançamentos de outros usuários durante
    // a geração.
    // Só leitura: desfazê-la ao fim (reset) equivale a confirmá-la.
    std::optional<fb::Transacao> transacao;
    try {
        transacao.emplace(dm_.Conexao, fb::Isolamento::InstantaneoLeitura);
        if (!prepararExecucao(entrada)) {
            transacao.reset();
            obs_.entradasHabilitadas(true);
            return Resultado::Recusado;
        }
    } catch (const std::exception& e) {
        // Falha antes dos geradores (banco, entidade que não é número): a execução
        // nem começa; sem log e sem mensagem final.
        transacao.reset();
        dm_.CdsAux.fechar();
        obs_.entradasHabilitadas(true);
        mensagens_.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
        return Resultado::Falha;
    }

    QString falha;
    try {
        Pasta = Bim == QLatin1String("00") ? QStringLiteral("ORC_INICIAL/")
                                           : QStringLiteral("BIM") + Bim + Ano + QLatin1Char('/');
        Caminho += Pasta;
        // Falha ao criar não é avisada aqui: a gravação de cada arquivo a relata.
        if (!semGravar && !QFileInfo(Caminho).isDir())
            QDir().mkdir(Caminho);
        // sobras de uma geração que morreu no meio
        if (!semGravar)
            RemoverTemporarios(Caminho);
        gerarArquivos();
    } catch (const std::exception& e) {
        falha = TextoDoErro(e);
    }
    transacao.reset();
    dm_.CdsGeral.fechar();

    const bool cancelado = cancelamento_.pedido();
    if (cancelado && linhaAtual_ >= 0 && lista_[linhaAtual_].status.isEmpty())
        obs_.linhaCancelada(linhaAtual_);
    const bool falhouOLog = !fimDaExecucao(falha);
    if (!falha.isEmpty() || falhouOLog || falhouGravacao_)
        return Resultado::Falha;
    if (cancelado)
        return Resultado::Cancelado;
    if (!ErroGeral)
        return Resultado::SemAchados;
    return ErroTipoGeral == QLatin1String("I") ? Resultado::Indicativos : Resultado::Impeditivos;
}

bool Gerador::prepararExecucao(const Entrada& entrada) {
    ConjuntoConsulta& aux = dm_.CdsAux;
    aux.fechar();
    aux.abrir(QStringLiteral("SELECT MEXER FROM CADCLI"));
    Ano = aux.campo(QStringLiteral("MEXER"));
    aux.fechar();
    Bim = entrada.referencia.left(2);
    Entidade = QString::number(inteiroSuite(entrada.entidade.left(5)));
    const bool orcamento = Bim == QLatin1String("00");
    totalGeral_ = TotalArquivos(ordem_, orcamento);
    obs_.progressoGeral(0, totalGeral_);
    // O orçamento deixa o período como estava e não faz verificações.
    if (orcamento)
        return true;
    const Periodo p = PeriodoDoBimestre(Bim, inteiroSuite(Ano));
    Mes1 = p.mes1;
    Mes2 = p.mes2;
    dtini = p.dtini;
    dtfim = p.dtfim;
    return VerificacoesPrevias(*this);
}

void Gerador::gerarArquivos() {
    const bool orcamento = Bim == QLatin1String("00");
    const QString tipoReferencia =
        orcamento ? QStringLiteral("Orçamento") : Bim + QStringLiteral("º Bimestre");
    for (const LinhaOrdem& linha : ordem_) {
        if (cancelamento_.pedido())
            return;
        if (!EntraNaExecucao(linha, orcamento))
            continue;
        Tipo_Arq = linha.relacional ? QStringLiteral("Relacional") : tipoReferencia;
        gerarLinha(linha);
    }
}

void Gerador::gerarLinha(const LinhaOrdem& linha) {
    CRIAR_ARQ(Tipo_Arq, QLatin1String(linha.nomeLista));
    // Cada arquivo monta o seu conjunto. Registros (com o conjunto, ao sair) e
    // linhas da consulta saem da memória com o arquivo gravado: no pico fica só o
    // arquivo atual, não a remessa inteira.
    ConjuntoRegistros conjunto(linha.gerador.conjunto);
    if (linha.gerador.corpo(*this, conjunto))
        Fecha_arq(QLatin1String(linha.nomeArquivo), conjunto);
    dm_.CdsGeral.fechar();
}

bool Gerador::fimDaExecucao(const QString& falha) {
    obs_.entradasHabilitadas(true);
    bool falhaMostrada = false;
    const auto mostrarFalha = [&] {
        if (!falha.isEmpty() && !falhaMostrada)
            mensagens_.mostrar(kTituloAplicacao, Icone::Erro, falha);
        falhaMostrada = true;
    };
    // Nas pendências (e no piso da medição) nada se grava: o log gravado da
    // última remessa continua valendo.
    if (cancelamento_.pedido() || semGravar) {
        mostrarFalha();
        return true;
    }
    // Uma falha ao gravar o log (ou ao imprimi-lo) não escapa: vira a mensagem de
    // erro e as mensagens finais ficam de fora.
    try {
        log_.salvarNaPasta(PastaPrograma());
        // Arquivo que não se gravou ou gerador que falhou: a remessa está incompleta
        // e nunca sai como sucesso; os achados até ali ainda vão para o relatório.
        if (falhouGravacao_ || !falha.isEmpty()) {
            mensagens_.mostrar(QStringLiteral("Erro"), Icone::Erro,
                               QStringLiteral("Remessa incompleta: houve arquivos que não "
                                              "foram gravados!"));
            if (!falha.isEmpty()) {
                // os arquivos depois do que falhou nem foram tentados: nenhuma
                // mensagem de "gerados", só o texto da falha
                mostrarFalha();
                if (ErroGeral)
                    obs_.imprimirLog();
                return true;
            }
            if (!ErroGeral)
                return true;
        }
        if (!ErroGeral) {
            mensagens_.mostrar(QStringLiteral("OK"), Icone::Informacao,
                               QStringLiteral("Arquivos gerados com sucesso!"));
            return true;
        }
        if (ErroTipoGeral == QLatin1String("I"))
            mensagens_.mostrar(kAtencao, Icone::Aviso,
                               QStringLiteral("Arquivos gerados com erros Indicativos!"));
        else
            mensagens_.mostrar(QStringLiteral("Erro"), Icone::Erro,
                               QStringLiteral("Arquivos gerados com erros Impeditivos!"));
        obs_.imprimirLog();
    } catch (const std::exception& e) {
        mensagens_.mostrar(kTituloAplicacao, Icone::Erro, TextoDoErro(e));
        mostrarFalha();
        return false;
    }
    return true;
}

} // namespace tceal
