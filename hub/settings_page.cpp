#include "hub/settings_page.h"

#include <string>

#include "formats/cp437_text.h"
#include "formats/settings_file.h"
#include "hub/hub_screen.h"

namespace kw::hub {
namespace {

constexpr int kSettingsFile = 1;

std::string on_off(i16 quiet) {
  return quiet == 1 ? "off" : "on";
}

std::string pace_name(i16 speed_setting) {
  switch (speed_setting) {
    case 2:
      return "slow";
    case 7:
      return "fast";
    default:
      return "medium";
  }
}

std::string display_name(i16 display_flag) {
  switch (display_flag) {
    case 1:
      return "monochrome adapter";
    case 2:
      return "black and white on a colour adapter";
    default:
      return "colour";
  }
}

std::string report_name(i16 report_flag) {
  switch (report_flag) {
    case 0:
      return "off";
    case 1:
      return "on";
    default:
      return "pacing figures only";
  }
}

}  // namespace

i16 switch_report_flag(runtime::FileTable& files) {
  formats::SettingsFile settings = formats::read_settings_file(files, kSettingsFile);
  i16& report_flag = settings.values[4];
  report_flag = report_flag == 0 ? 1 : 0;
  formats::write_settings_file(files, kSettingsFile, settings);
  return report_flag;
}

void show_settings(runtime::Runtime& rt, runtime::SharedBlock& b) {
  std::string problem;
  for (;;) {
    HubScreen screen(rt, b);
    screen.begin_page("Your settings");
    const std::string lines[] = {
        "Machine type:      " + std::to_string(b.machine_type),
        "Display:           " + display_name(b.display_flag),
        "Pace of displays:  " + pace_name(b.speed_setting),
        "Sound:             " + on_off(b.sound_flag),
        "Colour scheme:     " + b.colour_file_name,
        "Race speed table:  " + b.test_table_name,
        "",
        "Pace and sound can be changed in the course with Ctrl+R;",
        "everything else by setting up again (S in the Keywise menu).",
    };
    int row = 4;
    for (const std::string& line : lines) screen.text(row++, 4, Look::kNormal, line);
    screen.text(15, 4, Look::kKey, "W");
    screen.text(15, 8, Look::kNormal, "Words a minute on the results screen: ");
    screen.text(15, 46, Look::kFigure, report_name(b.report_flag));
    screen.text(16, 8, Look::kNormal, "When on, the results of a race show your speed in words a");
    screen.text(17, 8, Look::kNormal, "minute under the total, and the choice of speed shows the");
    screen.text(18, 8, Look::kNormal, "figures that pace the chaser. Press W to switch it.");
    if (!problem.empty()) screen.text(20, 4, Look::kFigure, formats::shown_in_cp437(problem));
    const std::string key = screen.wait_key("W switches, any other key goes back ");
    if ((key[0] | 0x20) != 'w') return;
    try {
      b.report_flag = switch_report_flag(rt.files());
      problem.clear();
    } catch (const runtime::RuntimeError& e) {
      problem = "Not switched: " + e.report("keywise");
    }
  }
}

}  // namespace kw::hub
