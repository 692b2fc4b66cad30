#include "hub/class_join_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "journal/class_copy.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

struct PageRun {
  testkit::Rig rig{fs::temp_directory_path()};
  fs::path dir = testkit::scratch_path("class_join_page");
  fs::path membership = dir / "config" / "class";

  PageRun() {
    fs::remove_all(dir);
    fs::create_directories(dir / "4b");
    rig.host.set_local_date("2027-01-04", "+01:00");
  }
  ~PageRun() { fs::remove_all(dir); }
  // The page after `keys`; false when it waits for more.
  bool show(const std::string& keys) {
    rig.host.type(keys);
    runtime::SharedBlock block;
    block.machine_type = 2;
    try {
      class_join_page(rig.rt, block, membership, dir / "state" / "journal.csv");
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  std::string screen() const { return rig.pc.screen().text(); }
};

// The folder typed (a slip rubbed out), the name typed over the login name, the class joined;
// the page then shows it and leaves it.
TEST(ClassJoinPage, JoinsWhatIsTypedAndLeaves) {
  PageRun run;
  const std::string rub_out(40, '\b');
  EXPECT_TRUE(run.show((run.dir / "4bx").string() + "\b\r" + rub_out + "zoë\r" + " "));
  EXPECT_NE(run.screen().find("You are in the class"), std::string::npos) << run.screen();
  std::string error;
  const auto membership = journal::read_membership(run.membership, error);
  ASSERT_TRUE(membership) << error;
  EXPECT_EQ(membership->folder, run.dir / "4b");
  EXPECT_EQ(membership->name, "zoë");  // typed in code page 437, kept in UTF-8
  EXPECT_EQ(membership->joined.substr(0, 10), "2027-01-04");
  EXPECT_TRUE(fs::is_directory(run.dir / "4b" / "zoë"));

  EXPECT_TRUE(run.show("x"));  // any key but L: back, still in the class
  EXPECT_TRUE(fs::exists(run.membership));
  EXPECT_TRUE(run.show("l "));
  EXPECT_FALSE(fs::exists(run.membership));
}

TEST(ClassJoinPage, EscapeGoesBackAndARefusalIsShown) {
  PageRun run;
  EXPECT_TRUE(run.show("/srv\x1b"));
  EXPECT_FALSE(fs::exists(run.membership));
  EXPECT_FALSE(run.show((run.dir / "4b").string() + "\r" + std::string(40, '\b') + "../x\r"));
  EXPECT_NE(run.screen().find("a learner's name cannot begin with '.'"), std::string::npos)
      << run.screen();
  EXPECT_FALSE(fs::exists(run.membership));
}

}  // namespace
}  // namespace kw::hub
