/*
 * Drives choose_machine with timed key presses and checks the console text and the code it stores.
 * The fixture's choose queues the keys, runs the menu and returns everything printed; a test that
 * needs a list of a certain length writes one with list_of first. The lengths 20 and 21 lie on
 * either side of the change of indent.
 */
#include "setup/machine_list.h"

#include <gtest/gtest.h>

#include "tests/testkit/rig.h"
#include "tests/testkit/setup_run.h"

namespace kw::setup {
namespace {

// Must equal kMenuTextColumn in the menu code.
const std::string kPromptIndent(28, ' ');

class MachineMenu : public ::testing::Test {
 protected:
  // Runs the menu on the course's machine list with `keys`; returns what the console got.
  std::string choose(const std::vector<std::string>& keys) {
    // The keys arrive in order at 100, 200 and so on, so each one answers a separate prompt.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      rig.host.key_at(100 * static_cast<std::int64_t>(i + 1), keys[i]);
    }
    choose_machine(rig.rt, st);
    return rig.host.console();
  }

  // Entry n gets code 100 + n, so the stored code tells which entry was chosen: 109 means the
  // ninth.
  static std::string list_of(int count) {
    std::string list;
    for (int i = 1; i <= count; ++i)
      list += std::to_string(100 + i) + ",Machine " + std::to_string(i) + ",2,1,1,1,0\r\n";
    return list;
  }

  // The course must be declared before the rig, because members are built in this order and the
  // rig takes the course's path.
  setup_tests::Course course;
  testkit::Rig rig{course.path()};
  SetupState st;
};

// Key 7 lies above the five entries and brings the whole menu again; key 3 is echoed as " 3 " and
// picks the entry with code 36.
TEST_F(MachineMenu, WrongKeyShowsTheTryAgainLineAndTheListAgain) {
  const std::string menu = "\r\n\r\n" + std::string(25, ' ') + " 1 - IBM PC, XT or AT\r\n" +
                           std::string(25, ' ') + " 2 - Any MS-DOS machine\r\n" +
                           std::string(25, ' ') + " 3 - Tandy style with ANSI driver\r\n" +
                           std::string(25, ' ') + " 4 - Machine with its own video service\r\n" +
                           std::string(25, ' ') + " 5 - Teletype only\r\n" + "\r\n" +
                           kPromptIndent + "Choose Your Machine >";
  EXPECT_EQ(choose({"7", "3"}),
            menu + "\r\n" + kPromptIndent + "Try Again... 1 thru 5 only \r\n" + menu + " 3 \r\n");
  EXPECT_EQ(st.oem_code, 36);
}

TEST_F(MachineMenu, ZeroLettersAndExtendedKeysAreWrongKeys) {
  // The length 2 is needed because the extended key starts with a zero character, which would
  // otherwise end the string at once.
  const std::string console = choose({"0", "q", std::string("\0;", 2), "1"});
  int wrong = 0;
  // Stepping one character on keeps find from returning the same match for ever.
  for (std::size_t at = 0; (at = console.find("Try Again", at)) != std::string::npos; ++at) {
    ++wrong;
  }
  EXPECT_EQ(wrong, 3);
  EXPECT_EQ(st.oem_code, 0);
}

TEST_F(MachineMenu, TwentyMachinesAreIndentedByTwentyFive) {
  course.write("MACHINE.DAT", list_of(20));
  const std::string console = choose({"9"});
  EXPECT_NE(console.find("\r\n" + std::string(25, ' ') + " 20 - Machine 20\r\n"),
            std::string::npos);
  EXPECT_EQ(st.oem_code, 109);
}

TEST_F(MachineMenu, MoreThanTwentyAreIndentedByFiveAndOneKeyChoosesOneDigit) {
  course.write("MACHINE.DAT", list_of(21));
  const std::string console = choose({"1", "2"});
  EXPECT_NE(console.find("\r\n" + std::string(5, ' ') + " 21 - Machine 21\r\n"), std::string::npos);
  EXPECT_EQ(st.oem_code, 101);  // "1" chooses entry 1 at once: entries 10 to 21 have no key
  // The menu returned after the first key, so the "2" is still waiting.
  EXPECT_TRUE(rig.host.keys_left());
}

}  // namespace
}  // namespace kw::setup
