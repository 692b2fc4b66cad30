/*
 * Loads the tutorial's index into memory and draws a page's two texts from the random-access
 * files. The index entry found by page key leads to the explanation, while `tutorial_page_start`
 * gives the first record of the items. `open_tutorial_files` has to run before either drawing
 * method, since both read through its file numbers.
 */
#include "practice/tutorial/tutorial_pages.h"

#include "formats/tutorial_records.h"
#include "screen/boxes.h"
#include "screen/screen_ops.h"

namespace kw::practice {

void open_tutorial_files(PracticeCore& p, TutorialState& t) {
  // Returning here leaves `t.index` as it is, so `t` must be the state that was filled when the
  // flag was set.
  if (p.tutorial_files_ready) return;
  runtime::FileTable& files = p.rt.files();
  p.index_file_name = p.files.path_prefix + formats::kTutorialIndexName;
  files.open_random(kTutorialTextFile, p.files.path_prefix + formats::kTutorialTextName,
                    formats::kTextRecordLength);
  files.open_input(kTutorialItemFile, p.index_file_name);
  t.index = formats::read_tutorial_index(files, kTutorialItemFile);
  // The item file takes the index's file number.
  files.open_random(kTutorialItemFile, p.files.path_prefix + formats::kTutorialItemName,
                    formats::kItemRecordLength);
  p.tutorial_files_ready = true;
}

void show_page_text(PracticeCore& p, TutorialState& tutorial) {
  const formats::IndexEntry* entry =
      formats::find_index_entry(tutorial.index, formats::page_key(tutorial.page_number));
  screen::erase_right_area(p);
  if (entry == nullptr) return;  // an empty index explains nothing
  i16 row = 5;
  for (const std::string& line :
       formats::page_text_lines(p.rt.files(), kTutorialTextFile, *entry)) {
    screen::print_at(p, ++row, 31, p.colours.right_erase_attr, line);
  }
}

void show_page_items(PracticeCore& p, TutorialState& tutorial) {
  // The page number is the subscript itself, with no shift by one; `show_page` comes here only for
  // pages that `has_items` accepts.
  const i16 first = p.tutorial_page_start[tutorial.page_number];
  for (const formats::PageItem& item :
       formats::page_items(p.rt.files(), kTutorialItemFile, first)) {
    const i16 attr = item.highlight ? p.colours.page_highlight_attr : p.colours.page_normal_attr;
    screen::print_at(p, item.row, item.col, attr, item.text);
  }
}

}  // namespace kw::practice
