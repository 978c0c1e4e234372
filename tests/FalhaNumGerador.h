#pragma once
// Os casos de gerador que falha sobre a demonstração, na remessa do orçamento da
// entidade 1, vistos pelo programa de janelas e pela linha de comando: sem achados
// (o primeiro arquivo, pela coluna que falta) e com achados (uma segunda linha em
// PARAMORC derruba o primeiro arquivo que a lê, PPALOA).

#include "core/LogValidacao.h"

#include <QStringList>
#include <QTest>

namespace tceal::teste {

inline void casosDeFalhaNumGerador() {
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<QString>("desfaz");
    QTest::addColumn<QString>("arquivo"); // a linha que falhou, a última da lista
    QTest::addColumn<QString>("falha");   // trecho do texto da falha
    QTest::addColumn<QStringList>("achados");
    QTest::newRow("sem achados") << "ALTER TABLE TABPODER ALTER COLUMN NOME TO NOME_ANTIGO"
                                 << "ALTER TABLE TABPODER ALTER COLUMN NOME_ANTIGO TO NOME"
                                 << "ORGAO.XML"
                                 << "Column unknown" << QStringList();
    QTest::newRow("com achados") << "INSERT INTO PARAMORC (LEI) VALUES ('99/2011')"
                                 << "DELETE FROM PARAMORC WHERE LEI = '99/2011'"
                                 << "PPALOA.XML"
                                 << "multiple rows in singleton select"
                                 << QStringList{"UNDORCAMENTARIA.XML", "RECURSOVINCULADO.XML"};
}

// Arquivos com achados no LOG_TCEAL.XML da pasta, sem repetir; vazio sem o arquivo.
inline QStringList arquivosDoLogGravado(const QString& pasta) {
    LogValidacao gravado;
    QStringList arquivos;
    if (gravado.carregarDaPasta(pasta))
        for (qsizetype i = 0; i < gravado.quantidade(); ++i)
            arquivos << gravado.campo(i, "ARQUIVO");
    arquivos.removeDuplicates();
    return arquivos;
}

} // namespace tceal::teste
