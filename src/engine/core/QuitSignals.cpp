/*
 * Turns quit signals into a flag for the frame loops to poll; the handler only stores a number or
 * calls _exit, both allowed inside a signal handler.
 */
#include "engine/core/QuitSignals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {
volatile std::sig_atomic_t gReceived = 0;

void OnQuitSignal(int signal) {
    // _exit skips destructors and atexit handlers; SIGINT, 2, gives status 130.
    if (gReceived != 0) _exit(128 + signal);  // asked twice: the player does not want to wait
    gReceived = signal;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool QuitSignals::Received() {
    return gReceived != 0;
}

int QuitSignals::Which() {
    return int(gReceived);
}

}  // namespace engine
