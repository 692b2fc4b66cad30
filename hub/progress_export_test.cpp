#include "hub/progress_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kw::hub {
namespace {

TEST(ProgressExport, WritesTheHeaderAndTheValidRacesFromADate) {
  const char* source = std::getenv("KEYWISE_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") /
                   "tests/fixtures/journal/journal.csv");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string journal = text.str();
  // The fixture's last four races, from 2026-12-20 on, stand after its last damaged line.
  const std::string last_four = journal.substr(journal.find("2026-12-20T"));
  EXPECT_EQ(journal_csv(journal::parse_journal(journal, "2026-12-20")),
            std::string(journal::kHeader) + "\n" + last_four);
  // Every race but the two damaged lines, in the journal's own form.
  std::string valid = journal;
  for (const std::string_view damaged :
       {"2026-12-14T18:30:00+01:00,everyday,2,40,finis\n", "not a race at all\n"}) {
    valid.erase(valid.find(damaged), damaged.size());
  }
  EXPECT_EQ(journal_csv(journal::parse_journal(journal)), valid);
}

}  // namespace
}  // namespace kw::hub
