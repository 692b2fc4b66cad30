#include "practice/tutorial/tutorial.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "practice/core/leaving.h"
#include "practice/tutorial/tutorial_pages.h"
#include "runtime/text.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/lines.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

using screen::print;
using screen::print_at;

// Erasers of the page number (and of a page entry), and of the topic line.
constexpr std::string_view kPageNumberEraser = screen::kBlankRow.substr(0, 6);
constexpr std::string_view kTopicEraser = screen::kBlankRow.substr(0, 48);
// Stands before the page number being typed.
constexpr std::string_view kPageEntryMark = ">";

struct Topic {
  const char* title;
  i16 first_page;
};

// Topic i covers the pages from its first page up to the first page of topic i + 1; the last
// entry only closes the range of the one before.
constexpr std::array<Topic, 13> kTopics = {{
    {"WORD PROCESSING CONCEPTS", 1},
    {"Introduction to the Word Processing", 2},
    {"Overview of Word Processing", 3},
    {"Document Formatting", 5},
    {"Text Entry", 7},
    {"Editing", 10},
    {"Document Manipulation", 16},
    {"Printing", 20},
    {"Special Functions", 21},
    {"Spell Checking", 22},
    {"Calculations", 23},
    {"Summary", 24},
    {" ", kPageLimit},
}};

struct LegendEntry {
  i16 row;
  i16 col;
  const char* key;
  const char* description;
};

constexpr std::array<LegendEntry, 5> kLegend = {{
    {23, 2, " + ", " turn page "},
    {24, 2, " - ", " turn back "},
    {23, 25, " c ", " table of contents "},
    {24, 25, " # ", " select page "},
    {23, 55, " Ctrl + E ", " Main Menu "},
}};

void draw_box(PracticeCore& p, i16 col, i16 width, i16 attr) {
  p.screen.work_attr = attr;
  screen::draw_double_box(p, 4, col, 18, width, attr);
}

// The frame of the tutorial, drawn once per start: the two boxes, the header and the legend.
void draw_frame(PracticeCore& p) {
  const screen::ColourScheme& c = p.colours;
  screen::clear_to_background(p);
  draw_box(p, 1, 25, c.left_erase_attr);
  draw_box(p, 28, 51, c.lesson_attr);
  screen::select_normal_colour(p);
  print_at(p, 2, 4, c.heading_attr, " TOPIC : ");
  print_at(p, 2, 60, c.heading_attr, "page");
  print_at(p, 2, 70, c.heading_attr, "");
  for (const LegendEntry& e : kLegend) {
    print_at(p, e.row, e.col, c.highlight_attr, e.key);
    print(p, c.panel_equals_attr, kPanelEquals);
    print(p, c.bright_attr, e.description);
  }
}

bool has_items(i16 page) {
  return (page >= 3 && page <= 20) || page == 22 || page == 23;
}

void show_page(PracticeCore& p, TutorialState& tutorial) {
  const i16 page = tutorial.page_number;
  screen::drain_keys(p);
  screen::select_normal_colour(p);
  print_at(p, 2, 64, p.screen.work_attr, kPageNumberEraser);
  print_at(p, 2, 65, p.screen.work_attr, runtime::str(page));
  print_at(p, 24, 44, p.screen.work_attr, kPageNumberEraser);  // erases a page entry
  screen::select_normal_colour(p);
  for (std::size_t i = 0; i + 1 < kTopics.size(); ++i) {
    if (kTopics[i].first_page <= page && page < kTopics[i + 1].first_page) {
      print_at(p, 2, 12, p.screen.work_attr, kTopicEraser);
      print_at(p, 2, 14, p.screen.work_attr, kTopics[i].title);
    }
  }
  show_page_text(p, tutorial);
  screen::erase_left_area(p);
  if (has_items(page)) show_page_items(p, tutorial);
}

// Shows a status message on row 25.
void show_status(PracticeCore& p, const char* text) {
  p.lines.message_row = 25;
  screen::status_message(p, text);
}

// Waits for keys until one changes `page_number` (true) or a control key sets
// `activity_result` (false).
bool wait_for_page_command(PracticeCore& p, TutorialState& tutorial) {
  i16& page = tutorial.page_number;
  for (;;) {
    const screen::Key key = screen::wait_fresh_key(p);
    if (p.keys.activity_result != screen::kNothing) return false;
    switch (key.code) {
      case '+':
        ++page;
        return true;
      case '-':
        --page;
        return true;
      case 'C':
      case 'c':
        page = 1;
        return true;
      case '#':
        ask_page_number(p, tutorial);
        return p.keys.activity_result == screen::kNothing;
      default:
        p.lines.message_col = 1;
        show_status(p, kTutorialMessage);
    }
  }
}

// Reacts to the codes and the commands until the page changes (`kNothing`) or a code ends this
// start of the tutorial (that code).
i16 next_page(PracticeCore& p, TutorialState& tutorial) {
  for (;;) {
    const i16 code = std::exchange(p.keys.activity_result, screen::kNothing);
    switch (code) {
      case screen::kKeysPanel:
      case screen::kMainMenu:
      case screen::kLeaveToHub:
      case screen::kOptionsPanel:
      case screen::kStartAgain:
        return code;
      case screen::kNext:
        ++tutorial.page_number;
        return screen::kNothing;
      default:
        if (wait_for_page_command(p, tutorial)) return screen::kNothing;
    }
  }
}

// One start of the tutorial, at page 1; returns the code that ends it.
i16 turn_pages(PracticeCore& p, TutorialState& tutorial) {
  activity_start(p);
  draw_frame(p);
  open_tutorial_files(p, tutorial);
  i16& page = tutorial.page_number;
  page = 1;
  p.keys.activity_result = screen::kNothing;
  for (;;) {
    show_page(p, tutorial);
    if (const i16 code = next_page(p, tutorial); code != screen::kNothing) return code;
    if (page <= 0 || page >= kPageLimit) page = 1;  // "-" on page 1 and "+" on page 24
  }
}

}  // namespace

void run_tutorial(PracticeCore& p, TutorialState& tutorial) {
  for (;;) {
    switch (const i16 code = turn_pages(p, tutorial)) {
      case screen::kStartAgain:
        continue;
      case screen::kKeysPanel:
      case screen::kOptionsPanel:
        p.pending_result = code;
        return;
      case screen::kLeaveToHub:
        p.shared.menu_choice = runtime::kLeftActivity;
        return;
      default:  // the main menu
        return;
    }
  }
}

void ask_page_number(PracticeCore& p, TutorialState& tutorial) {
  i16& page = tutorial.page_number;
  for (;;) {
    screen::select_normal_colour(p);
    print_at(p, 24, 44, p.screen.work_attr, kPageEntryMark);
    const std::optional<std::string> entry = screen::entry_field(p, 24, 45, 3, p.screen.work_attr);
    if (!entry) return;  // a control key
    page = runtime::to_int16(runtime::val(*entry));
    if (page >= 1 && page < kPageLimit) {
      screen::erase_left_area(p);
      return;
    }
    show_status(p, kPageMissingMessage);  // `message_col` stays where it was
  }
}

}  // namespace kw::practice
