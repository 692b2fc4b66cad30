/*
 * Settles on one output when a SoundDevice is constructed: the opened sink stays in `sink_` and
 * `kind_` says which it is. `play` renders every note through the same `wave_` and hands the
 * samples to that sink. The first failed write drops the sink for good; no other output is tried,
 * and later notes are discarded.
 */
#include "platform/terminal/sound_device.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/translation.h"

namespace kw::platform {

std::string find_on_path(const std::string& program, const std::string& path_list) {
  std::string_view rest = path_list;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // Without a colon this was the last entry, and the empty `rest` ends the loop. "/a::/b" gives
    // "/a", "" and "/b".
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;  // the current directory is never searched
    const std::string candidate = std::string(dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

namespace {

/// The `aplay` program, where the path has it and there is a device for it to play on.
std::unique_ptr<SoundSink> open_aplay(const SoundDevice::Places& places) {
  const std::string aplay = find_on_path("aplay", places.path_list);
  if (aplay.empty() || access(places.device.c_str(), F_OK) != 0) return nullptr;
  return open_aplay_sink(aplay);
}

}  // namespace

SoundDevice::Places SoundDevice::Places::of_this_machine() {
  const char* path = std::getenv("PATH");
  return {"libpulse-simple.so.0", "libasound.so.2", path ? path : "", "/dev/snd"};
}

SoundDevice::SoundDevice(const Places& places, Kind first) {
  // Kinds compare in the order they are declared: with `first` at kAlsa the PulseAudio test fails
  // at once, and with kNone nothing is opened. A null sink moves on to the next kind.
  if (first <= Kind::kPulseAudio && (sink_ = open_pulse_sink(places.pulse_library))) {
    kind_ = Kind::kPulseAudio;
  } else if (first <= Kind::kAlsa && (sink_ = open_alsa_sink(places.alsa_library))) {
    kind_ = Kind::kAlsa;
  } else if (first <= Kind::kAplay && (sink_ = open_aplay(places))) {
    kind_ = Kind::kAplay;
  }
}

const char* SoundDevice::name(Kind kind) {
  switch (kind) {
    case Kind::kPulseAudio:
      return "PulseAudio";
    case Kind::kAlsa:
      return "ALSA";
    case Kind::kAplay:
      return "aplay";
    case Kind::kNone:
      break;
  }
  return _("none (the terminal bell)");
}

const char* SoundDevice::chain_word(Kind kind) {
  switch (kind) {
    case Kind::kPulseAudio:
      return "pulse";
    case Kind::kAlsa:
      return "alsa";
    case Kind::kAplay:
      return "aplay";
    case Kind::kNone:
      break;
  }
  return "none";
}

std::optional<SoundDevice::Kind> SoundDevice::from_chain_word(std::string_view word) {
  // A kind missing from this list would have a word that is never recognised.
  for (const Kind kind : {Kind::kPulseAudio, Kind::kAlsa, Kind::kAplay, Kind::kNone}) {
    if (word == chain_word(kind)) return kind;
  }
  return std::nullopt;
}

void SoundDevice::play(double freq_hz, std::int64_t ms) {
  if (!sink_) return;
  std::vector<std::int16_t> samples;
  wave_.render(freq_hz, sample_at(ms), samples);
  if (!sink_->write(samples)) {
    sink_.reset();  // gone (a player that could not play): from now on there is none
    kind_ = Kind::kNone;
  }
}

void SoundDevice::close() {
  // The PulseAudio and ALSA sinks drain as they are destroyed, so this may block until the last
  // note ends. `kind_` keeps its value.
  sink_.reset();
}

}  // namespace kw::platform
