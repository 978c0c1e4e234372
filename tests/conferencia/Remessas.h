#pragma once
// Remessa limpa da demonstração para os testes da conferência: bimestres 01 a 03
// e orçamento da entidade 1, num só destino, gerados uma vez por programa de
// teste; cada caso mexe numa cópia.

#include "Demonstracao.h"
#include "conferencia/Conferencia.h"
#include "conferencia/DaGeracao.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace tceal::teste {

inline const QStringList& pastasDaRemessa() {
    static const QStringList p = {"ORC_INICIAL", "BIM012012", "BIM022012", "BIM032012"};
    return p;
}

// Instala a demonstração em `dir` e gera as quatro remessas em dir/saida.
inline QString gerarRemessaLimpa(const QTemporaryDir& dir) {
    instalarDemonstracao(dir);
    const QString saida = dir.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    MotorDemonstracao m;
    for (const char* ref : {"01 - BIMESTRE", "02 - BIMESTRE", "03 - BIMESTRE"})
        m.gerarEntidade1(QString::fromLatin1(ref), saida);
    m.gerarEntidade1(QString::fromUtf8("00 - ORÇAMENTO"), saida);
    return saida;
}

inline void copiarPasta(const QString& origem, const QString& destino) {
    QDir().mkpath(destino);
    for (const QString& a : QDir(origem).entryList(QDir::Files))
        QFile::copy(origem + u'/' + a, destino + u'/' + a);
    for (const QString& d : QDir(origem).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copiarPasta(origem + u'/' + d, destino + u'/' + d);
}

inline conferencia::Resultado conferirPasta(const QString& pasta) {
    return conferencia::conferir(pasta, conferencia::LeiautesDaGeracao());
}

// Cada achado como "regra<TAB>arquivo<TAB>registro".
inline QSet<QString> conjuntoDeAchados(const conferencia::Resultado& r) {
    QSet<QString> s;
    for (const conferencia::Achado& a : r.achados)
        s.insert(a.regra + u'\t' + a.arquivo + u'\t' + a.registro);
    return s;
}

} // namespace tceal::teste
