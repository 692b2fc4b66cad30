#pragma once
// The state of the word-processing concepts tutorial and its text files.

#include <vector>

#include "formats/tutorial_index.h"

namespace kw::practice {

/// The tutorial's named variables.
struct TutorialState {
  /// The loaded index in file order (entry 1 first); its size is `index_entry_count`.
  std::vector<formats::IndexEntry> index;
  i16 page_number = 1;  ///< the page shown, 1..24
};

}  // namespace kw::practice
