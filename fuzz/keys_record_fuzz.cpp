// The reader of keys.csv, on any bytes: every line is refused or read as a race whose figures
// keep their bounds, and a race read is written back as a line that reads as the same race.

#include <string>

#include "fuzz/fuzz_rig.h"
#include "journal/key_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  using fuzz::require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const auto record = journal::parse_keys_record(bytes.substr(start, end - start));
    start = end + 1;
    if (!record) continue;
    require(!record->keys.empty() && !record->course.empty(), "a race without keys or course");
    for (const journal::KeyCount& k : record->keys) {
      require(!k.key.empty() && k.due >= 1 && k.missed >= 0 && k.missed <= k.due && k.timed >= 0 &&
                  k.timed <= k.due - k.missed && k.ms >= 0,
              "a key's figures out of their bounds");
    }
    std::string line = journal::format_keys_record(*record);
    require(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1,
            "a race written as more or less than one line");
    line.pop_back();
    require(journal::parse_keys_record(line) == record, "a race written does not read back");
  }
  return 0;
}
