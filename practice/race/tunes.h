#pragma once
// The race's four tunes, played through the PC's timer channel 2 and speaker on machine type
// 2, with the console bell standing in for them elsewhere.

#include <span>

#include "practice/core/practice_core.h"

namespace kw::practice {

/// One note of a tune: a frequency in Hz (0 a rest) and a note value (the larger, the shorter;
/// 1 a click without length; 0 ends the tune).
struct TuneNote {
  i16 frequency;  ///< Hz; 0 a rest
  i16 note;       ///< note value; 0 ends the tune
};

enum class Tune {
  kCaught,    ///< the chaser catches the typist
  kFinish,    ///< all six lines typed
  kFirstKey,  ///< a wrong first key
  kError,     ///< every typing error
};

/// The notes of `tune`, its end pair 0,0 included.
std::span<const TuneNote> tune_block(Tune tune);

/// Plays `tune` on machine type 2 with sound on; nothing otherwise.
void play_tune(PracticeCore& p, Tune tune);

/// `play_tune` followed by its fallback: the bell where no tune can play (after `kCaught`
/// whatever `sound_flag` says, after the others only with sound on), and a `medium_pause` in
/// place of `kFinish` with the sound off.
void sound_tune(PracticeCore& p, Tune tune);

}  // namespace kw::practice
