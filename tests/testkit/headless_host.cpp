#include "tests/testkit/headless_host.h"

#include <algorithm>
#include <cstdio>

#include "platform/screen_image.h"

namespace kw::testkit {

namespace {

// Decodes the UTF-8 character at the front of `text` and removes it; a byte that does not start
// a valid sequence stands for itself.
char32_t take_code_point(std::string_view& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 1 || text.size() < length) {
    text.remove_prefix(1);
    return lead;
  }
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return lead;
    }
    code = code << 6 | (byte(i) & 0x3F);
  }
  text.remove_prefix(length);
  return code;
}

}  // namespace

void HeadlessHost::key_at(std::int64_t at_ms, std::string key) {
  // Kept in time order; keys queued for the same time keep the order they were queued in.
  const auto later =
      std::upper_bound(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(), at_ms,
                       [](std::int64_t t, const ScriptedKey& k) { return t < k.at_ms; });
  script_.insert(later, ScriptedKey{at_ms, std::move(key)});
}

void HeadlessHost::type(std::string_view text, std::int64_t gap_ms, std::int64_t at_ms) {
  std::int64_t at = at_ms;
  if (at < 0) at = std::max(now_ms_, script_.empty() ? 0 : script_.back().at_ms) + gap_ms;
  while (!text.empty()) {
    const int code = platform::unicode_to_cp437(take_code_point(text));
    key_at(at, std::string(1, static_cast<char>(code < 0 ? '?' : code)));
    at += gap_ms;
  }
}

void HeadlessHost::pass(std::int64_t ms, platform::Keyboard& keys) {
  if (watch_) watch_(now_ms_);
  advance_to(now_ms_ + std::max<std::int64_t>(ms, 0));
  deliver_due(keys);
}

void HeadlessHost::wait_for_key(platform::Keyboard& keys) {
  if (watch_) watch_(now_ms_);
  while (keys.empty()) {
    if (!keys_left()) throw platform::ScriptEnded{};
    advance_to(std::max(now_ms_, script_[next_].at_ms));
    deliver_due(keys);
  }
}

void HeadlessHost::show(const platform::ScreenImage& image) {
  if (on_show_) on_show_(image);
  ++shows_;
  shown_ = image;
}

std::string HeadlessHost::clock_text() const {
  const long seconds = (clock_start_s_ + static_cast<long>(now_ms_ / 1000)) % (24 * 3600);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

void HeadlessHost::advance_to(std::int64_t at_ms) {
  if (at_ms > limit_ms_) {
    now_ms_ = limit_ms_;
    throw platform::ScriptEnded{true};
  }
  now_ms_ = at_ms;
}

void HeadlessHost::deliver_due(platform::Keyboard& keys) {
  for (; next_ < script_.size() && script_[next_].at_ms <= now_ms_; ++next_) {
    if (!keys.push(script_[next_].key)) ++dropped_;  // a full buffer loses the key, as on a PC
  }
}

}  // namespace kw::testkit
