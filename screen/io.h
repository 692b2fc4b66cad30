#pragma once
// Everything the screen and keyboard layer of `practice` works on: the run-time it draws and
// reads keys through, the shared variables it reads and writes, and its own named state. The
// program's state derives from `Io`, so every operation of this layer takes the program's state.

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/colour_scheme.h"
#include "runtime/runtime.h"
#include "runtime/shared_block.h"
#include "screen/screen_state.h"

namespace kw::screen {

/// The colour scheme: the used slots of the colour scheme file and the attributes derived from
/// them.
struct ColourScheme : formats::ColourSlots {
  // Derived by the background adjustment (or set by the monochrome defaults).
  i16 bright_attr = 0;         ///< line 8 of the title screen
  i16 highlight_attr = 0;      ///< title screen lines, messages and echoes
  i16 chaser_attr = 0;         ///< the chaser and the race messages
  i16 drill_text_attr = 0;     ///< race lines and score
  i16 heading_attr = 0;        ///< menu title, panel right texts, option echo
  i16 panel_text_attr = 0;     ///< panel boxes and left texts
  i16 panel_title_attr = 0;    ///< left text of panel record 0
  i16 wall_crossing_attr = 0;  ///< the chaser where it crosses the wall
  i16 wall_attr = 0;           ///< the wall
  bool operator==(const ColourScheme&) const = default;
};

/// Control-key return codes left in `activity_result`.
enum ActivityResult : i16 {
  kNothing = 0,       ///< go on
  kKeysPanel = 1,     ///< Ctrl-A: keys panel, then the main menu
  kMainMenu = 2,      ///< Ctrl-E: back to the main menu
  kLeaveToHub = 3,    ///< Ctrl-D: leave to the hub with `menu_choice` `kLeftActivity`
  kNext = 4,          ///< Ctrl-N: next, inside activities
  kOptionsPanel = 5,  ///< Ctrl-R: options panel, then the main menu
  kStartAgain = 7,    ///< Ctrl-B: start the current activity again
  kSection13 = 13,    ///< lesson activities: go on with lesson section 13
  kSection14 = 14,    ///< lesson activities: go on with lesson section 14
};

/// The keyboard state.
struct KeyState {
  // The last key read, as `read_key` returns it: kept, as a page's key is judged by the steps
  // after the page (the level, speed and line-end choices, the results' choice), and the race
  // judges the first key its start waited for.
  std::string key_text;     ///< its text (empty when none)
  i16 key_code = 0;         ///< code of its first character; 0 for none or an extended key
  i16 key_read_count = 0;   ///< counts `wait_key`; at 1 `read_key` discards pending keys
  i16 activity_result = 0;  ///< return code of the control keys and the activities
  i16 saved_row = 1;        ///< cursor row saved by `wait_key`
  i16 saved_col = 1;        ///< cursor column saved by `wait_key`
  bool operator==(const KeyState&) const = default;
};

/// The marker (character code 2) before a status message or a prompt.
inline constexpr std::string_view kMarker = "\x02";

/// The status message line and the prompt line.
struct LineState {
  i16 message_row = 25;  ///< row of the status message line
  i16 message_col = 1;   ///< column of its marker; the text begins two columns on
  /// The message last shown, or the lesson page's: kept, as the entry field shows the message
  /// line again (without its text) on each refused key, a lesson page shows its message again
  /// on each wrong key, and a page's message may be taken from the page before. "X": none.
  std::string message_text;
  i16 message_shown = 0;       ///< 1 while a status message stands on the screen
  std::string message_prefix;  ///< shown in front of every message
  i16 prompt_row = 0;          ///< row of the prompt line (0 = none)
  i16 prompt_col = 0;          ///< column of its marker; the text stands two columns on
  i16 prompt_keep = 0;         ///< 0 = erase the prompt row first
  /// The lesson page's prompt: kept from the page's loading until it is drawn, and drawn again
  /// at each choice of the results page.
  std::string prompt_text;
  i16 marker_mode = 0;  ///< 1 marker before the prompt, 2+ before the message, 0 none
  bool operator==(const LineState&) const = default;
};

/// The busy-wait delays.
struct DelayState {
  i16 delay_unit = 0;             ///< steps of one wait unit
  i16 medium_pause_count = 1500;  ///< steps of `medium_pause`
  bool operator==(const DelayState&) const = default;
};

/// Where the input files are.
struct FileState {
  std::string path_prefix;  ///< put in front of every file name opened for input
  bool operator==(const FileState&) const = default;
};

/// The layer's whole state. `screen.machine_type` and `screen.display_flag` are copied from the
/// shared block when the program starts; they never change during a run.
struct Io {
  Io(runtime::Runtime& runtime, const runtime::SharedBlock& block);

  runtime::Runtime& rt;         ///< console, keyboard, files, hand-over
  runtime::SharedBlock shared;  ///< the shared variables, handed back to the hub as they stand
  ScreenState screen;           ///< the screen variables
  ColourScheme colours;         ///< the colour scheme
  KeyState keys;                ///< keyboard
  LineState lines;              ///< status message, prompt line, entry field
  DelayState delays;            ///< busy-wait delays
  FileState files;              ///< where the input files are
};

/// Opens `path_prefix` + `file_name` for sequential input under `file_number`, closing what
/// was open there.
void open_for_input(Io& io, int file_number, std::string_view file_name);

}  // namespace kw::screen
