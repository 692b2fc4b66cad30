/*
 * Tests how the keyboard choice is read, kept and passed on, and how it selects among the built
 * courses. The choice tests each work in a scratch directory of their own and compare both the
 * resulting choice and the problems reported. The course tests read the built courses instead, so
 * those must have been built before the tests run.
 */
#include "hub/keyboard_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/screen_image.h"
#include "runtime/regular_file.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

// A user's directory for one test, made on construction and removed with all it holds on
// destruction, also when an ASSERT leaves the test early.
struct ChoiceDir {
  std::filesystem::path dir = testkit::scratch_path("keyboard_choice");
  ChoiceDir() { std::filesystem::create_directories(dir); }
  ~ChoiceDir() { std::filesystem::remove_all(dir); }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the test reads it.
  void write(const std::string& text) const { std::ofstream(dir / "keyboard") << text; }
};

TEST(KeyboardChoice, TheLocaleChoosesUntilAChoiceIsKept) {
  ChoiceDir user;
  const keyboard::LayoutList layouts = keyboard::shipped_layouts();
  std::vector<std::string> problems;
  EXPECT_EQ(remembered_keyboard(user.dir, layouts, "fr_FR.UTF-8", problems).layout, "fr");
  EXPECT_EQ(remembered_keyboard(user.dir, layouts, "C.UTF-8", problems).layout, "us");
  std::string error;
  ASSERT_TRUE(remember_keyboard(user.dir, {"dvorak", false}, error)) << error;
  // The locale is still French here, which shows that the kept choice outranks it in both fields.
  EXPECT_EQ(remembered_keyboard(user.dir, layouts, "fr_FR.UTF-8", problems),
            (KeyboardChoice{"dvorak", false}));
  EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST(KeyboardChoice, ALineItCannotTakeIsNamedAndChangesNothing) {
  ChoiceDir user;
  // The good line comes last, to show that the two refused ones do not end the reading: the layout
  // stays the locale's "de" while the guide still goes off.
  user.write("layout klingon\nguide maybe\nguide off\n");
  std::vector<std::string> problems;
  const KeyboardChoice choice =
      remembered_keyboard(user.dir, keyboard::shipped_layouts(), "de_DE", problems);
  EXPECT_EQ(choice, (KeyboardChoice{"de", false}));
  const std::string file = (user.dir / "keyboard").string();
  EXPECT_EQ(problems, (std::vector<std::string>{
                          file + ":1: no layout is named \"klingon\" (keywise layouts lists them)",
                          file + ":2: neither \"layout NAME\" nor \"guide on\" or \"guide off\""}));
}

TEST(KeyboardChoice, AChoiceLargerThanFourKiBIsNotReadAtAll) {
  ChoiceDir user;
  // 14 bytes and 5000 newlines make 5014, above the limit of 4096. The first line would be valid
  // by itself, so getting "fr" below proves that no part of the file was used.
  user.write("layout dvorak\n" + std::string(5000, '\n'));
  std::vector<std::string> problems;
  EXPECT_EQ(remembered_keyboard(user.dir, keyboard::shipped_layouts(), "fr_FR", problems),
            (KeyboardChoice{"fr", true}));
  EXPECT_EQ(problems,
            std::vector<std::string>{(user.dir / "keyboard").string() + ": is larger than 4 KiB"});
}

TEST(KeyboardChoice, TheGuideIsHandedOnByNameOrByTheUsersFile) {
  ChoiceDir user;
  std::filesystem::create_directories(user_layout_directory(user.dir));
  const std::filesystem::path own = user_layout_directory(user.dir) / "mine.layout";
  std::ofstream(own) << "name mine\nrow\nkey lp 1\nrow\nkey lp q\nrow\nkey lp a\nrow\nkey lp z\n";
  const keyboard::LayoutList layouts = keyboard::available_layouts(user_layout_directory(user.dir));
  EXPECT_EQ(guide_handed_on({"fr", true}, layouts), "fr");
  // Unlike "fr", this layout comes from the user's directory, so the guide is named by the full
  // path of its file.
  EXPECT_EQ(guide_handed_on({"mine", true}, layouts), own.string());
  EXPECT_EQ(guide_handed_on({"fr", false}, layouts), "");
}

// The built courses, as `keywise` beside them finds them installed.
std::vector<InstalledCourse> built_courses() {
  std::vector<std::string> problems;
  return installed_courses(testkit::built_course("home-row").parent_path().parent_path() / "bin",
                           problems);
}

TEST(HomeRowCourse, OnEachLayoutLevelOneHoldsOnlyItsHomeKeysAndTheSpaceBar) {
  const std::vector<InstalledCourse> installed = built_courses();
  EXPECT_EQ(keyboard_variant(installed, "home-row", "dvorak"), "home-row-dvorak");
  // With no variant for "us" the answer is empty, and the loop below then checks the plain
  // "home-row" for that layout.
  EXPECT_EQ(keyboard_variant(installed, "home-row", "us"), std::nullopt);
  EXPECT_EQ(keyboard_variant(installed, "everyday", "dvorak"), std::nullopt);
  for (const keyboard::Layout& layout : keyboard::shipped_layouts().layouts) {
    const std::string course =
        keyboard_variant(installed, "home-row", layout.name).value_or("home-row");
    std::string allowed = " ";
    for (const char32_t ch : keyboard::home_keys(layout))
      allowed += static_cast<char>(platform::unicode_to_cp437(ch));
    std::string fault;
    const auto rand1 = runtime::read_regular_file(testkit::built_course(course) / "RAND1", fault);
    ASSERT_TRUE(rand1) << course << ": " << fault;
    // 24 lines of 45 bytes make 1080, with no separators: line r starts at r * 45, the last at
    // 1035. A shorter file must stop the test here, as substr throws when it starts past the end.
    ASSERT_EQ(rand1->size(), 24u * 45u) << course;
    for (std::size_t r = 0; r < 24; ++r) {
      const std::string line = rand1->substr(r * 45, 45);
      EXPECT_EQ(line.find_first_not_of(allowed), std::string::npos)
          << layout.name << " (" << course << ") line " << r + 1 << ": " << line;
      // A line of blanks alone would pass the check above, so each line must also hold at least
      // one key.
      EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << course << " line " << r + 1;
    }
  }
}

TEST(HomeRowCourse, TheChooserOffersTheCourseNotItsKeyboardVariants) {
  std::vector<std::string> names;
  for (const InstalledCourse& course : without_keyboard_variants(built_courses()))
    names.push_back(course.info.name);
  EXPECT_NE(std::find(names.begin(), names.end(), "home-row"), names.end());
  // The hyphen at the end of the prefix lets "home-row" itself pass and catches only names that
  // extend it.
  for (const std::string& name : names) EXPECT_FALSE(name.starts_with("home-row-")) << name;
}

}  // namespace
}  // namespace kw::hub
