#include "hub/weak_course.h"

#include <algorithm>
#include <system_error>

#include "formats/course_info.h"
#include "formats/cp437_text.h"
#include "formats/race_text.h"
#include "formats/settings_file.h"
#include "hub/course_directory.h"
#include "hub/course_name.h"
#include "hub/weak_lines.h"
#include "hub/word_lists.h"
#include "journal/journal_file.h"
#include "journal/key_record.h"
#include "platform/rounding.h"
#include "platform/screen_image.h"
#include "platform/translation.h"
#include "runtime/file_table.h"
#include "runtime/regular_file.h"
#include "runtime/whole_file.h"
#include "tools/course_build.h"
#include "tools/course_sources.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

constexpr char kWeakSuffix[] = "-weak";
constexpr char kBaseNote[] = ".base";

fs::path weak_root(const fs::path& state_dir) {
  return state_dir / "weak";
}

// The course's own lines of each level, in code page 437, trailing blanks off.
std::optional<std::array<std::vector<std::string>, 3>> base_lines(const fs::path& base,
                                                                  std::string& error) {
  const runtime::FileTable files(base);
  std::array<std::vector<std::string>, 3> levels;
  for (std::size_t level = 0; level < 3; ++level) {
    const formats::RaceTextFile race = formats::kRaceTextFiles[level];
    const fs::path path = files.resolve(race.name);
    std::string fault;
    const std::optional<std::string> bytes = runtime::read_regular_file(path, fault);
    if (!bytes) {
      error = path.string() + ": " + fault;
      return std::nullopt;
    }
    for (std::string& line : formats::race_lines(race, *bytes)) {
      if (levels[level].size() == formats::kRaceTextRecords) break;
      if (!line.empty()) levels[level].push_back(std::move(line));
    }
  }
  return levels;
}

// A text of code page 437 as a source writes it: UTF-8, "{" as its code so that nothing after
// it reads as one.
std::string source_text(std::string_view cp437) {
  std::string text;
  for (char c : cp437) {
    text += c == '{' ? std::string("{123}") : platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
  }
  return text;
}

std::string race_source(const std::vector<std::string>& lines, int level) {
  std::string text =
      "# RAND" + std::to_string(level) + ": race lines made for the keys due, by keywise.\n";
  for (const std::string& line : lines) text += "line: \"" + source_text(line) + "\"\n";
  return text;
}

// The first `most` characters of the UTF-8 `text`.
std::string first_characters(std::string_view text, std::size_t most) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && n++ == most) break;
  }
  return std::string(text.substr(0, at));
}

// A text of the page (UTF-8, in the language spoken) as its source writes it: in code page 437,
// as the page shows it, a character the code page lacks as "?".
std::string page_text(std::string_view text) {
  return source_text(formats::shown_in_cp437(text));
}

// The lines of the page from row `row` on, at column `col`, for the rows of `text` that its
// translation breaks with line feeds: at most `most` of them, so that none meets the next part.
std::string page_rows(int row, int col, std::string_view text, int most) {
  std::string lines;
  for (std::size_t at = 0; at <= text.size() && most-- > 0; ++row) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines += "line: row=" + std::to_string(row) + " col=" + std::to_string(col) + " | " +
             page_text(text.substr(at, end - at)) + "\n";
    at = end + 1;
  }
  return lines;
}

// A key as the welcome page names it: a page's texts hold no double quote.
std::string key_shown(const std::string& key) {
  // TRANSLATORS: the key " as the welcome page of the weak keys names it.
  return key == "\"" ? _("the double quote") : key;
}

// The welcome page, which `practice` shows on the PC's screen of 80 columns.
std::string welcome_source(const std::string& title, const WeakKeys& keys,
                           const std::vector<const journal::KeyFigures*>& drilled,
                           std::int64_t now) {
  // TRANSLATORS: the first of the texts of the welcome page of the races made for a learner's
  // weak keys, shown on the PC's screen: no double quote in them, and a letter the PC's code
  // page lacks (an accented capital but É) shows as "?". This one stands on row 23 from column 6.
  const std::string prompt = formats::shown_in_cp437(_("Press Enter or the space bar to begin."));
  // TRANSLATORS: the heading of the welcome page, in capitals.
  const std::string heading = formats::shown_in_cp437(_("YOUR WEAK KEYS"));
  // The heading about the middle of the row; the wait for the key after the prompt.
  const auto heading_col = std::max<long>(1, 38 - static_cast<long>(heading.size()) / 2);
  const std::size_t wait_col = 6 + prompt.size() + 4;
  std::string text =
      "# lsnsec12.dat: the welcome page of the races made for the keys due, by keywise.\n"
      "page: 1 | " +
      page_text(_("Welcome to your weak keys")) +
      "\nstatus: " + page_text(_("Please press Enter or the space bar.")) +
      "\nprompt: row=23 col=6 keep=0 marker=1 | " + source_text(prompt) +
      "\nlayout: message_row=25 message_col=6 echo_row=0 echo_col=0 wait_row=23 wait_col=" +
      std::to_string(wait_col) +
      "\n"
      "timing: clear_from=99 clear_to=25 echo=0 cursor=1 wait=1\n"
      "keys: Enter Space\n"
      "line: row=2 col=" +
      std::to_string(heading_col) + " colour=14 | " + source_text(heading) + "\n";
  text += page_rows(4, 8,
                    // TRANSLATORS: two rows of at most 72 characters, broken with \n; %s is
                    // the course's title, of at most 22 characters.
                    platform::printed(_("These races are made of words of the course %s,\nchosen "
                                        "to bring the keys you are weak on again and again."),
                                      first_characters(title, 22).c_str()),
                    2);
  text += "line: row=7 col=8 colour=11 | " + page_text(_("The keys drilled")) + "\n";
  int row = 8;
  for (const journal::KeyFigures* key : drilled) {
    std::string shown = formats::shown_in_cp437(key_shown(key->key));
    shown.resize(std::max<std::size_t>(shown.size(), 4), ' ');
    text += "line: row=" + std::to_string(row++) + " col=10 | " + source_text(shown) +
            page_text(reason_of(*key, keys.target_ms, now)) + "\n";
  }
  text += "line: row=15 col=8 colour=11 | " + page_text(_("Why these keys")) + "\n";
  text += page_rows(16, 10,
                    // TRANSLATORS: four rows of at most 70 characters, broken with \n: the
                    // milliseconds a key may take, the chaser's words a minute, and the days a
                    // key may rest.
                    platform::printed(_("A key is due when a right key takes longer than %ld ms, "
                                        "the\npace of the chaser of %d words a minute of your "
                                        "last race, counting\neach miss as a key typed again; "
                                        "or when it has not been typed\nfor %ld days and is "
                                        "slower than at its best."),
                                      platform::rounded(keys.target_ms), keys.target_wpm,
                                      static_cast<long>(journal::kRestDays)),
                    4);
  text += "line: row=21 col=8 | " +
          page_text(_("At any time Ctrl+A shows the control keys and Ctrl+E the main menu.")) +
          "\n";
  return text;
}

// The data files of the course whose own sources are `written` and whose other files are the
// built course `base`'s, as `kwcourse build` builds and checks them from a directory of
// sources `sources`, which this makes (the scratch of the build, never read by anyone else).
tools::CourseFiles built_files(const fs::path& base, const fs::path& sources,
                               const std::vector<std::pair<std::string, std::string>>& written,
                               tools::Faults& faults) {
  std::error_code ec;
  fs::remove_all(sources, ec);
  fs::create_directories(sources, ec);
  if (ec) {
    faults.add_file(sources.string(), ec.message());
    return {};
  }
  for (auto it = fs::directory_iterator(base, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!tools::is_built_file_name(name) || !it->is_regular_file()) continue;
    std::string fault;
    const std::optional<std::string> bytes = runtime::read_regular_file(it->path(), fault);
    if (!bytes) {
      faults.add_file(it->path().string(), fault);
    } else if (std::string cause = runtime::write_scratch_file(sources / name, *bytes);
               !cause.empty()) {
      faults.add_file((sources / name).string(), cause);
    }
  }
  if (ec) faults.add_file(base.string(), ec.message());
  for (const auto& [name, text] : written) {
    if (!runtime::write_scratch_file(sources / name, text).empty()) {
      faults.add_file((sources / name).string(), _("cannot be written"));
    }
  }
  if (faults.errors() > 0) return {};
  const tools::CourseSources src(sources, faults);
  if (!src.usable()) return {};
  tools::CourseFiles files = tools::build_course(src, faults);
  if (faults.errors() == 0) tools::check_built_course(files, faults);
  return files;
}

}  // namespace

std::string weak_course_name(const std::string& base) {
  std::string name = base.empty() ? std::string("course") : base;
  name.resize(std::min(name.size(), formats::kMaxCourseNameLength - std::size(kWeakSuffix) + 1));
  return name + kWeakSuffix;
}

fs::path base_course_of(const fs::path& dir, const fs::path& state_dir) {
  std::error_code ec;
  if (!fs::equivalent(dir.parent_path(), weak_root(state_dir), ec)) return dir;
  std::string fault;
  const auto note = runtime::read_regular_file(
      weak_root(state_dir) / (dir.filename().string() + kBaseNote), fault);
  if (!note || note->empty()) return dir;
  return fs::path(note->substr(0, note->find('\n')));
}

std::optional<WeakCourse> write_weak_course(const WeakCourseInputs& in, const WeakKeys& keys,
                                            const keyboard::Layout& layout, std::string& error) {
  const auto levels = base_lines(in.base, error);
  if (!levels) return std::nullopt;
  std::string unread;
  const std::optional<formats::CourseInfo> info = formats::read_course_info(in.base, unread);
  const std::string base_name = info ? info->name : course_name_of(in.base);
  const std::string title = info ? info->title : base_name;

  std::vector<std::string> all_lines;
  for (const auto& level : *levels) all_lines.insert(all_lines.end(), level.begin(), level.end());
  std::vector<std::string> words = words_of(language_of(all_lines).text);
  const std::vector<std::string> more = dictionary_words(in.dictionary, words);
  words.insert(words.end(), more.begin(), more.end());

  std::vector<char> due;
  std::vector<const journal::KeyFigures*> figures;
  for (const journal::KeyFigures& key : keys.due) {
    std::string bad;
    const std::optional<std::string> code = formats::utf8_to_cp437(key.key, bad);
    if (!code || code->size() != 1) continue;
    due.push_back((*code)[0]);
    figures.push_back(&key);
  }
  std::array<std::vector<std::string>, 3> lines;
  std::vector<char> drilled;
  for (std::size_t level = 0; level < 3; ++level) {
    lines[level] = weak_key_lines(
        {.own = (*levels)[level],
         .length = static_cast<std::size_t>(formats::kRaceTextFiles[level].record_length),
         .words = words,
         .due = due},
        layout, in.seed + static_cast<std::uint32_t>(level));
    for (char key : drilled_keys(lines[level], due, layout)) {
      if (std::find(drilled.begin(), drilled.end(), key) == drilled.end()) drilled.push_back(key);
    }
  }
  WeakCourse course{.directory = weak_root(in.state_dir) / weak_course_name(base_name),
                    .name = weak_course_name(base_name),
                    .drilled = {}};
  std::vector<const journal::KeyFigures*> shown;
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (std::find(drilled.begin(), drilled.end(), due[i]) == drilled.end()) continue;
    if (shown.size() == kMostDrilledKeys) break;
    shown.push_back(figures[i]);
    course.drilled.push_back(figures[i]->key);
  }

  std::string keys_drilled;
  for (const std::string& key : course.drilled) keys_drilled += " " + key;
  const std::string about =
      // TRANSLATORS: the line of the course list (at most 72 characters) of the races made for
      // the weak keys; the keys follow the colon.
      platform::printed(_("Races made for your weak keys:%s"), keys_drilled.c_str());
  // TRANSLATORS: the title (at most 40 characters) of the races made for the weak keys.
  const std::string shown_title = platform::printed(_("Weak keys: %s"), title.c_str());
  const std::vector<std::pair<std::string, std::string>> written = {
      {"course.txt",
       "name: " + course.name +
           "\ntitle: " + first_characters(shown_title, formats::kMaxCourseTitleLength) +
           "\nabout: " + first_characters(about, formats::kMaxCourseAboutLength) + "\n"},
      {"race1.txt", race_source(lines[0], 1)},
      {"race2.txt", race_source(lines[1], 2)},
      {"race3.txt", race_source(lines[2], 3)},
      {"lsnsec12.txt", welcome_source(title, keys, shown, in.now)},
  };
  const fs::path scratch = weak_root(in.state_dir) / "sources";
  tools::Faults faults;
  const tools::CourseFiles files = built_files(in.base, scratch / course.name, written, faults);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (faults.errors() > 0) {
    const auto first = std::find_if(faults.list.begin(), faults.list.end(),
                                    [](const tools::Fault& f) { return !f.warning; });
    error = platform::printed(_("cannot write the course of your weak keys: %s"),
                              first->text().c_str());
    return std::nullopt;
  }
  for (const auto& [name, file] : files) {
    const fs::path target = course.directory / name;
    std::string fault;
    const std::optional<std::string> old = runtime::read_regular_file(target, fault);
    // The learner's settings where the course keeps them in place, and what has not changed,
    // stay as they are.
    if (old && (name == formats::kSettingsFileName || *old == file.bytes)) continue;
    if (!write_whole(target, file.bytes, error)) return std::nullopt;
  }
  if (!write_whole(weak_root(in.state_dir) / (course.name + kBaseNote),
                   fs::absolute(in.base).string() + "\n", error)) {
    return std::nullopt;
  }
  return course;
}

std::optional<WeakCourse> weak_course_for(const fs::path& course_dir, const fs::path& journal,
                                          const WeakKeys& keys, const keyboard::Layout& layout,
                                          std::int64_t now, std::string& error) {
  const fs::path state_dir = journal.parent_path();
  return write_weak_course({.base = base_course_of(course_dir, state_dir),
                            .state_dir = state_dir,
                            .dictionary = kSystemDictionary,
                            .seed = static_cast<std::uint32_t>(now),
                            .now = now},
                           keys, layout, error);
}

}  // namespace kw::hub
