#pragma once
// The class report as one HTML page (`keywise class report DIR --html FILE`): self-contained (no
// script, nothing fetched from elsewhere), readable when printed. The class table comes first,
// then a section for each learner with a chart of their speed and accuracy week by week (SVG),
// the keyboard map of the keys they miss and their last races. Every name and text from a
// learner's files is escaped (hub/html_text.h).

#include <string>

#include "hub/class_report.h"
#include "keyboard/layout.h"

namespace kw::hub {

/// The page of `report`, the keyboard maps as `layout` lies.
std::string class_page(const ClassReport& report, const keyboard::Layout& layout);

}  // namespace kw::hub
