#pragma once
// `keywise progress --csv`: the journal as CSV, for spreadsheets and for anyone leaving us.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "journal/journal_file.h"
#include "journal/journal_record.h"

namespace kw::hub {

/// The header of the export: the journal's columns, then the standard words a minute (words of
/// five characters, one decimal).
inline constexpr std::string_view kExportHeader =
    "time,course,level,speed,outcome,lines,chars,errors,seconds,cpm,wpm,accuracy,points,total,"
    "missed,wpm5";

/// Writes the header line and the line of every race from `since` on (every race when empty)
/// of the journal at `path` to `out`, as the journal writes them with its `wpm5` behind, a race
/// at a time.
journal::ReadResult export_journal(const std::filesystem::path& path, std::string_view since,
                                   std::FILE* out);

}  // namespace kw::hub
