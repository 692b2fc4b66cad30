// Every page of the hub on the five machine types: each shows the same screen as the display
// memory of type 2 shows it, line for line, and on a monochrome adapter in the same styles.

#include "hub/hub_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hub/hub_menu.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"

namespace kw::hub {
namespace {

struct Page {
  const char* name;
  i16 menu_choice;   // what the hub answers first
  const char* keys;  // typed then; the page is the one that waits for the next key
};

constexpr Page kPages[] = {
    {"menu", runtime::kHubMenu, ""},
    {"settings", runtime::kShowSettings, ""},
    {"about", runtime::kAboutCourse, ""},
    {"help", runtime::kKeysHelp, ""},
    {"course choice", runtime::kHubMenu, "c"},
    {"progress, speed", runtime::kHubMenu, "p"},
    {"progress, levels", runtime::kHubMenu, "p+"},
    {"progress, keys", runtime::kHubMenu, "p++"},
    {"progress, page 4", runtime::kHubMenu, "p+++"},
    {"weak keys", runtime::kHubMenu, "w"},
    {"join a class", runtime::kHubMenu, "j"},
    {"keyboard", runtime::kHubMenu, "k"},
};

runtime::SharedBlock block_for(i16 type, i16 display_flag, i16 menu_choice) {
  runtime::SharedBlock b;
  b.menu_choice = menu_choice;
  b.machine_type = type;
  b.display_flag = display_flag;
  b.speed_setting = 4;
  b.colour_file_name = "CTABLE1.DAT";
  b.test_table_name = "TIME1C.DAT";
  return b;
}

platform::MachineSettings machine(i16 display_flag) {
  platform::MachineSettings settings;
  settings.mono_adapter = display_flag == 1;
  return settings;
}

// What `draw` leaves on the screen after `keys`, in the hub of the lessons' fixture course.
platform::ScreenImage drawn(i16 display_flag, const std::string& keys,
                            const std::function<void(runtime::Runtime&)>& draw) {
  testkit::Rig rig(testkit::source_dir() / "tests/fixtures/lessons/course", machine(display_flag));
  rig.host.type(keys);
  try {
    draw(rig.rt);
  } catch (const platform::ScriptEnded&) {
  }
  return rig.pc.screen();
}

// The screen as it shows, one text a row: the characters and, where `with_styles`, the style
// of each (a blank only by its background). Rows in `skipped` are left empty.
std::vector<std::string> shown_rows(const platform::ScreenImage& screen, bool with_styles,
                                    const std::vector<int>& skipped) {
  std::vector<std::string> rows;
  for (int row = 0; row < platform::ScreenImage::kRows; ++row) {
    std::string text;
    if (std::find(skipped.begin(), skipped.end(), row) == skipped.end()) {
      text = screen.row_text(row);
      for (int col = 0; with_styles && col < screen.cols; ++col) {
        const platform::Cell& cell = screen.at(row, col);
        const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
        text += static_cast<char>(blank ? cell.attr & 0x70 : cell.attr);
      }
    }
    rows.push_back(text);
  }
  return rows;
}

// The rows where two screens differ.
std::vector<int> rows_between(const platform::ScreenImage& a, const platform::ScreenImage& b) {
  std::vector<int> rows;
  for (int row = 0; row < platform::ScreenImage::kRows; ++row) {
    if (a.row_text(row) != b.row_text(row)) rows.push_back(row);
  }
  return rows;
}

void expect_same_on_every_type(const std::string& name, i16 display_flag, const std::string& keys,
                               const std::function<void(runtime::Runtime&, i16 type)>& draw) {
  auto on = [&](i16 type) {
    return drawn(display_flag, keys, [&](runtime::Runtime& rt) { draw(rt, type); });
  };
  const platform::ScreenImage reference = on(screen::kBiosDirect);
  ASSERT_GT(reference.text().size(), 40u) << name;
  if (display_flag == 1 && name != "logo") {
    EXPECT_EQ(reference.at(platform::Place1{2, 4}).attr, 0x0F) << name << ": a bright title";
  }
  // A page may name the machine type in one row (the settings): the two library types, which
  // show the same screens, tell which.
  const std::vector<int> naming = rows_between(reference, on(screen::kBiosText));
  ASSERT_LE(naming.size(), 1u) << name;
  // On a monochrome adapter every type can show every style the hub uses.
  const bool with_styles = display_flag == 1;
  for (const i16 type :
       {screen::kPlainConsole, screen::kBiosText, screen::kAnsi, screen::kAltVideo}) {
    const platform::ScreenImage shown = on(type);
    const std::string what =
        name + " on type " + std::to_string(type) + ", display " + std::to_string(display_flag);
    EXPECT_EQ(shown_rows(shown, with_styles, naming), shown_rows(reference, with_styles, naming))
        << what << ":\n"
        << shown.text();
    EXPECT_EQ(shown.cursor(), reference.cursor()) << what;
    EXPECT_EQ(shown.cursor_visible, reference.cursor_visible) << what;
  }
}

TEST(HubPages, ShowTheSameScreenOnEveryMachineType) {
  const std::filesystem::path journal =
      testkit::source_dir() / "tests/fixtures/journal/journal.csv";
  for (const i16 display_flag : {i16{0}, i16{1}}) {
    for (const Page& page : kPages) {
      expect_same_on_every_type(
          page.name, display_flag, page.keys, [&](runtime::Runtime& rt, i16 type) {
            run_hub_menu(rt, block_for(type, display_flag, page.menu_choice), journal);
          });
    }
    expect_same_on_every_type("logo", display_flag, "", [&](runtime::Runtime& rt, i16 type) {
      show_logo(rt, block_for(type, display_flag, runtime::kHubMenu),
                {" _  __", "| |/ /  Keywise", "| ' <   touch typing", "|_|\\_\\"});
    });
  }
}

}  // namespace
}  // namespace kw::hub
