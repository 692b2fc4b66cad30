/*
 * Runs each screen operation of `setup` through the shared screen code under a statement number,
 * picked in most cases from the machine type, so that a failure report tells which variant was
 * running. Colours, cursor shape and machine type travel in `st.screen`, which the operations fill
 * or pass on. `at_statement` puts the caller's number back once an operation returns, so
 * operations can run inside a numbered step.
 */
#include "setup/setup_screen.h"

#include <array>

namespace kw::setup {

namespace {

using screen::kAltVideo;
using screen::kPlainConsole;

constexpr std::array<int, 5> kVariantSteps = {1, 2, 4, 6, 8};  // types 1..5 after the dispatch
// Differs from `kVariantSteps` for type 3 alone: its clear runs as 6763, not 6764.
constexpr std::array<int, 5> kClearSteps = {1, 2, 3, 6, 8};

constexpr int kPrintStatement = 6200;
constexpr int kSplitStatement = 6279;
constexpr int kColourCodeStatement = 6289;
constexpr int kLocateStatement = 6300;
constexpr int kShapeStatement = 6400;
constexpr int kModeStatement = 6500;
constexpr int kClearStatement = 6760;
constexpr int kCursorOffStatement = 6794;

// The statement of the variant an operation runs for the machine type: the dispatch number plus
// the variant's step, or the dispatch number alone when the type has no variant.
int variant_statement(int dispatch, const std::array<int, 5>& steps, i16 machine_type) {
  // Keeps the index within 0 to 4, also while the type is still 0: print then runs as 6200,
  // whereas type 3 gives 6200 + 4 = 6204.
  if (machine_type < kPlainConsole || machine_type > kAltVideo) return dispatch;
  return dispatch + steps[machine_type - 1];
}

}  // namespace

// The result points into `st` through `step`, so it must not outlive `st`.
screen::Variant screen_variant(SetupState& st) {
  return {.colour_display = st.screen.mono_display == 0,
          .background_colour = 0,
          .plain_white_text = "",
          .blink_shown = true,
          .black_shown_as = 6,
          .colour_reverse_shown = true,
          .white_reverse_shown = false,
          .console_clears_by_rows = false,
          .fill_attr = st.screen.clear_colour,
          .step = &st.statement,
          .split_step = kSplitStatement,
          .colour_code_step = kColourCodeStatement};
}

void print(runtime::Runtime& rt, SetupState& st, i16 attr, std::string_view text) {
  const int number = variant_statement(kPrintStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::print(rt, st.screen, screen_variant(st), attr, text); });
}

void locate(runtime::Runtime& rt, SetupState& st, i16 row, i16 col) {
  const int number = variant_statement(kLocateStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::locate(rt, st.screen, row, col); });
}

void clear(runtime::Runtime& rt, SetupState& st, i16 colour) {
  // Stored before the variant is built, since `screen_variant` takes `fill_attr` from here; the
  // colour stays set for later calls.
  st.screen.clear_colour = colour;
  const int number = variant_statement(kClearStatement, kClearSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::clear_screen(rt, st.screen, screen_variant(st)); });
}

void screen_cursor_shape(runtime::Runtime& rt, SetupState& st) {
  const int number = variant_statement(kShapeStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::screen_cursor_shape(rt, st.screen); });
}

void screen_set_mode(runtime::Runtime& rt, SetupState& st) {
  const int number = variant_statement(kModeStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::screen_set_mode(rt, st.screen); });
}

void screen_cursor_off(runtime::Runtime& rt, SetupState& st) {
  // One number serves every machine type here.
  at_statement(st, kCursorOffStatement, [&] { screen::screen_cursor_off(rt, st.screen); });
}

void cursor_visible(runtime::Runtime& rt, SetupState& st) {
  st.screen.cursor_top = 6;
  st.screen.cursor_bottom = 7;
  screen_cursor_shape(rt, st);
}

}  // namespace kw::setup
