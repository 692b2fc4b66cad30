// keywise: the hub of the course. Started by the user, it finds the course, builds the shared
// block from the settings file and the machine list, and starts `practice`; when `practice` or
// `setup` hands back, it answers the choice and offers its own short menu.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "formats/course_info.h"
#include "hub/class_command.h"
#include "hub/class_join.h"
#include "hub/class_page.h"
#include "hub/class_report.h"
#include "hub/class_table.h"
#include "hub/command_line.h"
#include "hub/course_characters.h"
#include "hub/course_directory.h"
#include "hub/course_name.h"
#include "hub/course_settings.h"
#include "hub/course_start.h"
#include "hub/hub_menu.h"
#include "hub/keyboard_choice.h"
#include "hub/progress_export.h"
#include "hub/progress_pages.h"
#include "hub/weak_course.h"
#include "journal/class_copy.h"
#include "journal/journal_file.h"
#include "platform/machine_settings.h"
#include "platform/translation.h"
#include "runtime/entry/locale_characters.h"
#include "runtime/entry/program_entry.h"
#include "runtime/file_table.h"
#include "runtime/handover.h"
#include "runtime/language.h"

namespace {

// Speaks the learner's language from now on, or where they have set none the language of the
// course in `course_dir` (when there is one, and its "course.txt" says).
void speak_for(const std::optional<std::filesystem::path>& course_dir) {
  std::string language;
  std::string unread;
  if (course_dir) {
    if (const auto info = kw::formats::read_course_info(*course_dir, unread))
      language = info->language;
  }
  kw::runtime::speak(kw::runtime::chosen_languages(kw::runtime::locale_environment(), language),
                     kw::runtime::catalogue_directory(kw::runtime::executable_directory()));
}

// The hub's pages leave the screen's first row blank: they need no 25th row of the terminal.
constexpr kw::runtime::ScreenRows kHubRows = kw::runtime::ScreenRows::kFirstMayGo;

int fail(const std::string& line) {
  std::fprintf(stderr, "keywise: %s\n", line.c_str());
  return 1;
}

// The journal of races in the user's state directory.
std::filesystem::path journal_file() {
  return kw::journal::journal_path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

// `status`, once what was written to standard output has reached it; where it could not (a
// full disk, a closed pipe), one line and status 1, never a success.
int with_output_written(int status) {
  return std::fflush(stdout) == 0 && !std::ferror(stdout)
             ? status
             : fail(_("cannot write the standard output"));
}

// `keywise progress --csv`: the header and every race of the journal on standard output, the
// damaged lines counted on standard error.
int write_journal_csv(const std::string& since) {
  const kw::journal::ReadResult read = kw::hub::export_journal(journal_file(), since, stdout);
  if (!read.ok()) return fail(read.error);
  if (read.damaged > 0) {
    std::fprintf(stderr, "keywise: %s\n",
                 kw::platform::printed(
                     ngettext("%ld damaged line of %s skipped", "%ld damaged lines of %s skipped",
                              static_cast<unsigned long>(read.damaged)),
                     read.damaged, journal_file().c_str())
                     .c_str());
  }
  return with_output_written(0);
}

// `keywise practise`: `practice` at the lessons of the course written for the keys due.
int practise_weak_keys(kw::runtime::CoursePlace place, kw::runtime::SharedBlock block,
                       const std::filesystem::path& config_dir) {
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const kw::hub::WeakKeys keys = kw::hub::weak_keys_of(journal_file(), now);
  if (!keys.ok()) return fail(keys.error);
  if (keys.due.empty()) {
    std::puts(_("No key is due for practice: race on, and come back (see keywise(1), YOUR KEYS)."));
    return 0;
  }
  std::string error;
  const auto course = kw::hub::weak_course_for(place.directory, journal_file(), keys,
                                               kw::hub::chosen_layout(config_dir), now, error);
  if (!course) return fail(error);
  place.directory = course->directory;
  place.course_name = course->name;
  block.menu_choice = kw::runtime::kLessons;
  kw::runtime::exec_program(kw::runtime::executable_directory(), "practice", block, place, error);
  return fail(error);
}

// The installed `course`, or on a keyboard that has a course of its own for it (its first level
// on that layout's home row, such as "home-row-dvorak"), that one.
kw::hub::CoursePlace course_for_keyboard(const kw::hub::CourseSearch& search,
                                         const kw::hub::CoursePlace& course,
                                         const std::string& layout) {
  std::vector<std::string> problems;
  const auto variant = kw::hub::keyboard_variant(
      kw::hub::installed_courses(search.executable_dir, problems), course.name, layout);
  if (!variant) return course;
  kw::hub::CourseSearch asked = search;
  asked.asked = *variant;
  std::string error;
  return kw::hub::find_course(asked, error).value_or(course);
}

// The keyboard the learner types on: its layout's name, and the guide handed to every program
// of the chain (see `kw::runtime::CoursePlace::guide`).
struct Keyboard {
  std::string layout;
  std::string guide;
};

// Finds the course and starts `practice` in it with the block of its settings, first showing
// the logo or the hub's own screens when the settings ask for them; or, for `keywise progress`,
// shows the progress pages in the course's colours.
int start_course(const kw::hub::CourseSearch& search, const kw::hub::CommandLine& line, int argc,
                 char** argv, const Keyboard& keyboard,
                 const kw::hub::ClassReport* report = nullptr) {
  std::string error;
  auto course = kw::hub::find_course(search, error);
  if (!course) return fail(error);
  speak_for(course->directory);
  if (course->user_directory) {
    // An installed course: the user's settings live apart from it, and every program of the
    // chain reads and writes them there.
    std::string note;
    if (!kw::hub::adopt_old_settings(kw::hub::old_course_copy(), *course->user_directory, error,
                                     note))
      return fail(error);
    if (!note.empty()) std::fprintf(stderr, "keywise: %s\n", note.c_str());
    // Not remembered is no reason to stop: the line stays in the terminal's scrollback.
    if (search.asked && !kw::hub::remember_course(search.config_dir, course->name, error))
      std::fprintf(stderr, "keywise: %s\n", error.c_str());
    course = course_for_keyboard(search, *course, keyboard.layout);
  }
  // Every program of the chain works in the course directory, under the course's name, with
  // the guide of the keyboard.
  const kw::runtime::CoursePlace place{std::filesystem::absolute(course->directory),
                                       course->user_directory,
                                       kw::hub::course_name_of(course->directory), keyboard.guide};
  // `keywise setup`: before the settings are read, which setup is there to mend.
  if (line.action == kw::hub::CommandLine::Action::kSetup) {
    kw::runtime::exec_program(kw::runtime::executable_directory(), "setup", {}, place, error);
    return fail(error);
  }
  auto machine = kw::platform::parse_machine_settings(
      std::getenv("KEYWISE_MACHINE") ? std::getenv("KEYWISE_MACHINE") : "", error);
  if (!machine) return fail("KEYWISE_MACHINE: " + error);
  kw::hub::CourseSettings settings;
  kw::hub::CourseStart start;
  kw::runtime::SharedBlock block;
  kw::runtime::LocaleCharacters characters;
  try {
    kw::runtime::FileTable files(place.directory, place.user_directory);
    settings = kw::hub::read_course_settings(files);
    start = kw::hub::plan_course_start(settings);
    const kw::hub::MachineFactors factors = kw::hub::read_machine_factors(files, settings.oem_code);
    block = kw::hub::shared_block_for(settings, factors, machine->mono_adapter, start.menu_choice);
    characters = kw::runtime::locale_characters(kw::hub::race_characters(files));
  } catch (const kw::runtime::RuntimeError& e) {
    std::fprintf(stderr, "%s\n", e.report("keywise").c_str());
    return 1;
  }
  if (line.action == kw::hub::CommandLine::Action::kProgress) {
    return kw::runtime::program_main(
        "keywise", argc, argv,
        [&](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock&) {
          kw::hub::show_journal_progress(rt, block, journal_file(), line.since);
          rt.end(0);
        },
        place, kHubRows);
  }
  if (line.action == kw::hub::CommandLine::Action::kClassReport) {
    return kw::runtime::program_main(
        "keywise", argc, argv,
        [&](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock&) {
          kw::hub::HubScreen screen(rt, block);
          kw::hub::show_class_report(screen, *report);
          rt.end(0);
        },
        place, kHubRows);
  }
  if (line.action == kw::hub::CommandLine::Action::kPractise) {
    return practise_weak_keys(place, block, search.config_dir);
  }
  // A course whose race lines the terminal cannot show or type says so first, and the learner
  // may go back to the Keywise menu.
  const bool lacking = !characters.lacking.empty();
  if (start.straight_to_practice && !lacking) {
    kw::runtime::exec_program(kw::runtime::executable_directory(), "practice", block, place, error);
    return fail(error);
  }
  return kw::runtime::program_main(
      "keywise", argc, argv,
      [&](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock&) {
        if (lacking && !kw::hub::go_on_without_characters(rt, block, characters.locale,
                                                          characters.charset, characters.lacking)) {
          block.menu_choice = kw::runtime::kHubMenu;
        } else if (start.show_logo) {
          kw::hub::show_logo(rt, block, settings.logo_lines);
        }
        kw::hub::run_hub_menu(rt, block, journal_file());
      },
      place, kHubRows);
}

// The layouts to choose from; a file that cannot be read is a line on standard error.
kw::keyboard::LayoutList layouts_of_user(const std::filesystem::path& config_dir) {
  kw::keyboard::LayoutList layouts =
      kw::keyboard::available_layouts(kw::hub::user_layout_directory(config_dir));
  for (const std::string& fault : layouts.faults)
    std::fprintf(stderr, "keywise: %s\n", fault.c_str());
  return layouts;
}

// The keyboard chosen before, or with --layout (then kept for the next start), with the guide
// under the screen that the programs are handed; nothing for a name that no layout has.
std::optional<Keyboard> choose_keyboard(const std::filesystem::path& config_dir,
                                        const std::optional<std::string>& asked) {
  const kw::keyboard::LayoutList layouts = layouts_of_user(config_dir);
  std::vector<std::string> problems;
  kw::hub::KeyboardChoice choice =
      kw::hub::remembered_keyboard(config_dir, layouts, kw::hub::locale_of_environment(), problems);
  for (const std::string& problem : problems)
    std::fprintf(stderr, "keywise: %s\n", problem.c_str());
  if (asked) {
    if (!kw::keyboard::layout_named(layouts, *asked)) {
      fail(kw::platform::printed(_("no keyboard layout is named '%s' (keywise layouts lists them)"),
                                 asked->c_str()));
      return std::nullopt;
    }
    choice.layout = *asked;
    std::string error;
    if (!kw::hub::remember_keyboard(config_dir, choice, error))
      std::fprintf(stderr, "keywise: %s\n", error.c_str());
  }
  return Keyboard{choice.layout, kw::hub::guide_handed_on(choice, layouts)};
}

// `keywise layouts`: the layouts, a line each, the one chosen marked.
int list_layouts() {
  const std::filesystem::path config_dir = kw::hub::user_config_directory();
  const kw::keyboard::LayoutList layouts = layouts_of_user(config_dir);
  std::vector<std::string> problems;
  const kw::hub::KeyboardChoice choice =
      kw::hub::remembered_keyboard(config_dir, layouts, kw::hub::locale_of_environment(), problems);
  for (const kw::keyboard::Layout& layout : layouts.layouts) {
    const bool own = std::filesystem::path(layout.file).is_absolute();
    std::printf("%s %-12s %s%s\n", layout.name == choice.layout ? "*" : " ", layout.name.c_str(),
                layout.title.c_str(), own ? ("   (" + layout.file + ")").c_str() : "");
  }
  return 0;
}

// `keywise courses`: the installed courses, a line each.
int list_courses() {
  std::vector<std::string> problems;
  const auto courses = kw::hub::installed_courses(kw::runtime::executable_directory(), problems);
  for (const std::string& problem : problems)
    std::fprintf(stderr, "keywise: %s\n", problem.c_str());
  if (courses.empty()) return fail(_("no courses are installed"));
  for (const kw::hub::InstalledCourse& course : courses) {
    std::printf("%-12s %s\n%-12s %s\n", course.info.name.c_str(), course.info.title.c_str(), "",
                course.info.about.c_str());
  }
  return 0;
}

// `keywise class report`: the report to the files named, or in the terminal.
int report_class(const kw::hub::ClassCommand& command, int argc, char** argv) {
  const std::filesystem::path config_dir = kw::hub::user_config_directory();
  kw::hub::ReportOptions options;
  options.today = kw::hub::local_date_today();
  options.since = command.since;
  options.learner = command.learner;
  options.pass = command.pass;
  options.layout = kw::hub::chosen_layout(config_dir);
  std::string error;
  const std::optional<kw::hub::ClassReport> report =
      kw::hub::read_class_report(command.folder, options, error);
  if (!report) return fail(error);
  for (const kw::hub::LearnerFigures& learner : report->learners) {
    if (!learner.error.empty()) std::fprintf(stderr, "keywise: %s\n", learner.error.c_str());
  }
  if (command.csv.empty() && command.html.empty()) {
    kw::hub::CourseSearch search;
    search.current = std::filesystem::current_path();
    search.executable_dir = kw::runtime::executable_directory();
    search.config_dir = config_dir;
    kw::hub::CommandLine line;
    line.action = kw::hub::CommandLine::Action::kClassReport;
    // The report's page is drawn with the guide keywise was started with, if any.
    return start_course(search, line, argc, argv,
                        {options.layout.name, kw::runtime::place_at_start().guide}, &*report);
  }
  if (!command.csv.empty() && !kw::hub::write_whole(std::filesystem::absolute(command.csv),
                                                    kw::hub::class_csv(*report), error))
    return fail(error);
  if (!command.html.empty() &&
      !kw::hub::write_whole(std::filesystem::absolute(command.html),
                            kw::hub::class_page(*report, options.layout), error))
    return fail(error);
  return 0;
}

// `keywise class ...`.
int run_class(int argc, char** argv) {
  const kw::hub::ClassCommand command = kw::hub::read_class_command(argc - 1, argv + 1);
  if (!command.error.empty()) {
    std::fprintf(
        stderr, "keywise: %s\n",
        kw::platform::printed(_("%s (see keywise --help)"), command.error.c_str()).c_str());
    return 2;
  }
  std::string message;
  switch (command.action) {
    case kw::hub::ClassCommand::Action::kJoin:
      if (!kw::hub::join_class(kw::hub::user_membership_file(), journal_file(), command.folder,
                               command.name.value_or(kw::hub::login_name()),
                               kw::hub::utc_time_now(), message))
        return fail(message);
      break;
    case kw::hub::ClassCommand::Action::kLeave:
      if (!kw::hub::leave_class(kw::hub::user_membership_file(), message)) return fail(message);
      break;
    case kw::hub::ClassCommand::Action::kReport:
      return report_class(command, argc, argv);
  }
  std::puts(message.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  speak_for(std::nullopt);
  if (argc > 1 && std::strcmp(argv[1], "class") == 0) return run_class(argc, argv);
  const kw::hub::CommandLine line = kw::hub::read_command_line(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "keywise: %s\n",
                 kw::platform::printed(_("%s (see keywise --help)"), line.error.c_str()).c_str());
    return 2;
  }
  switch (line.action) {
    case kw::hub::CommandLine::Action::kHelp:
      std::fputs(_(kw::hub::kKeywiseUsage), stdout);
      return with_output_written(0);
    case kw::hub::CommandLine::Action::kVersion:
      std::puts("keywise " KEYWISE_VERSION);
      std::puts(
          _("Licence: MIT (the LICENSE file of the sources, or"
            " /usr/share/doc/keywise/copyright)"));
      std::printf(_("Sound output: %s\n"), kw::runtime::sound_output_in_use().c_str());
      return with_output_written(0);
    case kw::hub::CommandLine::Action::kProgress:
      if (line.csv) return write_journal_csv(line.since);
      break;
    case kw::hub::CommandLine::Action::kCourses:
      return with_output_written(list_courses());
    case kw::hub::CommandLine::Action::kLayouts:
      return with_output_written(list_layouts());
    case kw::hub::CommandLine::Action::kStart:
    case kw::hub::CommandLine::Action::kPractise:
    case kw::hub::CommandLine::Action::kSetup:
    case kw::hub::CommandLine::Action::kClassReport:
      break;
  }
  kw::hub::CourseSearch search;
  if (line.course) search.asked = *line.course;
  std::string error;
  const auto block = kw::runtime::parse_shared_block(
      std::getenv("KEYWISE_SHARED") ? std::getenv("KEYWISE_SHARED") : "", error);
  if (!block) return fail("KEYWISE_SHARED: " + error);
  if (block->machine_type == 0) {
    search.current = std::filesystem::current_path();
    search.executable_dir = kw::runtime::executable_directory();
    search.config_dir = kw::hub::user_config_directory();
    const auto keyboard = choose_keyboard(search.config_dir, line.layout);
    if (!keyboard) return 1;
    return start_course(search, line, argc, argv, *keyboard);
  }
  // Handed back by a program of the chain, in the course's directory.
  std::error_code unknown;
  speak_for(std::filesystem::current_path(unknown));
  return kw::runtime::program_main(
      "keywise", argc, argv,
      [](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock& handed_back) {
        kw::hub::run_hub_menu(rt, handed_back, journal_file());
      },
      kw::runtime::place_at_start(), kHubRows);
}
