// `kwcourse check` on a course in which one file (chosen by the first byte of the file part) is
// fuzzed. Every fault names a file of the course and a line from 1 (0: the file as a whole). A
// course that the check passes must also run: `practice` and `setup` then end without an error
// report.

#include <array>
#include <cstdio>

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"
#include "tools/course_check.h"

namespace kw::fuzz {
namespace {

constexpr std::array<const char*, 20> kCourseFiles = {
    "CTABLE1.DAT", "CTABLE2.DAT",  "CTABLE3.DAT",  "ENDKW.DAT",    "LOGO1.DAT",
    "LTTEXT.DAT",  "MACHINE.DAT",  "PWORDSTJ.DAT", "RAND1",        "RAND2",
    "RAND3",       "SRTKW.DAT",    "TIME1.DAT",    "TIME1B.DAT",   "TIME1C.DAT",
    "TTEXT.DAT",   "lsnsec12.dat", "lsnsec13.dat", "lsnsec14.dat", "setup.dat"};

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  if (input.file.empty()) return 0;
  const char* name = kCourseFiles[static_cast<std::uint8_t>(input.file[0]) % kCourseFiles.size()];
  const std::filesystem::path dir = course_with({{name, std::string_view(input.file).substr(1)}});

  kw::tools::Faults faults;
  kw::tools::check_course(dir, faults);
  for (const kw::tools::Fault& fault : faults.list) {
    bool known = false;
    for (const char* file : kCourseFiles) known = known || fault.file.starts_with(file);
    if (!known || fault.line < 0 || fault.message.empty())
      std::fprintf(stderr, "%s\n", fault.text().c_str());
    require(known && fault.line >= 0 && !fault.message.empty(), "a fault without file or line");
  }
  if (!faults.empty()) return 0;
  // What the check passes, the programs can run.
  for (const kw::i16 choice : {kw::runtime::kLessons, kw::runtime::kTutorial}) {
    run_practice_checked(dir,
                         kw::testkit::hub_block({.menu_choice = choice,
                                                 .machine_type = input.machine_type,
                                                 .display_flag = input.display_flag}),
                         input.keys, {});
  }
  run_setup_checked(dir, input.setup_machine(), input.keys, true);
  return 0;
}
