#include "platform/terminal/key_decoder.h"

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

/// The sequences of an xterm in keypad mode, with the cursor keys of its normal mode.
const KeyDecoder kXterm({{"\x1bOA", 72},
                         {"\x1b[A", 72},
                         {"\x1bOP", 59},
                         {"\x1b[15~", 63},
                         {"\x1b[21~", 68},
                         {"\x1b[5~", 73},
                         {"\x1b[Z", 15}});

struct Case {
  std::string bytes;
  DecodedInput expected;
  std::size_t taken;
};

void check(const Case& c, bool complete) {
  DecodedInput input;
  EXPECT_EQ(kXterm.decode(c.bytes, complete, input), c.taken) << testing::PrintToString(c.bytes);
  EXPECT_EQ(input, c.expected) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, CharactersGiveTheirCodePage437Code) {
  const Case cases[] = {
      {"a", key("a"), 1},
      {"~x", key("~"), 1},
      {"\xC3\xA9", key("\x82"), 2},      // é is 130 in code page 437
      {"\xC2\xA3", key("\x9C"), 2},      // £ 156
      {"\xE2\x96\x91", key("\xB0"), 3},  // ░ 176
      {"\xE2\x82\xAC", {}, 3},           // € has no code page 437 code
      {"\xC2\xA0", key("\xFF"), 2},      // the non-breaking space is 255
      {std::string(1, '\0'), {}, 1},     // Ctrl+Space
      {"\xA9x", {}, 1},                  // a stray continuation byte
      {"\xC3x", {}, 1},                  // a broken sequence
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, ControlKeysAsThePcGivesThem) {
  const Case cases[] = {
      {"\r", key("\r"), 1},     {"\n", key("\r"), 1},     {"\x7F", key("\b"), 1},
      {"\b", key("\b"), 1},     {"\t", key("\t"), 1},     {"\x01", key("\x01"), 1},
      {"\x12", key("\x12"), 1}, {"\x1A", key("\x1A"), 1}, {"\x03", {Kind::kInterrupt, {}}, 1},
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, FunctionKeysAreExtendedKeysWithTheirScanCode) {
  const Case cases[] = {
      {"\x1bOA", extended(72), 3},       {"\x1b[A", extended(72), 3},
      {"\x1bOPa", extended(59), 3},      {"\x1b[15~", extended(63), 5},
      {"\x1b[21~\x1b", extended(68), 5}, {"\x1b[Z", extended(15), 3},
      {"\x1b[9~", key("\x1b"), 1},  // no key of this terminal: Esc, then the characters
      {"\x1bx", key("\x1b"), 1},    // Alt+x
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilTheEscDelayHasPassed) {
  // Still arriving: nothing taken yet; once no more comes, taken as it stands.
  const Case partial[] = {
      {"\x1b", key("\x1b"), 1}, {"\x1b[", key("\x1b"), 1}, {"\x1b[1", key("\x1b"), 1},
      {"\xC3", {}, 1},          {"\xE2\x96", {}, 1},
  };
  for (const Case& c : partial) {
    check({c.bytes, {}, 0}, false);
    check(c, true);
  }
}

}  // namespace
}  // namespace kw::platform
