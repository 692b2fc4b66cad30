/*
 * Turns away a path that is not a directory, then runs the family checks in turn into one fault
 * list, whatever the earlier ones found.
 */
#include "tools/course_check.h"

#include "platform/translation.h"

namespace kw::tools {

void check_course(const std::filesystem::path& directory, Faults& faults) {
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    faults.add_file(directory.string(), error && error != std::errc::no_such_file_or_directory
                                            ? _("cannot be read: ") + error.message()
                                            : _("is not a directory"));
    return;
  }
  CourseDir dir(directory);
  check_course_info(dir, faults);
  CourseFacts facts;
  check_menu_files(dir, facts, faults);
  check_machine_files(dir, facts, faults);
  // Takes the facts as const, so it has to follow the menu and machine checks, which can fill
  // them.
  check_section_files(dir, facts, faults);
  check_tutorial_files(dir, faults);
  check_race_texts(dir, faults);
  check_setup_text(dir, faults);
}

}  // namespace kw::tools
