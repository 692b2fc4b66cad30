#pragma once
// `keywise progress --csv`: the journal as CSV, for spreadsheets and for anyone leaving us.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "journal/journal_file.h"

namespace kw::hub {

/// Writes the header line and the line of every race from `since` on (every race when empty)
/// of the journal at `path` to `out`, as the journal writes them, a race at a time.
journal::ReadResult export_journal(const std::filesystem::path& path, std::string_view since,
                                   std::FILE* out);

}  // namespace kw::hub
