#include "platform/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace kw::platform {
namespace {

using Kind = DecodedInput::Kind;

DecodedInput key(std::string text) {
  return {Kind::kKey, std::move(text)};
}
DecodedInput extended(int scan) {
  return key(std::string{'\0', char(scan)});
}

struct Case {
  bool function_key;
  std::uint32_t code;
  DecodedInput expected;
};

TEST(KeyDecoder, CharactersGiveTheirCodePage437Code) {
  const Case cases[] = {
      {false, 'a', key("a")},
      {false, ' ', key(" ")},
      {false, '~', key("~")},
      {false, U'é', key("\x82")},       // é is 130 in code page 437
      {false, U'£', key("\x9C")},       // 156
      {false, U'░', key("\xB0")},       // 176
      {false, U'€', {}},                // no code page 437 code
      {false, U'\u00A0', key("\xFF")},  // the non-breaking space is 255
      {false, 0, {}},                   // Ctrl+Space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_input(c.function_key, c.code), c.expected) << "code " << c.code;
  }
}

TEST(KeyDecoder, ControlKeysAsThePcGivesThem) {
  const Case cases[] = {
      {false, '\r', key("\r")}, {false, '\n', key("\r")}, {true, KEY_ENTER, key("\r")},
      {false, 127, key("\b")},  {false, '\b', key("\b")}, {true, KEY_BACKSPACE, key("\b")},
      {false, '\t', key("\t")}, {false, 27, key("\x1B")}, {false, 1, key("\x01")},
      {false, 18, key("\x12")}, {false, 26, key("\x1A")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_input(c.function_key, c.code), c.expected) << "code " << c.code;
  }
}

TEST(KeyDecoder, FunctionKeysAreExtendedKeysWithTheirScanCode) {
  const Case cases[] = {
      {true, KEY_UP, extended(72)},    {true, KEY_DOWN, extended(80)},
      {true, KEY_LEFT, extended(75)},  {true, KEY_RIGHT, extended(77)},
      {true, KEY_HOME, extended(71)},  {true, KEY_END, extended(79)},
      {true, KEY_PPAGE, extended(73)}, {true, KEY_NPAGE, extended(81)},
      {true, KEY_IC, extended(82)},    {true, KEY_DC, extended(83)},
      {true, KEY_F(1), extended(59)},  {true, KEY_F(10), extended(68)},
      {true, KEY_BTAB, extended(15)},  {true, KEY_F(11), {}},
      {true, KEY_MOUSE, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_input(c.function_key, c.code), c.expected) << "code " << c.code;
  }
}

TEST(KeyDecoder, CtrlCInterruptsAndResizeIsReported) {
  EXPECT_EQ(decode_input(false, 3).kind, Kind::kInterrupt);
  EXPECT_EQ(decode_input(true, KEY_RESIZE).kind, Kind::kResize);
}

}  // namespace
}  // namespace kw::platform
