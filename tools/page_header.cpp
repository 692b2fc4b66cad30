/*
 * Passes the three header lines to the decoder in formats/ and appends its problems to the
 * caller's list, which is not cleared first.
 */
#include "tools/page_header.h"

namespace kw::tools {

formats::HeaderFields decode_header(const std::array<std::string, 3>& lines,
                                    std::vector<std::pair<int, std::string>>& problems) {
  formats::DecodedHeader d = formats::decode_header(lines[0], lines[1], lines[2]);
  for (formats::HeaderProblem& p : d.problems) problems.emplace_back(p.line, std::move(p.text));
  return d.fields;
}

}  // namespace kw::tools
