#pragma once
// The progress pages of `keywise`: the last races' speed and accuracy as charts, the figures of
// each level, speed and course, and a keyboard map of the keys missed.

#include <filesystem>
#include <string>
#include <vector>

#include "hub/hub_screen.h"
#include "hub/progress_stats.h"
#include "journal/journal_file.h"

namespace kw::hub {

/// Races shown in the charts: one column each.
inline constexpr int kChartRaces = 64;
/// The pages of the journal: speed and accuracy, levels and courses, missed keys.
inline constexpr int kProgressPages = 3;
/// "Your keys", the page of the model of each key, follows them.
inline constexpr int kKeysPage = kProgressPages;

/// A bar chart of `values` (at most as many as `width`, drawn from the left) scaled to `top`,
/// `rows` high: one text of `width` characters a row, top row first, whole blocks and lower half
/// blocks (code page 437), so that a bar rises by half a row. A value above 0 shows at least a
/// half block; one at or above `top` fills the column.
std::vector<std::string> bar_chart(const std::vector<long>& values, long top, int rows, int width);

/// Draws page `page` (0 to kProgressPages - 1) of `figures`, the keyboard map as `layout` lies.
void draw_progress_page(HubScreen& screen, const ProgressFigures& figures, int page,
                        const keyboard::Layout& layout);

/// Draws "Your keys" of `keys` (every course's): the keyboard map shaded by confidence, the
/// keys due first with their speed and miss rate, the five fastest and the five slowest.
void draw_keys_page(HubScreen& screen, const WeakKeys& keys, const keyboard::Layout& layout);

/// Shows the pages of `views` from the first, of every course, then "Your keys": "+" and "-"
/// turn them, "C"
/// switches between every course and the one course (when the views have one), any other key
/// ends.
void show_progress(HubScreen& screen, const ProgressViews& views);

/// Reads the journal at `path` (the races from `since` on, when not empty) and shows its pages
/// in the colours of the course of `block`, the missed keys on the layout chosen (a journal that
/// cannot be read is a page saying why); "C" there switches to the races of the course the hub is
/// in (the name that `keywise` hands to `practice`) and back.
void show_journal_progress(runtime::Runtime& rt, const runtime::SharedBlock& block,
                           const std::filesystem::path& path, const std::string& since = {});

}  // namespace kw::hub
