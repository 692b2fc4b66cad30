#include "practice/race/tunes.h"

#include <cstdlib>

#include "runtime/text.h"
#include "screen/delays.h"

namespace kw::practice {
namespace {

// The beep when no tune can play.
constexpr std::string_view kBell = "\x07";

constexpr TuneNote kCaughtTune[] = {{1318, 1}, {1396, 1}, {1318, 10}, {1046, 10}, {0, 0}};
constexpr TuneNote kFinishTune[] = {
    {523, 10},  {659, 10},  {659, 10},  {783, 10},  {783, 10},  {1046, 10}, {1046, 10}, {1318, 10},
    {1318, 10}, {1046, 10}, {1046, 10}, {783, 10},  {783, 10},  {659, 10},  {659, 10},  {1318, 10},
    {1174, 10}, {987, 10},  {987, 10},  {783, 10},  {783, 10},  {698, 10},  {698, 10},  {1174, 20},
    {1318, 20}, {1046, 10}, {1046, 10}, {1046, 10}, {1046, 10}, {1046, 2},  {0, 0}};
constexpr TuneNote kFirstKeyTune[] = {{349, 64}, {0, 30}, {987, 64}, {0, 0}};
constexpr TuneNote kErrorTune[] = {{329, 32}, {349, 32}, {392, 32}, {0, 0}};

// The timer's input clock divided by the note's frequency gives the divisor of channel 2.
constexpr double kTimerDividend = 1192840;
// A rest is played far above hearing.
constexpr i16 kRestFrequency = 32767;

// Ports of the timer and the speaker.
constexpr std::uint16_t kTimerControl = 0x43;
constexpr std::uint16_t kTimerChannel2 = 0x42;
constexpr std::uint16_t kSpeakerControl = 0x61;
// Channel 2, low byte then high byte, square wave.
constexpr std::uint8_t kChannel2SquareWave = 0xB6;
// Bit 0 opens the timer's gate to the speaker, bit 1 drives the speaker.
constexpr std::uint8_t kSpeakerOn = 0x03;

void play_note(PracticeCore& p, TuneNote n) {
  platform::Pc& pc = p.rt.pc();
  const double frequency = n.frequency == 0 ? kRestFrequency : n.frequency;
  const i16 divisor = runtime::to_int16(kTimerDividend / frequency);
  // The product is a 16-bit integer, as the machine formed it; its wrap is undone by the
  // absolute value.
  const auto product = static_cast<i16>(140 * p.shared.tone_length_factor);
  const i16 length =
      static_cast<i16>(std::abs(runtime::to_int16(product / static_cast<double>(n.note))));
  const auto high = static_cast<std::uint8_t>(runtime::floor_int(divisor / 256.0));
  const auto low = static_cast<std::uint8_t>(divisor - 256 * high);
  pc.out(kTimerControl, kChannel2SquareWave);
  pc.out(kTimerChannel2, low);
  pc.out(kTimerChannel2, high);
  pc.out(kSpeakerControl, pc.in(kSpeakerControl) | kSpeakerOn);
  if (n.note != 1) {
    for (i16 i = runtime::to_int16(length / 20.0); i > 0; --i) {
      screen::short_pause(p, 20);
    }
  }
  pc.out(kSpeakerControl, pc.in(kSpeakerControl) & ~kSpeakerOn);
}

void ring_bell(PracticeCore& p) {
  p.rt.print(kBell);
}

}  // namespace

std::span<const TuneNote> tune_block(Tune tune) {
  switch (tune) {
    case Tune::kCaught:
      return kCaughtTune;
    case Tune::kFinish:
      return kFinishTune;
    case Tune::kFirstKey:
      return kFirstKeyTune;
    case Tune::kError:
      return kErrorTune;
  }
  return {};
}

void play_tune(PracticeCore& p, Tune tune) {
  if (p.shared.sound_flag == 1 || p.screen.machine_type != screen::kBiosDirect) return;
  for (TuneNote n : tune_block(tune)) {
    if (n.note == 0) break;
    play_note(p, n);
  }
}

void sound_tune(PracticeCore& p, Tune tune) {
  play_tune(p, tune);
  const bool no_player = p.screen.machine_type != screen::kBiosDirect;
  const bool quiet = p.shared.sound_flag == 1;
  if (tune == Tune::kCaught) {
    if (no_player) ring_bell(p);
  } else if (tune == Tune::kFinish && quiet) {
    screen::medium_pause(p);
  } else if (no_player && !quiet) {
    ring_bell(p);
  }
}

}  // namespace kw::practice
