#include "platform/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/machine_clock.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/sound_output.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/translation.h"

namespace kw::platform {
namespace {

using Clock = MachineClock::Clock;

constexpr auto kEscDelay = std::chrono::milliseconds(50);  // a lone Esc is a key after this long
/// Keys decoded and not yet in the keyboard buffer beyond which no more input is read (it waits
/// in the terminal until the program has taken some).
constexpr std::size_t kMostWaiting = 4096;
// The terminal found with nothing more to read is taken as still empty for this long by a
// short pass (a key that comes meanwhile is taken at the next look): a look is a system call,
// and the one right after a key's read would delay its update for nothing.
constexpr auto kFreshLook = std::chrono::milliseconds(1);
/// Polls right after an update that end within this much machine time (less than a frame of a
/// 60 Hz display) are owed as a short pass is: what the program draws when they end (a chaser's
/// step falling due just after a key's update) goes out with the update in one write.
constexpr std::int64_t kJoinedMs = 16;
/// Tells a program started by another whether the KEYWISE_WAV file holds the chain's sound so
/// far ("more": add to it), has reached its limit ("full") or could not be written ("failed"):
/// record nothing, and say nothing more of it. A program that
/// the user starts has no such variable and begins the file anew.
constexpr const char* kWavChainVariable = "KEYWISE_WAV_CHAIN";
/// Tells a program started by another which sound output the chain found (a word of
/// `SoundDevice::chain_word`), so that it does not look for those found missing again.
constexpr const char* kSoundChainVariable = "KEYWISE_SOUND_CHAIN";

timespec to_timespec(Clock::duration d) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

/// Raw input: every key arrives as it is typed, unechoed, Ctrl+C, Ctrl+S and Ctrl+Z included,
/// CR as CR.
termios raw_mode(termios t) {
  t.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | INPCK);
  t.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

/// The signals the host takes from its signal descriptor instead of by handlers: a resize, a
/// stop asked for from outside and the continuation after a stop.
sigset_t host_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGWINCH);
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  return set;
}

}  // namespace

struct TerminalHost::Impl {
  termios saved{};       ///< the terminal's settings before the program took it over
  std::string entering;  ///< the bytes that set the terminal up for the program
  std::string leaving;   ///< the bytes that give the terminal back
  std::optional<KeyDecoder> decoder;
  std::optional<ScreenPainter> painter;
  std::optional<TerminalCaps> caps;  ///< kept for a keyboard guide
  Charset charset;
  std::optional<KeyboardGuide> guide;  ///< drawn below the screen where there is room
  std::optional<ScreenImage> pending;  ///< the last image shown, drawn before the next sleep
  bool dirty = false;                  ///< `pending` is not drawn yet
  int rows = 0, cols = 0;              ///< the terminal's size
  std::string input;                   ///< bytes read and not decoded yet
  std::optional<Clock::time_point> input_stalled;  ///< when `input` began to wait for more
  std::optional<Clock::time_point> read_all;       ///< when the terminal last had no more to read
  std::deque<std::string> waiting;  ///< keys that came while the keyboard buffer was full
  Clock::duration held_total{};     ///< real time during which machine time stood still
  std::string bell;
  int signal_fd = -1;  ///< where resizes, stops and continuations are read
  sigset_t previous_mask{};
  MachineClock clock{Clock::now()};
  SoundOutput sound;
  bool stopped = false;
  bool asked_to_grow = false;  ///< the terminal was asked to grow to the screen's size

  bool recording = false;            ///< the sound goes into the KEYWISE_WAV file
  std::function<void()> say_at_end;  ///< see `on_ending_inside`

  Impl(std::string wav_path, bool wav_appends, const SoundDevice::Places& sound_places,
       SoundDevice::Kind first_sound)
      : sound(wav_path, wav_appends, sound_places, first_sound), recording(!wav_path.empty()) {}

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
    // Signals that came after the last wait are not passed on to what runs next.
    signalfd_siginfo info;
    while (::read(signal_fd, &info, sizeof info) == sizeof info) {
    }
    ::close(signal_fd);
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    std::string error;
    if (!sound.finish(clock.now_ms(), error)) {
      std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
    }
    // The next program of the chain goes on with the file.
    if (recording) {
      setenv(kWavChainVariable,
             sound.wav_failed() ? "failed"
             : sound.wav_full() ? "full"
                                : "more",
             1);
    }
    if (const auto found = sound.found()) {
      setenv(kSoundChainVariable, SoundDevice::chain_word(*found), 1);
    }
  }

  [[noreturn]] void end_run(int status) {
    stop();
    if (say_at_end) say_at_end();
    std::exit(status);
  }

  /// Whether the keyboard guide shows: there is one and room for it below the screen.
  bool guide_shown() const {
    return guide && pending && rows >= ScreenImage::kRows + KeyboardGuide::kRows &&
           cols >= std::max(pending->cols, KeyboardGuide::kCols);
  }

  void flush() {
    if (stopped || !dirty) return;
    dirty = false;
    if (!guide_shown()) {
      write_all(painter->paint(*pending, rows, cols));
      return;
    }
    // The screen stands in the middle of the rows above the guide, the guide right below it.
    // The guide's keys change first: the screen's update then ends with the cursor's move.
    const int screen_rows = rows - KeyboardGuide::kRows;
    const int top = (screen_rows - ScreenImage::kRows) / 2 + ScreenImage::kRows;
    std::string out;
    const auto paint_guide = [&](bool full) {
      const std::string drawn =
          guide->paint(*pending, top, (cols - KeyboardGuide::kCols) / 2, full);
      if (!drawn.empty()) painter->drawn_over(guide->row(), guide->col());
      out += drawn;
    };
    paint_guide(false);
    out += painter->paint(*pending, screen_rows, cols);
    if (painter->repainted()) {  // the terminal was cleared: the guide is drawn again whole
      paint_guide(true);
      out += painter->paint(*pending, screen_rows, cols);
    }
    write_all(out);
  }

  /// Machine time stands still from `since` to now, except for what was held meanwhile.
  void hold_since(Clock::time_point since, Clock::duration held_before) {
    const Clock::duration held = Clock::now() - since - (held_total - held_before);
    if (held <= Clock::duration::zero()) return;
    held_total += held;
    clock.held(held);
  }

  /// Reads the terminal's size; after a change the screen is drawn again in full. A terminal
  /// that tells no size (0 by 0) is taken as 80 by 25.
  void check_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return;
    if (size.ws_row == 0 && size.ws_col == 0) {
      size.ws_row = ScreenImage::kRows;
      size.ws_col = 80;
    }
    if (size.ws_row == rows && size.ws_col == cols) return;
    rows = size.ws_row;
    cols = size.ws_col;
    painter->invalidate();
    dirty = pending.has_value();
    flush();
  }

  /// Takes the program back into raw mode and draws the whole screen again.
  void resume() {
    const termios raw = raw_mode(saved);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
    write_all(entering);
    rows = cols = -1;
    check_size();
  }

  /// Ctrl+Z or SIGTSTP: the terminal is given back and the program stops as the terminal's
  /// suspend key would stop it; once continued, it takes the terminal again. Machine time
  /// stands still meanwhile.
  void suspend() {
    const auto since = Clock::now();
    const Clock::duration held_before = held_total;
    write_all(leaving);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    sigset_t stop_signal;
    sigemptyset(&stop_signal);
    sigaddset(&stop_signal, SIGTSTP);
    // The stop itself is SIGTSTP's default action, for the whole process group as the terminal
    // sends it. A group that no shell looks after (orphaned) is not stopped: it goes on.
    kill(0, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);
    sigprocmask(SIG_BLOCK, &stop_signal, nullptr);
    // The continuation is answered here and not again from the signal descriptor.
    sigset_t continued;
    sigemptyset(&continued);
    sigaddset(&continued, SIGCONT);
    const timespec no_wait{};
    sigtimedwait(&continued, nullptr, &no_wait);
    resume();
    hold_since(since, held_before);
  }

  void take_signals() {
    signalfd_siginfo info;
    while (::read(signal_fd, &info, sizeof info) == sizeof info) {
      if (info.ssi_signo == SIGWINCH) check_size();
      if (info.ssi_signo == SIGTSTP) suspend();
      if (info.ssi_signo == SIGCONT) resume();  // stopped by another signal: all is redrawn
    }
  }

  /// Moves keys that wait into the keyboard buffer as far as it has room; true when any went.
  bool feed(Keyboard& keys) {
    bool fed = false;
    while (!waiting.empty() && keys.size() < Keyboard::kCapacity) {
      keys.push(std::move(waiting.front()));
      waiting.pop_front();
      fed = true;
    }
    return fed;
  }

  /// Decodes what has arrived into `waiting` (or drops the keys, when not `keep`). Bytes that
  /// may begin a longer sequence wait for the rest until the Esc delay has passed.
  void decode_input(bool keep) {
    const bool complete = input_stalled && Clock::now() - *input_stalled >= kEscDelay;
    std::size_t used = 0;
    while (used < input.size()) {
      DecodedInput event;
      const std::size_t taken =
          decoder->decode(std::string_view(input).substr(used), complete, event);
      if (taken == 0) break;
      used += taken;
      if (event.kind == DecodedInput::Kind::kInterrupt) end_run(kInterruptStatus);
      if (event.kind == DecodedInput::Kind::kSuspend) suspend();
      if (event.kind == DecodedInput::Kind::kKey && keep) waiting.push_back(std::move(event.key));
    }
    input.erase(0, used);
    if (input.empty()) {
      input_stalled.reset();
    } else if (!input_stalled || used > 0) {
      input_stalled = Clock::now();
    }
  }

  /// Waits until input or a signal arrives or `until` (none: no limit) passes, and takes it.
  void await(const std::optional<Clock::time_point>& until) {
    std::optional<Clock::time_point> wake = until;
    if (input_stalled) {
      const Clock::time_point esc_due = *input_stalled + kEscDelay;
      if (!wake || esc_due < *wake) wake = esc_due;
    }
    timespec timeout{};
    if (wake) timeout = to_timespec(std::max(*wake - Clock::now(), Clock::duration::zero()));
    pollfd fds[2] = {{waiting.size() < kMostWaiting ? STDIN_FILENO : -1, POLLIN, 0},
                     {signal_fd, POLLIN, 0}};
    const int ready = ppoll(fds, 2, wake ? &timeout : nullptr, nullptr);
    if (ready == 0 && fds[0].fd >= 0) read_all = Clock::now();
    if (ready <= 0) return;
    if ((fds[1].revents & POLLIN) != 0) take_signals();
    if ((fds[0].revents & POLLIN) != 0) {
      char buffer[256];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        input.append(buffer, std::size_t(n));
        if (std::size_t(n) < sizeof buffer) read_all = Clock::now();
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        end_run(kHangUpStatus);  // the terminal went away
      }
    } else if (fds[0].revents != 0) {
      // The terminal went away: there will never be a key to wait for.
      end_run(kHangUpStatus);
    }
  }

  bool too_small() const { return pending && !painter->shows(pending->cols, rows, cols); }

  /// The first time the terminal is too small for the screen, it is asked to grow to the size
  /// the screen needs (and the guide, where there is one), with xterm's window operation; a
  /// terminal that does not answer ignores it, and the notice says what to do.
  void ask_to_grow() {
    if (asked_to_grow) return;
    asked_to_grow = true;
    const int want_rows = ScreenImage::kRows + (guide ? KeyboardGuide::kRows : 0);
    const int want_cols = std::max({cols, pending->cols, guide ? KeyboardGuide::kCols : 0});
    write_all("\x1b[8;" + std::to_string(want_rows) + ";" + std::to_string(want_cols) + "t");
  }

  /// While the terminal is too small for the screen, the notice shows and the program stands
  /// still: machine time does not pass and keys typed meanwhile are not taken.
  void hold_while_too_small() {
    if (!too_small()) return;
    ask_to_grow();
    const auto since = Clock::now();
    const Clock::duration held_before = held_total;
    while (too_small()) {
      flush();
      await(std::nullopt);
      decode_input(false);
    }
    hold_since(since, held_before);
  }

  /// Waits until a key is in `keys` or real time reaches `deadline` (none: no limit), moved on
  /// by any time held meanwhile; true when a key went into `keys`.
  bool wait_for_input(const std::optional<Clock::time_point>& deadline, Keyboard& keys) {
    const Clock::duration held_before = held_total;
    for (;;) {
      hold_while_too_small();
      if (feed(keys)) return true;
      std::optional<Clock::time_point> due;
      if (deadline) due = *deadline + (held_total - held_before);
      await(due);
      decode_input(true);
      if (feed(keys)) return true;
      if (deadline && Clock::now() >= *deadline + (held_total - held_before)) return false;
    }
  }

  /// Takes the input that has come without waiting for more (keys typed blind are dropped).
  void take_arrived(Keyboard& keys) {
    if (!read_all || Clock::now() - *read_all >= kFreshLook) await(Clock::now());
    decode_input(!too_small());
    feed(keys);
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
  /// A short pass is owed instead: nothing is drawn until the next sleep, but with the keyboard
  /// buffer empty the keys that have come are taken, as a poll of the PC would find them.
  void pass(std::int64_t ms, Keyboard& keys) {
    const std::optional<Clock::time_point> until = clock.pass(ms, Clock::now());
    if (feed(keys)) return;
    if (!until) {
      if (keys.empty() && !stopped) take_arrived(keys);
      return;
    }
    flush();
    sleep_until(*until, keys);
  }

  /// Up to `most` polls in one sleep: a key that arrives during a poll ends the sleep, and
  /// machine time stands where it would after the polls begun by then.
  std::int64_t pass_polls(std::int64_t most, std::int64_t poll_ms, Keyboard& keys) {
    if (most <= 0 || !keys.empty() || feed(keys)) return 0;
    if (dirty && !stopped && most * poll_ms <= kJoinedMs &&
        clock.may_owe(most * poll_ms, Clock::now())) {
      take_arrived(keys);
      const std::int64_t made = keys.empty() ? most : 1;  // a key that came is the first's
      clock.advance(made * poll_ms, Clock::now());
      return made;
    }
    flush();
    const Clock::time_point start = clock.advance(0, Clock::now());
    const Clock::duration held_before = held_total;
    std::int64_t made = most;
    if (sleep_until(start + std::chrono::milliseconds(most * poll_ms), keys)) {
      made = MachineClock::polls_begun(Clock::now() - start - (held_total - held_before), poll_ms,
                                       most);
    }
    clock.advance(made * poll_ms, Clock::now());
    return made;
  }

  void wait_for_key(Keyboard& keys) {
    if (!keys.empty() || stopped || feed(keys)) return;
    flush();
    const auto start = Clock::now();
    while (keys.empty()) wait_for_input(std::nullopt, keys);
    clock.waited(start, Clock::now());  // held time moved what machine time stands for
  }
};

TerminalHost::TerminalHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalHost::~TerminalHost() {
  stop();
}

std::unique_ptr<TerminalHost> TerminalHost::start(std::string& error,
                                                  const SoundDevice::Places& sound_places) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = _("standard input and output must be a terminal");
    return nullptr;
  }
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    error = _("cannot read the terminal settings");
    return nullptr;
  }
  TerminalCaps caps;
  if (!load_terminal_caps(STDOUT_FILENO, caps, error)) return nullptr;
  // Resizes, stops and continuations are held back and read from a descriptor, so that none
  // slips past a wait and none interrupts a write.
  const sigset_t signals = host_signals();
  sigset_t previous_mask;
  sigprocmask(SIG_BLOCK, &signals, &previous_mask);
  const int signal_fd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signal_fd < 0) {
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    error = _("cannot watch the terminal's signals");
    return nullptr;
  }
  const char* wav_path = std::getenv("KEYWISE_WAV");
  const char* chain = std::getenv(kWavChainVariable);
  const std::string wav_chain = chain ? chain : "";
  const char* sound_chain = std::getenv(kSoundChainVariable);
  const auto first_sound = SoundDevice::from_chain_word(sound_chain ? sound_chain : "")
                               .value_or(SoundDevice::Kind::kPulseAudio);
  auto impl = std::make_unique<Impl>(
      wav_path && wav_chain != "full" && wav_chain != "failed" ? wav_path : "", wav_chain == "more",
      sound_places, first_sound);
  Impl& m = *impl;
  m.saved = saved;
  m.signal_fd = signal_fd;
  m.previous_mask = previous_mask;
  m.entering = caps.enter;
  m.leaving = caps.leave;
  m.bell = caps.ring.empty() ? "\a" : caps.ring;
  install_restore_handlers(saved);
  set_restore_bytes(caps.leave);
  const termios raw = raw_mode(saved);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  m.write_all(caps.enter);
  const Charset charset = Charset::of_locale();
  m.decoder.emplace(caps.keys, charset);
  m.caps = caps;
  m.charset = charset;
  m.painter.emplace(std::move(caps), charset);
  m.check_size();
  m.clock = MachineClock(Clock::now());  // machine time starts now
  return std::unique_ptr<TerminalHost>(new TerminalHost(std::move(impl)));
}

void TerminalHost::stop() {
  impl_->stop();
}

void TerminalHost::on_ending_inside(std::function<void()> say) {
  impl_->say_at_end = std::move(say);
}

void TerminalHost::first_row_may_go() {
  impl_->painter->first_row_may_go();
}

void TerminalHost::show_guide(GuideKeyboard keyboard) {
  impl_->guide.emplace(std::move(keyboard), *impl_->caps, impl_->charset);
  impl_->painter->invalidate();  // the screen moves up to make room
  impl_->dirty = impl_->pending.has_value();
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
  impl_->wait_for_key(keys);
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

std::string TerminalHost::local_time() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::string iso(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local));
  if (iso.size() > 2) iso.insert(iso.size() - 2, ":");  // +0100 becomes +01:00
  return iso;
}

void TerminalHost::bell() {
  if (!impl_->stopped) impl_->write_all(impl_->bell);
}

void TerminalHost::tone(double freq_hz) {
  if (impl_->sound.tone(impl_->clock.now_ms(), freq_hz)) bell();
}

std::string TerminalHost::sound_output() const {
  return SoundDevice::name(impl_->sound.kind());
}

}  // namespace kw::platform
