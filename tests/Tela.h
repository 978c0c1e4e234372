#pragma once
// Tela dos testes de janelas: 1366×768, a dos notebooks em que o programa roda.
// A plataforma offscreen lê o tamanho da tela de um arquivo de configuração, que
// precisa existir antes de a aplicação ser criada; por isso o main próprio.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tceal::teste {

inline constexpr int kLarguraTela = 1366;
inline constexpr int kAlturaTela = 768;

// Configura a plataforma offscreen com a tela de 1366×768 (outra plataforma,
// como um Xvfb, fica com a tela que tem).
inline void telaDosUsuarios(const QTemporaryDir& pasta) {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty() && !plataforma.startsWith("offscreen"))
        return;
    const QString arquivo = pasta.filePath(QStringLiteral("tela.json"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QStringLiteral(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": %1,
        "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(kLarguraTela)
                .arg(kAlturaTela)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo));
}

} // namespace tceal::teste

// QTEST_MAIN com a tela de 1366×768.
#define TCEAL_TESTE_NA_TELA_DOS_USUARIOS(Classe)                                                   \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir pasta;                                                                       \
        tceal::teste::telaDosUsuarios(pasta);                                                      \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        QTEST_DISABLE_KEYPAD_NAVIGATION                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        Classe t;                                                                                  \
        return QTest::qExec(&t, argc, argv);                                                       \
    }
