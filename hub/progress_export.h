#pragma once
// `keywise progress --csv`: the journal as CSV, for spreadsheets and for anyone leaving us.

#include <string>

#include "journal/journal_file.h"

namespace kw::hub {

/// The header line and the line of every race of `contents`, as the journal writes them.
std::string journal_csv(const journal::Contents& contents);

}  // namespace kw::hub
