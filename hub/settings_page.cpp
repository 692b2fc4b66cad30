#include "hub/settings_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/colour_scheme.h"
#include "formats/cp437_text.h"
#include "formats/settings_file.h"
#include "formats/test_table.h"
#include "hub/hub_screen.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

constexpr int kSettingsFile = 1;

std::string on_off(i16 quiet) {
  return quiet == 1 ? _("off") : _("on");
}

std::string pace_name(i16 speed_setting) {
  switch (speed_setting) {
    case 2:
      return _("slow");
    case 7:
      return _("fast");
    default:
      return _("medium");
  }
}

std::string display_name(i16 display_flag) {
  switch (display_flag) {
    case 1:
      return _("monochrome adapter");
    case 2:
      return _("black and white on a colour adapter");
    default:
      return _("colour");
  }
}

// How the screen is reached, as the machine menu of setup describes it.
std::string screen_name(i16 machine_type) {
  switch (machine_type) {
    case 1:
      return _("plain console, text line by line");
    case 2:
      return _("fast screen, written straight to display memory");
    case 3:
      return _("screen through the video services");
    case 4:
      return _("ANSI console, through escape sequences");
    case 5:
      return _("screen through the 49h video service");
    default:
      return _("not chosen yet: set up again");
  }
}

// The colours the used slots of a scheme show, named: grey and white only, the eight dark
// colours, or the sixteen.
std::string scheme_name(const formats::ColourSlots& slots) {
  bool bright = false;
  bool coloured = false;
  for (const formats::NamedColourSlot& slot : formats::kNamedColourSlots) {
    const int value = slots.*slot.value;
    const int foreground = slot.kind == formats::SlotKind::kBackground ? 0 : value & 15;
    const int background = slot.kind == formats::SlotKind::kForeground ? 0 : (value >> 4) & 7;
    for (const int colour : {foreground, background}) {
      const bool grey = colour == 0 || colour == 7 || colour == 8 || colour == 15;
      coloured = coloured || !grey;
      bright = bright || (!grey && colour > 7);
    }
  }
  return !coloured ? _("grey and white") : bright ? _("full colour") : _("eight colours");
}

// The speeds a race offers, from the test table: "10 to 80 words a minute, ...".
std::string speeds_name(const formats::TestTable& table) {
  const auto [slowest, fastest] =
      std::minmax_element(table.speed_list.begin(), table.speed_list.end());
  return platform::printed(_("%d to %d words a minute, timed for this machine"), int{*slowest},
                           int{*fastest});
}

// What `describe` makes of the course file `name`, read under a file number of its own; where
// it cannot be read, its name and why.
template <typename Describe>
std::string course_file_name(runtime::FileTable& files, const std::string& name,
                             Describe describe) {
  constexpr int kCourseFile = 2;
  try {
    files.open_input(kCourseFile, name);
    std::string shown = describe(files, kCourseFile);
    files.close(kCourseFile);
    return shown;
  } catch (const runtime::RuntimeError& e) {
    files.close(kCourseFile);
    return platform::printed(_("%s cannot be read (error %d)"), name.c_str(), int{e.number});
  }
}

// The path of the settings file in force, in lines of at most `width` characters (two at
// most: a longer path keeps its start and its end around "...").
std::vector<std::string> path_lines(const std::string& path, std::size_t width) {
  std::string shown = formats::shown_in_cp437(path);
  if (shown.size() > 2 * width) {
    shown = shown.substr(0, width) + "..." + shown.substr(shown.size() - width + 3);
  }
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < shown.size(); at += width) lines.push_back(shown.substr(at, width));
  return lines;
}

std::string report_name(i16 report_flag) {
  switch (report_flag) {
    case 0:
      // TRANSLATORS: whether the results screen shows the speed ("la vitesse", in French).
      return C_("speed shown", "off");
    case 1:
      return C_("speed shown", "on");
    default:
      return _("pacing figures only");
  }
}

}  // namespace

i16 switch_report_flag(runtime::FileTable& files) {
  formats::SettingsFile settings = formats::read_settings_file(files, kSettingsFile);
  i16& report_flag = settings.values[formats::kReportValue];
  report_flag = report_flag == 0 ? 1 : 0;
  formats::write_settings_file(files, kSettingsFile, settings);
  return report_flag;
}

void show_settings(runtime::Runtime& rt, runtime::SharedBlock& b) {
  std::string problem;
  runtime::FileTable& files = rt.files();
  const std::string colours =
      course_file_name(files, b.colour_file_name, [](runtime::FileTable& f, int number) {
        return scheme_name(formats::read_colour_scheme(f, number).slots());
      });
  const std::string speeds =
      course_file_name(files, b.test_table_name, [](runtime::FileTable& f, int number) {
        return speeds_name(formats::read_test_table(f, number));
      });
  for (;;) {
    HubScreen screen(rt, b);
    screen.begin_page(_("Your settings"));
    // TRANSLATORS: each name is followed by its value at the 20th column from its start.
    const std::string lines[] = {
        _("Screen:            ") + screen_name(b.machine_type),
        _("Display:           ") + display_name(b.display_flag),
        _("Colours:           ") + colours,
        _("Pace of displays:  ") + pace_name(b.speed_setting),
        _("Sound:             ") + on_off(b.sound_flag),
        _("Race speeds:       ") + speeds,
        "",
        _("Pace and sound can be changed in the course with Ctrl+R;"),
        _("everything else by setting up again (S in the Keywise menu)."),
    };
    int row = 4;
    for (const std::string& line : lines) screen.say(row++, 4, Look::kNormal, line);
    screen.say(14, 4, Look::kNormal, _("Your settings file:"));
    row = 14;
    for (const std::string& line :
         path_lines(files.resolve(formats::kSettingsFileName).string(), 54)) {
      screen.text(row++, 24, Look::kFigure, line);
    }
    screen.text(17, 4, Look::kKey, "W");
    const std::string report = _("Speed on the results screen: ");
    screen.say(17, 8, Look::kNormal, report);
    screen.say(17, 8 + static_cast<int>(formats::shown_in_cp437(report).size()), Look::kFigure,
               report_name(b.report_flag));
    screen.say(18, 8, Look::kNormal, _("When on, the results of a race show your words a minute"));
    screen.say(19, 8, Look::kNormal,
               _("and accuracy under the total, and the choice of speed the"));
    screen.say(20, 8, Look::kNormal, _("figures that pace the chaser. Press W to switch it."));
    if (!problem.empty()) screen.text(22, 4, Look::kFigure, formats::shown_in_cp437(problem));
    // TRANSLATORS: W is the key, whatever the language.
    const std::string key = screen.wait_key(_("W switches, any other key goes back "));
    if ((key[0] | 0x20) != 'w') return;
    try {
      b.report_flag = switch_report_flag(files);
      problem.clear();
    } catch (const runtime::RuntimeError& e) {
      problem = platform::printed(_("Not switched: %s"), e.report("keywise").c_str());
    }
  }
}

}  // namespace kw::hub
