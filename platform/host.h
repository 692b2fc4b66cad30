#pragma once
// The boundary between the emulated PC and what it runs on: the real terminal, or the headless
// host of the tests. Machine time is kept here.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/screen_image.h"

namespace kw::platform {

/// What the emulated PC needs from its host. Machine time advances only through `pass` and
/// `wait_for_key`; the terminal host keeps it in step with real time by sleeping, the headless
/// host advances it without sleeping.
class Host {
 public:
  virtual ~Host() = default;
  /// Machine time in milliseconds since the program started.
  virtual std::int64_t now_ms() const = 0;
  /// Lets `ms` milliseconds of machine time pass. Keys that arrive meanwhile go into `keys`.
  /// The terminal host sleeps until real time reaches machine time, waking early when input
  /// arrives; while machine time stands no more than a few tens of milliseconds ahead, the pass
  /// is owed instead and slept at a later wait, so that what was drawn before it shows at once.
  virtual void pass(std::int64_t ms, Keyboard& keys) = 0;
  /// Lets up to `most` keyboard polls of `poll_ms` each pass, exactly as that many `pass` calls
  /// would, stopping after the one during which `keys` received a key; returns the polls made.
  /// The terminal host sleeps once for all of them instead of waking at every poll; polls that
  /// end within a frame of an update not yet drawn are owed as a short pass is, so that what
  /// is drawn when they end goes out with that update.
  virtual std::int64_t pass_polls(std::int64_t most, std::int64_t poll_ms, Keyboard& keys);
  /// Returns once `keys` holds a key; machine time advances by the time waited. The headless
  /// host throws `ScriptEnded` when no scripted key is left.
  virtual void wait_for_key(Keyboard& keys) = 0;
  /// The screen changed: draw it (the terminal host draws only what changed).
  virtual void show(const ScreenImage& image) = 0;
  /// Time of day as "hh:mm:ss": the wall clock, or machine time on the headless host.
  virtual std::string clock_text() const = 0;
  /// Local date and time in ISO 8601 with the offset from UTC, "2026-12-25T14:03:07+01:00":
  /// the wall clock, or a date the headless host is given with the time of `clock_text`.
  virtual std::string local_time() const = 0;
  /// The console received character 7.
  virtual void bell() = 0;
  /// The speaker starts sounding `freq_hz`, or falls silent when `freq_hz` is 0.
  virtual void tone(double freq_hz) = 0;
  /// Where the speaker's tones go, by name ("none" where they go nowhere).
  virtual std::string sound_output() const { return "none"; }
  /// Bytes that reached the console driver (DOS character output and the run-time's print);
  /// the headless host records them, others ignore them.
  virtual void console_bytes(std::string_view bytes) { (void)bytes; }
};

/// Thrown by the headless host when a program waits for a key and the script has none left,
/// or when machine time passes the run's limit: it ends a scripted run.
struct ScriptEnded {
  bool time_limit = false;  ///< true when the machine-time limit ended the run
};

}  // namespace kw::platform
