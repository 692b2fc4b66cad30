#include "tools/field_reader.h"

#include <gtest/gtest.h>

namespace kw::tools {
namespace {

std::vector<std::pair<std::string, int>> fields(const std::string& data) {
  FieldReader in(data);
  std::vector<std::pair<std::string, int>> out;
  while (auto f = in.next()) out.emplace_back(f->text, f->line);
  return out;
}

TEST(FieldReader, SplitsAtCommasAndLineEndsAsTheRunTimeDoes) {
  using F = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(fields("a,b\r\nc\n"), (F{{"a", 1}, {"b", 1}, {"c", 2}}));
  // Leading blanks and empty lines vanish before a field; quotes keep blanks and commas, and
  // what follows the closing quote is dropped.
  EXPECT_EQ(fields("  lead, trail  \n\n\"  kept, too \"junk,x"),
            (F{{"lead", 1}, {"trail", 1}, {"  kept, too ", 3}, {"x", 3}}));
  EXPECT_EQ(fields("a\x1a"
                   "b"),
            (F{{"a", 1}}));
  EXPECT_EQ(fields(" \r\n  \n"), F{});
}

TEST(FieldReader, WholeNumbersOnly) {
  EXPECT_EQ(whole_number(" 12 "), 12);
  EXPECT_EQ(whole_number("-3"), -3);
  for (const char* bad : {"", " ", "1a", "1 2", "--1", "99999999"}) {
    EXPECT_EQ(whole_number(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace kw::tools
