#include "platform/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/machine_clock.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/sound_output.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_restore.h"

namespace kw::platform {
namespace {

using Clock = MachineClock::Clock;

constexpr auto kEscDelay = std::chrono::milliseconds(50);  // a lone Esc is a key after this long

timespec to_timespec(Clock::duration d) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

/// Raw input: every key arrives as it is typed, unechoed, Ctrl+C and Ctrl+S included, CR as CR.
termios raw_mode(termios t) {
  t.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | INPCK);
  t.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

/// A resize interrupts the wait for input; the handler itself has nothing to do.
void on_resize(int) {}

}  // namespace

struct TerminalHost::Impl {
  termios saved{};      ///< the terminal's settings before the program took it over
  std::string leaving;  ///< the bytes that give the terminal back
  std::optional<KeyDecoder> decoder;
  std::optional<ScreenPainter> painter;
  std::optional<ScreenImage> pending;  ///< the last image shown, drawn before the next sleep
  bool dirty = false;                  ///< `pending` is not drawn yet
  int rows = 0, cols = 0;              ///< the terminal's size
  std::string input;                   ///< bytes read and not decoded yet
  std::optional<Clock::time_point> input_stalled;  ///< when `input` began to wait for more
  std::string bell;
  sigset_t wait_mask{};  ///< the signal mask while waiting: resizes get through
  struct sigaction previous_resize {};
  sigset_t previous_mask{};
  MachineClock clock{Clock::now()};
  SoundOutput sound;
  bool stopped = false;

  explicit Impl(std::string wav_path) : sound(std::move(wav_path)) {}

  void write_all(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // the terminal is gone: nothing more to show
      done += std::size_t(n);
    }
  }

  void stop() {
    if (stopped) return;
    stopped = true;
    write_all(leaving);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    remove_restore_handlers();
    sigaction(SIGWINCH, &previous_resize, nullptr);
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    std::string error;
    if (!sound.finish(clock.now_ms(), error)) std::fprintf(stderr, "%s\n", error.c_str());
  }

  [[noreturn]] void end_run(int status) {
    stop();
    std::exit(status);
  }

  void flush() {
    if (stopped || !dirty) return;
    dirty = false;
    write_all(painter->paint(*pending, rows, cols));
  }

  /// Reads the terminal's size; after a change the screen is drawn again in full.
  void check_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return;
    if (size.ws_row == rows && size.ws_col == cols) return;
    rows = size.ws_row;
    cols = size.ws_col;
    painter->invalidate();
    dirty = pending.has_value();
    flush();
  }

  /// Decodes what has arrived; true when a key went into `keys`. Bytes that may begin a longer
  /// sequence wait for the rest until the Esc delay has passed.
  bool decode_input(Keyboard& keys) {
    bool got_key = false;
    const bool complete = input_stalled && Clock::now() - *input_stalled >= kEscDelay;
    std::size_t used = 0;
    while (used < input.size()) {
      DecodedInput event;
      const std::size_t taken =
          decoder->decode(std::string_view(input).substr(used), complete, event);
      if (taken == 0) break;
      used += taken;
      if (event.kind == DecodedInput::Kind::kInterrupt) end_run(kInterruptStatus);
      if (event.kind == DecodedInput::Kind::kKey) {
        keys.push(std::move(event.key));  // a full buffer drops the key, as the PC's did
        got_key = true;
      }
    }
    input.erase(0, used);
    if (input.empty()) {
      input_stalled.reset();
    } else if (!input_stalled || used > 0) {
      input_stalled = Clock::now();
    }
    return got_key;
  }

  /// Waits until input arrives or `deadline` (none: no limit) passes, and decodes it; true when
  /// a key went into `keys`.
  bool wait_for_input(const std::optional<Clock::time_point>& deadline, Keyboard& keys) {
    for (;;) {
      std::optional<Clock::time_point> until = deadline;
      if (input_stalled) {
        const Clock::time_point esc_due = *input_stalled + kEscDelay;
        if (!until || esc_due < *until) until = esc_due;
      }
      timespec timeout{};
      if (until) timeout = to_timespec(std::max(*until - Clock::now(), Clock::duration::zero()));
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      const int ready = ppoll(&fd, 1, until ? &timeout : nullptr, &wait_mask);
      if (ready < 0 && errno == EINTR) check_size();
      if (ready > 0 && (fd.revents & POLLIN) != 0) {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
          input.append(buffer, std::size_t(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          end_run(kHangUpStatus);  // the terminal went away
        }
      } else if (ready > 0) {
        // The terminal went away: there will never be a key to wait for.
        end_run(kHangUpStatus);
      }
      if (decode_input(keys)) return true;
      if (deadline && Clock::now() >= *deadline) return false;
    }
  }

  /// Sleeps until real time reaches `deadline` or a key arrives; true when a key went into `keys`.
  bool sleep_until(Clock::time_point deadline, Keyboard& keys) {
    if (stopped) {
      const timespec timeout =
          to_timespec(std::max(deadline - Clock::now(), Clock::duration::zero()));
      nanosleep(&timeout, nullptr);
      return false;
    }
    return wait_for_input(deadline, keys);
  }

  /// Lets `ms` of machine time pass: sleeps until real time reaches it, or until a key arrives.
  /// A short pass is owed instead (nothing is drawn or read until the next sleep).
  void pass(std::int64_t ms, Keyboard& keys) {
    const std::optional<Clock::time_point> until = clock.pass(ms, Clock::now());
    if (!until) return;
    flush();
    sleep_until(*until, keys);
  }

  /// Up to `most` polls in one sleep: a key that arrives during a poll ends the sleep, and
  /// machine time stands where it would after the polls begun by then.
  std::int64_t pass_polls(std::int64_t most, std::int64_t poll_ms, Keyboard& keys) {
    if (most <= 0 || !keys.empty()) return 0;
    flush();
    const Clock::time_point start = clock.advance(0, Clock::now());
    std::int64_t made = most;
    if (sleep_until(start + std::chrono::milliseconds(most * poll_ms), keys)) {
      made = MachineClock::polls_begun(Clock::now() - start, poll_ms, most);
    }
    clock.advance(made * poll_ms, Clock::now());
    return made;
  }
};

TerminalHost::TerminalHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalHost::~TerminalHost() {
  stop();
}

std::unique_ptr<TerminalHost> TerminalHost::start(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    error = "cannot read the terminal settings";
    return nullptr;
  }
  TerminalCaps caps;
  if (!load_terminal_caps(STDOUT_FILENO, caps, error)) return nullptr;
  const char* wav_path = std::getenv("KEYWISE_WAV");
  auto impl = std::make_unique<Impl>(wav_path ? wav_path : "");
  Impl& m = *impl;
  m.saved = saved;
  m.leaving = caps.leave;
  m.bell = caps.ring.empty() ? "\a" : caps.ring;
  install_restore_handlers(saved);
  set_restore_bytes(caps.leave);
  // Resizes are held back except while the host waits, so that none slips past a wait.
  struct sigaction resize {};
  resize.sa_handler = on_resize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, &m.previous_resize);
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGWINCH);
  sigprocmask(SIG_BLOCK, &held, &m.previous_mask);
  m.wait_mask = m.previous_mask;
  sigdelset(&m.wait_mask, SIGWINCH);
  const termios raw = raw_mode(saved);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  m.write_all(caps.enter);
  m.decoder.emplace(caps.keys);
  m.painter.emplace(std::move(caps));
  m.check_size();
  m.clock = MachineClock(Clock::now());  // machine time starts now
  return std::unique_ptr<TerminalHost>(new TerminalHost(std::move(impl)));
}

void TerminalHost::stop() {
  impl_->stop();
}

std::int64_t TerminalHost::now_ms() const {
  return impl_->clock.now_ms();
}

void TerminalHost::pass(std::int64_t ms, Keyboard& keys) {
  impl_->pass(ms, keys);
}

std::int64_t TerminalHost::pass_polls(std::int64_t most, std::int64_t poll_ms, Keyboard& keys) {
  return impl_->pass_polls(most, poll_ms, keys);
}

void TerminalHost::wait_for_key(Keyboard& keys) {
  Impl& m = *impl_;
  if (!keys.empty() || m.stopped) return;
  m.flush();
  const auto start = Clock::now();
  while (keys.empty()) m.wait_for_input(std::nullopt, keys);
  m.clock.waited(start, Clock::now());
}

void TerminalHost::show(const ScreenImage& image) {
  if (impl_->stopped) return;
  impl_->pending = image;
  impl_->dirty = true;
}

std::string TerminalHost::clock_text() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void TerminalHost::bell() {
  if (!impl_->stopped) impl_->write_all(impl_->bell);
}

void TerminalHost::tone(double freq_hz) {
  impl_->sound.tone(impl_->clock.now_ms(), freq_hz);
}

}  // namespace kw::platform
