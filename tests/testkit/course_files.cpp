#include "tests/testkit/course_files.h"

#include <string>

namespace kw::testkit {

std::filesystem::path shipped_course() {
  return KEYWISE_SHIPPED_COURSE;
}

std::filesystem::path built_course(const std::string& name) {
  return std::filesystem::path(KEYWISE_COURSES_DIR) / name;
}

runtime::SharedBlock shipped_course_block(i16 menu_choice, i16 machine_type, i16 display_flag) {
  runtime::SharedBlock b;
  b.menu_choice = menu_choice;
  b.speed_setting = 4;
  b.display_flag = display_flag;
  b.background_colour = display_flag == 0 ? 1 : 0;
  b.delay_scale = 1;
  b.machine_type = machine_type;
  b.colour_file_name = "CTABLE1.DAT";
  b.test_table_name = "TIME1C.DAT";
  b.report_flag = 1;
  b.tone_length_factor = 3;
  return b;
}

void copy_course_files(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.starts_with(".") || name == "Makefile" ||
        name.ends_with(".cmake")) {
      continue;
    }
    std::filesystem::copy_file(entry.path(), to / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace kw::testkit
