/*
 * Keeps the termination-signal state shared by the handler and the rest of the program. The
 * handler records the first signal and writes its number as one byte into a non-blocking pipe.
 * AvisoDeSinal then reads that byte from the event loop. InstalarSinais must run before an
 * AvisoDeSinal is built, because the notifier is only created when the pipe exists.
 */
#include "core/Sinais.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tceal {

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t recebido = 0;
std::atomic<int> modo{int(ModoSinais::Adiado)};
int canal[2] = {-1, -1};
bool instalados = false;

// Runs in signal context, so it touches only the sig_atomic_t flag, an atomic load, write and
// _exit. errno is saved and restored so the interrupted code still sees its own value.
extern "C" void tratar(int sinal) {
    // segundo pedido, ou ninguém para atender: termina já
    if (recebido != 0 || modo.load(std::memory_order_relaxed) == int(ModoSinais::Imediato))
        ::_exit(128 + sinal);
    recebido = sinal;
    const int erroAntes = errno;
    const char b = char(sinal);
    [[maybe_unused]] const ssize_t n = ::write(canal[1], &b, 1);
    errno = erroAntes;
}

void instalarTratadores() {
    struct sigaction sa {};
    sa.sa_handler = tratar;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes interrupted system calls resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    for (int s : kSinais)
        ::sigaction(s, &sa, nullptr);
}

} // namespace

void InstalarSinais(ModoSinais m) {
    modo = int(m);
    if (canal[0] < 0 && ::pipe2(canal, O_CLOEXEC | O_NONBLOCK) != 0)
        canal[0] = canal[1] = -1;
    instalados = true;
    instalarTratadores();
}

void DefinirModoSinais(ModoSinais m) {
    modo = int(m);
}

void ReinstalarSinais() {
    if (instalados)
        instalarTratadores();
}

int SinalRecebido() {
    return recebido;
}

AvisoDeSinal::AvisoDeSinal(QObject* pai) : QObject(pai) {
    if (canal[0] < 0)
        return;
    auto* n = new QSocketNotifier(canal[0], QSocketNotifier::Read, this);
    connect(n, &QSocketNotifier::activated, this, [this] {
        char b = 0;
        // Drains every pending byte in one activation; the non-blocking read ends the loop once
        // the pipe is empty.
        while (::read(canal[0], &b, 1) == 1)
            emit recebido(int(static_cast<unsigned char>(b)));
    });
}

} // namespace tceal
