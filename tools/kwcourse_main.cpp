// kwcourse: builds the course data files from their sources and checks course directories.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/settings_file.h"
#include "formats/title_file.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/handover.h"
#include "runtime/language.h"
#include "tools/course_build.h"
#include "tools/course_check.h"
#include "tools/course_new.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    N_("usage: kwcourse build SRC OUT   build the course whose sources are in SRC into the\n"
       "                                directory OUT, after checking it (a LOGO1.DAT already\n"
       "                                in OUT holds a learner's settings and is kept)\n"
       "       kwcourse check DIR       check a built course, or the sources of one\n"
       "       kwcourse new DIR --extends BASE\n"
       "                                start the sources of a new course in DIR (named for\n"
       "                                it) from BASE: the sources of a course beside DIR,\n"
       "                                an installed course's name or a built course's\n"
       "                                directory\n"
       "       kwcourse --help          show this text\n"
       "\n"
       "Each fault is reported as FILE:LINE: message (LINE is the record number in a\n"
       "random-access file); a fault of a course built from sources is reported at its\n"
       "source line. Warnings do not fail. The exit status is 0 when no error was found,\n"
       "1 when one was and 2 for a wrong command line.\n");

/// Writes each fault on a line of its own. A fault quotes the bytes of a course's files and the
/// names given on the command line, so their control characters are shown as \xNN: a file
/// cannot send the terminal an escape of its own.
int report(const kw::tools::Faults& faults) {
  for (const kw::tools::Fault& fault : faults.list)
    std::fprintf(stderr, "%s\n", kw::platform::printable(fault.text()).c_str());
  return faults.errors() == 0 ? 0 : 1;
}

/// Where installed courses are looked for: beside the tool in a build tree (bin/ and
/// courses/), and in share/keywise/courses of the installation it belongs to.
std::vector<fs::path> installed_roots() {
  std::error_code ec;
  const fs::path tool = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path bin = tool.parent_path();
  return {bin.parent_path() / "courses", bin.parent_path() / "share" / "keywise" / "courses"};
}

/// Builds the course of the sources in `src` in memory and checks what it built.
kw::tools::CourseFiles build_checked(const fs::path& src, kw::tools::Faults& faults) {
  kw::tools::CourseSources sources(src, faults);
  kw::tools::CourseFiles files = kw::tools::build_course(sources, faults);
  if (sources.usable() && faults.errors() == 0) kw::tools::check_built_course(files, faults);
  return files;
}

void check(const fs::path& dir, kw::tools::Faults& faults) {
  std::error_code ec;
  auto holds = [&](const char* name) { return fs::exists(dir / name, ec); };
  if (!fs::is_directory(dir, ec)) {
    faults.add_file(dir.string(), _("is not a directory"));
  } else if (fs::directory_iterator(dir, ec); ec) {
    // A directory that may not be read holds a course or not: it cannot be told.
    faults.add_file(dir.string(), _("cannot be read: ") + ec.message());
  } else if ((holds(kw::formats::kSettingsFileName) || holds(kw::formats::kTitleFileName)) &&
             !holds("race1.txt")) {
    kw::tools::check_course(dir, faults);
  } else if (holds(
                 kw::tools::kCourseSourceFile)) {  // sources, or a course started from a built one
    build_checked(dir, faults);
  } else {
    faults.add_file(dir.string(),
                    _("holds no course: neither the sources of one (course.txt) nor a built one "
                      "(LOGO1.DAT)"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  kw::runtime::speak(kw::runtime::chosen_languages(kw::runtime::locale_environment(), ""),
                     kw::runtime::catalogue_directory(kw::runtime::executable_directory()));
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "--help" || command == "-h") {
    std::fputs(_(kUsage), stdout);
    return 0;
  }
  kw::tools::Faults faults;
  if (command == "check" && argc == 3) {
    check(argv[2], faults);
    return report(faults);
  }
  if (command == "build" && argc == 4) {
    kw::tools::CourseFiles files = build_checked(argv[2], faults);
    if (faults.errors() == 0 && kw::tools::write_course(files, argv[3], faults)) {
      std::printf(_("kept %s: it holds a learner's settings (remove it for the course's first)\n"),
                  (fs::path(argv[3]) / kw::formats::kSettingsFileName).string().c_str());
    }
    return report(faults);
  }
  if (command == "new" && argc == 5 && std::string(argv[3]) == "--extends") {
    for (const fs::path& file :
         kw::tools::new_course(argv[2], argv[4], faults, installed_roots())) {
      std::printf(_("wrote %s\n"), file.string().c_str());
    }
    if (faults.empty()) {
      std::printf(_("Write the course's title, about line, race lines and welcome page, then run\n"
                    "  kwcourse check %s\n"),
                  argv[2]);
    }
    return report(faults);
  }
  const std::string shown = kw::platform::printable(command);
  if (command.empty()) {
    std::fputs(_("kwcourse: say what to do: build, check or new\n"), stderr);
  } else if (command == "check" || command == "build" || command == "new") {
    std::fprintf(stderr, _("kwcourse: wrong arguments for '%s'\n"), shown.c_str());
  } else {
    std::fprintf(stderr, _("kwcourse: unknown command '%s'\n"), shown.c_str());
  }
  std::fputs(_(kUsage), stderr);
  return 2;
}
