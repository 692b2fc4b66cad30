// kwcourse: builds the course data files from their sources and checks course directories.

#include <cstdio>
#include <string>

#include "tools/course_build.h"
#include "tools/course_check.h"

namespace {

constexpr const char* kUsage =
    "usage: kwcourse build SRC OUT   build the course data files from the sources in SRC\n"
    "                                into the directory OUT, then check OUT\n"
    "       kwcourse check DIR       check the course files in DIR against their formats\n"
    "       kwcourse --help          show this text\n"
    "\n"
    "Each fault is reported as FILE:LINE: message (LINE is the record number in a\n"
    "random-access file). The exit status is 0 when nothing is wrong, 1 when a fault\n"
    "was found and 2 for a wrong command line.\n";

int report(const kw::tools::Faults& faults) {
  for (const kw::tools::Fault& fault : faults.list)
    std::fprintf(stderr, "%s\n", fault.text().c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  kw::tools::Faults faults;
  if (command == "check" && argc == 3) {
    kw::tools::check_course(argv[2], faults);
    return report(faults);
  }
  if (command == "build" && argc == 4) {
    kw::tools::CourseFiles files = kw::tools::build_course(argv[2], faults);
    if (faults.empty()) kw::tools::write_course(files, argv[3], faults);
    if (faults.empty()) kw::tools::check_course(argv[3], faults);
    return report(faults);
  }
  std::fputs(kUsage, stderr);
  return 2;
}
