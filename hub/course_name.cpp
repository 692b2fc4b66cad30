/*
 * Looks up a course's name, giving the same empty text for a missing or damaged description.
 */
#include "hub/course_name.h"

#include "formats/course_info.h"

namespace kw::hub {

std::string course_name_of(const std::filesystem::path& course_dir) {
  std::string error;
  const auto info = formats::read_course_info(course_dir, error);
  return info ? info->name : "";
}

}  // namespace kw::hub
