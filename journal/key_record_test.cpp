#include "journal/key_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/testkit/scratch.h"

namespace kw::journal {
namespace {

constexpr std::string_view kTime = "2026-12-25T14:03:07+01:00";

KeysRecord record_of(std::vector<KeyCount> keys, std::string course = "everyday") {
  return {.time = std::string(kTime), .course = std::move(course), .keys = std::move(keys)};
}

// Each character as the file holds it, and back: Enter and the space bar by name, the signs a
// spreadsheet would take for a formula behind a quote, CSV's own signs quoted.
TEST(KeyRecord, EveryCharacterIsWrittenSoASpreadsheetTakesItAsTextAndReadBack) {
  struct Case {
    std::string key;
    std::string field;
  };
  const Case cases[] = {
      {"\r", "Enter"}, {" ", "Space"}, {"a", "a"},     {"=", "'="},        {"+", "'+"},
      {"-", "'-"},     {"@", "'@"},    {",", "\",\""}, {"\"", "\"\"\"\""}, {"'", "'"},
      {"é", "é"},      {"E", "E"},     {"ß", "ß"},
  };
  for (const Case& c : cases) {
    const KeysRecord r = record_of({{.key = c.key, .due = 3, .missed = 1, .ms = 420, .timed = 2}});
    const std::string line = format_keys_record(r);
    EXPECT_EQ(line, std::string(kTime) + ",everyday," + c.field + ",3,1,420,2\n") << c.key;
    EXPECT_EQ(parse_keys_record(std::string_view(line).substr(0, line.size() - 1)), r) << c.key;
  }
}

TEST(KeyRecord, DamagedLinesAreRefused) {
  const std::string start = std::string(kTime) + ",everyday,";
  const std::string cases[] = {
      "",
      start,                                       // no character
      start + "a,3,1,420",                         // a character's fields cut short
      start + "a,3,1,420,2,b",                     // a second one cut short
      start + "a,0,0,0,0",                         // never due
      start + "a,3,4,420,0",                       // missed more often than due
      start + "a,3,1,420,3",                       // more timed keys than right ones
      start + "a,3,1,-5,2",                        // a negative sum
      start + "ab,3,1,420,2",                      // two characters
      start + "\x01,3,1,420,2",                    // a control character
      start + "\xc3,3,1,420,2",                    // half a character
      start + "enter,3,1,420,2",                   // no name of ours
      start + "a,3,1,4x0,2",                       // no number
      std::string(kTime) + ",,a,3,1,420,2",        // no course
      "2026-12-25 14:03:07,everyday,a,3,1,420,2",  // no time of the journal
      start + "\"a,3,1,420,2",                     // a quote not closed
      start + "a,3,1,420,2" + std::string(1, '\0'),
  };
  for (const std::string& line : cases) EXPECT_FALSE(parse_keys_record(line)) << line;
}

TEST(KeyRecord, ReadingSkipsAndCountsDamagedLines) {
  const std::filesystem::path path = testkit::scratch_path("key_record") / "keys.csv";
  std::filesystem::create_directories(path.parent_path());
  {
    std::ofstream out(path, std::ios::binary);
    out << kKeysHeader << "\n"
        << kTime << ",everyday,a,1,0,0,0\n"
        << "a damaged line\n\n"
        << std::string(70'000, 'x') << "\n"
        << kTime << ",numbers,Space,2,1,150,1\r\n";
  }
  std::vector<KeysRecord> races;
  const ReadResult read = read_keys(path, [&](const KeysRecord& r) { races.push_back(r); });
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.damaged, 2);
  ASSERT_EQ(races.size(), 2u);
  EXPECT_EQ(races[1],
            record_of({{.key = " ", .due = 2, .missed = 1, .ms = 150, .timed = 1}}, "numbers"));
  EXPECT_EQ(keys_path("/s/keywise/journal.csv"), "/s/keywise/keys.csv");
  std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace kw::journal
