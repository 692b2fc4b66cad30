// The sequential field reader and the random-access records of the run-time's file table, on
// any bytes: reads in an order the fuzzer chooses until the end of the file.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_rig.h"
#include "runtime/file_table.h"

namespace kw::fuzz {
namespace {

enum Read : std::uint8_t { kText, kInt, kLine, kEnd, kLineNumber, kReads };

void read_sequentially(runtime::FileTable& files, const std::vector<std::uint8_t>& order,
                       std::string_view bytes) {
  files.open_input(1, "DATA.DAT");
  int last_line = 1;
  std::size_t reads = 0;
  // Looking does not read, so the looks are bounded too.
  const std::size_t steps = 4 * (bytes.size() + 4);
  for (std::size_t i = 0; !order.empty() && i < steps; ++i) {
    const bool at_end = files.at_end(1);
    const int line = files.line_number(1);
    require(line >= last_line && line <= line_count(bytes), "line number runs back or off");
    last_line = line;
    const Read read = static_cast<Read>(order[i % order.size()] % kReads);
    try {
      if (read == kText) {
        const std::string field = files.read_text(1);
        require(field.find_first_of("\r\n") == std::string::npos, "a field holds a line end");
      } else if (read == kInt) {
        files.read_int(1);
      } else if (read == kLine) {
        const std::string text = files.read_line(1);
        require(text.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
      } else {
        continue;
      }
      // Every read takes at least one byte, so the reads end.
      require(++reads <= bytes.size(), "a read took nothing");
    } catch (const runtime::RuntimeError& e) {
      require_clear_report(e, "DATA.DAT", bytes);
      if (e.number == runtime::kInputPastEnd) {
        // Past the end only when nothing is left, or when a line is asked of blanks.
        require(at_end, "input past end before the end");
        return;
      }
      require(read == kInt && e.number == runtime::kOverflow, "unexpected reader error");
    }
    if (at_end && read != kLine) require(false, "a field was read past the end");
  }
}

void read_records(runtime::FileTable& files, int record_length, std::string_view bytes,
                  FuzzedDataProvider& choices) {
  files.open_random(2, "DATA.DAT", record_length);
  const long count = files.record_count(2);
  require(count == static_cast<long>(bytes.size()) / record_length, "record count");
  for (int i = 0; i < 4; ++i) {
    const long n = choices.ConsumeIntegralInRange<long>(1, count + 3);
    const std::string record = files.get(2, n);
    require(record.size() == static_cast<std::size_t>(record_length), "record length");
    if (n <= count) {
      require(
          record == bytes.substr(static_cast<std::size_t>(n - 1) * record_length, record_length),
          "record differs from the file");
    } else {
      // The part of a record the file ends in, then blanks.
      const std::size_t start = static_cast<std::size_t>(n - 1) * record_length;
      const std::string_view stored = start < bytes.size() ? bytes.substr(start) : "";
      require(record == std::string(stored) + std::string(record.size() - stored.size(), ' '),
              "record past the end is not padded with blanks");
    }
  }
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  FuzzedDataProvider input(data, size);
  const std::vector<std::uint8_t> order = input.ConsumeBytes<std::uint8_t>(8);
  const int record_length = input.ConsumeIntegralInRange(1, 300);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::filesystem::path dir = fresh_dir();
  put_file(dir, "DATA.DAT", bytes);
  kw::runtime::FileTable files(dir);
  read_sequentially(files, order, bytes);
  FuzzedDataProvider choices(data, size);
  read_records(files, record_length, bytes, choices);
  return 0;
}
