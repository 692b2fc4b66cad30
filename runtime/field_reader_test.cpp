#include "runtime/field_reader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kw::runtime {
namespace {

std::vector<std::pair<std::string, int>> fields(const std::string& data) {
  FieldReader in(data);
  std::vector<std::pair<std::string, int>> out;
  while (auto f = in.next()) out.emplace_back(f->text, f->line);
  return out;
}

TEST(FieldReader, SplitsAtCommasAndLineEndsWithTheLineOfEachField) {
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

}  // namespace
}  // namespace kw::runtime
