/*
 * Reads the command line in steps. getopt_long first takes the options one by one, then the word
 * left over chooses the command, and last comes the check that --csv and --since go with that
 * command. The first fault fills `error` and ends the reading; help and version end it too, before
 * anything after them is looked at.
 */
#include "hub/command_line.h"

#include <getopt.h>

#include <cstring>

#include "journal/journal_file.h"
#include "platform/translation.h"

namespace kw::hub {

// N_ only marks the text for the catalogue; whoever prints it must pass it through gettext.
const char* const kKeywiseUsage =
    N_("usage: keywise [--course NAME|DIR] [--layout NAME]\n"
       "       keywise courses\n"
       "       keywise layouts\n"
       "       keywise progress [--csv] [--since DATE]\n"
       "       keywise practise [--course NAME|DIR]\n"
       "       keywise setup [--course NAME|DIR]\n"
       "       keywise class join DIR [--name NAME]\n"
       "       keywise class leave\n"
       "       keywise class report DIR [--pass 25wpm,95%] [--csv FILE] [--html FILE]\n"
       "                            [--since DATE] [--learner NAME]\n"

       "Starts the Keywise typing course in this terminal (80 by 25 or larger).\n"
       "  --course NAME  an installed course by its name (see `keywise courses`)\n"
       "  --course DIR   a course directory, used in place with its own settings\n"
       "  --layout NAME  the layout of your keyboard (see `keywise layouts`), kept\n"
       "  courses        lists the installed courses\n"
       "  layouts        lists the keyboard layouts\n"
       "  progress       your speed, accuracy and missed keys, from the journal of races\n"
       "    --csv        the journal as CSV on standard output instead\n"
       "    --since DATE only the races from DATE (YYYY-MM-DD) on\n"
       "  practise       races made for your weak keys, the keys the record says are due\n"
       "  setup          choose the screen, colours, sound and pace of the course\n"
       "  class join     copy your races to your folder NAME (your login name) in the\n"
       "                 class folder DIR, for the teacher; class leave stops it\n"
       "  class report   the teacher's table of the class in DIR; --csv and --html\n"
       "                 write it to FILE instead, --pass sets the pass mark\n"

       "  -h, --help     this text\n"
       "  -V, --version  the version, the licence and the sound output\n"
       "Environment: KEYWISE_MACHINE (the emulated machine), KEYWISE_WAV (record the speaker),\n"
       "NO_COLOR (no colours). See keywise(1).\n");

CommandLine read_command_line(int argc, char** argv) {
  // Options without a short letter are numbered from 1000, above any character code, so they
  // cannot be taken for 'h', 'V', ':' or '?'.
  enum : int { kCourse = 1000, kLayout, kCsv, kSince };
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'V'},
                                    {"course", required_argument, nullptr, kCourse},
                                    {"layout", required_argument, nullptr, kLayout},
                                    {"csv", no_argument, nullptr, kCsv},
                                    {"since", required_argument, nullptr, kSince},
                                    {nullptr, 0, nullptr, 0}};
  CommandLine line;
  ::opterr = 0;  // the messages are ours, one line naming the option
  ::optind = 0;  // glibc: start afresh (a test reads several command lines)
  // The colon that begins ":hV" makes a missing value come back as ':' instead of '?', which gives
  // it a message of its own below.
  for (int c; (c = ::getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        line.action = CommandLine::Action::kHelp;
        return line;
      case 'V':
        line.action = CommandLine::Action::kVersion;
        return line;
      case kCourse:
        // A copy of the word, so the result does not depend on argv; a second --course replaces
        // the first.
        line.course = ::optarg;
        break;
      case kLayout:
        line.layout = ::optarg;
        break;
      case kCsv:
        line.csv = true;
        break;
      case kSince:
        line.since = ::optarg;
        if (!journal::valid_date(line.since)) {
          line.error =
              platform::printed(_("--since needs a date YYYY-MM-DD, not '%s'"), line.since.c_str());
          return line;
        }
        break;
      case ':':
        // getopt_long has already stepped past the option, so the word before optind is the one to
        // name: for `keywise --course` optind is 2 and argv[1] is "--course".
        line.error = platform::printed(_("option '%s' needs a value"), argv[::optind - 1]);
        return line;
      default:
        line.error = platform::printed(_("unknown option '%s'"), argv[::optind - 1]);
        return line;
    }
  }
  // By default glibc moves the words that are not options behind the others, so `courses --course
  // code` also leaves "courses" at optind. With no word left the action stays kStart.
  if (::optind < argc) {
    const std::string command = argv[::optind];
    if (command == "courses") {
      line.action = CommandLine::Action::kCourses;
    } else if (command == "layouts") {
      line.action = CommandLine::Action::kLayouts;
    } else if (command == "progress") {
      line.action = CommandLine::Action::kProgress;
    } else if (command == "practise") {
      line.action = CommandLine::Action::kPractise;
    } else if (command == "setup") {
      line.action = CommandLine::Action::kSetup;
    } else {
      line.error = platform::printed(_("unknown command '%s'"), command.c_str());
      return line;
    }
    if (::optind + 1 < argc) {
      line.error = platform::printed(_("unexpected argument '%s'"), argv[::optind + 1]);
      return line;
    }
  }
  // Checked only here because the options may stand before the command, as in `--csv progress`.
  // Without a command the action is kStart, so `--csv` alone is refused too.
  if ((line.csv || !line.since.empty()) && line.action != CommandLine::Action::kProgress) {
    line.error = _("--csv and --since belong to the command 'progress'");
  }
  return line;
}

}  // namespace kw::hub
