#include "platform/terminal/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/machine_clock.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/sound_output.h"
#include "platform/terminal/terminal_restore.h"

namespace kw::platform {
namespace {

using Clock = MachineClock::Clock;

constexpr int kEscDelayMs = 50;  // a lone Esc is a key after this long

/// The terminal capabilities that leave the program's screen mode, in the order they are sent:
/// plain attributes, the normal cursor, the cursor keys' normal mode, the normal screen.
constexpr const char* kRestoreCapabilities[] = {"sgr0", "cnorm", "rmkx", "rmcup"};

/// A terminfo string without its padding marks ("$<5>"), which only `tputs` understands.
std::string without_padding(const char* capability) {
  std::string text;
  for (const char* p = capability; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    text += *p;
  }
  return text;
}

std::string restore_bytes() {
  std::string bytes;
  for (const char* name : kRestoreCapabilities) {
    const char* value = tigetstr(name);
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) bytes += without_padding(value);
  }
  return bytes;
}

/// The glyphs of code page 437 need a UTF-8 character type; a terminal without a locale set
/// gets the C one in UTF-8.
void choose_utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

timespec to_timespec(Clock::duration d) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

}  // namespace

struct TerminalHost::Impl {
  SCREEN* screen = nullptr;
  std::optional<ScreenPainter> painter;
  std::optional<ScreenImage> pending;  ///< the last image shown, drawn before the next sleep
  bool dirty = false;                  ///< `pending` is not drawn yet
  MachineClock clock{Clock::now()};
  SoundOutput sound;
  bool stopped = false;

  explicit Impl(std::string wav_path) : sound(std::move(wav_path)) {}

  void stop() {
    if (stopped) return;
    stopped = true;
    endwin();
    remove_restore_handlers();
    delscreen(screen);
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
    painter->paint(*pending);
  }

  /// Takes every event the terminal has ready; true when a key went into `keys`.
  bool read_input(Keyboard& keys) {
    bool got_key = false;
    wint_t code = 0;
    for (int kind; (kind = get_wch(&code)) != ERR;) {
      DecodedInput input = decode_input(kind == KEY_CODE_YES, std::uint32_t(code));
      switch (input.kind) {
        case DecodedInput::Kind::kKey:
          keys.push(std::move(input.key));  // a full buffer drops the key, as the PC's did
          got_key = true;
          break;
        case DecodedInput::Kind::kInterrupt:
          end_run(kInterruptStatus);
        case DecodedInput::Kind::kResize:
          painter->invalidate();
          dirty = pending.has_value();
          flush();
          break;
        case DecodedInput::Kind::kNothing:
          break;
      }
    }
    return got_key;
  }

  /// Waits until standard input has something or `timeout` (none: no limit) ends; true when
  /// there may be input to read (a signal such as a resize also wakes it).
  bool wait_for_input(const timespec* timeout) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&input, 1, timeout, nullptr);
    if (ready < 0) return errno == EINTR;
    // The terminal went away: there will never be a key to wait for.
    if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) end_run(kHangUpStatus);
    return ready > 0;
  }

  /// Sleeps until real time reaches `deadline` or a key arrives; true when a key went into `keys`.
  bool sleep_until(Clock::time_point deadline, Keyboard& keys) {
    for (;;) {
      const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
      const timespec timeout = to_timespec(left);
      if (stopped) {
        nanosleep(&timeout, nullptr);
        return false;
      }
      if (wait_for_input(&timeout) && read_input(keys)) return true;
      if (Clock::now() >= deadline) return false;
    }
  }

  /// Lets `ms` of machine time pass: sleeps until real time reaches it, or until a key arrives.
  void pass(std::int64_t ms, Keyboard& keys) {
    flush();
    sleep_until(clock.advance(ms, Clock::now()), keys);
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
  choose_utf8_locale();
  const char* wav_path = std::getenv("KEYWISE_WAV");
  auto impl = std::make_unique<Impl>(wav_path ? wav_path : "");
  install_restore_handlers(saved);
  impl->screen = newterm(nullptr, stdout, stdin);
  if (impl->screen == nullptr) {
    remove_restore_handlers();
    const char* term = std::getenv("TERM");
    error = std::string("cannot set up the terminal (TERM=") + (term ? term : "") + ")";
    return nullptr;
  }
  set_restore_bytes(restore_bytes());
  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z... arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // every refresh completes, whatever input is pending
  set_escdelay(kEscDelayMs);
  impl->painter.emplace();
  impl->clock = MachineClock(Clock::now());  // machine time starts now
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
  m.read_input(keys);
  while (keys.empty()) {
    if (m.wait_for_input(nullptr)) m.read_input(keys);
  }
  m.clock.waited(Clock::now() - start);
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
  if (!impl_->stopped) beep();
}

void TerminalHost::tone(double freq_hz) {
  impl_->sound.tone(impl_->clock.now_ms(), freq_hz);
}

}  // namespace kw::platform
