#include "hub/course_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/testkit/scratch.h"
#include "tests/testkit/unprivileged.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A build tree with two courses beside its programs, an installation with one, a current
// directory and a user's configuration directory.
class Courses : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testkit::scratch_path("courses");
    fs::remove_all(root_);
    for (const char* d : {"cwd", "build/bin", "usr/libexec/keywise", "config"})
      fs::create_directories(root_ / d);
    add_course(root_ / "build/courses", "everyday");
    add_course(root_ / "build/courses", "code");
    add_course(root_ / "usr/share/keywise/courses", "home-row");
    search_.current = root_ / "cwd";
    search_.executable_dir = root_ / "build/bin";
    search_.config_dir = root_ / "config";
  }
  void TearDown() override { fs::remove_all(root_); }

  static void add_course(const fs::path& courses, const std::string& name) {
    fs::create_directories(courses / name);
    std::ofstream(courses / name / "LOGO1.DAT") << " 0  0  0  4  0  1  0 \n";
    std::ofstream(courses / name / "course.txt")
        << "name=" << name << "\ntitle=The " << name << " course\nabout=Trains " << name << "\n";
  }
  CoursePlace installed(const std::string& tree, const std::string& name) const {
    return {fs::weakly_canonical(root_ / tree / name), root_ / "config", name};
  }

  fs::path root_;
  CourseSearch search_;
  std::string error_;
};

TEST_F(Courses, InstalledCoursesAreListedByName) {
  std::vector<std::string> problems;
  auto names = [&](const fs::path& executable_dir) {
    std::vector<std::string> found;
    for (const auto& course : installed_courses(executable_dir, problems))
      found.push_back(course.info.name + ": " + course.info.about);
    return found;
  };
  EXPECT_EQ(names(root_ / "build/bin"),
            (std::vector<std::string>{"code: Trains code", "everyday: Trains everyday"}));
  EXPECT_EQ(names(root_ / "usr/libexec/keywise"),
            (std::vector<std::string>{"home-row: Trains home-row"}));
  // A course whose "course.txt" is damaged is left out and named.
  std::ofstream(root_ / "build/courses/code/course.txt") << "name=code\n";
  EXPECT_EQ(names(root_ / "build/bin"), (std::vector<std::string>{"everyday: Trains everyday"}));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("course.txt"), std::string::npos) << problems[0];
}

// A "course.txt" that is a FIFO is never opened: the course is left out and named at once.
TEST_F(Courses, ACourseDescriptionThatIsNoFileIsNeverWaitedOn) {
  const fs::path fifo = root_ / "build/courses/code/course.txt";
  fs::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer can open the FIFO only while a reader waits in its open: should the listing wait
  // there, this one ends the wait, and says so.
  std::atomic<bool> listed = false;
  std::atomic<bool> reader_waited = false;
  std::thread writer([&] {
    while (!listed) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) continue;
      reader_waited = true;
      ::close(fd);
    }
  });
  std::vector<std::string> problems;
  const std::vector<InstalledCourse> courses = installed_courses(root_ / "build/bin", problems);
  listed = true;
  writer.join();
  EXPECT_FALSE(reader_waited);
  ASSERT_EQ(courses.size(), 1u);
  EXPECT_EQ(courses[0].info.name, "everyday");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].ends_with("/code/course.txt:1: cannot read the file")) << problems[0];
}

TEST_F(Courses, AFreshStartTakesTheCourseChosenLastElseTheFirstCourse) {
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "everyday")) << error_;
  ASSERT_TRUE(remember_course(search_.config_dir, "code", error_)) << error_;
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "code"));
  // A remembered course that is no longer installed gives way to the first course.
  ASSERT_TRUE(remember_course(search_.config_dir, "gone", error_));
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "everyday"));
  search_.executable_dir = root_ / "usr/libexec/keywise";
  EXPECT_EQ(find_course(search_, error_), installed("usr/share/keywise/courses", "home-row"));
}

TEST_F(Courses, AskedIsAnInstalledCoursesNameOrADirectoryUsedInPlace) {
  search_.asked = "code";
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "code"));
  // A relative directory is taken from the current directory; used in place, settings too.
  add_course(root_ / "cwd", "mine");
  for (const char* asked : {"mine", "./mine", "../cwd/mine"}) {
    search_.asked = asked;
    EXPECT_EQ(find_course(search_, error_),
              (CoursePlace{fs::weakly_canonical(root_ / "cwd/mine"), std::nullopt, {}}))
        << asked;
  }
  // An installed course's directory named as a directory is still the installed course.
  search_.asked = (root_ / "build/courses/everyday").string();
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "everyday"));
}

TEST_F(Courses, AskedForWhatIsNoCourseIsOneLine) {
  search_.asked = "french";
  EXPECT_FALSE(find_course(search_, error_));
  EXPECT_EQ(error_,
            "no course named \"french\" (`keywise courses` lists them) and no course directory "
            "of that name");
  search_.asked = "./cwd";
  EXPECT_FALSE(find_course(search_, error_));
  EXPECT_EQ(error_, "no course in ./cwd (it holds no LOGO1.DAT)");
}

TEST_F(Courses, ACurrentDirectoryWithACourseIsUsedInPlaceUnlessItIsInstalled) {
  std::ofstream(root_ / "cwd/LOGO1.DAT") << "x\n";
  EXPECT_EQ(find_course(search_, error_),
            (CoursePlace{fs::weakly_canonical(root_ / "cwd"), std::nullopt, {}}));
  // In an installed course's directory (where the hub's menu leaves the user), the course
  // chosen last counts.
  search_.current = root_ / "build/courses/everyday";
  ASSERT_TRUE(remember_course(search_.config_dir, "code", error_));
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "code"));
}

TEST_F(Courses, NoCourseAnywhereIsAnError) {
  fs::remove_all(root_ / "build/courses");
  EXPECT_FALSE(find_course(search_, error_));
  EXPECT_NE(error_.find("--course"), std::string::npos);
}

constexpr char kOldSettings[] = " 2  1  0  7  0  1  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n";

TEST_F(Courses, TheOldCopysSettingsAreMovedOnceAndNeverOverAUsersOwn) {
  const fs::path old_copy = root_ / "data/keywise/course";
  fs::create_directories(old_copy);
  std::ofstream(old_copy / "LOGO1.DAT") << kOldSettings;
  std::string note;
  ASSERT_TRUE(adopt_old_settings(old_copy, search_.config_dir, error_, note)) << error_;
  EXPECT_EQ(note, "");
  EXPECT_EQ(read_file(search_.config_dir / "LOGO1.DAT"), kOldSettings);
  EXPECT_FALSE(fs::exists(old_copy / "LOGO1.DAT"));
  std::ofstream(old_copy / "LOGO1.DAT") << "older\r\n";
  ASSERT_TRUE(adopt_old_settings(old_copy, search_.config_dir, error_, note));
  EXPECT_EQ(read_file(search_.config_dir / "LOGO1.DAT"), kOldSettings);
  // No stray file of the writing is left beside the settings.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(search_.config_dir)) ++files;
  EXPECT_EQ(files, 1);
}

// Only a settings file the course could start with is moved: anything else stays where it is,
// named in one line, and the start goes on.
TEST_F(Courses, AnOldSettingsFileTheCourseCannotStartWithStays) {
  const fs::path old_copy = root_ / "data/keywise/course";
  const fs::path old = old_copy / "LOGO1.DAT";
  const auto zeros = [&](std::uintmax_t size) {
    std::ofstream{old};
    fs::resize_file(old, size);
  };
  struct Case {
    std::function<void()> make;
    std::string why;
  };
  const Case cases[] = {
      {[&] { zeros(20 * 1024 * 1024); }, "is larger than 16 MiB"},
      {[&] { zeros(1024); }, "line 1: \"\\x00\\x00"},
      {[&] { std::ofstream(old) << "1 2 \x1b]2;title\x07 4\r\n"; },
       "line 1: \"\\x1B]2;title\\x07\" is not a settings value"},
      {[&] { std::ofstream(old) << " 2  1  0  7  0  1  0 \r\n 9 CTABLE1.DATTIME1C.DAT 0 \r\n"; },
       "line 2: machine type 9 is not 1 to 5"},
      {[&] { ::mkfifo(old.c_str(), 0600); }, "is not a plain file"},
      {[&] { fs::create_directory(old); }, "is not a plain file"},
      {[&] { fs::create_symlink("/dev/zero", old); }, "is not a plain file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(old_copy);
    fs::create_directories(old_copy);
    c.make();
    std::string note;
    ASSERT_TRUE(adopt_old_settings(old_copy, search_.config_dir, error_, note)) << error_;
    const std::string left = "the old settings " + old.string() + " are left where they are: ";
    EXPECT_TRUE(note.starts_with(left + c.why)) << note;
    EXPECT_EQ(note.find('\n'), std::string::npos) << note;
    EXPECT_TRUE(fs::exists(fs::symlink_status(old))) << c.why;
    EXPECT_FALSE(fs::exists(fs::symlink_status(search_.config_dir / "LOGO1.DAT"))) << c.why;
  }
}

// The file of the course chosen last that is no plain file, or more than a name, stops the start
// with one line, never waited on nor read without end.
TEST_F(Courses, ACourseChoiceThatIsNoPlainFileIsOneLine) {
  const fs::path choice = search_.config_dir / "course";
  struct Case {
    std::function<void()> make;
    std::string fault;
  };
  const Case cases[] = {
      {[&] { ::mkfifo(choice.c_str(), 0600); }, "is not a plain file"},
      {[&] { fs::create_directory(choice); }, "is not a plain file"},
      {[&] { fs::create_symlink("/dev/zero", choice); }, "is not a plain file"},
      {[&] { std::ofstream(choice) << std::string(5000, 'x'); }, "is larger than 4 KiB"},
  };
  for (const Case& c : cases) {
    fs::remove_all(choice);
    c.make();
    // Should the start wait on a FIFO, a writer ends the wait after a while.
    std::thread writer([&, fifo = fs::is_fifo(choice)] {
      if (!fifo) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      const int fd = ::open(choice.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(find_course(search_, error_)) << c.fault;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.fault;
    writer.join();
    EXPECT_EQ(error_, "the course chosen last, " + choice.string() + ", " + c.fault +
                          " (remove it to choose afresh)");
    // A course asked for by name never reads it.
    search_.asked = "code";
    EXPECT_EQ(find_course(search_, error_), installed("build/courses", "code")) << error_;
    search_.asked.reset();
  }
  // A link that leads nowhere holds no choice: the first course starts.
  fs::remove_all(choice);
  fs::create_symlink("nowhere", choice);
  EXPECT_EQ(find_course(search_, error_), installed("build/courses", "everyday")) << error_;
}

// A user directory that cannot be made: the refusal is the cause named, not the missing
// directory that the write then meets.
TEST_F(Courses, AFailedWriteNamesItsFirstCause) {
  const fs::path locked = root_ / "locked";
  fs::create_directories(locked);
  testkit::hand_to_check_user(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  std::string why_not;
  const auto error = testkit::run_unprivileged(
      [&] {
        std::string e;
        return remember_course(locked / "config", "code", e) ? "written" : e;
      },
      why_not);
  if (!error) GTEST_SKIP() << why_not;
  EXPECT_EQ(*error, "cannot make " + (locked / "config").string() + ": Permission denied");
}

// Sets environment variables for one test and puts back what was there.
class Environment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A relative XDG directory would put the user's files under whatever directory keywise was
// started in (often a course directory others may share): it is ignored, as the XDG rules say.
TEST(UserDirectories, RelativeXdgDirectoriesAreIgnored) {
  Environment env;
  env.set("HOME", "/home/u");
  for (const char* value : {"relative", "./here", ""}) {
    env.set("XDG_CONFIG_HOME", value);
    env.set("XDG_DATA_HOME", value);
    EXPECT_EQ(user_config_directory(), fs::path("/home/u/.config/keywise")) << value;
    EXPECT_EQ(old_course_copy(), fs::path("/home/u/.local/share/keywise/course")) << value;
  }
  env.set("XDG_CONFIG_HOME", "/xdg/config");
  env.set("XDG_DATA_HOME", "/xdg/data");
  EXPECT_EQ(user_config_directory(), fs::path("/xdg/config/keywise"));
  EXPECT_EQ(old_course_copy(), fs::path("/xdg/data/keywise/course"));
  // A relative home is no home: the password database's is taken.
  env.set("HOME", "relative-home");
  env.set("XDG_CONFIG_HOME", nullptr);
  EXPECT_TRUE(user_config_directory().is_absolute()) << user_config_directory();
}

}  // namespace
}  // namespace kw::hub
