/*
 * Writes a file so that its final path keeps either its old content or the complete new one. abrir
 * creates a uniquely named temporary beside the target with O_EXCL and takes a non-blocking
 * exclusive flock on it. escrever appends to that descriptor. confirmar fsyncs, closes, renames
 * the temporary over the target and syncs the folder. descartar, also run by the destructor,
 * closes and unlinks any temporary still recorded. An existing target that is neither a regular
 * file nor a directory is opened in place with truncation, and confirmar then only closes it.
 * Failures are thrown as ErroArquivo carrying an errno-based reason.
 */
#include "core/GravacaoSegura.h"

#include "core/Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tceal {

namespace {

// Codes that are not listed fall back to the generic text carrying the number itself; EDQUOT is
// guarded because not every platform defines it.
QString motivo(int erro) {
    switch (erro) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("pasta inexistente");
    case EACCES:
    case EPERM:
        return QStringLiteral("acesso negado");
    case ENOSPC:
        return QStringLiteral("disco cheio");
#if defined(EDQUOT)
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
#endif
    case EROFS:
        return QStringLiteral("unidade somente para leitura");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com esse nome");
    case EFBIG:
        return QStringLiteral("arquivo maior que o limite permitido");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no dispositivo");
    default:
        return QStringLiteral("erro %1 do sistema").arg(erro);
    }
}

QByteArray local(const QString& caminho) {
    return QFile::encodeName(caminho);
}

// Seis letras ou dígitos ao acaso, como os de mkstemp.
QString marcaAoAcaso() {
    // 62 symbols. sizeof also counts the terminating null, so bounded(sizeof - 1) picks indexes 0
    // to 61 and never the null.
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString m;
    for (int i = 0; i < 6; ++i)
        m += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof letras) - 1)]);
    return m;
}

// A troca de nome só sobrevive a uma queda de energia com a pasta no disco.
void sincronizarPasta(const QString& arquivo) {
    // Failing to open or sync the folder is ignored. By then the rename is done and the content is
    // already on disk.
    const int fd = ::open(local(QFileInfo(arquivo).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

GravacaoSegura::GravacaoSegura(QString caminhoFinal) : final_(std::move(caminhoFinal)) {}

GravacaoSegura::~GravacaoSegura() {
    descartar();
}

// The message names the final path, never the temporary, so the user sees the file they asked for.
void GravacaoSegura::falhar(const char* acao, int erro) const {
    throw ErroArquivo(QStringLiteral("Não foi possível %1 arquivo %2: %3")
                          .arg(QLatin1String(acao), final_, motivo(erro)));
}

void GravacaoSegura::abrir() {
    // Only an existing target is inspected. When stat fails, for example because the file does not
    // exist yet, the temporary path below is taken.
    struct stat st {};
    if (::stat(local(final_).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            falhar("criar o", EISDIR);
        // um dispositivo não se troca por um arquivo: grava-se nele mesmo
        if (!S_ISREG(st.st_mode)) {
            fd_ = ::open(local(final_).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd_ < 0)
                falhar("criar o", errno);
            direto_ = true;
            return;
        }
    }
    // Each try draws a new name such as <final>.aB3x9Q.tceal-tmp. EEXIST retries, so tries 0 to
    // 100 give at most 101 attempts. Any other errno, or EEXIST on the last try, throws.
    for (int tentativa = 0; fd_ < 0; ++tentativa) {
        temporario_ = final_ + QLatin1Char('.') + marcaAoAcaso() + kSufixoTemporario;
        fd_ = ::open(local(temporario_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || tentativa >= 100)) {
            const int erro = errno;
            // Cleared before throwing so that descartar does not unlink a file this object never
            // created.
            temporario_.clear();
            falhar("criar o", erro);
        }
    }
    // Travado enquanto este processo vive: a limpeza de outro processo não o apaga.
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

void GravacaoSegura::escrever(const char* dados, size_t tamanho) {
    while (tamanho > 0) {
        // write may store fewer bytes than asked or be interrupted by a signal. The loop advances
        // past what was written and retries EINTR until everything is out.
        const ssize_t r = ::write(fd_, dados, tamanho);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            falhar("gravar no", errno);
        }
        dados += r;
        tamanho -= size_t(r);
    }
}

void GravacaoSegura::confirmar() {
    if (direto_) {
        // fd_ becomes -1 before close so that, if close throws, descartar does not close the same
        // descriptor again.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            falhar("gravar no", errno);
        return;
    }
    // The content must reach the disk before the rename; otherwise a power loss could leave the
    // final name on an incomplete file.
    if (::fsync(fd_) != 0)
        falhar("gravar no", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        falhar("gravar no", errno);
    // If rename fails, temporario_ is still set, so the destructor removes the temporary and the
    // old target stays.
    if (::rename(local(temporario_).constData(), local(final_).constData()) != 0)
        falhar("gravar no", errno);
    temporario_.clear();
    sincronizarPasta(final_);
}

// Repeat calls do nothing, because after the first call fd_ is -1 and temporario_ is empty.
void GravacaoSegura::descartar() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporario_.isEmpty())
        ::unlink(local(temporario_).constData());
    temporario_.clear();
}

void GravarArquivoInteiro(const QString& caminho, QByteArrayView bytes) {
    // If any step throws, the destructor runs descartar, so a failure leaves only the previous
    // file.
    GravacaoSegura g(caminho);
    g.abrir();
    g.escrever(bytes.data(), size_t(bytes.size()));
    g.confirmar();
}

int RemoverTemporarios(const QString& pasta) {
    const QStringList nomes = QDir(pasta).entryList({QLatin1Char('*') + kSufixoTemporario},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    int removidos = 0;
    for (const QString& nome : nomes) {
        const QByteArray caminho = local(QDir(pasta).filePath(nome));
        // A non-blocking flock fails while any other open descriptor holds the lock from abrir,
        // even one in this same process. So only temporaries of writers that are gone are
        // unlinked, and files that cannot be opened are skipped.
        const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // a trava só se obtém quando quem gravava já não existe
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(caminho.constData()) == 0)
            ++removidos;
        ::close(fd);
    }
    return removidos;
}

} // namespace tceal
