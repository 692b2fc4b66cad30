#include "hub/keyboard_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hub/keyboard_choice.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

struct PageRun {
  testkit::Rig rig{std::filesystem::temp_directory_path()};
  std::filesystem::path config = testkit::scratch_path("keyboard_page");
  PageRun() { std::filesystem::create_directories(config); }
  ~PageRun() { std::filesystem::remove_all(config); }

  static runtime::SharedBlock block() {
    runtime::SharedBlock b;
    b.machine_type = 2;
    b.display_flag = 2;
    return b;
  }
  std::optional<KeyboardChoice> changed;  ///< what the page said when it was left the last time

  // The page after `keys`, whose last one leaves it.
  std::string after(const std::string& keys) {
    rig.host.type(keys);
    changed = choose_keyboard_page(rig.rt, block(), config);
    return rig.pc.screen().text();
  }
  std::string kept() const {
    std::ifstream in(config / "keyboard");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST(KeyboardPage, ANumberChoosesALayoutAndGTurnsTheGuideOff) {
  PageRun run;
  // The layouts by name: colemak, de, dvorak, fr, gb, us.
  const std::string page = run.after("3gx");
  EXPECT_NE(page.find("3 \u25ba English (Dvorak)"), std::string::npos) << page;
  EXPECT_NE(page.find("The keyboard guide under the screen: off"), std::string::npos) << page;
  EXPECT_EQ(run.kept(), "layout dvorak\nguide off\n");
  ASSERT_TRUE(run.changed);  // the hub starts afresh on the new keyboard
  const keyboard::LayoutList layouts = keyboard::shipped_layouts();
  EXPECT_EQ(guide_handed_on(*run.changed, layouts), "");
  run.after("g4x");  // the page starts from the choice kept
  ASSERT_TRUE(run.changed);
  EXPECT_EQ(guide_handed_on(*run.changed, layouts), "fr");
  EXPECT_EQ(run.kept(), "layout fr\nguide on\n");
}

TEST(KeyboardPage, AnyOtherKeyLeavesTheChoiceAsItWas) {
  PageRun run;
  run.after("9");
  EXPECT_FALSE(std::filesystem::exists(run.config / "keyboard"));
  EXPECT_FALSE(run.changed);
  run.after("66x");  // the layout it had: kept, but nothing changed
  EXPECT_FALSE(run.changed);
}

}  // namespace
}  // namespace kw::hub
