/*
 * Checks the text and number functions against literal results, mostly at the edges of their
 * ranges, and the one-line report of a run-time error. Calls that must fail go through a helper
 * that turns the thrown error into its number, so that they compare like ordinary values.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/errors.h"

namespace kw::runtime {
namespace {

// Returns 0 when nothing was thrown, so a missing error fails the comparison with the expected
// number. An exception of another type passes through and fails the test by itself.
int error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

TEST(Text, NumberTextsCarryTheSignPlace) {
  EXPECT_EQ(str(5), " 5");
  EXPECT_EQ(str(0), " 0");
  EXPECT_EQ(str(-5), "-5");
  EXPECT_EQ(print_number(42), " 42 ");
  EXPECT_EQ(print_number(-7), "-7 ");
}

TEST(Text, ValReadsTheNumberAtTheFront) {
  struct Case {
    const char* text;
    double value;
  };
  // The rows cover both ways reading ends: at the end of the text, and at a character that cannot
  // continue the number, such as the second point of "1.2.3" or the minus of "3-4".
  for (const Case& c : std::initializer_list<Case>{{"", 0},
                                                   {"42", 42},
                                                   {"  42  ", 42},
                                                   {"1 2", 12},
                                                   {"-3.5", -3.5},
                                                   {"+7", 7},
                                                   {"12abc", 12},
                                                   {"1.2.3", 1.2},
                                                   {"3-4", 3},
                                                   {"abc", 0},
                                                   {".5", 0.5}}) {
    // The quotes around the text make leading and trailing blanks visible in a failure message.
    EXPECT_DOUBLE_EQ(val(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(Text, RoundsHalvesAwayFromZeroWithinSixteenBits) {
  EXPECT_EQ(to_int16(2.5), 3);
  EXPECT_EQ(to_int16(-2.5), -3);
  EXPECT_EQ(to_int16(2.49), 2);
  EXPECT_EQ(to_int16(285.714), 286);
  EXPECT_EQ(to_int16(32767.4), 32767);
  EXPECT_EQ(to_int16(-32768), -32768);
  // The first half that would round out of the range; 32767.4 above is still accepted.
  EXPECT_EQ(error_of([] { to_int16(32767.5); }), kOverflow);
  EXPECT_EQ(error_of([] { to_int16(-40000); }), kOverflow);
  // Tells rounding down from cutting off the fraction, which would give -2.
  EXPECT_EQ(floor_int(-2.5), -3);
  EXPECT_EQ(floor_int(2.9), 2);
}

TEST(Text, CharactersAndCodes) {
  EXPECT_EQ(chr(65), "A");
  EXPECT_EQ(chr(255), "\xFF");
  EXPECT_EQ(error_of([] { chr(256); }), kIllegalFunctionCall);
  EXPECT_EQ(error_of([] { chr(-1); }), kIllegalFunctionCall);
}

TEST(Text, HexInCapitals) {
  EXPECT_EQ(hex(255), "FF");
  EXPECT_EQ(hex(0), "0");
  EXPECT_EQ(hex(0x3DA), "3DA");
  // A negative value is shown as its 16-bit pattern: -1 + 65536 is 65535, four times F.
  EXPECT_EQ(hex(-1), "FFFF");
  // 65536 is the first value that needs a fifth digit.
  EXPECT_EQ(error_of([] { hex(65536); }), kOverflow);
}

TEST(Text, SubstringsCutAtTheEnd) {
  EXPECT_EQ(left("keywise", 3), "key");
  EXPECT_EQ(left("key", 10), "key");
  EXPECT_EQ(right("keywise", 4), "wise");
  EXPECT_EQ(right("key", 10), "key");
  EXPECT_EQ(mid("keywise", 4, 2), "wi");
  EXPECT_EQ(mid("keywise", 4), "wise");
  // Only two characters are left from position 6, so the count of 10 is cut to them.
  EXPECT_EQ(mid("keywise", 6, 10), "se");
  // Position 9 is offset 8 in a text of seven characters, beyond even its end, where a plain
  // `substr` would throw.
  EXPECT_EQ(mid("keywise", 9, 1), "");
  EXPECT_EQ(error_of([] { mid("abc", 0, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(error_of([] { left("abc", -1); }), kIllegalFunctionCall);
  EXPECT_EQ(error_of([] { right("abc", -1); }), kIllegalFunctionCall);
}

TEST(Text, BlanksAndCopies) {
  EXPECT_EQ(space(3), "   ");
  EXPECT_EQ(space(0), "");
  EXPECT_EQ(copies(4, 205), "\xCD\xCD\xCD\xCD");
  // The byte C9 lies outside A to Z and has to come back unchanged.
  EXPECT_EQ(lower_case("KWHUB.Exe \xC9"), "kwhub.exe \xC9");
  EXPECT_EQ(error_of([] { space(-1); }), kIllegalFunctionCall);
  EXPECT_EQ(error_of([] { copies(2, 300); }), kIllegalFunctionCall);
}

TEST(Text, PicturesAlignRightAndMarkOverflow) {
  EXPECT_EQ(picture("####", 42), "  42");
  EXPECT_EQ(picture("###", -5), " -5");
  // A number exactly as wide as its picture fits without padding or a percent sign; one character
  // more brings the sign, as the next two lines show.
  EXPECT_EQ(picture("##", 99), "99");
  EXPECT_EQ(picture("##", 123), "%123");
  EXPECT_EQ(picture("##", -12), "%-12");
}

TEST(Errors, ReportNamesProgramNumberFileAndLine) {
  // The extra parentheses keep the preprocessor from splitting the macro's argument at the commas
  // inside the braces. An empty file name, a zero line and an empty cause each drop out of the
  // report along with their separators.
  EXPECT_EQ((RuntimeError{kFileNotFound, "SRTKW.DAT", 0, ""}.report("practice")),
            "practice: error 53 (file not found): SRTKW.DAT");
  EXPECT_EQ((RuntimeError{kBadData, "lsnsec12.dat", 4, "page has 23 text lines, at most 22"}.report(
                "practice")),
            "practice: error 80 (bad data): lsnsec12.dat:4: page has 23 text lines, at most 22");
  EXPECT_EQ((RuntimeError{kOverflow, "", 0, "number out of range"}.report("setup")),
            "setup: error 6 (overflow): number out of range");
  EXPECT_EQ(error_name(70), "permission denied");
  EXPECT_EQ(error_name(62), "input past end");
}

}  // namespace
}  // namespace kw::runtime
