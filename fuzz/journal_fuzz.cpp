// The journal of races on any bytes: the line reader under it keeps its bound and counts every
// line, and every race read back is written again as the same race.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz/fuzz_rig.h"
#include "journal/journal_file.h"
#include "journal/journal_record.h"
#include "runtime/line_reader.h"

namespace kw::fuzz {
namespace {

// Holds each read against the raw bytes the file was written from, `most` being the longest line
// text the reader may hand over.
void read_lines(const std::filesystem::path& path, std::size_t most, std::string_view bytes) {
  runtime::LineReader in(path, most);
  require(in.opened(), "a regular file is not opened");
  std::string line;
  long lines = 0;
  // Only kEnd leaves the loop, so a failed read has to be caught inside it. An overlong line still
  // counts as a line, but must leave `line` empty.
  for (runtime::LineReader::Read r; (r = in.next(line)) != runtime::LineReader::Read::kEnd;) {
    require(r != runtime::LineReader::Read::kFailed, "reading a regular file failed");
    require(in.line() == ++lines, "a line was skipped or counted twice");
    require(line.size() <= most, "a line passed the bound");
    require(line.find('\n') == std::string::npos, "a line holds its line end");
    require(r == runtime::LineReader::Read::kLine || line.empty(), "an overlong line kept text");
  }
  const auto ends = std::count(bytes.begin(), bytes.end(), '\n');
  // Text after the last line end is a line of its own: "a\nb" has one line end and two lines,
  // "a\n" one and one, an empty file none.
  require(lines == ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0), "lines miscounted");
}

void read_races(const std::filesystem::path& path, std::string_view bytes) {
  long races = 0;
  const journal::ReadResult read = journal::read_journal(path, {}, [&](const journal::Record& r) {
    ++races;
    std::string line = journal::format_record(r);
    require(line.back() == '\n' && line.find('\n') == line.size() - 1, "a record is no line");
    // The line end checked above comes off first, so that the parser gets the bare line.
    line.pop_back();
    require(journal::parse_record(line) == r, "a race is not read back as it was written");
  });
  require(read.ok(), "a regular journal could not be read");
  const auto ends = std::count(bytes.begin(), bytes.end(), '\n');
  // Only an upper bound: "x\ny" allows two races and damaged lines together, and a line that
  // yields neither breaks nothing here.
  require(races + read.damaged <= ends + 1, "more races and damage than lines");
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  FuzzedDataProvider input(data, size);
  // Drawn before the file's bytes, because taking the remaining bytes leaves nothing to draw from.
  const std::size_t most = input.ConsumeIntegralInRange<std::size_t>(1, 200);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::filesystem::path dir = fresh_dir();
  put_file(dir, "journal.csv", bytes);
  read_lines(dir / "journal.csv", most, bytes);
  read_races(dir / "journal.csv", bytes);
  return 0;
}
