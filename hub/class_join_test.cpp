/*
 * Tests joining and leaving on real folders below a scratch path. The fixture makes an empty class
 * folder "4b" for each test and keeps the membership and the learner's journal beside it, outside
 * the class. One test follows a learner in and out again; the other tries names that must be
 * refused and checks that no membership was written.
 */
#include "hub/class_join.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "journal/class_copy.h"
#include "journal/journal_record.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

constexpr char kNow[] = "2027-01-04T08:00:00+00:00";

class ClassJoin : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what a broken-off earlier run may have left, which would change the outcome of the
    // checks on existing folders.
    fs::remove_all(dir_);
    fs::create_directories(class_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  bool join(const std::string& name, std::string& message) {
    return join_class(membership_, journal_, class_, name, kNow, message);
  }

  // The paths below are built from `dir_`, and members are initialised in the order they are
  // declared, so `dir_` has to stay first.
  const fs::path dir_ = testkit::scratch_path("class_join");
  const fs::path class_ = dir_ / "4b";
  const fs::path membership_ = dir_ / "config" / "class";
  const fs::path journal_ = dir_ / "state" / "journal.csv";
};

TEST_F(ClassJoin, JoiningKeepsTheClassAndLeavingEndsIt) {
  std::string message;
  ASSERT_TRUE(join("zoë", message)) << message;
  EXPECT_TRUE(fs::is_directory(class_ / "zoë"));
  std::string error;
  EXPECT_EQ(journal::read_membership(membership_, error),
            (journal::ClassMembership{class_, "zoë", kNow}));
  EXPECT_TRUE(leave_class(membership_, message)) << message;
  EXPECT_EQ(message,
            "You have left the class " + class_.string() + "; what you typed there stays there.");
  EXPECT_FALSE(fs::exists(membership_));
  // Leaving a second time succeeds too, with a message of its own.
  EXPECT_TRUE(leave_class(membership_, message));
  EXPECT_EQ(message, "You are in no class.");
}

// Names that would leave the learner's folder, or share one with another learner where the
// folder ignores capitals, or a folder whose copies are another's, are refused, and nothing is
// kept.
TEST_F(ClassJoin, NamesThatEscapeOrCollideAreRefused) {
  fs::create_directories(class_ / "Anna");
  fs::create_directories(class_ / "ben");
  // The fixture never writes `journal_`, so this race cannot be in the learner's own journal and
  // the copy counts as another's.
  std::ofstream(class_ / "ben" / "journal.csv")
      << journal::kHeader << "\n"
      << "2027-01-04T09:00:00+01:00,everyday,1,30,finished,6,41,0,10.0,246.0,41.0,100.0,1,1,\n";
  // The link leads to a real folder, so a check that followed links would let "carl" through.
  fs::create_symlink(dir_, class_ / "carl");
  const std::pair<std::string, std::string> cases[] = {
      {"../escape", "a learner's name cannot begin with '.': '../escape'"},
      {"a/b", "a learner's name cannot hold '/': 'a/b'"},
      {".", "a learner's name cannot begin with '.': '.'"},
      {"anna",
       "the name 'anna' is too like the learner 'Anna' of this class (choose another "
       "with --name)"},
      {"carl", (class_ / "carl").string() + " is no folder of its own (a link or a file)"},
      {"ben", (class_ / "ben" / "journal.csv").string() + " holds races that are not in " +
                  journal_.string() +
                  " (another learner's, or a journal begun afresh): choose another name with "
                  "--name"},
  };
  for (const auto& [name, refusal] : cases) {
    std::string message;
    EXPECT_FALSE(join(name, message)) << name;
    EXPECT_EQ(message, refusal) << name;
  }
  EXPECT_FALSE(fs::exists(membership_));
  // Seen from the class folder, "../escape" would have been made here, next to "4b".
  EXPECT_FALSE(fs::exists(dir_ / "escape"));
  std::string message;
  EXPECT_FALSE(join_class(membership_, journal_, dir_ / "none", "x", kNow, message));
  EXPECT_EQ(message, "there is no class folder " + (dir_ / "none").string());
}

}  // namespace
}  // namespace kw::hub
