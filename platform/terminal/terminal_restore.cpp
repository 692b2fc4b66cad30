#include "platform/terminal/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace kw::platform {
namespace {

constexpr std::array<int, 8> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGSEGV,
                                         SIGBUS, SIGFPE,  SIGILL, SIGABRT};

/// What the handlers need. A signal handler receives no context, so this is the one state of
/// the terminal host kept in a static place; it is prepared before the handlers are installed
/// and only read by them, with async-signal-safe calls.
struct RestoreState {
  termios saved{};
  char bytes[512] = {};
  std::size_t length = 0;
  std::array<struct sigaction, kSignals.size()> previous{};
  volatile sig_atomic_t armed = 0;
};

RestoreState& state() {
  static RestoreState s;
  return s;
}

void on_fatal_signal(int signal_number) {
  RestoreState& s = state();
  if (s.armed) {
    s.armed = 0;
    std::size_t done = 0;
    while (done < s.length) {
      const ssize_t n = write(STDOUT_FILENO, s.bytes + done, s.length - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &s.saved);
  }
  // Let the signal end the program as it would have without us: it is delivered again, with
  // its default action, as soon as this handler returns.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void install_restore_handlers(const termios& saved) {
  RestoreState& s = state();
  s.saved = saved;
  s.length = 0;
  s.armed = 1;
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);  // one handler at a time
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &action, &s.previous[i]);
  }
}

void set_restore_bytes(std::string_view bytes) {
  RestoreState& s = state();
  s.armed = 0;  // no handler reads a half-written text
  s.length = std::min(bytes.size(), sizeof s.bytes);
  std::memcpy(s.bytes, bytes.data(), s.length);
  s.armed = 1;
}

void remove_restore_handlers() {
  RestoreState& s = state();
  s.armed = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &s.previous[i], nullptr);
  }
}

}  // namespace kw::platform
