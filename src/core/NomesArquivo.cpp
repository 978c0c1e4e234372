/*
 * Finds files whose names match while ignoring letter case, by listing the folder and comparing
 * each entry. Both lookup and removal use that list, so a missing folder gives no match and
 * removes nothing.
 */
#include "core/NomesArquivo.h"

#include <QDir>

namespace tceal {

QStringList ArquivosSemCaixa(const QString& pasta, const QString& nome) {
    const QDir dir(pasta);
    if (!dir.exists())
        return {};
    QStringList achados;
    for (const QString& a : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (a.compare(nome, Qt::CaseInsensitive) == 0)
            achados << a;
    return achados;
}

QString LocalizarSemCaixa(const QString& pasta, const QString& nome) {
    const QStringList achados = ArquivosSemCaixa(pasta, nome);
    if (achados.isEmpty())
        return {};
    // If both "Qova.ini" and "QOVA.INI" exist and "Qova.ini" is asked for, the exact spelling
    // wins; otherwise the first in name order is used.
    return QDir(pasta).filePath(achados.contains(nome) ? nome : achados.first());
}

void RemoverSemCaixa(const QString& pasta, const QString& nome) {
    QDir dir(pasta);
    for (const QString& a : ArquivosSemCaixa(pasta, nome))
        dir.remove(a);
}

} // namespace tceal
