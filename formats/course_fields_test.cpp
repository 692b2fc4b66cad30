#include "formats/course_fields.h"

#include <gtest/gtest.h>

#include "tests/testkit/course_dir.h"

namespace kw::formats {
namespace {

// The reader names the field the file ends before, at the line the programs' reading reports;
// a number past 16 bits is named at its own line.
TEST(FieldCursor, NamesTheFieldAFileEndsBeforeAndANumberPastSixteenBits) {
  testkit::CourseDir dir("course_fields");
  dir.write("A.DAT", "7,\"seven\"\r\n99999\r\n");
  runtime::FileTable files(dir.path());
  files.open_input(1, "A.DAT");
  FieldCursor in(files, 1);
  EXPECT_EQ(in.number("first"), (NumberField{7, "7", 1}));
  EXPECT_EQ(in.text("second"), (runtime::Field{"seven", 1}));
  EXPECT_EQ(in.unread_line(), 2);
  try {
    in.number("third");
    ADD_FAILURE() << "99999 read as a 16-bit number";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.number, runtime::kOverflow);
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.message, "third \"99999\" is out of range");
  }
  EXPECT_EQ(in.unread_line(), 0);
  try {
    in.text("fourth");
    ADD_FAILURE() << "a field read past the end";
  } catch (const FieldMissing& e) {
    EXPECT_EQ(e.number, runtime::kInputPastEnd);
    EXPECT_EQ(e.file, "A.DAT");
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.field, "fourth");
  }
}

// The programs take the number a field begins with; a course must hold the number alone.
TEST(CheckedNumber, AWholeNumberInRangeOrOneFault) {
  struct Case {
    const char* text;
    std::optional<long> value;
    const char* fault;
  };
  for (const Case& c :
       {Case{" 12 ", 12, ""}, Case{"1a", std::nullopt, "v \"1a\" is not a whole number"},
        Case{"", std::nullopt, "v \"\" is not a whole number"},
        Case{"16", std::nullopt, "v 16 is outside 0..15"},
        Case{"-1", std::nullopt, "v -1 is outside 0..15"}}) {
    FormatFaults faults;
    EXPECT_EQ(checked_number({0, c.text, 4}, "v", 0, 15, faults), c.value) << c.text;
    if (*c.fault) {
      EXPECT_EQ(faults, (FormatFaults{{4, c.fault}})) << c.text;
    } else {
      EXPECT_EQ(faults, FormatFaults{}) << c.text;
    }
  }
}

}  // namespace
}  // namespace kw::formats
