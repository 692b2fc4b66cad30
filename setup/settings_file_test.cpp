/*
 * Checks that the numbers on the machine line carry a blank on each side and that the file names
 * touch.
 */
#include "setup/settings_file.h"

#include <gtest/gtest.h>

namespace kw::setup {
namespace {

TEST(SettingsFile, MachineLineIsWrittenAsTheConsolePrintsIntegers) {
  SetupState st;
  st.screen.machine_type = 2;
  st.colour_file_name = "CTABLE1.DAT";
  st.test_table_name = "TIME1C.DAT";
  st.oem_code = 0;
  EXPECT_EQ(handover_line(st), " 2 CTABLE1.DATTIME1C.DAT 0 ");
}

}  // namespace
}  // namespace kw::setup
