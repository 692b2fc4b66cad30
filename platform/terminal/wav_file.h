#pragma once
// The KEYWISE_WAV file of a run: each program of a chain adds its sound to what the programs
// before it recorded, and the file's sizes are kept right, up to the format's limit.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/square_wave.h"

namespace kw::platform {

/// The most sample bytes a WAV file holds: its RIFF size, 36 bytes more, is 32 bits.
constexpr std::uint64_t kWavMostDataBytes = (0xFFFF'FFFFull - 36) & ~1ull;
static_assert(kWavMostDataBytes + 36 <= 0xFFFF'FFFFull && kWavMostDataBytes % 2 == 0);

enum class WavRecord {
  kWritten,  ///< all of the sound is in the file
  kFull,     ///< the file reached the format's limit: what did not fit is left out
  kFailed,   ///< the file could not be written
};

/// Records what the speaker played from machine time 0 to `end_ms` (following `changes`) in the
/// WAV file `path`: a new file, or with `append` after the sound the file holds already (a file
/// that is not such a WAV file is begun anew). Only a regular file is written, and nothing is
/// waited for: a FIFO or a device under the name fails at once. On a failure `cause` says why.
WavRecord record_wav(const std::string& path, bool append, const std::vector<ToneChange>& changes,
                     std::int64_t end_ms, std::string& cause);

}  // namespace kw::platform
