#include "app/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tceal {

bool carregarTraducoesQt(QCoreApplication& app) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // pt_BR primeiro; o carregador cai para "pt" quando só ele existe.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    for (const char* catalogo : {"qtbase", "qt"}) {
        auto* t = new QTranslator(&app);
        if (t->load(portugues, QString::fromLatin1(catalogo), QStringLiteral("_"), pasta) &&
            QCoreApplication::installTranslator(t))
            return true;
        delete t;
    }
    return false;
}

} // namespace tceal
