/*
 * Runs the settings parser over two tables of texts: one that must parse, compared as whole
 * structs so that untouched defaults count too, and one that must fail, compared by the exact
 * error line.
 */
#include "platform/machine_settings.h"

#include <gtest/gtest.h>

namespace kw::platform {
namespace {

// Builds the expected value by position, so the arguments must follow the field order of
// `MachineSettings`. Taking `int` lets the tables pass plain numbers, narrowed here once.
MachineSettings with(int major, int minor, int oem, int model, std::string signature, bool mono) {
  return MachineSettings{major,
                         minor,
                         static_cast<std::uint8_t>(oem),
                         static_cast<std::uint8_t>(model),
                         std::move(signature),
                         mono};
}

TEST(MachineSettings, ReadsGoodTexts) {
  struct Case {
    std::string text;
    MachineSettings expected;
  };
  // One minor digit counts as tenths, so "3.3" gives 3 * 10 = 30, while the two digits of "1.25"
  // stay 25. A version without a dot gets minor 0, and a model may be a single hexadecimal digit.
  const Case cases[] = {
      {"", MachineSettings{}},
      {"dos=3.30,oem=0,model=FC,signature=,display=colour", MachineSettings{}},
      {"dos=2.11,oem=255,model=ff,signature=COMPAQ,display=mono",
       with(2, 11, 255, 0xFF, "COMPAQ", true)},
      {"display=mono", with(3, 30, 0, 0xFC, "", true)},
      {"dos=3.3", with(3, 30, 0, 0xFC, "", false)},
      {"dos=4", with(4, 0, 0, 0xFC, "", false)},
      {"dos=1.25,model=D", with(1, 25, 0, 0x0D, "", false)},
      {"signature=AB C.1", with(3, 30, 0, 0xFC, "AB C.1", false)},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto settings = parse_machine_settings(c.text, error);
    // Stops the test before an empty result is dereferenced below, and prints the parser's
    // message.
    ASSERT_TRUE(settings.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*settings, c.expected) << c.text;
  }
}

TEST(MachineSettings, NamesKeyAndValueOfABadText) {
  struct Case {
    std::string text, error;
  };
  // The version rows fail for different reasons: a non-digit, three minor digits, an empty major,
  // a major above 255. In "oem=1," the comma opens one more pair, which is empty and has no equals
  // sign.
  const Case cases[] = {
      {"dos=3.x", "dos=3.x: expected a version such as 3.30"},
      {"dos=3.300", "dos=3.300: expected a version such as 3.30"},
      {"dos=", "dos=: expected a version such as 3.30"},
      {"dos=256.0", "dos=256.0: expected a version such as 3.30"},
      {"oem=256", "oem=256: expected a number 0..255"},
      {"oem=-1", "oem=-1: expected a number 0..255"},
      {"model=FCC", "model=FCC: expected a hexadecimal byte such as FC"},
      {"model=G1", "model=G1: expected a hexadecimal byte such as FC"},
      {"signature=TOOLONG", "signature=TOOLONG: expected up to six printable characters"},
      {"display=color", "display=color: expected colour or mono"},
      {"speed=fast", "unknown key \"speed\" (dos, oem, model, signature, display)"},
      {"display", "\"display\" is not a key=value pair"},
      {"oem=1,", "\"\" is not a key=value pair"},
      {"oem=1,oem=2", "oem is given twice"},
      // Control characters are echoed as codes: the message stays one line of text.
      {"mod\n\x1b[2J=1", "unknown key \"mod\\x0A\\x1B[2J\" (dos, oem, model, signature, display)"},
      {"oem=1\r", "oem=1\\x0D: expected a number 0..255"},
      {"\x7f", "\"\\x7F\" is not a key=value pair"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_machine_settings(c.text, error).has_value()) << c.text;
    // The whole line is compared, so rewording a message in the parser means changing its row
    // here.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace kw::platform
