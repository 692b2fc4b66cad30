#include "setup/settings_file.h"

#include <gtest/gtest.h>

namespace kw::setup {
namespace {

TEST(SettingsFile, LinesAreWrittenAsTheConsolePrintsIntegers) {
  EXPECT_EQ(settings_line({0, 1, 1, 7, 0, 2, 0}), " 0  1  1  7  0  2  0 ");
  EXPECT_EQ(settings_line({-3, 10, 0, 0, 0, 0, 0}), "-3  10  0  0  0  0  0 ");
  SetupState st;
  st.screen.machine_type = 2;
  st.colour_file_name = "CTABLE1.DAT";
  st.test_table_name = "TIME1C.DAT";
  st.oem_code = 0;
  EXPECT_EQ(handover_line(st), " 2 CTABLE1.DATTIME1C.DAT 0 ");
}

struct LineCase {
  const char* line;
  std::optional<std::array<i16, 7>> values;
  const char* error;
};

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SettingsLine, ParsesSevenIntegersOrSaysWhatIsWrong) {
  std::string error;
  EXPECT_EQ(parse_settings_line(GetParam().line, error), GetParam().values);
  EXPECT_EQ(error, GetParam().error);
}

using V = std::array<i16, 7>;
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLine,
    ::testing::Values(
        LineCase{" 0  1  1  7  0  2  0 ", V{0, 1, 1, 7, 0, 2, 0}, ""},
        LineCase{"2,0,1,4,-5,+3,0", V{2, 0, 1, 4, -5, 3, 0}, ""},
        LineCase{" 0  1  1  7  0  2 ", std::nullopt, "6 settings values, 7 expected"},
        LineCase{"", std::nullopt, "0 settings values, 7 expected"},
        LineCase{"0 0 0 0 0 0 0 0", std::nullopt, "more than 7 settings values"},
        LineCase{"0 0 zero 0 0 0 0", std::nullopt, "\"zero\" is not a settings value"},
        LineCase{"0 0 40000 0 0 0 0", std::nullopt, "\"40000\" is not a settings value"},
        LineCase{"0 0 1.5 0 0 0 0", std::nullopt, "\"1.5\" is not a settings value"}));

}  // namespace
}  // namespace kw::setup
