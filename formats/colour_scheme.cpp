#include "formats/colour_scheme.h"

namespace kw::formats {

ColourValues read_colour_values(runtime::FileTable& files, int number) {
  ColourValues values{};
  for (i16& value : values) value = files.read_int(number);
  return values;
}

}  // namespace kw::formats
