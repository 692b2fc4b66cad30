#pragma once
// The tutorial's three files and the two texts of a page: the explanation in the right box
// and the items placed in the left box.

#include "practice/core/practice_core.h"
#include "practice/tutorial/tutorial_state.h"

namespace kw::practice {

inline constexpr int kTutorialTextFile = 2;  ///< file number of "TTEXT.DAT"
inline constexpr int kTutorialItemFile = 3;  ///< file number of "LTTEXT.DAT" (and the index)

/// Opens the text and item files and reads the index "PWORDSTJ.DAT" whole, unless
/// `tutorial_files_ready` says that this was done since the tutorial was entered.
void open_tutorial_files(PracticeCore& p, TutorialState& tutorial);
/// Erases the right area and shows the explanation of `page_number` from row 6, column 31.
void show_page_text(PracticeCore& p, TutorialState& tutorial);
/// Draws the items of `page_number`, from its first record up to the "88" record.
void show_page_items(PracticeCore& p, TutorialState& tutorial);

}  // namespace kw::practice
