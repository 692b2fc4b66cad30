/*
 * Passes what the format rules find into the tool's fault list under a file name, warnings apart
 * from errors; the screen-fit check collects into a list of its own and goes the same way.
 */
#include "tools/check_support.h"

namespace kw::tools {

void add_faults(Faults& faults, const std::string& file, const formats::FormatFaults& found) {
  for (const formats::FormatFault& f : found) {
    if (f.warning) {
      faults.warn(file, f.line, f.message);
    } else {
      faults.add(file, f.line, f.message);
    }
  }
}

void check_fits(Faults& faults, const std::string& file, int line, const std::string& what,
                long row, long col, long length, long rows, long cols) {
  formats::FormatFaults found;
  formats::check_fits(found, line, what, row, col, length, rows, cols);
  add_faults(faults, file, found);
}

}  // namespace kw::tools
