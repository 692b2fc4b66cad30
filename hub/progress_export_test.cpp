#include "hub/progress_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kw::hub {
namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(std::getenv("KEYWISE_SOURCE_DIR") ? std::getenv("KEYWISE_SOURCE_DIR")
                                                            : ".") /
    "tests/fixtures/journal/journal.csv";

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What `export_journal` writes of the journal at `path`, and what it read.
std::pair<std::string, journal::ReadResult> exported(const std::filesystem::path& path,
                                                     std::string_view since = {}) {
  std::FILE* out = std::tmpfile();
  const journal::ReadResult read = export_journal(path, since, out);
  std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  return {text, read};
}

TEST(ProgressExport, WritesTheHeaderAndTheValidRacesFromADate) {
  const std::string journal = read_file(kFixture);
  // The fixture's last four races, from 2026-12-20 on, stand after its last damaged line.
  const std::string last_four = journal.substr(journal.find("2026-12-20T"));
  const auto [since, read_since] = exported(kFixture, "2026-12-20");
  EXPECT_EQ(since, std::string(journal::kHeader) + "\n" + last_four);
  EXPECT_EQ(read_since.damaged, 2);
  // Every race but the two damaged lines, in the journal's own form.
  std::string valid = journal;
  for (const std::string_view damaged :
       {"2026-12-14T18:30:00+01:00,everyday,2,40,finis\n", "not a race at all\n"}) {
    valid.erase(valid.find(damaged), damaged.size());
  }
  EXPECT_EQ(exported(kFixture).first, valid);
}

}  // namespace
}  // namespace kw::hub
