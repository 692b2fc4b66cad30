#pragma once
// What the fuzz targets share: a scratch directory for the file under test, the seed course to
// copy the other files from, an emulated PC on the headless host, and the checks that stop the
// fuzzer when a reader breaks a promise (libFuzzer keeps the input that did it).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/screen_image.h"
#include "runtime/errors.h"
#include "tests/testkit/rig.h"

namespace kw::fuzz {

/// Stops the fuzzer with `what` on standard error when `ok` is false.
void require(bool ok, const char* what);

/// The scratch directory of this fuzzer process, emptied: under $KEYWISE_FUZZ_SCRATCH when set,
/// else under /dev/shm where it exists, so that files written for every input stay in memory.
/// Removed when the process ends normally.
std::filesystem::path fresh_dir();

/// Writes `bytes` as the file `name` in `dir`.
void put_file(const std::filesystem::path& dir, const std::string& name, std::string_view bytes);

/// Copies every file of the seed course (KEYWISE_FUZZ_COURSE, fixed when the build is
/// configured) into `dir`.
void copy_course(const std::filesystem::path& dir);

/// The lines of a file as the field reader counts them (CR LF, LF or a lone CR end a line).
int line_count(std::string_view bytes);

/// The report of a reader names the file it read (ignoring letter case) and, when it gives a
/// line, one that lies within the file or just after its end.
void require_clear_report(const runtime::RuntimeError& e, std::string_view file,
                          std::string_view bytes);

/// The screen stays within its 25 rows of 40 or 80 cells.
void require_screen_in_bounds(const platform::ScreenImage& image);

/// Queues one key per byte of `keys`, `gap_ms` apart: the byte as an ordinary key (control
/// keys included), or for byte 0 the extended key F1.
void script_keys(testkit::HeadlessHost& host, std::string_view keys, std::int64_t gap_ms);

/// An emulated PC on the headless host with a run-time whose files are in a directory.
using testkit::Rig;

}  // namespace kw::fuzz
