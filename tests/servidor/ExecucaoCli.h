/*
 * Runs the command-line program built under TCEAL_BUILD as a child process and collects its exit
 * state, stdout and stderr, waiting with no time limit. Small file helpers list every entry under
 * a folder, read a whole file and overwrite a file.
 */
#pragma once
// tceal-cli como processo filho dos testes: situação de saída, stdout e stderr.
// Sem prazo: o teste espera o programa terminar.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace tceal::teste {

struct SaidaCli {
    bool terminou = false; // saiu sozinho (sem sinal)
    // Only meaningful when terminou is true; stays -1 if the process never started.
    int status = -1;
    QString saida;
    QString erros;
};

inline QString programaCli() {
    return qEnvironmentVariable("TCEAL_BUILD") + QStringLiteral("/src/cli/tceal-cli");
}

inline SaidaCli
rodarCli(const QStringList& argumentos,
         const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
    SaidaCli r;
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programaCli(), argumentos);
    // A -1 timeout waits indefinitely; on a start failure erros holds the reason and terminou
    // stays false.
    if (!p.waitForStarted(-1)) {
        r.erros = QStringLiteral("não iniciou: ") + p.errorString();
        return r;
    }
    p.waitForFinished(-1);
    r.terminou = p.exitStatus() == QProcess::NormalExit;
    r.status = p.exitCode();
    r.saida = QString::fromUtf8(p.readAllStandardOutput());
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Todos os arquivos abaixo de uma pasta (caminhos relativos), para "nada gravado".
inline QStringList arquivosAbaixo(const QString& pasta) {
    QStringList l;
    const QDir base(pasta);
    // The lambda takes itself as a parameter so it can recurse. Each folder's entries are sorted
    // by name, and a folder is listed before its contents.
    const auto listar = [&](const auto& self, const QString& dir) -> void {
        const QFileInfoList itens = QDir(dir).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo& i : itens) {
            l << base.relativeFilePath(i.filePath());
            // Symlinked folders are listed but not followed, so link loops cannot recurse forever.
            if (i.isDir() && !i.isSymLink())
                self(self, i.filePath());
        }
    };
    listar(listar, pasta);
    return l;
}

inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool gravarArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Succeeds only if every byte was written.
    return f.write(bytes) == bytes.size();
}

} // namespace tceal::teste
