/*
 * Checks catch-up by running it on real files in a scratch folder and comparing the bytes of the
 * copy afterwards. The ClassCopy tests share a fixture holding the learner's own journal, a
 * membership and the path of the copy; each writes both sides, calls copy_to_class and reads the
 * copy back. The ClassMembershipFile tests touch no file and look at names and the membership text
 * alone. Expected lines come from the same formatters that write the real files, so a change of
 * format needs no edit here.
 */
#include "journal/class_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "journal/journal_record.h"
#include "journal/key_record.h"
#include "tests/testkit/scratch.h"

namespace kw::journal {
namespace {

namespace fs = std::filesystem;

// The journal line of a race ending at `time` (its seconds field tells races apart), without
// its line end.
std::string race(std::string time, long seconds_10 = 100) {
  Record r;
  r.time = std::move(time);
  r.course = "everyday";
  r.speed = 30;
  r.seconds_10 = seconds_10;
  // The formatted record ends with its line end, which is taken off because journal_of adds one to
  // each line.
  std::string line = format_record(r);
  line.pop_back();
  return line;
}

std::string keys_of(const std::string& time) {
  std::string line = format_keys_record(
      {.time = time, .course = "everyday", .keys = {{.key = "a", .due = 2, .missed = 1}}});
  line.pop_back();
  return line;
}

// Four races five minutes apart that differ in nothing but their time, so each makes a distinct
// line and their order is clear.
const std::string kA = race("2027-01-04T09:00:00+01:00");
const std::string kB = race("2027-01-04T09:05:00+01:00");
const std::string kC = race("2027-01-04T09:10:00+01:00");
const std::string kD = race("2027-01-04T09:15:00+01:00");

// Member order matters: own_, member_ and copy_ are built from dir_, and copy_ from member_ too,
// so each must stay below what it uses.
class ClassCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what a run that broke off may have left, since a stale copy would change where
    // catch-up starts.
    fs::remove_all(dir_);
    fs::create_directories(own_.parent_path());
    // copy_to_class never makes this folder, so without it each catch-up would end in the fault
    // for a missing folder.
    fs::create_directories(learner_folder(member_));
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void put(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call reads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives empty text, the same as an empty file.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The journal's header and `lines`, each with its line end.
  static std::string journal_of(const std::vector<std::string>& lines) {
    // With no lines this is the header alone, which is the header-only copy of the table below.
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  const fs::path dir_ = testkit::scratch_path("class_copy");
  const fs::path own_ = dir_ / "state" / "journal.csv";
  const ClassMembership member_{dir_ / "class", "anna", "2027-01-04T08:00:00+01:00"};
  const fs::path copy_ = learner_folder(member_) / "journal.csv";
};

// The copy after one catch-up, from what it held and what the learner's journal holds.
TEST_F(ClassCopy, TheCopyGetsWhatItLacksOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> own;
    std::optional<std::string> copy;  // nothing: no copy yet
    std::string joined;
    std::string expected;
  };
  // Too short to parse as a race, so kB stays the copy's last race. The append must first end this
  // line, or kC would be joined to it and lost.
  const std::string partial = kC.substr(0, 20);  // a write cut off by a crash
  // For a race twice in a row and once in the copy, the last race is kB with one repeat. The own
  // file from there on is kB, kB, kC: the first kB is skipped as held, the second and kC are
  // appended. In the offset case 08:05 at +00:00 is the same instant as kB's 09:05 at +01:00, so
  // kB is included.
  const Case cases[] = {
      {"a new copy gets every race", {kA, kB}, std::nullopt, member_.joined, journal_of({kA, kB})},
      {"only the races from joining on",
       {kA, kB, kC},
       std::nullopt,
       "2027-01-04T09:05:00+01:00",
       journal_of({kB, kC})},
      {"the joining time in another offset",
       {kA, kB, kC},
       std::nullopt,
       "2027-01-04T08:05:00+00:00",
       journal_of({kB, kC})},
      {"the races after the copy's last",
       {kA, kB, kC, kD},
       journal_of({kA, kB}),
       member_.joined,
       journal_of({kA, kB, kC, kD})},
      {"a copy up to date is left alone",
       {kA, kB},
       journal_of({kA, kB}),
       member_.joined,
       journal_of({kA, kB})},
      {"a race twice in a row, once in the copy",
       {kA, kB, kB, kC},
       journal_of({kA, kB}),
       member_.joined,
       journal_of({kA, kB, kB, kC})},
      {"a race twice in a row, both in the copy",
       {kA, kB, kB, kC},
       journal_of({kA, kB, kB}),
       member_.joined,
       journal_of({kA, kB, kB, kC})},
      {"a damaged line between the two",
       {kA, kB, "2027-01-04T09:06:00+01:00,damaged", kB, kC},
       journal_of({kA, kB}),
       member_.joined,
       journal_of({kA, kB, kB, kC})},
      {"a cut-off line at the copy's end",
       {kA, kB, kC},
       journal_of({kA, kB}) + partial,
       member_.joined,
       journal_of({kA, kB}) + partial + "\n" + kC + "\n"},
      {"a header-only copy", {kA}, journal_of({}), member_.joined, journal_of({kA})},
  };
  for (const Case& c : cases) {
    // Cases share one folder, so the copy of the case before must go, or a case without a copy
    // would start from it.
    fs::remove(copy_);
    put(own_, journal_of(c.own));
    if (c.copy) put(copy_, *c.copy);
    ClassMembership m = member_;
    m.joined = c.joined;
    // No keys.csv exists on either side here, and that counts as nothing to copy, not as a fault.
    EXPECT_EQ(copy_to_class(own_, m), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(read(copy_), c.expected) << c.what;
    // The second call finds the copy ending with the own file's last race and must add nothing.
    EXPECT_EQ(copy_to_class(own_, m), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(read(copy_), c.expected) << c.what << ", caught up again";
  }
}

// The folder goes away mid-term (a share unmounted) and comes back: the races in between reach
// the copies at the next race, none twice; while it is away nothing is made in its place.
TEST_F(ClassCopy, AFolderThatGoesAwayIsCaughtUpWhenItComesBack) {
  const fs::path own_keys = keys_path(own_);
  const fs::path folder = learner_folder(member_);
  put(own_, journal_of({kA}));
  put(own_keys, std::string(kKeysHeader) + "\n" + keys_of("2027-01-04T09:00:00+01:00") + "\n");
  ASSERT_EQ(copy_to_class(own_, member_), std::vector<std::string>{});

  // Moving the folder away keeps its copies intact, as an unmounted share would.
  fs::rename(folder, dir_ / "away");
  put(own_, journal_of({kA, kB}));
  // The old text is read in full before put truncates the file.
  put(own_keys, read(own_keys) + keys_of("2027-01-04T09:05:00+01:00") + "\n");
  const std::vector<std::string> faults = copy_to_class(own_, member_);
  // One fault, not one for each copy: the folder is checked before the loop over the files.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "cannot copy to " + folder.string() + ": the folder is not there");
  EXPECT_FALSE(fs::exists(folder));

  fs::rename(dir_ / "away", folder);
  // kB was missed while the folder was away and kC is new; both follow kA, the copy's last race,
  // in one append.
  put(own_, journal_of({kA, kB, kC}));
  EXPECT_EQ(copy_to_class(own_, member_), std::vector<std::string>{});
  EXPECT_EQ(read(copy_), journal_of({kA, kB, kC}));
  EXPECT_EQ(read(folder / "keys.csv"), read(own_keys));
}

// A copy that ends with a race the learner never ran belongs to someone else: it is not added
// to, and a link in the copy's place is not followed.
TEST_F(ClassCopy, AnotherLearnersCopyOrALinkIsNotWritten) {
  put(own_, journal_of({kA, kB}));
  // kC is a well-formed race, so it is refused for being absent from the own file, not for damage.
  put(copy_, journal_of({kC}));
  EXPECT_NE(foreign_copy(own_, member_), "");
  const std::vector<std::string> faults = copy_to_class(own_, member_);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults[0].find("holds races that are not in"), std::string::npos) << faults[0];
  EXPECT_EQ(read(copy_), journal_of({kC}));

  const fs::path elsewhere = dir_ / "elsewhere.csv";
  put(elsewhere, "");
  fs::remove(copy_);
  fs::create_symlink(elsewhere, copy_);
  const std::vector<std::string> link_faults = copy_to_class(own_, member_);
  ASSERT_FALSE(link_faults.empty());
  EXPECT_NE(link_faults[0].find("symbolic link"), std::string::npos) << link_faults[0];
  // Even the header would show here if anything had been written through the link.
  EXPECT_EQ(read(elsewhere), "");
}

// The longest name has 65 bytes, one more than is allowed. A line end must be refused because it
// would start a new line in the membership file.
TEST(ClassMembershipFile, NamesThatWouldLeaveTheirFolderAreRefused) {
  for (const char* name :
       {"", ".", "..", ".hidden", "a/b", "../anna", "/", "tab\there", "line\nend",
        "0123456789012345678901234567890123456789012345678901234567890123x"}) {
    EXPECT_NE(refused_name(name), "") << name;
  }
  // A dot is refused only in front, and the bytes of ë count as no control characters because they
  // are compared unsigned.
  for (const char* name : {"anna", "Anna B.", "zoë", "o'brien", "a.b", "-x"})
    EXPECT_EQ(refused_name(name), "") << name;
}

TEST(ClassMembershipFile, ReadsBackWhatItWritesAndNamesTheLineItCannotTake) {
  // The folder holds a blank on purpose: a line is split at its first blank only, so the rest
  // stays in the value.
  const ClassMembership m{"/srv/class 4b", "zoë", "2027-01-04T08:00:00+00:00"};
  std::string error;
  EXPECT_EQ(parse_membership(membership_text(m), error), m);
  struct Case {
    std::string text;
    std::string error;
  };
  // A bad line is reported under its own number; a word that is missing altogether is reported
  // under the number of the last line read.
  const Case cases[] = {
      {"folder class\n", "1: the folder is no absolute path"},
      {"folder /c\nname ../x\n", "2: a learner's name cannot begin with '.'"},
      {"folder /c\nname x\njoined yesterday\n", "3: the time is not a race's time"},
      {"folder /c\ncolour red\n", "2: neither \"folder PATH\", \"name NAME\" nor \"joined TIME\""},
      {"folder /c\nname x\n", "2: the folder, the name and the time of joining are needed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_membership(c.text, error), std::nullopt) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace kw::journal
