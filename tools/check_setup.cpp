// "setup.dat": seven prompts, then eleven pages of placed texts each ended by a record of row 0,
// all drawn on the 40-column screen of setup.

#include "formats/setup_text.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {

void check_setup_text(const CourseDir& dir, Faults& faults) {
  const std::string name = formats::kSetupTextName;
  if (!dir.require(name, faults)) return;
  if (auto text = read_as_programs(dir, name, faults, formats::read_setup_text)) {
    add_faults(faults, name, formats::setup_text_faults(*text));
  }
}

}  // namespace kw::tools
