#include "journal/class_copy.h"

#include <system_error>

#include "journal/journal_file.h"
#include "journal/journal_record.h"
#include "journal/key_model.h"
#include "journal/key_record.h"
#include "platform/translation.h"
#include "runtime/append_file.h"
#include "runtime/line_reader.h"
#include "runtime/regular_file.h"

namespace kw::journal {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostNameBytes = 64;
constexpr std::size_t kMostMembershipBytes = 8192;
// What is read of the end of a copy to find its last race: four lines of the longest kind.
constexpr std::size_t kTailBytes = 256 * 1024;

/// The time of a race line of one kind of file; nothing for a line that is no race.
using TimeOf = std::optional<std::string> (*)(std::string_view line);

// "cannot read FILE: CAUSE".
std::string unread(const fs::path& file, const std::string& cause) {
  return platform::printed(_("cannot read %s: %s"), file.c_str(), cause.c_str());
}

std::optional<std::string> journal_time(std::string_view line) {
  std::optional<Record> record = parse_record(line);
  if (!record) return std::nullopt;
  return std::move(record->time);
}

std::optional<std::string> keys_time(std::string_view line) {
  std::optional<KeysRecord> record = parse_keys_record(line);
  if (!record) return std::nullopt;
  return std::move(record->time);
}

/// One of the two files a learner's folder holds.
struct CopiedFile {
  fs::path own;
  fs::path copy;
  std::string_view header;
  TimeOf time_of;
};

std::vector<CopiedFile> copied_files(const fs::path& own_journal, const ClassMembership& m) {
  const fs::path folder = learner_folder(m);
  return {{own_journal, folder / "journal.csv", kHeader, journal_time},
          {keys_path(own_journal), folder / "keys.csv", kKeysHeader, keys_time}};
}

/// The end of a copy: the last race it holds and how many times in a row it stands there.
struct CopyEnd {
  std::string last;  ///< empty: the copy holds no race
  long repeats = 0;
  std::string fault;  ///< what is in the copy cannot be known
};

CopyEnd copy_end(const CopiedFile& file) {
  CopyEnd end;
  runtime::LineReader in(file.copy);
  if (!in.opened()) {
    if (!in.missing()) end.fault = in.fault();
    return end;
  }
  const bool passed = in.start_near_end(kTailBytes);
  std::string line;
  for (runtime::LineReader::Read r; (r = in.next(line)) != runtime::LineReader::Read::kEnd;) {
    if (r == runtime::LineReader::Read::kFailed) {
      end.fault = in.fault();
      return end;
    }
    if (r != runtime::LineReader::Read::kLine || !file.time_of(line)) continue;
    if (line == end.last) {
      ++end.repeats;
    } else {
      end.last = line;
      end.repeats = 1;
    }
  }
  if (passed && end.last.empty()) end.fault = _("its last lines are damaged");
  return end;
}

/// What the copy lacks: the races of the learner's own file after those the copy ends with,
/// from `joined` on, as lines. `found` says whether the copy's last race is in the own file.
/// Only the lines from the copy's last race on are read as races: a long journal costs its
/// reading, not the reading of every race in it at each race.
std::string missing_lines(const CopiedFile& file, const CopyEnd& end, std::int64_t joined,
                          bool& found, std::string& fault) {
  found = end.last.empty();
  runtime::LineReader in(file.own);
  if (!in.opened()) {
    if (!in.missing()) fault = unread(file.own, in.fault());
    return {};
  }
  std::vector<std::string> from_last;  // from the last run of the copy's last race on
  bool after_last = false;             // the race before was the copy's last
  std::string line;
  for (runtime::LineReader::Read r; (r = in.next(line)) != runtime::LineReader::Read::kEnd;) {
    if (r == runtime::LineReader::Read::kFailed) {
      fault = unread(file.own, in.fault());
      return {};
    }
    if (r != runtime::LineReader::Read::kLine) continue;
    const bool is_last = !end.last.empty() && line == end.last;
    if (is_last && !after_last) {
      from_last.clear();  // the copy holds every race up to here
      found = true;
    }
    // A damaged line between two of them leaves them in a row, as the copy holds them.
    if (is_last) {
      after_last = true;
    } else if (after_last && file.time_of(line)) {
      after_last = false;
    }
    from_last.push_back(line);
  }
  std::string lines;
  long run = 0;  // the copy's last race in a row at the start, up to here
  bool in_run = !end.last.empty();
  for (const std::string& race : from_last) {
    const std::optional<std::string> time = file.time_of(race);
    if (!time) continue;
    if (in_run && race == end.last && ++run <= end.repeats) continue;
    in_run = false;
    if (seconds_of(*time).value_or(0) >= joined) lines.append(race).push_back('\n');
  }
  return lines;
}

std::string foreign_line(const CopiedFile& file) {
  return platform::printed(
      _("%s holds races that are not in %s (another learner's, or a journal begun afresh)"),
      file.copy.c_str(), file.own.c_str());
}

}  // namespace

fs::path membership_path(const char* xdg_config_home, const char* home) {
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/')
    return fs::path(xdg_config_home) / "keywise" / "class";
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".config" / "keywise" / "class";
  return {};
}

std::string refused_name(std::string_view name) {
  if (name.empty()) return _("a learner's name cannot be empty");
  if (name.size() > kMostNameBytes)
    return platform::printed(_("a learner's name has at most %zu bytes"), kMostNameBytes);
  if (name.front() == '.') return _("a learner's name cannot begin with '.'");
  for (const char c : name) {
    if (c == '/') return _("a learner's name cannot hold '/'");
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return _("a learner's name cannot hold a control character");
  }
  return {};
}

std::string membership_text(const ClassMembership& m) {
  return "folder " + m.folder.string() + "\nname " + m.name + "\njoined " + m.joined + "\n";
}

std::optional<ClassMembership> parse_membership(std::string_view text, std::string& error) {
  ClassMembership m;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    const auto fail = [&](const std::string& what) {
      error = std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    const std::string_view value = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) return fail(_("holds a NUL byte"));
    if (word == "folder") {
      if (value.empty() || value.front() != '/') return fail(_("the folder is no absolute path"));
      m.folder = value;
    } else if (word == "name") {
      if (std::string why = refused_name(value); !why.empty()) return fail(why);
      m.name = value;
    } else if (word == "joined") {
      if (!valid_time(value) || !seconds_of(value)) return fail(_("the time is not a race's time"));
      m.joined = value;
    } else {
      // TRANSLATORS: folder, name and joined are the words of the file, which stay as they are.
      return fail(_("neither \"folder PATH\", \"name NAME\" nor \"joined TIME\""));
    }
  }
  if (m.folder.empty() || m.name.empty() || m.joined.empty()) {
    error = std::to_string(number) + ": " +
            _("the folder, the name and the time of joining are needed");
    return std::nullopt;
  }
  return m;
}

std::optional<ClassMembership> read_membership(const fs::path& file, std::string& error) {
  error.clear();
  std::error_code ec;
  if (file.empty() || !fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
  std::string fault;
  const std::optional<std::string> text =
      runtime::read_regular_file(file, fault, kMostMembershipBytes);
  if (!text) {
    error = file.string() + ": " + fault;
    return std::nullopt;
  }
  std::optional<ClassMembership> m = parse_membership(*text, fault);
  if (!m) error = file.string() + ":" + fault;
  return m;
}

fs::path learner_folder(const ClassMembership& m) {
  return m.folder / m.name;
}

std::vector<std::string> copy_to_class(const fs::path& own_journal, const ClassMembership& m) {
  std::vector<std::string> faults;
  if (own_journal.empty()) return faults;
  const fs::path folder = learner_folder(m);
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) {
    faults.push_back(
        platform::printed(_("cannot copy to %s: the folder is not there"), folder.c_str()));
    return faults;
  }
  const std::int64_t joined = seconds_of(m.joined).value_or(0);
  for (const CopiedFile& file : copied_files(own_journal, m)) {
    const auto fail = [&](const std::string& cause) {
      faults.push_back(
          platform::printed(_("cannot copy to %s: %s"), file.copy.c_str(), cause.c_str()));
    };
    const CopyEnd end = copy_end(file);
    if (!end.fault.empty()) {
      fail(end.fault);
      continue;
    }
    bool found = false;
    std::string fault;
    const std::string lines = missing_lines(file, end, joined, found, fault);
    if (!fault.empty()) {
      fail(fault);
    } else if (!found) {
      faults.push_back(foreign_line(file));
    } else if (!lines.empty()) {
      if (std::string cause =
              runtime::append_to_file(file.copy, lines, std::string(file.header) + '\n',
                                      {.make_directories = false, .lock = false});
          !cause.empty())
        fail(cause);
    }
  }
  return faults;
}

std::string foreign_copy(const fs::path& own_journal, const ClassMembership& m) {
  for (const CopiedFile& file : copied_files(own_journal, m)) {
    const CopyEnd end = copy_end(file);
    if (!end.fault.empty()) return unread(file.copy, end.fault);
    bool found = false;
    std::string fault;
    missing_lines(file, end, 0, found, fault);
    if (!fault.empty()) return fault;
    if (!found) return foreign_line(file);
  }
  return {};
}

}  // namespace kw::journal
