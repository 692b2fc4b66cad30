/*
 * Turns the words of a `class` command into one ClassCommand. getopt_long first takes the options,
 * wherever they stand; the words left over then choose the action, and last the options are
 * checked against that action. The first fault ends the reading and leaves its line in `error`,
 * while the fields read so far stay filled, so a caller has to look at `error` first.
 */
#include "hub/class_command.h"

#include <getopt.h>

#include "journal/journal_file.h"
#include "platform/translation.h"

namespace kw::hub {

ClassCommand read_class_command(int argc, char** argv) {
  // The codes begin at 1000 so that none can equal ':' or '?', which getopt_long returns for a
  // missing value and an unknown option.
  enum : int { kName = 1000, kPass, kCsv, kHtml, kSince, kLearner };
  static const option kOptions[] = {{"name", required_argument, nullptr, kName},
                                    {"pass", required_argument, nullptr, kPass},
                                    {"csv", required_argument, nullptr, kCsv},
                                    {"html", required_argument, nullptr, kHtml},
                                    {"since", required_argument, nullptr, kSince},
                                    {"learner", required_argument, nullptr, kLearner},
                                    {nullptr, 0, nullptr, 0}};
  ClassCommand command;
  const auto fail = [&](std::string line) {
    command.error = std::move(line);
    return command;
  };
  ::opterr = 0;
  ::optind = 0;
  // getopt_long keeps its place in globals. Setting `optind` to 0 starts it afresh, so that a
  // second call in one process reads its own words, and `opterr` at 0 leaves the printing of
  // faults to the caller.
  bool report_option = false;
  for (int c; (c = ::getopt_long(argc, argv, ":", kOptions, nullptr)) != -1;) {
    report_option = report_option || (c != kName && c != ':' && c != '?');
    switch (c) {
      case kName:
        command.name = ::optarg;
        break;
      case kPass: {
        std::string error;
        command.pass = parse_pass_mark(::optarg, error);
        if (!command.pass) return fail("--pass: " + error);
        break;
      }
      case kCsv:
        command.csv = ::optarg;
        break;
      case kHtml:
        command.html = ::optarg;
        break;
      case kSince:
        command.since = ::optarg;
        if (!journal::valid_date(command.since))
          return fail(platform::printed(_("--since needs a date YYYY-MM-DD, not '%s'"),
                                        command.since.c_str()));
        break;
      case kLearner:
        command.learner = ::optarg;
        break;
      case ':':
        return fail(platform::printed(_("option '%s' needs a value"), argv[::optind - 1]));
      default:
        return fail(platform::printed(_("unknown option '%s'"), argv[::optind - 1]));
    }
  }
  // getopt_long has moved the plain words behind the options by now: `report --since 2027-01-04
  // 4b` leaves "report" and "4b", so `words` is 2.
  const int words = argc - ::optind;
  const std::string what = words > 0 ? argv[::optind] : "";
  if (what == "join" && words == 2) {
    command.action = ClassCommand::Action::kJoin;
  } else if (what == "leave" && words == 1) {
    command.action = ClassCommand::Action::kLeave;
  } else if (what == "report" && words == 2) {
    command.action = ClassCommand::Action::kReport;
  } else {
    return fail(_("class needs join DIR, leave or report DIR"));
  }
  if (words == 2) command.folder = argv[::optind + 1];
  if (command.name && command.action != ClassCommand::Action::kJoin)
    return fail(_("--name belongs to 'class join'"));
  if (report_option && command.action != ClassCommand::Action::kReport)
    return fail(_("--pass, --csv, --html, --since and --learner belong to 'class report'"));
  return command;
}

}  // namespace kw::hub
