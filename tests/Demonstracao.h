#pragma once
// Apoio aos testes sobre a instalação de demonstração: a instalação numa pasta
// temporária, o motor pronto sobre ela e a conferência com os dourados, que
// vários testes repetiam.

#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "demo/Demo.h"
#include "files/Remessa.h"
#include "gerador/Gerador.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tceal::teste {

// Instalação de demonstração (entidade 1) em "demo" dentro de `dir`; vira a
// pasta do programa, como se o programa estivesse instalado ali.
inline QString instalarDemonstracao(const QTemporaryDir& dir) {
    const QString instalacao = dir.filePath(QStringLiteral("demo"));
    demo::criarInstalacao(instalacao, 1, [](const QString&) {});
    DefinePastaPrograma(instalacao);
    return instalacao;
}

// Remessa da entidade 1 com a data de geração dos dourados, gravada em `saida`.
inline Gerador::Resultado gerarEntidade1(Gerador& g, const QString& referencia,
                                         const QString& saida) {
    g.hoje = [] { return QDate(2012, 7, 16); };
    return g.Gerar({referencia, QStringLiteral("00001 - PREFEITURA"), saida + u'/'});
}

// Motor conectado à instalação da pasta do programa, com log e observador próprios.
struct MotorDemonstracao {
    MensagensGravadas msgs;
    TDM dm{msgs};
    LogValidacao log;
    ObservadorExecucao obs;
    Gerador g{dm, log, msgs, obs, OrdemArquivos()};

    MotorDemonstracao() { dm.conectar(); }

    Gerador::Resultado gerarEntidade1(const QString& referencia, const QString& saida) {
        return teste::gerarEntidade1(g, referencia, saida);
    }
};

inline QString pastaDourados() {
    return qEnvironmentVariable("TCEAL_FONTE") + QStringLiteral("/tests/golden/dados/");
}

inline QByteArray bytesDoArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A lista da execução como fica em lista.tsv.
inline QByteArray textoDaLista(const QList<LinhaLista>& lista) {
    QByteArray t;
    for (const LinhaLista& l : lista)
        t += (l.arquivo + '\t' + l.status + '\t' + l.tipo + '\t' + l.registros + '\t' + l.data +
              '\t' + l.tamanho + '\t' + QString::number(l.icone) + '\n')
                 .toUtf8();
    return t;
}

// Cada arquivo da subpasta gerada e a lista iguais aos dourados, byte a byte.
inline void conferirDourados(const QString& saida, const QString& subpasta,
                             const QList<LinhaLista>& lista) {
    const QString gerados = saida + u'/' + subpasta + u'/';
    const QString dourados = pastaDourados() + subpasta + u'/';
    const QStringList arquivos = QDir(gerados).entryList(QDir::Files, QDir::Name);
    QStringList esperados = QDir(dourados).entryList(QDir::Files, QDir::Name);
    esperados.removeAll(QStringLiteral("lista.tsv"));
    QCOMPARE(arquivos, esperados);
    QCOMPARE(textoDaLista(lista), bytesDoArquivo(dourados + QStringLiteral("lista.tsv")));
    for (const QString& a : arquivos)
        if (bytesDoArquivo(gerados + a) != bytesDoArquivo(dourados + a))
            QFAIL(qPrintable(QStringLiteral("%1 difere do dourado").arg(a)));
}

} // namespace tceal::teste
