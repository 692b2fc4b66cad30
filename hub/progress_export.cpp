#include "hub/progress_export.h"

namespace kw::hub {

std::string journal_csv(const journal::Contents& contents) {
  std::string out(journal::kHeader);
  out += '\n';
  for (const journal::Record& record : contents.records) out += journal::format_record(record);
  return out;
}

}  // namespace kw::hub
