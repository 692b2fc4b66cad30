#pragma once
// The named state of one run of `setup`: what detection found, the settings values, the page
// reading state, the colours of the setup screens, and the number of the statement running now,
// which the error handler reports when a step fails.

#include <array>
#include <string>
#include <vector>

#include "platform/int16.h"
#include "screen/screen_state.h"

namespace kw::setup {

/// File numbers of the files `setup` opens.
inline constexpr int kMachineFile = 1;     ///< the machine list, during detection and the menu
inline constexpr int kScreenTextFile = 2;  ///< "setup.dat", open from statement 26020 to the end
inline constexpr int kSettingsFile = 3;    ///< "LOGO1.DAT", once for reading, once for writing

/// The screen state of `setup`: the shared variables plus the two of its own.
struct SetupScreen : screen::ScreenState {
  /// The setup program starts with attribute 0, as all its variables.
  SetupScreen() { text_attr = 0; }
  i16 mono_display = 0;  ///< 1 when a monochrome adapter was found; stands for `display_flag`
  i16 clear_colour = 0;  ///< the attribute `screen_clear` fills the screen with
  bool operator==(const SetupScreen&) const = default;
};

/// A text placed at a row and column: a prompt or a page line of "setup.dat".
struct PlacedText {
  i16 row = 0;  ///< row 0 ends a page
  i16 col = 0;
  std::string text;  ///< what it says
  bool operator==(const PlacedText&) const = default;
};

/// Everything one run of `setup` keeps. Integers start at 0 and texts empty.
struct SetupState {
  int statement = 0;    ///< number of the step or operation running now, for the error report
  int error_count = 0;  ///< trapped failures of this run (the write-protect retry comes once)

  SetupScreen screen;  ///< `screen.machine_type` is the machine type found by detection

  i16 oem_code = 0;              ///< code of the machine record in use (0 IBM, 255 generic)
  std::string colour_file_name;  ///< "CTABLE" + digit + ".DAT", handed over in "LOGO1.DAT"
  std::string test_table_name;   ///< "TIME" + digit + ".DAT" or a model's own table

  std::array<i16, 7> values{};          ///< settings values 1 to 7 (line 1 of "LOGO1.DAT")
  std::vector<std::string> logo_lines;  ///< lines 3 onwards of "LOGO1.DAT", carried unchanged

  i16 page_attr = 0;     ///< attribute of page texts and prompts
  i16 fill_attr = 0;     ///< attribute the screen is cleared and the message area blanked with
  i16 key_code = 0;      ///< code of the last key `wait_for_key` read (0 for an extended key)
  i16 enter_answer = 0;  ///< 1 when the colour-only question was answered with Enter
  std::array<PlacedText, 7> prompts;  ///< prompt i is `prompts[i - 1]`

  static constexpr i16 plain_attr = 7;  ///< white on black
  static constexpr char one_blank[] = " ";
};

/// Runs `body` as statement `number`: a failure inside it reports that number, and once it
/// returns the caller's number stands again. After a failure the number is left for the error
/// handler.
template <typename Body>
void at_statement(SetupState& st, int number, Body&& body) {
  const int caller = st.statement;
  st.statement = number;
  body();
  st.statement = caller;
}

}  // namespace kw::setup
