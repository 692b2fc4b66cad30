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
                         {"\x1bOD", 75},
                         {"\x1bOP", 59},
                         {"\x1bOH", 71},
                         {"\x1b[15~", 63},
                         {"\x1b[21~", 68},
                         {"\x1b[23~", 133},
                         {"\x1b[24~", 134},
                         {"\x1b[5~", 73},
                         {"\x1b[Z", 15},
                         {"\x1b[[A", 59}});  // the Linux console's F1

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

TEST(KeyDecoder, AccentedLettersOfAFrenchKeyboardGiveTheirCodePage437Codes) {
  // As typed in a UTF-8 locale, and as typed in a Latin-1 one.
  const std::pair<std::string, std::uint8_t> utf8[] = {
      {"à", 133}, {"â", 131}, {"ç", 135}, {"è", 138}, {"é", 130}, {"ê", 136}, {"ë", 137},
      {"î", 140}, {"ï", 139}, {"ô", 147}, {"ù", 151}, {"û", 150}, {"ü", 129}, {"ÿ", 152},
      {"É", 144}, {"Ç", 128}, {"«", 174}, {"»", 175}, {"°", 248}, {"£", 156},
  };
  const KeyDecoder latin1({}, Charset("ISO-8859-1"));
  for (const auto& [typed, code] : utf8) {
    check({typed, key(std::string(1, char(code))), typed.size()}, false);
    std::optional<char32_t> code_point;
    Charset().decode(typed, true, code_point);
    const std::string byte(1, char(*code_point));
    DecodedInput input;
    EXPECT_EQ(latin1.decode(byte, false, input), 1u);
    EXPECT_EQ(input, key(std::string(1, char(code)))) << typed;
  }
  check({"œ", {}, 2}, false);  // no code page 437 code
}

TEST(KeyDecoder, ControlKeysAsThePcGivesThem) {
  const Case cases[] = {
      {"\r", key("\r"), 1},
      {"\n", key("\r"), 1},
      {"\x7F", key("\b"), 1},
      {"\b", key("\b"), 1},
      {"\t", key("\t"), 1},
      {"\x01", key("\x01"), 1},
      {"\x12", key("\x12"), 1},
      {"\x03", {Kind::kInterrupt, {}}, 1},
      {"\x1A", {Kind::kSuspend, {}}, 1},
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, FunctionKeysAreExtendedKeysWithTheirScanCode) {
  const Case cases[] = {
      {"\x1bOA", extended(72), 3},       {"\x1b[A", extended(72), 3},
      {"\x1bOPa", extended(59), 3},      {"\x1b[15~", extended(63), 5},
      {"\x1b[21~\x1b", extended(68), 5}, {"\x1b[Z", extended(15), 3},
      {"\x1b[23~", extended(133), 5},    {"\x1b[24~a", extended(134), 5},  // F11, F12
      {"\x1b[[A", extended(59), 4},
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, KeysWithModifiersGiveThePcsScanCodes) {
  const Case cases[] = {
      {"\x1b[1;5A", extended(141), 6},   // Ctrl+Up
      {"\x1b[1;3Dx", extended(155), 6},  // Alt+Left
      {"\x1b[1;2A", extended(72), 6},    // Shift+Up is Up on the PC
      {"\x1b[1;2P", extended(84), 6},    // Shift+F1, whose plain form is SS3 P
      {"\x1b[15;5~", extended(98), 7},   // Ctrl+F5
      {"\x1b[24;3~", extended(140), 7},  // Alt+F12
      {"\x1b[5;5~", extended(132), 6},   // Ctrl+PgUp
      {"\x1b[1;7H", extended(151), 6},   // Ctrl+Alt+Home: Alt wins
      {"\x1bO5P", extended(94), 4},      // Ctrl+F1 in an older xterm's form
      {"\x1bq", extended(16), 2},        // Alt+Q
      {"\x1bM", extended(50), 2},        // Alt+Shift+M
      {"\x1b"
       "7",
       extended(126), 2},  // Alt+7
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, UnknownSequencesAreTakenWholeAndGiveNothing) {
  const Case cases[] = {
      {"\x1b[9~", {}, 4},          // no key of this terminal
      {"\x1b[1;5X", {}, 6},        // a final byte of no key
      {"\x1b[?1;2cz", {}, 7},      // a terminal's answer
      {"\x1b[200~", {}, 6},        // the start of a bracketed paste
      {"\x1b[12;34;56~", {}, 11},  // three parameters
      {"\x1b[I", {}, 3},           // focus in
      {"\x1b[1 q", {}, 5},         // with an intermediate byte
      {"\x1bOz", {}, 3},           // SS3 of no key
      {"\x1b!", {}, 2},            // Alt with a key the PC gives no code for
      {"\x1b[1\r", {}, 3},         // broken off by a control byte: that byte stays
      {"\x1b\x01", key("\x1b"), 1},
      {"\x1b\x1b[A", key("\x1b"), 1},
  };
  for (const Case& c : cases) check(c, false);
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilTheEscDelayHasPassed) {
  // Still arriving: nothing taken yet; once no more comes, taken as it stands.
  // An Esc alone is the Esc key; a sequence cut short is dropped whole.
  const Case partial[] = {
      {"\x1b", key("\x1b"), 1}, {"\x1b[", {}, 2}, {"\x1b[1;5", {}, 5}, {"\x1bO", {}, 2},
      {"\x1b[[", {}, 3},        {"\xC3", {}, 1},  {"\xE2\x96", {}, 1},
  };
  for (const Case& c : partial) {
    check({c.bytes, {}, 0}, false);
    check(c, true);
  }
}

}  // namespace
}  // namespace kw::platform
