/*
 * Checks FileTable against real files in a course directory that each test gets for itself. A test
 * puts bytes on the disk, drives one or two tables through open, read or write, and close, then
 * compares the fields returned, the error raised, and the contents and names left behind. Saving
 * gets the closest look: an output reaches its final name only at close, so the tests stop, fail
 * or interrupt a save before that point and expect the old file whole with no extra name beside
 * it. Cases that need a process to die or an ordinary user's rights run in a child or through
 * run_unprivileged and hand back a status or a string.
 */
#include "runtime/file_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/errors.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/signals.h"
#include "tests/testkit/unprivileged.h"

namespace kw::runtime {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so files put down by one test are not
// there in the next one.
class FileTableTest : public ::testing::Test {
 protected:
  void put(const std::string& name, const std::string& bytes) { course_.write(name, bytes); }
  std::string contents(const std::string& name) { return course_.read(name); }
  std::vector<std::string> names() { return course_.names(); }
  // Saves `line` as the whole of "LOGO1.DAT".
  void save_settings(const std::string& line) {
    // The table lives only for this one save, so a test that calls this holds no open file
    // afterwards. The close is what commits the line: leaving it out would drop the text in the
    // destructor and keep the old file.
    FileTable files(dir_);
    files.open_output(1, "LOGO1.DAT");
    files.write_line(1, line);
    files.close(1);
  }

  testkit::CourseDir course_{"files"};
  // Initialised from course_, so it must stay declared after it: members are built in the order of
  // their declaration.
  const fs::path dir_ = course_.path();
};

// Runs the call and hands back the RuntimeError it raised, so that a test can look at number,
// file, line and report() together. A call that succeeds gives a default RuntimeError, whose
// number is 0; tests that expect success compare with that. Exceptions of other types pass through
// and fail the test.
RuntimeError error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e;
  }
  return {};
}

TEST_F(FileTableTest, FieldReaderSplitsTrimsAndQuotes) {
  struct Case {
    const char* bytes;
    std::vector<std::string> fields;
  };
  // Each row pairs the bytes of a file with the fields expected from it. In the sixth, the quoted
  // part keeps its blanks and its comma, "ignored" between the closing quote and the comma is
  // dropped, and "next" is the second field. In "x,,y" the empty middle field counts, while the
  // blank lines around "word" give none.
  const Case cases[] = {
      {"a,b\r\nc\r\n", {"a", "b", "c"}},
      {"a,b\nc", {"a", "b", "c"}},
      {"a\rb", {"a", "b"}},
      {"  lead,trail  \r\n", {"lead", "trail"}},
      {"in side , x\n", {"in side", "x"}},
      {"\"  keep, this \"ignored,next\n", {"  keep, this ", "next"}},
      {"  \" quoted\"\n", {" quoted"}},
      {"x,,y\n", {"x", "", "y"}},
      {"\"\",z\n", {"", "z"}},
      {"\n\r\n   \nword\n\n", {"word"}},
      {"\"open\nnext", {"open", "next"}},
      {"last\x1A after the end mark", {"last"}},
      {"\xC9\xCD\xBB,\xBA\n", {"\xC9\xCD\xBB", "\xBA"}},
  };
  for (const Case& c : cases) {
    put("F.DAT", c.bytes);
    FileTable files(dir_);
    files.open_input(1, "F.DAT");
    // The loop has no count of its own and relies on at_end and read_text agreeing on what is
    // still data. Were at_end false with only line ends left, read_text would raise error 62 out
    // of the loop.
    std::vector<std::string> read;
    while (!files.at_end(1)) read.push_back(files.read_text(1));
    EXPECT_EQ(read, c.fields) << '"' << c.bytes << '"';
  }
}

TEST_F(FileTableTest, EndIsReachedWhenOnlyLineEndsRemain) {
  put("E.DAT", "one\r\n\r\n");
  put("EMPTY.DAT", "");
  FileTable files(dir_);
  files.open_input(1, "E.DAT");
  files.open_input(2, "EMPTY.DAT");
  EXPECT_FALSE(files.at_end(1));
  EXPECT_TRUE(files.at_end(2));
  EXPECT_EQ(files.read_text(1), "one");
  // The second CR LF in "one\r\n\r\n" is an empty line, which is no field, so the end is reached
  // straight after "one".
  EXPECT_TRUE(files.at_end(1));
  RuntimeError past = error_of([&] { files.read_text(1); });
  EXPECT_EQ(past.number, kInputPastEnd);
  EXPECT_EQ(past.file, "E.DAT");
  EXPECT_EQ(error_of([&] { files.read_text(2); }).number, kInputPastEnd);
}

TEST_F(FileTableTest, LineNumbersFollowTheFieldsRead) {
  put("L.DAT", "a\r\nb,c\n\n  d\n");
  FileTable files(dir_);
  files.open_input(3, "L.DAT");
  std::vector<int> lines;
  while (!files.at_end(3)) {
    lines.push_back(files.line_number(3));
    files.read_text(3);
  }
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 2, 4}));
  EXPECT_EQ(files.line_number(3), 5);
  files.open_input(3, "L.DAT");
  files.read_text(3);
  EXPECT_EQ(files.line_number(3), 2);
}

TEST_F(FileTableTest, IntegersAreTheValueOfTheirField) {
  put("N.DAT", "12, -3 ,4.5,-2.5,abc,\"7\"\n40000\n");
  FileTable files(dir_);
  files.open_input(1, "N.DAT");
  std::vector<int> values;
  for (int i = 0; i < 6; ++i) values.push_back(files.read_int(1));
  // Halves round away from zero: 4.5 gives 5 and -2.5 gives -3. Text without a number is 0, not an
  // error, and quotes around a number do not matter.
  EXPECT_EQ(values, (std::vector<int>{12, -3, 5, -3, 0, 7}));
  RuntimeError overflow = error_of([&] { files.read_int(1); });
  EXPECT_EQ(overflow.number, kOverflow);
  EXPECT_EQ(overflow.file, "N.DAT");
  EXPECT_EQ(overflow.line, 2);
}

TEST_F(FileTableTest, ReadLineTakesTheWholeLine) {
  put("W.DAT", "  a, \"b\"  \r\n\r\nlast");
  FileTable files(dir_);
  files.open_input(1, "W.DAT");
  EXPECT_EQ(files.read_line(1), "  a, \"b\"  ");
  // Unlike the field reader, read_line does not skip an empty line: it returns it as an empty
  // string, so only error 62 tells the end of the file from a blank line.
  EXPECT_EQ(files.read_line(1), "");
  EXPECT_EQ(files.read_line(1), "last");
  EXPECT_EQ(error_of([&] { files.read_line(1); }).number, kInputPastEnd);
}

TEST_F(FileTableTest, NamesIgnoreLetterCase) {
  put("MACHINE.DAT", "ibm\n");
  FileTable files(dir_);
  EXPECT_EQ(files.resolve("machine.dat"), dir_ / "MACHINE.DAT");
  // With no match in any letter case, the name comes back spelled as it was asked for; with a
  // match, the spelling on the disk wins.
  EXPECT_EQ(files.resolve("New.Dat"), dir_ / "New.Dat");
  files.open_input(1, "Machine.Dat");
  EXPECT_EQ(files.read_text(1), "ibm");
  // name() keeps the caller's spelling, even though the file opened is MACHINE.DAT.
  EXPECT_EQ(files.name(1), "Machine.Dat");
  // Writing a name that exists in other letters replaces that file, not a second one.
  files.open_output(2, "machine.dat");
  files.write_line(2, "new");
  files.close(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"MACHINE.DAT"}));
  EXPECT_EQ(contents("MACHINE.DAT"), "new\r\n");
}

// A course installed for everyone with each user's own files beside it: the user's copy of a
// name is read where there is one, the course's otherwise, and every write goes to the user's
// directory, which is made on the first write; the course directory is never written.
TEST_F(FileTableTest, AUserDirectoryIsReadFirstAndTakesEveryWrite) {
  put("LOGO1.DAT", "course\r\n");
  put("MACHINE.DAT", "machines\r\n");
  // Neither "home" nor "config" exists yet, so the first read must get past a missing user
  // directory, and the first save has to make both levels.
  const fs::path user = dir_ / "home" / "config";
  FileTable files(dir_, user);
  files.open_input(1, "logo1.dat");
  EXPECT_EQ(files.read_text(1), "course");
  files.open_output(2, "LOGO1.DAT");
  files.write_line(2, "mine");
  files.close(2);
  EXPECT_EQ(contents("LOGO1.DAT"), "course\r\n");
  // contents() reads from the course directory, so the user's copy is opened directly. Binary mode
  // and getline, which stops at the LF, leave the CR in the line, and that shows the CR LF ending.
  std::ifstream written(user / "LOGO1.DAT", std::ios::binary);
  std::string line;
  std::getline(written, line);
  EXPECT_EQ(line, "mine\r");
  // The same name now leads to the user's copy, because the save has put one there. The lookup is
  // made at each open and not remembered from the first.
  files.open_input(1, "Logo1.Dat");
  EXPECT_EQ(files.read_text(1), "mine");
  files.open_input(3, "MACHINE.DAT");
  EXPECT_EQ(files.read_text(3), "machines");
  // "home" is listed only because this test nests the user's directory inside the course
  // directory; the save added no other name there.
  EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT", "MACHINE.DAT", "home"}));
}

TEST_F(FileTableTest, OpeningErrorsNameTheFile) {
  FileTable files(dir_);
  RuntimeError missing = error_of([&] { files.open_input(1, "SRTKW.DAT"); });
  EXPECT_EQ(missing.number, kFileNotFound);
  EXPECT_EQ(missing.file, "SRTKW.DAT");
  EXPECT_EQ(error_of([&] { files.open_random(1, "RAND1", 45); }).number, kFileNotFound);
  EXPECT_EQ(error_of([&] { files.open_input(1, ""); }).report("practice"),
            "practice: error 64 (bad file name): no file name given");
  // 300 characters is more than the 255 bytes common Linux file systems allow in a name, and it is
  // reported as a bad name instead of a missing file.
  EXPECT_EQ(error_of([&] { files.open_input(1, std::string(300, 'N')); }).number, kBadFileName);
  // A missing course directory is an error and is not created, unlike a missing user directory.
  FileTable gone(dir_ / "missing");
  EXPECT_EQ(error_of([&] { gone.open_output(1, "OUT.DAT"); }).number, kDeviceIoError);
  // 0 and 16 lie just outside the range 1..15. "X" does not exist either, so the result also shows
  // that the number is checked before the file is looked for.
  EXPECT_EQ(error_of([&] { files.open_input(0, "X"); }).number, kBadFileNumber);
  EXPECT_EQ(error_of([&] { files.open_input(16, "X"); }).number, kBadFileNumber);
  EXPECT_EQ(error_of([&] { files.read_text(4); }).number, kBadFileNumber);
  // The file has to exist here, or the open would fail with error 53 and the record length of 0
  // would not be what is tested.
  put("R", "x");
  EXPECT_EQ(error_of([&] { files.open_random(1, "R", 0); }).number, kIllegalFunctionCall);
}

TEST_F(FileTableTest, OnlyAPlainFileNameWithinTheDirectoryIsOpened) {
  // "../X.DAT" and "./X.DAT" both lead to files that exist, so the refusal must come from the form
  // of the name and not from a failed lookup.
  put("X.DAT", "x\n");
  fs::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "sub" / "X.DAT") << "x\n";
  FileTable files(dir_ / "sub");
  for (const char* name : {"../X.DAT", "/etc/passwd", "sub/X.DAT", "./X.DAT"}) {
    const RuntimeError refused = error_of([&] { files.open_input(1, name); });
    EXPECT_EQ(refused.report("practice"), std::string("practice: error 64 (bad file name): ") +
                                              name +
                                              ": not a plain file name of the course directory");
    EXPECT_EQ(error_of([&] { files.open_output(1, name); }).number, kBadFileName) << name;
  }
}

TEST_F(FileTableTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  // A plain blocking open of a FIFO for reading waits until some process opens it for writing,
  // which could hang the test for ever.
  ASSERT_EQ(::mkfifo((dir_ / "SRTKW.DAT").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir_ / "TIME1.DAT");
  fs::create_directories(dir_ / "RAND1");
  // Should the open wait for a writer, this one ends the wait after a while, and the open sees
  // an empty file instead of a refusal.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody is reading. That is
    // the expected outcome here, so a negative descriptor is no error.
    const int fd = ::open((dir_ / "SRTKW.DAT").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  FileTable files(dir_);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of([&] { files.open_input(1, "SRTKW.DAT"); }).report("practice"),
            "practice: error 75 (path/file access error): SRTKW.DAT: is not a regular file");
  // The helper thread acts only after 1.5 seconds, so an open that had waited for it would exceed
  // this limit of 1 second.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(error_of([&] { files.open_input(1, "TIME1.DAT"); }).number, kPathAccessError);
  EXPECT_EQ(error_of([&] { files.open_random(1, "RAND1", 45); }).message, "is a directory");
  EXPECT_EQ(error_of([&] { files.open_output(1, "TIME1.DAT"); }).number, kPathAccessError);
  // The thread must be joined before it is destroyed, or the program terminates. For that reason
  // the checks after its start are EXPECT and not ASSERT, which would return early.
  writer.join();
}

TEST_F(FileTableTest, ALineLongerThan64KiBIsBadDataAtItsLine) {
  // Exactly 65536 characters, the longest line accepted; the CR LF after it does not count.
  // LONG.DAT has one character more on its third line.
  const std::string longest(64 * 1024, 'x');
  put("OK.DAT", "a\r\n" + longest + "\r\n");
  put("LONG.DAT", "a\r\nb\r\n" + longest + "y\r\nc\r\n");
  put("AFTER.DAT", "a\r\n\x1A" + longest + "y");  // past the end-of-file mark: not read
  FileTable files(dir_);
  files.open_input(1, "OK.DAT");
  EXPECT_EQ(files.read_line(1), "a");
  EXPECT_EQ(files.read_line(1), longest);
  const RuntimeError e = error_of([&] { files.open_input(2, "LONG.DAT"); });
  EXPECT_EQ(e.report("practice"),
            "practice: error 80 (bad data): LONG.DAT:3: line longer than 64 KiB");
  files.open_input(3, "AFTER.DAT");
  EXPECT_EQ(files.read_line(3), "a");
  EXPECT_TRUE(files.at_end(3));
}

TEST_F(FileTableTest, EachUseNeedsItsMode) {
  put("IN.DAT", "a\n");
  FileTable files(dir_);
  files.open_input(1, "IN.DAT");
  files.open_output(2, "OUT.DAT");
  // IN.DAT is open under number 1 as well: two readers of one file do not conflict, whereas two
  // outputs to one file do, as the last check shows.
  files.open_random(3, "IN.DAT", 2);
  EXPECT_EQ(error_of([&] { files.write(1, "x"); }).number, kBadFileMode);
  EXPECT_EQ(error_of([&] { files.read_text(2); }).number, kBadFileMode);
  EXPECT_EQ(error_of([&] { files.at_end(3); }).number, kBadFileMode);
  EXPECT_EQ(error_of([&] { files.get(1, 1); }).number, kBadFileMode);
  // The clash is found although the name is spelled in other letters than under number 2.
  EXPECT_EQ(error_of([&] { files.open_output(4, "out.dat"); }).number, kFileAlreadyOpen);
}

TEST_F(FileTableTest, OutputReplacesTheOldFileOnlyAtClose) {
  put("LOGO1.DAT", "old\r\n");
  FileTable files(dir_);
  files.open_output(1, "LOGO1.DAT");
  files.write(1, "A,");
  files.write(1, " 12 ");
  files.write_line(1);
  files.write_line(1, "\"quoted\"");
  // Three calls have written text by now, yet the old bytes must still be there: a reader sees
  // either the old file or the whole new one.
  EXPECT_EQ(contents("LOGO1.DAT"), "old\r\n");
  files.close(1);
  EXPECT_EQ(contents("LOGO1.DAT"), "A, 12 \r\n\"quoted\"\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT"}));
  // Reading back what was written.
  files.open_input(1, "LOGO1.DAT");
  EXPECT_EQ(files.read_text(1), "A");
  // The field is " 12 " between the comma and the line end; the blanks on both sides do not
  // disturb the number.
  EXPECT_EQ(files.read_int(1), 12);
  EXPECT_EQ(files.read_text(1), "quoted");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(FileTableTest, AnOutputNeverClosedLeavesTheOldFileWhole) {
  put("LOGO1.DAT", "old\r\n");
  {
    FileTable files(dir_);
    files.open_output(1, "LOGO1.DAT");
    files.write_line(1, "half written");
  }
  // Leaving the block destroys the table without a close. The destructor must discard the pending
  // text and its new version, not commit them.
  EXPECT_EQ(contents("LOGO1.DAT"), "old\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT"}));
}

TEST_F(FileTableTest, ALinkPlantedBesideTheFileIsNeverFollowed) {
  // Another user of a shared course plants links where a save might put its new version.
  put("LOGO1.DAT", "old\r\n");
  const fs::path victim = dir_ / "elsewhere" / "victim";
  fs::create_directories(victim.parent_path());
  std::ofstream(victim) << "precious\n";
  // Names a save might plausibly pick for its new version. If one were opened through the link,
  // the text would land in the victim file.
  for (const char* name : {".LOGO1.DAT.new", ".LOGO1.DAT.tmp", "LOGO1.DAT.new", "LOGO1.DAT~"}) {
    fs::create_symlink(victim, dir_ / name);
  }
  save_settings("new");
  EXPECT_EQ(contents("LOGO1.DAT"), "new\r\n");
  // Had a planted link been used as the new version and renamed into place, LOGO1.DAT itself would
  // now be a link.
  EXPECT_FALSE(fs::is_symlink(dir_ / "LOGO1.DAT"));
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious\n");
}

TEST_F(FileTableTest, ASettingsFileThatIsALinkIsReplacedWhereItLeads) {
  const fs::path real = dir_ / "kept" / "settings.dat";
  fs::create_directories(real.parent_path());
  std::ofstream(real) << "old\r\n";
  // The save puts a new file in place of the old one, so these permissions survive only if they
  // are carried over on purpose.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The target is relative, so it is resolved from the directory that holds the link and not from
  // the working directory.
  fs::create_symlink("kept/settings.dat", dir_ / "LOGO1.DAT");
  save_settings("new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "LOGO1.DAT"));
  EXPECT_EQ(contents("LOGO1.DAT"), "new\r\n");
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT", "kept"}));
  // names() lists the course directory alone, so a leftover beside the real file in "kept" would
  // show only in this listing.
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(real.parent_path())) {
    beside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(beside, (std::vector<std::string>{"settings.dat"}));
}

TEST_F(FileTableTest, TwoSavesAtOnceEachSucceedAndLeaveOneWholeVersion) {
  put("LOGO1.DAT", "old\r\n");
  FileTable first(dir_);
  FileTable second(dir_);  // another run of the program on the same course
  first.open_output(1, "LOGO1.DAT");
  second.open_output(1, "LOGO1.DAT");
  // The lengths differ so that mixing would show: 40 letters written over 60 without replacing the
  // file would leave a tail of a's.
  first.write_line(1, std::string(60, 'a'));
  second.write_line(1, std::string(40, 'b'));
  EXPECT_EQ(error_of([&] { first.close(1); }).number, 0);
  EXPECT_EQ(contents("LOGO1.DAT"), std::string(60, 'a') + "\r\n");
  EXPECT_EQ(error_of([&] { second.close(1); }).number, 0);
  EXPECT_EQ(contents("LOGO1.DAT"), std::string(40, 'b') + "\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT"}));
}

TEST_F(FileTableTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  put("LOGO1.DAT", "old\r\n");
  const pid_t child = ::fork();
  if (child == 0) {  // a save killed before it was closed: its new version stays on the disk
    FileTable files(dir_);
    files.open_output(1, "LOGO1.DAT");
    // The child leaves by _exit, which runs no destructors, so the table cannot tidy up as it does
    // when it goes out of scope. Its exit status is 0 only if a second name, the unfinished
    // version, stood beside LOGO1.DAT.
    files.write_line(1, "half");
    ::_exit(names().size() == 2 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no new version was begun";
  // Makes sure there is a leftover to remove; without one the final check would pass without
  // proving anything.
  ASSERT_EQ(names().size(), 2u);
  save_settings("new");
  EXPECT_EQ(contents("LOGO1.DAT"), "new\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT"}));
}

// SIGHUP, SIGINT or SIGTERM while the settings are saved: the save ends first, then the signal
// ends the program, and no new version is left beside the file.
TEST_F(FileTableTest, ASignalDuringASaveLeavesNothingBeside) {
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    put("LOGO1.DAT", "old\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
      testkit::end_by_default(sig);
      FileTable files(dir_);
      files.open_output(1, "LOGO1.DAT");
      files.write_line(1, "new");
      ::kill(::getpid(), sig);
      // The signal sent just before stays pending while the output is open and takes effect once
      // the close has finished the save. The _exit(0) after it is reached only if the signal
      // failed to end the process, which the parent sees as a normal exit.
      files.close(1);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT"})) << sig;
    EXPECT_EQ(contents("LOGO1.DAT"), "new\r\n") << sig;
  }
}

// A link another user planted under the settings file's name is replaced, not followed: root
// plants it, and the learner saves as an ordinary user.
TEST_F(FileTableTest, ASettingsLinkSomeoneElsePlantedIsReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
  const fs::path victim = dir_ / "elsewhere" / "victim";
  fs::create_directories(victim.parent_path());
  std::ofstream(victim) << "precious\n";
  testkit::hand_to_check_user(dir_);
  fs::create_symlink(victim, dir_ / "LOGO1.DAT");  // root's
  std::string why_not;
  const auto report = testkit::run_unprivileged(
      [&] {
        // The checks come back as one string: whether the name is now a link or a file, then the
        // settings, then the victim's text. A followed link would show "link" and a changed
        // victim.
        save_settings("new");
        std::ifstream in(victim);
        return std::string(fs::is_symlink(dir_ / "LOGO1.DAT") ? "link" : "file") + " " +
               contents("LOGO1.DAT") + std::string(std::istreambuf_iterator<char>(in), {});
      },
      why_not);
  // No report means the unprivileged run could not be made, so the test is skipped with the reason
  // and not failed.
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "file new\r\nprecious\n");
}

TEST_F(FileTableTest, ReopeningANumberClosesItsFileFirst) {
  put("IN.DAT", "x\n");
  FileTable files(dir_);
  files.open_output(1, "OUT.DAT");
  files.write_line(1, "kept");
  files.open_input(1, "IN.DAT");
  // Reusing number 1 has to commit OUT.DAT as an explicit close would; merely dropping the old
  // entry would lose "kept".
  EXPECT_EQ(contents("OUT.DAT"), "kept\r\n");
  EXPECT_EQ(files.read_text(1), "x");
  files.open_output(2, "A.DAT");
  files.open_output(3, "B.DAT");
  files.write(2, "a");
  files.write(3, "b");
  files.close_all();
  EXPECT_EQ(contents("A.DAT") + contents("B.DAT"), "ab");
  EXPECT_EQ(error_of([&] { files.read_text(1); }).number, kBadFileNumber);
  files.close(1);  // closing a free number does nothing
}

TEST_F(FileTableTest, AFailedCloseIsReportedAndLeavesNothingBehind) {
  FileTable files(dir_);
  files.open_output(1, "OUT");
  files.write_line(1, "text");
  // The name is taken by a directory before the close: the rename cannot happen.
  fs::create_directories(dir_ / "OUT" / "inside");
  RuntimeError failed = error_of([&] { files.close(1); });
  EXPECT_EQ(failed.number, kDeviceIoError);
  EXPECT_EQ(failed.file, "OUT");
  EXPECT_EQ(names(), (std::vector<std::string>{"OUT"}));
  // The number is free again even though its close failed, so the write is refused and the save
  // cannot be retried by a second close.
  EXPECT_EQ(error_of([&] { files.write(1, "x"); }).number, kBadFileNumber);
}

TEST_F(FileTableTest, AnUnwritableDirectoryIsPermissionDenied) {
  // Root may write anywhere on an ordinary file system; sysfs refuses new files even to root.
  fs::path locked = dir_ / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  FileTable files(::geteuid() == 0 ? fs::path("/sys") : locked);
  // The refusal already comes at open_output, because the new version is begun there in the same
  // directory, and not only at the close.
  RuntimeError denied = error_of([&] { files.open_output(1, "LOGO1.DAT"); });
  EXPECT_EQ(denied.number, kPermissionDenied);
  EXPECT_EQ(denied.file, "LOGO1.DAT");
}

// The user's directory cannot be made under a parent that is not writable: that refusal is the
// cause reported (a write-protected place, error 70), not the missing directory it leaves.
TEST_F(FileTableTest, AUserDirectoryThatCannotBeMadeReportsWhy) {
  const fs::path parent = dir_ / "home";
  fs::create_directories(parent);
  testkit::hand_to_check_user(dir_);
  fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
  std::string why_not;
  const auto report = testkit::run_unprivileged(
      [&] {
        FileTable files(dir_, parent / "config");
        return error_of([&] { files.open_output(1, "LOGO1.DAT"); }).report("setup");
      },
      why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "setup: error 70 (permission denied): LOGO1.DAT: cannot make " +
                         (parent / "config").string() + ": Permission denied");
}

TEST_F(FileTableTest, AFailureAtAnyStepOfWritingLeavesTheOldFileWhole) {
  const std::string text(70, 'x');   // with its line end: 72 bytes, 5 writes of at most 16
  constexpr int kSteps = 1 + 5 + 3;  // open, the writes, flush, close, rename
  struct Case {
    int error;
    int number;
  };
  // The error number depends on the cause and not on the step: EROFS must give error 70 at the
  // rename just as at the open.
  const Case cases[] = {{ENOSPC, kDiskFull}, {EROFS, kPermissionDenied}, {EIO, kDeviceIoError}};
  for (const Case& c : cases) {
    // Fails each of the 9 calls in turn. Step 10 lies past the last one, so that round must
    // succeed, and its count of 9 confirms that no call was left untested.
    for (int step = 1; step <= kSteps + 1; ++step) {
      put("LOGO1.DAT", "old\r\n");
      FileTable files(dir_);
      // The fault applies to files opened from now on, so it has to be armed before open_output,
      // whose open is step 1.
      files.arm_write_fault({step, c.error, 16});
      const RuntimeError e = error_of([&] {
        files.open_output(1, "LOGO1.DAT");
        files.write_line(1, text);
        files.close(1);
      });
      EXPECT_EQ(names(), (std::vector<std::string>{"LOGO1.DAT"})) << step;
      if (step > kSteps) {  // nothing failed
        EXPECT_EQ(files.write_steps(), kSteps);
        EXPECT_EQ(e.number, 0);
        EXPECT_EQ(contents("LOGO1.DAT"), text + "\r\n");
        continue;
      }
      EXPECT_EQ(e.number, c.number) << "step " << step << ", error " << c.error;
      EXPECT_EQ(e.file, "LOGO1.DAT");
      EXPECT_EQ(contents("LOGO1.DAT"), "old\r\n") << "step " << step << ", error " << c.error;
    }
  }
}

TEST_F(FileTableTest, RandomRecordsArePaddedWithBlanks) {
  // Eleven bytes in records of 4 make two whole records and a third of 3 bytes, which gets one
  // blank. The Ctrl-Z is ordinary data here and does not end the file.
  put("RAND1", "abcdefghij\x1A");
  FileTable files(dir_);
  files.open_random(2, "rand1", 4);
  EXPECT_EQ(files.record_count(2), 2);
  EXPECT_EQ(files.get(2, 1), "abcd");
  EXPECT_EQ(files.get(2, 2), "efgh");
  EXPECT_EQ(files.get(2, 3), "ij\x1A ");
  EXPECT_EQ(files.get(2, 4), "    ");
  // A record number this large puts the offset at about 2 to the power 42, beyond 32 bits; it must
  // still read as blanks and not wrap round into the file.
  EXPECT_EQ(files.get(2, 1L << 40), "    ");
  EXPECT_EQ(error_of([&] { files.get(2, 0); }).number, kBadRecordNumber);
}

}  // namespace
}  // namespace kw::runtime
