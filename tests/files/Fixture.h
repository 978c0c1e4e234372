#pragma once
// Instalação de teste para os geradores: pasta temporária com Qova.ini e o banco
// do exercício (esquema da suíte + as linhas que o caso precisa), e execuções
// completas de "&Gerar" sobre ela, guardando lista, achados, mensagens e arquivos.

#include "Esquema.h"
#include "Instalacao2012.h"
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "core/LogValidacao.h"
#include "db/Firebird.h"
#include "db/TDM.h"
#include "files/Remessa.h"
#include "gerador/Gerador.h"
#include "gerador/Observador.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace tceal::teste {

struct Achado {
    QString arquivo, tipo, problema, correcao;
    friend bool operator==(const Achado&, const Achado&) = default;
};

// Observador que guarda as linhas fechadas e conta as vezes em que a janela
// pôde processar mensagens.
class ObservadorGravado : public ObservadorExecucao {
public:
    QList<LinhaLista> fechadas;
    int mensagens = 0;
    void linhaFechada(int, const LinhaLista& linha) override { fechadas.append(linha); }
    void processarMensagens() override { ++mensagens; }
};

struct Execucao {
    Gerador::Resultado resultado = Gerador::Resultado::Falha;
    QString pasta; // pasta dos arquivos, com a subpasta da referência
    QList<LinhaLista> linhas;
    QList<Achado> achados;
    QList<Caixa> caixas;

    bool existe(const QString& nome) const { return QFile::exists(pasta + nome); }
    QByteArray arquivo(const QString& nome) const {
        QFile f(pasta + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    LinhaLista linha(const QString& nomeLista) const {
        for (const LinhaLista& l : linhas)
            if (l.arquivo == nomeLista)
                return l;
        return {};
    }
    QList<Achado> achadosDe(const QString& nomeLista) const {
        QList<Achado> de;
        for (const Achado& a : achados)
            if (a.arquivo == nomeLista)
                de.append(a);
        return de;
    }
};

// Texto de um arquivo SICAP: declaração, <Sicap>, registros e </Sicap>, CR LF.
inline QByteArray arquivoSicap(const QList<QByteArray>& registros) {
    QByteArray t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n";
    for (const QByteArray& r : registros)
        t += r;
    return t + "</Sicap>\r\n";
}

// Um registro: elemento, depois um elemento por campo, na ordem dada.
inline QByteArray registroSicap(const QByteArray& elemento, const QList<QByteArray>& nomes,
                                const QList<QByteArray>& valores) {
    QByteArray t = "<" + elemento + ">\r\n";
    for (qsizetype i = 0; i < nomes.size(); ++i)
        t += "<" + nomes[i] + ">" + valores.value(i) + "</" + nomes[i] + ">\r\n";
    return t + "</" + elemento + ">\r\n";
}

// Os registros de um arquivo, cada um com suas linhas, na ordem do arquivo.
// O arquivo precisa começar e terminar como arquivoSicap manda; senão, vazio.
inline QList<QByteArray> registrosDe(const QByteArray& arquivo, const QByteArray& elemento) {
    const QByteArray inicio = arquivoSicap({});
    const QByteArray cabeca = inicio.left(inicio.indexOf("</Sicap>"));
    if (!arquivo.startsWith(cabeca) || !arquivo.endsWith("</Sicap>\r\n"))
        return {};
    QList<QByteArray> registros;
    const QByteArray fim = "</" + elemento + ">\r\n";
    qsizetype desde = cabeca.size();
    const qsizetype ate = arquivo.size() - qsizetype(sizeof("</Sicap>\r\n") - 1);
    while (desde < ate) {
        const qsizetype f = arquivo.indexOf(fim, desde);
        if (f < 0 || f >= ate)
            return {};
        registros.append(arquivo.mid(desde, f + fim.size() - desde));
        desde = f + fim.size();
    }
    return registros;
}

inline QList<QByteArray> ordenados(QList<QByteArray> l) {
    std::sort(l.begin(), l.end());
    return l;
}

class Instalacao {
public:
    // Cria a instalação com o banco de 2012 e roda o roteiro de dados do caso.
    explicit Instalacao(const QString& dados) {
        if (!pasta_.isValid())
            return;
        const QString raiz = pasta_.path() + QLatin1Char('/');
        if (!prepararInstalacao2012(raiz))
            return;

        fb::Conexao criacao;
        fb::Conexao::Parametros p;
        p.banco = CaminhoBanco();
        criacao.criarBanco(p);
        criacao.executarRoteiro(esquema::ddl());
        criacao.executarRoteiro(dados);
        criacao.fechar();

        dm_ = std::make_unique<TDM>(mensagens_);
        dm_->conectar();
        valida_ = true;
    }

    bool valida() const { return valida_; }
    TDM& dm() { return *dm_; }
    QString pasta() const { return pasta_.path() + QLatin1Char('/'); }

    // Comando avulso na conexão do programa (fora da execução).
    void executar(const QString& sql) { dm_->Conexao.executar(sql); }

    // Uma execução de "&Gerar" numa pasta de saída nova.
    // `ordem`: a tabela dos arquivos (a da remessa, salvo outra composta pelo teste).
    Execucao gerar(const QString& referencia, const QString& entidade, QDate hoje,
                   std::span<const LinhaOrdem> ordem = OrdemArquivos()) {
        Execucao e;
        const QString saida = pasta() + QStringLiteral("saida%1/").arg(++execucoes_);
        QDir().mkpath(saida);
        MensagensGravadas mensagens;
        LogValidacao log;
        ObservadorGravado observador;
        Gerador g(*dm_, log, mensagens, observador, ordem);
        g.hoje = [hoje] { return hoje; };
        e.resultado = g.Gerar({referencia, entidade, saida});
        e.pasta = saida + g.Pasta;
        e.linhas = g.lista();
        e.caixas = mensagens.caixas;
        for (qsizetype i = 0; i < log.quantidade(); ++i)
            e.achados.append({log.campo(i, "ARQUIVO"), log.campo(i, "TIPOERRO"),
                              log.campo(i, "PROBLEMA"), log.campo(i, "CORRECAO")});
        return e;
    }

private:
    QTemporaryDir pasta_;
    MensagensGravadas mensagens_;
    std::unique_ptr<TDM> dm_;
    bool valida_ = false;
    int execucoes_ = 0;
};

} // namespace tceal::teste
