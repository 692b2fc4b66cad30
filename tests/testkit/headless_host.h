#pragma once
// The host of the tests: scripted keys at machine times, machine time that passes without
// sleeping, and a record of what the speaker, the bell and the console received.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace kw::testkit {

/// One change of the speaker: from `at_ms` on it sounds `freq_hz` (0 = silent).
struct ToneEvent {
  std::int64_t at_ms = 0;
  double freq_hz = 0;
  bool operator==(const ToneEvent&) const = default;
};

class HeadlessHost : public platform::Host {
 public:
  /// Key texts: one character, or "\0" plus a scan code for an extended key.
  struct ScriptedKey {
    std::int64_t at_ms;
    std::string key;
  };

  /// Queues `key` to arrive at machine time `at_ms`; keys arrive in time order, those of one time
  /// in the order they were queued.
  void key_at(std::int64_t at_ms, std::string key);
  /// Queues each character of `text` (UTF-8, each character taken as its code page 437 code) as
  /// one key, `gap_ms` apart, from `at_ms` on (when `at_ms` is negative: `gap_ms` after the last
  /// queued key, or after now when none is queued).
  void type(std::string_view text, std::int64_t gap_ms = 100, std::int64_t at_ms = -1);
  /// A run that passes `limit_ms` of machine time ends with `ScriptEnded{true}`.
  void set_time_limit(std::int64_t limit_ms) { limit_ms_ = limit_ms; }
  /// `watch` is called with the machine time at every pass of time and every wait for a key,
  /// before time moves on: a test sees there the program's state at that machine time.
  void set_watch(std::function<void(std::int64_t now_ms)> watch) { watch_ = std::move(watch); }
  /// `on_show` is called with every screen shown, before it becomes `shown()`: a test checks or
  /// keeps each screen there.
  void set_on_show(std::function<void(const platform::ScreenImage&)> on_show) {
    on_show_ = std::move(on_show);
  }
  /// The clock text starts at `seconds` after midnight.
  void set_clock_start(long seconds) { clock_start_s_ = seconds; }
  /// `local_time` is `date` ("2026-12-25"), the time of `clock_text` and `offset` ("+01:00");
  /// the date does not move on at midnight.
  void set_local_date(std::string date, std::string offset) {
    local_date_ = std::move(date);
    utc_offset_ = std::move(offset);
  }

  std::int64_t now_ms() const override { return now_ms_; }
  void pass(std::int64_t ms, platform::Keyboard& keys) override;
  void wait_for_key(platform::Keyboard& keys) override;
  void show(const platform::ScreenImage& image) override;
  std::string clock_text() const override;
  std::string local_time() const override { return local_date_ + "T" + clock_text() + utc_offset_; }
  void bell() override { ++bells_; }
  void tone(double freq_hz) override { tones_.push_back({now_ms_, freq_hz}); }
  void console_bytes(std::string_view bytes) override { console_.append(bytes); }

  int bells() const { return bells_; }
  const std::vector<ToneEvent>& tones() const { return tones_; }
  const std::string& console() const { return console_; }
  /// How many times `show` was called (each call is one redraw request).
  int shows() const { return shows_; }
  /// The screen of the last `show` (no cells before the first).
  const platform::ScreenImage& shown() const { return shown_; }
  /// True while scripted keys wait to be delivered.
  bool keys_left() const { return next_ < script_.size(); }
  /// Scripted keys delivered so far (those dropped by a full buffer included).
  std::size_t keys_delivered() const { return next_; }
  /// Scripted keys lost because the keyboard buffer was full when they arrived.
  int dropped_keys() const { return dropped_; }

 private:
  void advance_to(std::int64_t at_ms);
  void deliver_due(platform::Keyboard& keys);

  std::vector<ScriptedKey> script_;
  std::function<void(std::int64_t)> watch_;
  std::function<void(const platform::ScreenImage&)> on_show_;
  std::size_t next_ = 0;
  std::int64_t now_ms_ = 0;
  std::int64_t limit_ms_ = 24LL * 3600 * 1000;
  long clock_start_s_ = 10 * 3600;
  std::string local_date_ = "2026-12-25";
  std::string utc_offset_ = "+00:00";
  int bells_ = 0;
  int shows_ = 0;
  int dropped_ = 0;
  platform::ScreenImage shown_;
  std::vector<ToneEvent> tones_;
  std::string console_;
};

}  // namespace kw::testkit
