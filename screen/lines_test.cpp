/*
 * Checks the message row, the prompt row and the entry field by reading back the simulated screen.
 * The message and prompt tests set positions and colours in `io.lines` and `io.colours` directly,
 * while the entry tests replay timed bursts of keys through `EntryRig`. Places count from 1, but
 * `row_text` counts rows from 0, so row 25 is read as `row_text(24)`.
 */
#include "screen/lines.h"

#include <gtest/gtest.h>

#include "screen/keys.h"
#include "screen/screen_ops.h"
#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

// Three different attributes, so that a check on a cell tells which colour it was drawn in.
void set_message_colours(Io& io) {
  io.colours.normal_attr = 0x17;
  io.colours.selection_attr = 0x1E;
  io.colours.bright_attr = 0x1F;
  io.lines.message_prefix = "Note: ";
}

TEST(StatusMessage, StandsUntilTheNextKeyAndPutsTheCursorBack) {
  Rig r(kBiosDirect);
  set_message_colours(r.io);
  LineState& l = r.io.lines;
  l.message_row = 25;
  l.message_col = 1;
  l.marker_mode = 2;
  locate(r.io, 10, 20);
  show_cursor(r.io);
  r.host.key_at(100, "k");
  // Any count above 0 keeps the later `wait_key` from discarding pending keys.
  r.io.keys.key_read_count = 3;
  // No `wait_key` has run yet, so the position the message returns the cursor to is set by hand.
  r.io.keys.saved_row = 10;
  r.io.keys.saved_col = 20;
  status_message(r.io, "Press a key");
  platform::ScreenImage shown = r.pc.screen();
  // The marker stands at column 1, column 2 is left from the erased row, and the prefix starts at
  // column 3, `message_col` + 2.
  const std::string message = "\u263B Note: Press a key ";
  EXPECT_EQ(shown.row_text(24).substr(0, message.size()), message);
  EXPECT_EQ(shown.at(platform::Place1{25, 1}).attr, 0x17);
  EXPECT_EQ(shown.at(platform::Place1{25, 3}).attr, 0x1E);
  EXPECT_EQ(l.message_shown, 1);
  EXPECT_EQ(shown.cursor(), (platform::Place1{10, 20}));
  EXPECT_TRUE(shown.cursor_visible);

  wait_key(r.io);
  shown = r.pc.screen();
  EXPECT_EQ(shown.row_text(24), std::string(80, ' '));
  EXPECT_EQ(l.message_shown, 0);
  EXPECT_EQ(shown.cursor(), (platform::Place1{10, 20}));
  EXPECT_TRUE(shown.cursor_visible);
}

TEST(StatusMessage, XShowsNothing) {
  Rig r(kBiosDirect);
  r.io.lines.message_shown = 0;
  const platform::ScreenImage before = r.pc.screen();
  status_message(r.io, "X");
  // The whole image is compared, cursor included, because "X" must return before the cursor is
  // hidden.
  EXPECT_EQ(r.pc.screen(), before);
  EXPECT_EQ(r.io.lines.message_shown, 0);
}

TEST(StatusMessage, MonochromeMessageCloseUnderThePromptIsPlain) {
  // With the prompt on row 16, row 19 is 3 below and gets the normal 7, while row 20 is 4 below
  // and gets the selection 112.
  for (const auto& [row, attr] : {std::pair<i16, i16>{19, 7}, {20, 112}}) {
    Rig r(block_for(kBiosDirect, 1));
    r.io.colours.normal_attr = 7;
    r.io.colours.selection_attr = 112;
    r.io.lines.prompt_row = 16;
    r.io.lines.message_row = row;
    r.io.lines.message_col = 2;
    status_message(r.io, "m");
    EXPECT_EQ(r.pc.screen().at(platform::Place1{row, 4}).attr, attr) << row;
  }
}

TEST(PromptLine, MarkerAndTextOnAnErasedRow) {
  Rig r(kBiosDirect);
  set_message_colours(r.io);
  LineState& l = r.io.lines;
  print_at(r.io, 16, 1, 7, std::string(60, 'x'));
  l.prompt_row = 16;
  l.prompt_col = 2;
  l.marker_mode = 1;
  prompt_line(r.io, "Choose");
  const platform::ScreenImage shown = r.pc.screen();
  // The marker is at column 2; the text starts at column 4 with its own leading blank, which puts
  // the "C" at column 5.
  const std::string prompt = " \u263B  Choose  ";
  EXPECT_EQ(shown.row_text(15).substr(0, prompt.size()), prompt);
  EXPECT_EQ(shown.at(platform::Place1{16, 2}).attr, 0x1E);
  EXPECT_EQ(shown.at(platform::Place1{16, 5}).attr, 0x1E);
  // Column 21 lies past the prompt text, where an "x" stood: the row was erased in the normal
  // colour first.
  EXPECT_EQ(shown.at(platform::Place1{16, 21}).attr, 0x17);
  EXPECT_EQ(l.prompt_keep, 0);

  print_at(r.io, 16, 40, 7, "kept");
  // The first prompt reset the flag to 0, so it has to be set again for this one.
  l.prompt_keep = 1;
  l.marker_mode = 0;
  prompt_line(r.io, "Choose");
  EXPECT_EQ(r.pc.screen().at(platform::Place1{16, 40}).ch, 'k');
  EXPECT_EQ(r.pc.screen().at(platform::Place1{16, 43}).ch, 't');
}

// An entry field of at most 3 characters at row 5, column 10, with `bursts` of keys typed
// 100 ms apart, each burst a second after the one before.
struct EntryRig : Rig {
  explicit EntryRig(const std::vector<std::string>& bursts) : Rig(kBiosDirect) {
    set_message_colours(io);
    io.lines.message_text = "too long";
    std::int64_t at = 100;
    for (const std::string& burst : bursts) {
      host.type(burst, 100, at);
      // A burst of four keys goes out at 100, 200, 300 and 400 ms and the next starts at 1500. The
      // gap matters after Esc, since the restarted field discards keys that are already pending.
      at += 1000 + 100 * static_cast<std::int64_t>(burst.size());
    }
  }
  std::optional<std::string> take() { return entry_field(io, 5, 10, 3, 0x70); }
  // Offset 9 is column 10, and five characters cover the whole field, 3 + 2.
  std::string field() const { return pc.screen().row_text(4).substr(9, 5); }
};

TEST(EntryField, EnterTakesWhatWasTyped) {
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    std::string entry;
  };
  // In "abcd\bx\r" the "d" is refused, the backspace removes "c", and "x" is refused as well
  // because the refusal lasts until Esc or Enter: "ab" remains. The tilde case splits its literal
  // because a "b" right after \x7F would be read as another hex digit.
  const Case cases[] = {
      {"three of max 3", {"abc\r"}, "abc"},
      {"fourth refused", {"abcd\r"}, "abc"},
      {"refused until the end", {"abcd\bx\r"}, "ab"},
      {"tilde and delete ignored",
       {"a~\x7F"
        "b\r"},
       "ab"},
      {"backspace", {"ab\bc\r"}, "ac"},
      {"backspace on empty", {"\b\ba\r"}, "a"},
      {"escape starts again", {"abd\x1B", "cd\r"}, "cd"},
      {"escape clears the refusal", {"abcd\x1B", "xy\r"}, "xy"},
  };
  for (const Case& c : cases) {
    EntryRig r(c.bursts);
    EXPECT_EQ(r.take(), c.entry) << c.name;
    EXPECT_EQ(r.io.keys.activity_result, 0) << c.name;
    EXPECT_EQ(r.field(), (c.entry + "     ").substr(0, 5)) << c.name;
    EXPECT_EQ(r.pc.screen().at(platform::Place1{5, 14}).attr, 0x70)
        << c.name;  // the field is max + 2 wide
    // Column 15 is the first one past the field and keeps its old attribute.
    EXPECT_EQ(r.pc.screen().at(platform::Place1{5, 15}).attr, 7) << c.name;
    EXPECT_FALSE(r.pc.screen().cursor_visible) << c.name;
  }
}

TEST(EntryField, RefusedKeysShowTheMessageLineWithoutItsText) {
  for (const std::string keys : {"abcd", "abcd\bx"}) {
    EntryRig r({keys});
    // The bursts hold no Enter, so the field keeps waiting until the script runs out. The
    // exception ends the call with the last screen still standing.
    EXPECT_THROW(r.take(), platform::ScriptEnded);
    EXPECT_EQ(r.io.lines.message_shown, 1) << keys;
    // The prefix appears without "too long", since a refusal passes an empty text to be shown.
    EXPECT_EQ(r.pc.screen().row_text(24).substr(0, 10), "  Note:   ") << keys;
    EXPECT_EQ(r.field(), keys.size() == 4 ? "abc  " : "ab   ") << keys;
  }
}

TEST(EntryField, ControlKeyLeavesItUntaken) {
  EntryRig r({"ab\x12"});
  EXPECT_EQ(r.take(), std::nullopt);
  EXPECT_EQ(r.io.keys.activity_result, kOptionsPanel);
  EXPECT_FALSE(r.pc.screen().cursor_visible);
}

}  // namespace
}  // namespace kw::screen
