/*
 * Builds a section's file name from its number's last two characters.
 */
#include "formats/lesson_sections.h"

#include "runtime/text.h"

namespace kw::formats {

std::string section_file_name(i16 section_number) {
  return "lsnsec" + runtime::right(runtime::str(section_number), 2) + ".dat";
}

}  // namespace kw::formats
