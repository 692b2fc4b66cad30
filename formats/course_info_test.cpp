/*
 * Tests the course description in both directions: what is written must parse back to the same
 * info, and each faulty text must give its exact message and line. The last test reads from a
 * scratch directory, first without the file and then with it.
 */
#include "formats/course_info.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/testkit/scratch.h"

namespace kw::formats {
namespace {

TEST(CourseInfo, ReadsBackWhatIsWritten) {
  const CourseInfo info{"francais", "Le français", "Des phrases en français, avec les accents"};
  std::string error;
  EXPECT_EQ(parse_course_info(course_info_text(info), "course.txt", error), info) << error;
  // Another key order and CR LF line ends are accepted, and no CR is left in the values.
  EXPECT_EQ(parse_course_info("about=a\r\ntitle=b\r\nname=x-1\r\n", "c", error),
            (CourseInfo{"x-1", "b", "a"}))
      << error;
  // The first info has no language and so writes three lines; this one covers the fourth.
  const CourseInfo taught_in{"x", "b", "a", "pt_BR"};
  EXPECT_EQ(parse_course_info(course_info_text(taught_in), "c", error), taught_in) << error;
}

TEST(CourseInfo, NamesTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Parsing ends at the first fault, so the lines before the one meant must be good. The last
  // title has eight two-byte characters and 33 single ones: 41 characters in 49 bytes, which shows
  // that characters are counted.
  const Case cases[] = {
      {"name=a\ntitle=b\n", "c.txt:3: about= is missing"},
      {"", "c.txt:1: name= is missing"},
      {"name=a\ntitle=b\nabout=c\nname=d\n", "c.txt:4: name is given twice (first on line 1)"},
      {"name=a\ntitle=b\nabout=c\nlanguage=French\n",
       "c.txt:4: language \"French\" is not a language code such as \"fr\" or \"pt_BR\""},
      {"name=a\ntitle=b\nabout=c\nlanguage=fr_fr\n",
       "c.txt:4: language \"fr_fr\" is not a language code such as \"fr\" or \"pt_BR\""},
      {"name=a\ntitle=b\nabout=c\nlanguage=\n",
       "c.txt:4: language \"\" is not a language code such as \"fr\" or \"pt_BR\""},
      {"name=a\ntitle=b\nabout=c\nextends=d\n", "c.txt:4: unknown key \"extends\""},
      {"name=a\n\ntitle=b\n", "c.txt:2: expected \"key=value\", found \"\""},
      {"name=Home row\n",
       "c.txt:1: name \"Home row\" may hold only small letters, digits and \"-\""},
      {"name=-a\n", "c.txt:1: name \"-a\" starts with \"-\""},
      {"name=\n", "c.txt:1: name is empty"},
      {"name=a\ntitle=\n", "c.txt:2: title is empty"},
      {"name=a\ntitle=b\tc\n", "c.txt:2: title holds a control character"},
      {"name=a\ntitle=fran\xe7"
       "ais\n",
       "c.txt:2: title is not UTF-8 text"},
      {"name=a\ntitle=b\nabout=\xc3\n", "c.txt:3: about is not UTF-8 text"},
      {"name=a\ntitle=\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
       "12345678901234567890123456789012x\n",
       "c.txt:2: title has 41 characters, at most 40"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left from the case before cannot match.
    std::string error;
    EXPECT_EQ(parse_course_info(c.text, "c.txt", error), std::nullopt) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(CourseInfo, AMissingFileIsOneLine) {
  const std::filesystem::path dir = testkit::scratch_path("course_info");
  // A course.txt left by an earlier run would make the first read succeed.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_EQ(read_course_info(dir, error), std::nullopt);
  EXPECT_EQ(error, (dir / "course.txt").string() + ":1: cannot read the file");
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before the next read.
  std::ofstream(dir / "course.txt") << "name=a\ntitle=b\nabout=c\n";
  EXPECT_EQ(read_course_info(dir, error), (CourseInfo{"a", "b", "c"})) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw::formats
