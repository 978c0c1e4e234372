#pragma once
// Instalação de demonstração para os testes das janelas: criada uma vez por
// executável numa pasta temporária, com as mensagens gravadas, as prévias do log e
// da conferência registradas em vez de abertas e a pasta do programa apontada para ela.

#include "MensagensGravadas.h"
#include "app/Contexto.h"
#include "app/TDMImg.h"
#include "conferencia/Conferencia.h"
#include "core/Configuracao.h"
#include "core/LogValidacao.h"
#include "db/TDM.h"
#include "demo/Demo.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace tceal::teste {

inline const QString kAguarde = QStringLiteral("Aguarde o término da geração em andamento.");

// Um pedido de prévia: quantos achados o log (ou a conferência) tinha e os arquivos deles.
struct PedidoPrevia {
    qsizetype achados = 0;
    QStringList arquivos;
};

class InstalacaoJanelas {
public:
    InstalacaoJanelas() {
        if (!dir_.isValid())
            return;
        pasta_ = dir_.filePath(QStringLiteral("demo"));
        // preferências do usuário (última referência e pasta) só deste teste
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir_.filePath(QStringLiteral("preferencias")));
        demo::criarInstalacao(pasta_, 1, [](const QString&) {});
        DefinePastaPrograma(pasta_);
        novoContexto();
    }
    ~InstalacaoJanelas() { DefinePastaPrograma(QString()); }

    // Contexto novo (como um novo início do programa): banco desconectado, log
    // inexistente, mensagens e prévias zeradas.
    Contexto& novoContexto() {
        contexto_.reset();
        dm_.reset();
        mensagens = MensagensGravadas();
        previas.clear();
        log_ = std::make_unique<LogValidacao>();
        dm_ = std::make_unique<TDM>(mensagens);
        previasConferencia.clear();
        contexto_.reset(new Contexto{*dm_, imagens_, mensagens, *log_,
                                     [this](const LogValidacao& l, QWidget*) {
                                         PedidoPrevia p;
                                         p.achados = l.quantidade();
                                         for (qsizetype i = 0; i < l.quantidade(); ++i)
                                             p.arquivos << l.campo(i, "ARQUIVO");
                                         p.arquivos.removeDuplicates();
                                         previas.append(p);
                                     },
                                     [this](const conferencia::Resultado& r, QWidget*) {
                                         PedidoPrevia p;
                                         p.achados = qsizetype(r.achados.size());
                                         for (const conferencia::Achado& a : r.achados)
                                             p.arquivos << a.arquivo;
                                         p.arquivos.removeDuplicates();
                                         previasConferencia.append(p);
                                     }});
        return *contexto_;
    }

    Contexto& contexto() { return *contexto_; }
    TDM& dm() { return *dm_; }
    const QString& pasta() const { return pasta_; }
    QString novaSaida() {
        const QString s = dir_.filePath(QStringLiteral("saida%1/").arg(++saidas_));
        QDir().mkpath(s);
        return s;
    }

    // Textos das caixas gravadas com essa legenda e esse texto.
    int contar(const QString& texto) const {
        int n = 0;
        for (const Caixa& c : mensagens.caixas)
            n += c.texto == texto;
        return n;
    }

    MensagensGravadas mensagens;
    QList<PedidoPrevia> previas;
    QList<PedidoPrevia> previasConferencia; // pedidos da prévia da conferência

private:
    QTemporaryDir dir_;
    QString pasta_;
    TDMImg imagens_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<LogValidacao> log_;
    std::unique_ptr<Contexto> contexto_;
    int saidas_ = 0;
};

// Pasta das capturas de tela (TCEAL_CAPTURAS); vazia quando não se pede.
inline QString pastaCapturas() {
    return qEnvironmentVariable("TCEAL_CAPTURAS");
}

// Grava a imagem do widget na pasta das capturas, quando pedida.
inline bool capturar(QWidget* w, const QString& nome) {
    const QString pasta = pastaCapturas();
    if (pasta.isEmpty())
        return true;
    QDir().mkpath(pasta);
    return w->grab().save(QDir(pasta).filePath(nome));
}

} // namespace tceal::teste
