#include "hub/keyboard_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

struct ChoiceDir {
  std::filesystem::path dir = testkit::scratch_path("keyboard_choice");
  ChoiceDir() { std::filesystem::create_directories(dir); }
  ~ChoiceDir() { std::filesystem::remove_all(dir); }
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
  EXPECT_EQ(remembered_keyboard(user.dir, layouts, "fr_FR.UTF-8", problems),
            (KeyboardChoice{"dvorak", false}));
  EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST(KeyboardChoice, ALineItCannotTakeIsNamedAndChangesNothing) {
  ChoiceDir user;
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

TEST(KeyboardChoice, TheGuideIsHandedOnByNameOrByTheUsersFile) {
  ChoiceDir user;
  std::filesystem::create_directories(user_layout_directory(user.dir));
  const std::filesystem::path own = user_layout_directory(user.dir) / "mine.layout";
  std::ofstream(own) << "name mine\nrow\nkey lp 1\nrow\nkey lp q\nrow\nkey lp a\nrow\nkey lp z\n";
  const keyboard::LayoutList layouts = keyboard::available_layouts(user_layout_directory(user.dir));
  pass_keyboard({"fr", true}, layouts);
  EXPECT_STREQ(std::getenv(keyboard::kGuideVariable), "fr");
  pass_keyboard({"mine", true}, layouts);
  EXPECT_EQ(std::string(std::getenv(keyboard::kGuideVariable)), own.string());
  pass_keyboard({"fr", false}, layouts);
  EXPECT_EQ(std::getenv(keyboard::kGuideVariable), nullptr);
}

}  // namespace
}  // namespace kw::hub
