#pragma once
// Facts about the course files that the programs fix and both the builder and the checker need.

#include <array>

#include "formats/race_text.h"

namespace kw::tools {

/// First record in "LTTEXT.DAT" of the items of tutorial page p (index p - 1); 0 = no items.
constexpr std::array<int, 25> kTutorialPageStart = {0,   0,   1,   20,  40,  50,  67,  75,  96,
                                                    107, 121, 140, 159, 177, 196, 216, 236, 259,
                                                    281, 310, 0,   333, 356, 0,   0};
constexpr int kTutorialPages = 24;
constexpr int kTextRecordLength = 256;  ///< "TTEXT.DAT": five lines of 48 and 16 unused
constexpr int kTextLineWidth = 48;
constexpr int kTextLinesPerRecord = 5;
constexpr int kMaxExplanationLines = 15;  ///< rows 6 to 20 of the right box
constexpr int kItemRecordLength = 30;  ///< "LTTEXT.DAT": row 2, column 2, flag 1, length 2, text 23
constexpr int kItemTextWidth = 23;

/// Race text files by level: record length of each (index level - 1); 24 records are used.
constexpr std::array<int, 3> kRaceRecordLength = {formats::kRaceTextFiles[0].record_length,
                                                  formats::kRaceTextFiles[1].record_length,
                                                  formats::kRaceTextFiles[2].record_length};
constexpr int kRaceLines = formats::kRaceTextRecords;

}  // namespace kw::tools
