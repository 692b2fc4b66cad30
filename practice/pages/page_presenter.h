#pragma once
// The page presenter of the lessons and the race's hooks: draws a page from `text_lines` and its
// header, shows its prompt line and waits for one of its keys, and blanks its rows when it is left.

#include <string>

#include "practice/pages/page_state.h"

namespace kw::practice {

/// Draws the text lines in their colours, pausing where the page says (Ctrl-E in a pause ends
/// the page at once), then `finish_page`. `activity_result` stays 0 when the page ended
/// normally.
void present_page(PagePractice& p);
/// The prompt line when `prompt_row` is not 0, then `page_key_wait`.
void finish_page(PagePractice& p);
/// Shows the cursor at the wait position when the page asks for it and, when `wait_flag` is 1,
/// waits for one of the accepted keys (any key when the page lists none), showing the status
/// message at every other key; the key is echoed as `echo_mode` says.
void page_key_wait(PagePractice& p);
/// Blanks the rows `clear_from_row` to `clear_to_row`; above 25, the whole screen.
void clear_after_page(PagePractice& p);
/// Message line `k` of the loaded page: `text_lines`(`message_base` + k). Beyond the 30 lines
/// a group can hold it is a bad-data error naming the section file and the page.
const std::string& message_line(const PagePractice& p, int k);
/// Refuses the key the page accepted while `valid(key_code)` does not hold, as the page
/// refuses a key it does not list: shows the status message and waits again (with `wait_flag`
/// 1). False when a control key ended the wait.
bool insist_on_key(PagePractice& p, bool (*valid)(i16 key_code));

}  // namespace kw::practice
