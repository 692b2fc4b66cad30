#include "hub/progress_pages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "formats/cp437_text.h"
#include "hub/course_directory.h"
#include "hub/course_name.h"
#include "hub/keyboard_choice.h"
#include "journal/key_model.h"
#include "journal/key_record.h"
#include "platform/rounding.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

using journal::wpm5_of_cpm;
using journal::wpm5_of_wpm;

constexpr char kFullBlock = '\xDB';
constexpr char kLowerHalf = '\xDC';
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
constexpr char kCorner = '\xC0';
constexpr char kDot = '\xFA';
constexpr char kPointer = '\x11';
constexpr std::array<char, 4> kShades = {' ', '\xB0', '\xB1', '\xB2'};

constexpr int kChartCol = 8;  // the first column of a chart's bars

std::string tenths(const HubScreen& screen, long value) {
  return decimal_text(value, screen.numbers());
}

std::string whole(const HubScreen& screen, long value) {
  return whole_text(value, screen.numbers());
}

// A translated text in code page 437, for a row it shares with figures.
std::string cp(const char* text) {
  return formats::shown_in_cp437(text);
}

// `text` right-aligned in `width` columns.
std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// `text` left-aligned in `width` columns, cut when longer.
std::string left(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// The chart's scale for speeds: the next multiple of 10 at or above the fastest, at least 10.
long speed_top(const std::vector<long>& values) {
  const long most = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  return std::max(100L, (most + 99) / 100 * 100);
}

// One chart with its axis: a label of the top and the bottom, the bars from `kChartCol`, and
// the average of the last ten pointed to on the right.
void draw_chart(HubScreen& screen, int first_row, int rows, const std::vector<long>& values,
                long bottom, long top, long average, int recent) {
  std::vector<long> above;
  for (long v : values) above.push_back(std::max(0L, v - bottom));
  const std::vector<std::string> bars = bar_chart(above, top - bottom, rows, kChartRaces);
  for (int r = 0; r < rows; ++r) {
    screen.text(first_row + r, kChartCol - 1, Look::kNormal, std::string(1, kVertical));
    screen.text(first_row + r, kChartCol, Look::kChart, bars[r]);
  }
  screen.text(first_row, 1, Look::kNormal, right(whole(screen, top / 10), 5));
  screen.text(first_row + rows - 1, 1, Look::kNormal, right(whole(screen, bottom / 10), 5));
  screen.text(first_row + rows, kChartCol - 1, Look::kNormal,
              kCorner + std::string(kChartRaces, kHorizontal));
  if (recent == 0) return;
  // The row where the average stands, dotted across the last ten races where no bar is.
  const long span = top - bottom;
  const long level = std::clamp((average - bottom) * rows * 2 / span, 0L, 2L * rows - 1);
  const int row = first_row + rows - 1 - static_cast<int>(level / 2);
  const int first = static_cast<int>(values.size()) - recent;
  for (int c = first; c < static_cast<int>(values.size()); ++c) {
    if (bars[row - first_row][c] == ' ') screen.text(row, kChartCol + c, Look::kMark, {&kDot, 1});
  }
  screen.text(row, kChartCol + kChartRaces + 1, Look::kMark,
              std::string(1, kPointer) + tenths(screen, average));
}

// Says that the races stopped before their first line was typed are in no speed figure.
void early_stops_note(HubScreen& screen, const ProgressFigures& f, int row) {
  if (f.early_stops == 0) return;
  screen.say(row, 4, Look::kNormal,
             platform::printed(ngettext("Not in the speeds: %ld race stopped before the end of "
                                        "the first line",
                                        "Not in the speeds: %ld races stopped before the end of "
                                        "the first line",
                                        static_cast<unsigned long>(f.early_stops)),
                               f.early_stops));
}

void speed_page(HubScreen& screen, const ProgressFigures& f) {
  std::vector<long> wpm, accuracy;
  for (const journal::Record& r : f.last) {
    wpm.push_back(r.wpm_10);
    accuracy.push_back(r.accuracy_10);
  }
  screen.say(4, 4, Look::kNormal,
             _("Words a minute (words of six characters), one column a race, the newest right"));
  draw_chart(screen, 5, 7, wpm, 0, speed_top(wpm), f.recent_wpm_10, f.recent_count);
  screen.say(14, 4, Look::kNormal, _("Accuracy: keys typed right, in per cent"));
  const long lowest = accuracy.empty() ? 1000 : *std::min_element(accuracy.begin(), accuracy.end());
  const long bottom = std::min(900L, lowest / 100 * 100);  // tens of per cent below the lowest
  draw_chart(screen, 15, 5, accuracy, bottom, 1000, f.recent_accuracy_10, f.recent_count);
  early_stops_note(screen, f, 21);
  if (f.races == 0) {
    screen.say(8, 20, Look::kFigure, _("No races yet: every race you run is kept here."));
    return;
  }
  const journal::Record& last = f.last.back();
  // Ours in words of six characters, the standard's in words of five, characters, accuracy.
  // TRANSLATORS: the units after the speeds: words and characters a minute.
  const std::string wpm_unit = cp(_(" wpm"));
  const std::string cpm_unit = cp(_(" cpm"));
  const auto measures = [&](long wpm_10, long cpm_10, long accuracy_10) {
    return right(tenths(screen, wpm_10), 5) + wpm_unit +
           right(tenths(screen, wpm5_of_cpm(cpm_10)), 6) + wpm_unit + " (5)" +
           right(tenths(screen, cpm_10), 7) + cpm_unit + right(tenths(screen, accuracy_10), 6) +
           " %";
  };
  screen.say(22, 4, Look::kNormal, _("Last race"));
  screen.text(22, 20, Look::kFigure, measures(last.wpm_10, last.cpm_10, last.accuracy_10));
  screen.say(23, 4, Look::kNormal,
             platform::printed(ngettext("Last %d race", "Last %d races",
                                        static_cast<unsigned long>(f.recent_count)),
                               f.recent_count));
  screen.text(23, 20, Look::kMark,
              measures(f.recent_wpm_10, f.recent_cpm_10, f.recent_accuracy_10));
  screen.text(22, 63, Look::kNormal,
              right(whole(screen, f.races), 6) +
                  cp(ngettext(" race", " races", static_cast<unsigned long>(f.races))));
}

std::string duration(long seconds_10) {
  const long s = seconds_10 / 10;
  // TRANSLATORS: hours, minutes and seconds spent typing.
  return platform::printed(_("%ld h %02ld min %02ld s"), s / 3600, s / 60 % 60, s % 60);
}

void levels_page(HubScreen& screen, const ProgressFigures& f) {
  constexpr std::size_t kLevelRows = 8;
  constexpr std::size_t kCourseRows = 6;
  // TRANSLATORS: the heads of a table's columns, which end at columns 8, 15, 24, 35, 41, 55
  // and 61; "(5)" heads the speeds in words of five characters.
  screen.say(4, 4, Look::kTitle, _("Level  Speed    Races   Best wpm   (5)   Average wpm   (5)"));
  for (std::size_t i = 0; i < std::min(f.by_level.size(), kLevelRows); ++i) {
    const LevelSpeedFigures& l = f.by_level[i];
    screen.text(static_cast<int>(5 + i), 4, Look::kFigure,
                right(std::to_string(l.level), 5) + right(std::to_string(l.speed), 7) +
                    right(whole(screen, l.races), 9) + right(tenths(screen, l.best_wpm_10), 11) +
                    right(tenths(screen, wpm5_of_wpm(l.best_wpm_10)), 6) +
                    right(tenths(screen, l.mean_wpm_10), 14) +
                    right(tenths(screen, wpm5_of_wpm(l.mean_wpm_10)), 6));
  }
  if (f.by_level.size() > kLevelRows) {
    screen.say(13, 4, Look::kNormal,
               platform::printed(_("and %zu more"), f.by_level.size() - kLevelRows));
  }
  // TRANSLATORS: the heads of a table's columns, which end at columns 9, 36 and 50.
  screen.say(15, 4, Look::kTitle, _("Course                      Races   Time typing"));
  for (std::size_t i = 0; i < std::min(f.by_course.size(), kCourseRows); ++i) {
    const CourseFigures& c = f.by_course[i];
    screen.text(static_cast<int>(16 + i), 4, Look::kFigure,
                left(formats::shown_in_cp437(c.course), 24) + right(whole(screen, c.races), 9) +
                    "   " + cp(duration(c.seconds_10).c_str()));
  }
  if (f.by_course.size() > kCourseRows) {
    screen.say(22, 4, Look::kNormal,
               platform::printed(_("and %zu more"), f.by_course.size() - kCourseRows));
  }
  early_stops_note(screen, f, 23);
  if (f.races == 0) screen.say(8, 20, Look::kFigure, _("No races yet."));
}

// The column of the first key of each row of the keyboard map: the rows stand staggered as
// on a keyboard, an extra key beside the left Shift (a row of 11 keys) one key further left.
int first_key_column(std::size_t row, std::size_t keys) {
  constexpr std::array<int, keyboard::kRows> kColumns = {8, 10, 11, 13};
  return kColumns[row] - (row == 3 && keys > 10 ? 4 : 0);
}

// The misses of each finger and the time its right keys take (ms, from keys.csv), the left
// hand's and the right's side by side.
void finger_table(HubScreen& screen, const ProgressFigures& f) {
  using enum keyboard::Finger;
  static constexpr std::array<std::pair<const char*, std::pair<keyboard::Finger, keyboard::Finger>>,
                              4>
      kPairs = {{{N_("little"), {left_little, right_little}},
                 {N_("ring"), {left_ring, right_ring}},
                 {N_("middle"), {left_middle, right_middle}},
                 {N_("index"), {left_index, right_index}}}};
  const auto misses = [&](keyboard::Finger finger) {
    return right(std::to_string(f.finger_misses[static_cast<std::size_t>(finger)]), 5);
  };
  const auto speed = [&](keyboard::Finger finger) {
    const auto i = static_cast<std::size_t>(finger);
    if (f.finger_timed[i] == 0) return right("-", 5);
    return right(std::to_string((f.finger_ms[i] + f.finger_timed[i] / 2) / f.finger_timed[i]), 5);
  };
  constexpr int kCol = 55;
  // TRANSLATORS: the heads of a table's columns: finger names of 6 letters at most, then
  // misses of the left and the right hand, and milliseconds a key of each hand.
  screen.say(16, kCol, Look::kTitle, _("By finger misses ms/key"));
  // TRANSLATORS: L and R, left and right, stand over the columns of each hand.
  screen.say(17, kCol, Look::kNormal, _("          L    R    L    R"));
  for (std::size_t i = 0; i < kPairs.size(); ++i) {
    const auto [l, r] = kPairs[i].second;
    screen.text(static_cast<int>(18 + i), kCol, Look::kFigure,
                left(cp(_(kPairs[i].first)), 6) + misses(l) + misses(r) + speed(l) + speed(r));
  }
  screen.text(22, kCol, Look::kFigure,
              left(cp(_("thumbs")), 6) + misses(thumb) + "     " + speed(thumb));
}

std::string key_name(const std::string& key) {
  if (key == " ") return cp(_("space"));
  if (key == journal::kEnterMark) return cp(_("Enter"));
  return formats::shown_in_cp437(key);
}

// The keyboard map of `layout` at rows 6 to 14, each keycap (Enter and the space bar too)
// between two cells of the shade that `shade` gives its label.
void draw_keyboard_map(HubScreen& screen, const keyboard::Layout& layout,
                       const std::function<char(const std::string&)>& shade) {
  const std::string title = formats::shown_in_cp437(layout.title);
  screen.text(4, 76 - static_cast<int>(title.size()), Look::kNormal, title);
  for (std::size_t r = 0; r < layout.rows.size(); ++r) {
    const int row = static_cast<int>(6 + 2 * r);
    int col = first_key_column(r, layout.rows[r].size());
    for (const keyboard::Key& key : layout.rows[r]) {
      const std::string label = keyboard::key_label(key);
      const char s = shade(label);
      screen.text(row, col, s == ' ' ? Look::kNormal : Look::kFigure,
                  std::string(1, s) + formats::shown_in_cp437(label) + std::string(1, s));
      col += 4;
    }
    if (r == keyboard::kHomeRow) {
      const char s = shade(std::string(journal::kEnterMark));
      screen.text(row, col, s == ' ' ? Look::kNormal : Look::kFigure,
                  std::string(1, s) + cp(_("Enter")) + std::string(1, s));
    }
  }
  const char space = shade(" ");
  screen.text(14, 24, space == ' ' ? Look::kNormal : Look::kFigure,
              std::string(8, space) + cp(_("space")) + std::string(8, space));
}

void keys_page(HubScreen& screen, const ProgressFigures& f, const keyboard::Layout& layout) {
  const long most = f.missed.empty() ? 0 : f.missed.front().misses;
  auto shade = [&](const std::string& key) {
    const auto it = std::find_if(f.missed.begin(), f.missed.end(),
                                 [&](const MissedKey& m) { return m.key == key; });
    if (it == f.missed.end() || most == 0) return kShades[0];
    return kShades[std::min<std::size_t>(3, 1 + (it->misses - 1) * 3 / most)];
  };
  screen.say(4, 4, Look::kNormal, _("The keys you miss: the darker, the more often"));
  draw_keyboard_map(screen, layout, shade);
  finger_table(screen, f);
  // TRANSLATORS: the heads of a table's columns, which end at columns 14, 25 and 41.
  screen.say(16, 4, Look::kTitle, _("Missed most     Misses   In 1000 characters typed"));
  for (std::size_t i = 0; i < std::min<std::size_t>(5, f.missed.size()); ++i) {
    const MissedKey& m = f.missed[i];
    const long per_mille_10 = f.chars == 0 ? 0 : (m.misses * 10'000 + f.chars / 2) / f.chars;
    screen.text(static_cast<int>(17 + i), 4, Look::kFigure,
                left(key_name(m.key), 12) + right(std::to_string(m.misses), 10) +
                    right(tenths(screen, per_mille_10), 16));
  }
  if (f.missed.empty()) screen.say(17, 4, Look::kFigure, _("No key missed yet."));
}

// "page 2 of 4" at the right of the title's row.
void page_number(HubScreen& screen, int page) {
  const std::string of = platform::printed(_("page %d of %d"), page + 1, kKeysPage + 1);
  screen.say(2, 77 - static_cast<int>(of.size()), Look::kNormal, of);
}

// Which races the page counts, at the right of the last row: every course's, or `course`'s.
void scope_note(HubScreen& screen, const std::string& course) {
  const std::string scope = formats::shown_in_cp437(
      course.empty() ? _("All courses") : platform::printed(_("Course: %s"), course.c_str()));
  screen.text(25, 80 - static_cast<int>(scope.size()), Look::kNormal, scope);
}

// A key of the model by name.
std::string model_key_name(const std::string& key) {
  return key_name(key == journal::kEnterKey ? std::string(journal::kEnterMark) : key);
}

// The confidence of a key as a shade of the map: none at or above 1 (or unknown), darker the
// lower it is.
char confidence_shade(std::optional<double> confidence) {
  if (!confidence || *confidence >= 1.0) return kShades[0];
  if (*confidence >= 0.8) return kShades[1];
  return *confidence >= 0.5 ? kShades[2] : kShades[3];
}

}  // namespace

void draw_keys_page(HubScreen& screen, const WeakKeys& keys, const keyboard::Layout& layout) {
  screen.begin_page(_("Your keys: speed and confidence"));
  page_number(screen, kKeysPage);
  const long target = platform::rounded(keys.target_ms);
  screen.say(
      4, 4, Look::kNormal,
      platform::printed(_("Confidence against %ld ms a key: the darker, the lower"), target));
  // The lowest confidence of the characters a keycap gives.
  const auto lowest = [&](const std::string& label) {
    std::optional<double> low;
    for (const journal::KeyFigures& k : keys.all) {
      const std::string name =
          k.key == journal::kEnterKey ? std::string(journal::kEnterMark) : k.key;
      if (name != label && !(label.size() == 1 && name.size() == 1 &&
                             std::toupper(static_cast<unsigned char>(label[0])) == name[0])) {
        continue;
      }
      const std::optional<double> c = journal::confidence(k, keys.target_ms);
      if (c && (!low || *c < *low)) low = c;
    }
    return confidence_shade(low);
  };
  draw_keyboard_map(screen, layout, lowest);
  if (keys.all.empty()) {
    screen.say(17, 4, Look::kFigure, _("No keys recorded yet: every race you run adds its keys."));
  }
  // The keys due first, then the others from the lowest confidence up.
  std::vector<const journal::KeyFigures*> listed;
  for (const journal::KeyFigures& k : keys.due) listed.push_back(&k);
  std::vector<const journal::KeyFigures*> timed;
  for (const journal::KeyFigures& k : keys.all) {
    if (k.speed_ms > 0) timed.push_back(&k);
  }
  std::vector<const journal::KeyFigures*> rest = timed;
  std::stable_sort(rest.begin(), rest.end(), [&](const auto* a, const auto* b) {
    return journal::confidence(*a, keys.target_ms).value_or(0) <
           journal::confidence(*b, keys.target_ms).value_or(0);
  });
  for (const journal::KeyFigures* k : rest) {
    if (std::none_of(keys.due.begin(), keys.due.end(),
                     [&](const journal::KeyFigures& d) { return d.key == k->key; }))
      listed.push_back(k);
  }
  constexpr std::size_t kListed = 6;
  if (!keys.all.empty()) {
    // TRANSLATORS: the heads of a table's columns, which end at columns 4, 15, 21 and 32.
    screen.say(16, 4, Look::kTitle, _("Key       ms  missed  confidence"));
  }
  for (std::size_t i = 0; i < std::min(listed.size(), kListed); ++i) {
    const journal::KeyFigures& k = *listed[i];
    const std::optional<double> c = journal::confidence(k, keys.target_ms);
    const bool due = i < keys.due.size();
    screen.text(static_cast<int>(17 + i), 4, due ? Look::kMark : Look::kFigure,
                left(model_key_name(k.key), 6) +
                    right(k.speed_ms > 0 ? std::to_string(platform::rounded(k.speed_ms)) : "-", 6) +
                    right(std::to_string(platform::rounded(100 * k.miss_rate)), 6) + " %" +
                    right(c ? tenths(screen, platform::rounded(*c * 100) / 10) : "-", 9) +
                    (due ? cp(_("  due")) : ""));
  }
  std::stable_sort(timed.begin(), timed.end(),
                   [](const auto* a, const auto* b) { return a->speed_ms < b->speed_ms; });
  if (!timed.empty()) {
    // TRANSLATORS: two heads of columns, the milliseconds ending 12 columns on.
    screen.say(16, 46, Look::kTitle, _("Fastest   ms"));
    screen.say(16, 62, Look::kTitle, _("Slowest   ms"));
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(5, timed.size()); ++i) {
    const auto shown = [](const journal::KeyFigures& k) {
      return left(model_key_name(k.key), 7) +
             right(std::to_string(platform::rounded(k.speed_ms)), 5);
    };
    screen.text(static_cast<int>(17 + i), 46, Look::kFigure, shown(*timed[i]));
    screen.text(static_cast<int>(17 + i), 62, Look::kFigure, shown(*timed[timed.size() - 1 - i]));
  }
  if (!keys.due.empty()) {
    screen.say(23, 4, Look::kNormal,
               platform::printed(
                   ngettext("%zu key due: W in the Keywise menu practises it",
                            "%zu keys due: W in the Keywise menu practises them", keys.due.size()),
                   keys.due.size()));
  }
  if (!keys.error.empty()) {
    screen.text(23, 4, Look::kFigure, formats::shown_in_cp437(keys.error.substr(0, 74)));
  } else if (keys.damaged > 0) {
    screen.say(25, 4, Look::kNormal,
               platform::printed(ngettext("%ld damaged line of keys.csv skipped",
                                          "%ld damaged lines of keys.csv skipped",
                                          static_cast<unsigned long>(keys.damaged)),
                                 keys.damaged));
  }
  scope_note(screen, "");
}

std::vector<std::string> bar_chart(const std::vector<long>& values, long top, int rows, int width) {
  std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(width, ' '));
  const long halves = 2L * rows;
  for (std::size_t c = 0; c < values.size() && c < static_cast<std::size_t>(width); ++c) {
    long h = top <= 0 ? 0 : (values[c] * halves + top / 2) / top;
    if (values[c] > 0) h = std::max(h, 1L);
    h = std::min(h, halves);
    for (int b = 0; b < rows; ++b) {  // b counts rows from the bottom
      char& cell = out[static_cast<std::size_t>(rows - 1 - b)][c];
      if (h >= 2 * (b + 1)) {
        cell = kFullBlock;
      } else if (h == 2 * b + 1) {
        cell = kLowerHalf;
      }
    }
  }
  return out;
}

void draw_progress_page(HubScreen& screen, const ProgressFigures& f, int page,
                        const keyboard::Layout& layout) {
  static constexpr std::array<std::string_view, kProgressPages> kTitles = {
      N_("Your progress: speed and accuracy"), N_("Your progress: levels, speeds and courses"),
      N_("Your progress: the keys you miss")};
  screen.begin_page(_(kTitles[static_cast<std::size_t>(page)].data()));
  page_number(screen, page);
  switch (page) {
    case 0:
      speed_page(screen, f);
      break;
    case 1:
      levels_page(screen, f);
      break;
    default:
      keys_page(screen, f, layout);
      break;
  }
  scope_note(screen, f.course);
  if (f.damaged > 0) {
    screen.say(25, 4, Look::kNormal,
               platform::printed(ngettext("%ld damaged line of the journal skipped",
                                          "%ld damaged lines of the journal skipped",
                                          static_cast<unsigned long>(f.damaged)),
                                 f.damaged));
  }
}

void show_progress(HubScreen& screen, const ProgressViews& views) {
  const bool in_course = !views.one_course.course.empty();
  const std::string prompt =
      in_course ? _("+ next page   - page before   C this course or all   other keys: back ")
                : _("+ next page   - page before   other keys: back ");
  bool all = true;
  for (int page = 0;;) {
    if (page == kKeysPage) {
      draw_keys_page(screen, views.keys, views.layout);
    } else {
      draw_progress_page(screen, all ? views.every_course : views.one_course, page, views.layout);
    }
    const std::string key = screen.wait_key(prompt);
    if (key == "+") {
      page = std::min(page + 1, kKeysPage);
    } else if (key == "-") {
      page = std::max(page - 1, 0);
    } else if (in_course && (key[0] | 0x20) == 'c') {
      all = !all;
    } else {
      return;
    }
  }
}

void show_journal_progress(runtime::Runtime& rt, const runtime::SharedBlock& block,
                           const std::filesystem::path& path, const std::string& since) {
  HubScreen screen(rt, block);
  const ProgressViews views =
      read_progress(path, since, course_name_of(rt.files().directory()), kChartRaces,
                    chosen_layout(user_config_directory()),
                    journal::seconds_of(rt.pc().host().local_time()).value_or(0));
  if (!views.error.empty()) {
    screen.begin_page(_("Your progress"));
    // A long name runs over several rows, broken after a slash or a blank where one is near.
    constexpr std::size_t kWidth = 74;
    std::string_view rest = views.error;
    for (int row = 4; !rest.empty() && row < 22; ++row) {
      std::size_t cut =
          rest.size() <= kWidth ? rest.size() : rest.find_last_of("/ ", kWidth - 1) + 1;
      if (cut <= kWidth / 2 || cut > kWidth) cut = std::min(rest.size(), kWidth);
      screen.text(row, 4, Look::kFigure, formats::shown_in_cp437(rest.substr(0, cut)));
      rest.remove_prefix(cut);
    }
    screen.wait_key(_("Press any key "));
    return;
  }
  show_progress(screen, views);
}

}  // namespace kw::hub
