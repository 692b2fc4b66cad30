/*
 * Writes the header before the journal is read, so a failed read still leaves it in `out`.
 */
#include "hub/progress_export.h"

#include <string>

namespace kw::hub {

journal::ReadResult export_journal(const std::filesystem::path& path, std::string_view since,
                                   std::FILE* out) {
  const std::string header = std::string(kExportHeader) + '\n';
  std::fwrite(header.data(), 1, header.size(), out);
  return journal::read_journal(path, since, [&](const journal::Record& race) {
    std::string line = journal::format_record(race);
    // The column goes in before the line's closing newline: a `cpm_10` of 1029 adds ",20.6".
    line.insert(line.size() - 1, "," + journal::tenths_text(journal::wpm5_of_cpm(race.cpm_10)));
    std::fwrite(line.data(), 1, line.size(), out);
  });
}

}  // namespace kw::hub
