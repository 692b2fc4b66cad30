#include "practice/lessons/lesson_sequence.h"

#include <span>

#include "formats/lesson_sections.h"
#include "practice/core/leaving.h"
#include "practice/core/title_file.h"
#include "practice/lessons/page_format.h"
#include "practice/pages/page_presenter.h"
#include "practice/race/pacing.h"
#include "practice/race/race.h"
#include "practice/race/race_setup.h"
#include "practice/race/results.h"
#include "runtime/text.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

// The file number the section files are read on.
constexpr i16 kSectionFileNumber = 3;

// What the sequence does after a step.
enum class Next { kStep, kSection13, kSection14, kStartAgain, kLeave };

void before_step(LessonPractice& p, i16 step) {
  switch (step) {
    case formats::kLevelStep:
      build_chaser_pictures(p);
      break;
    case formats::kSpeedStep:
      echo_level(p);
      break;
    case formats::kLineEndStep:
      look_up_speed(p);
      break;
    case formats::kWallStep:
      draw_wall(p);
      break;
    case formats::kResultsStep:
      outcome_hook(p);
      break;
    default:
      break;
  }
}

void after_step(LessonPractice& p, i16 step) {
  switch (step) {
    case formats::kLevelStep:
      take_level(p);
      break;
    case formats::kSpeedStep:
      choose_speed(p);
      break;
    case formats::kLineEndStep:
      take_line_end_key(p);
      break;
    case formats::kRaceStep:
      race(p);
      break;
    case formats::kResultsStep:
      results_hook(p);
      break;
    default:
      break;
  }
}

// Takes the code a step left and says what comes next.
Next react(LessonPractice& p) {
  const i16 code = p.keys.activity_result;
  p.keys.activity_result = screen::kNothing;
  switch (code) {
    case screen::kKeysPanel:
    case screen::kOptionsPanel:
      p.pending_result = code;
      return Next::kLeave;
    case screen::kMainMenu:
      return Next::kLeave;
    case screen::kLeaveToHub:
      p.shared.menu_choice = runtime::kLeftActivity;
      return Next::kLeave;
    case screen::kStartAgain:
      return Next::kStartAgain;
    case screen::kSection13:
      return Next::kSection13;
    case screen::kSection14:
      return Next::kSection14;
    default:
      clear_after_page(p);
      return Next::kStep;
  }
}

// Runs one section file's steps.
Next run_section(LessonPractice& p, const formats::LessonSection& s) {
  p.lessons.section_number = s.number;
  p.page.section_file = formats::section_file_name(s.number);
  screen::open_for_input(p, kSectionFileNumber, p.page.section_file);
  for (i16 step = s.first_step; step <= s.last_step; ++step) {
    p.lessons.page_number = step;
    before_step(p, step);
    load_page(p);
    present_page(p);
    if (p.keys.activity_result == screen::kNothing) after_step(p, step);
    Next next = react(p);
    if (next != Next::kStep) return next;
  }
  return Next::kStep;
}

// Sections 13 and 14 draw in the lesson colour on every display: it becomes the working colour,
// as the normal colour does when it is selected, and an empty print sends it on machine type 4.
void select_lesson_colour(LessonPractice& p) {
  p.screen.work_attr = p.colours.lesson_attr;
  screen::print(p, p.screen.work_attr, "");
}

// Runs the sections from section 12 on, going back to section 13 or 14 when a step asks for
// it; kStep means that section 14 is done.
Next run_sections(LessonPractice& p) {
  std::size_t i = 0;
  while (i < formats::kLessonSections.size()) {
    if (i > 0) select_lesson_colour(p);
    switch (Next next = run_section(p, formats::kLessonSections[i])) {
      case Next::kStep:
        ++i;
        break;
      case Next::kSection13:
        i = 1;
        break;
      case Next::kSection14:
        i = 2;
        break;
      default:
        return next;
    }
  }
  return Next::kStep;
}

}  // namespace

void load_page(LessonPractice& p) {
  p.page.group_first_line = p.rt.files().line_number(kSectionFileNumber);
  read_lines(p, kSectionFileNumber);
  std::span<const std::string> group(p.text_lines.begin() + 1, p.text_line_count);
  std::span<const int> file_lines(p.text_line_numbers.begin() + 1, p.text_line_count);
  ParsedPage page = parse_page(group, {p.page.section_file, p.page.group_first_line, file_lines},
                               p.lines.message_text);
  screen::LineState& l = p.lines;
  l.prompt_row = page.texts.prompt_row;
  l.prompt_col = page.texts.prompt_col;
  l.prompt_keep = page.texts.prompt_keep;
  l.marker_mode = page.texts.marker_mode;
  l.prompt_text = page.texts.prompt_text;
  l.message_row = page.texts.message_row;
  l.message_col = page.texts.message_col;
  l.message_text = page.texts.message_text;
  p.page.header = std::move(page.header);
  p.page.message_base = static_cast<i16>(p.page.header.line_count + 5);
}

void run_lesson_sequence(LessonPractice& p) {
  Next next;
  do {
    activity_start(p);
    start_race_visit(p);
    screen::clear_activity_screen(p);
    next = run_sections(p);
  } while (next == Next::kStartAgain);
  p.keys.activity_result = screen::kNothing;
}

}  // namespace kw::practice
