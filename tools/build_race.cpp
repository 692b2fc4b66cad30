// The race texts "RAND1" to "RAND3" (fixed-length records, no line ends) and the test tables
// ("TIME" files: 16 pairs of speed and count, then the 12 offered speeds).

#include <optional>

#include "formats/race_text.h"
#include "formats/test_table.h"
#include "platform/translation.h"
#include "tools/course_build.h"

namespace kw::tools {
namespace {

using platform::printed;

/// The characters an "allow:" line names: tokens of single characters written together
/// ("asdf;") or ranges ("a-z"); the blank between words is always allowed.
std::string allowed_characters(const Source& source, const SourceLine& at) {
  std::string allowed = " ";
  for (const std::string& token : tokens_of(source.text(at, at.value))) {
    // Only a hyphen in the middle of exactly three characters makes a range; "-as" or a lone "-"
    // is taken literally, which is how a hyphen itself can be allowed.
    if (token.size() == 3 && token[1] == '-') {
      if (token[0] > token[2])
        source.fault(at.line, printed(_("range \"%s\" runs backwards"), token.c_str()));
      auto code = [](char c) { return static_cast<unsigned char>(c); };
      // The int counter lets a range end at code 255 without wrapping round. "a-e" adds the codes
      // 97 to 101; "z-a" adds nothing.
      for (int c = code(token[0]); c <= code(token[2]); ++c) allowed += static_cast<char>(c);
    } else {
      allowed += token;
    }
  }
  // The string starts with the blank, so a size of 1 means that no token added anything.
  if (allowed.size() == 1) source.fault(at.line, printed(_("\"%s:\" names no character"), "allow"));
  return allowed;
}

void build_race_texts(const CourseSources& src, CourseFiles& files, Faults& faults) {
  for (int level = 1; level <= 3; ++level) {
    const std::string name = "race" + std::to_string(level) + ".txt";
    if (take_built(src, name, files, faults)) continue;
    const formats::RaceTextFile race = formats::race_text_file(static_cast<i16>(level));
    const auto length = static_cast<std::size_t>(race.record_length);
    Source source(src.file(name), faults);
    report_unknown_keys(source, {"line", "allow"});
    // Stays unset without an "allow:" line, and then any character passes; an empty set would
    // instead refuse everything.
    std::optional<std::string> allowed;
    auto allows = lines_with(source, "allow");
    if (allows.size() > 1) report_given_twice(source, *allows[1]);
    if (!allows.empty()) allowed = allowed_characters(source, *allows[0]);
    BuiltFile& out = files[race.name];
    for (const SourceLine* at : lines_with(source, "line")) {
      std::string text = source.text(*at, at->value);
      if (text.size() > length) {
        source.fault(at->line, printed(_("line has %zu characters, at most %zu for level %d"),
                                       text.size(), length, level));
      }
      // npos stands both for "no rule" and "nothing stray". Only the first stray character is
      // reported: with " asdf" allowed, "sad fig" stops at index 5, the "i".
      std::size_t stray = allowed ? text.find_first_not_of(*allowed) : std::string::npos;
      if (stray != std::string::npos) {
        source.fault(at->line, printed(_("line holds \"%c\", which level %d does not allow"),
                                       text[stray], level));
      }
      out.add(formats::race_record(race, text), source, at->line);
    }
  }
}

// One table as collected from its "table:" line onwards. `start` points into the lines of the
// Source, so the Source must outlive it.
struct TestTable {
  const SourceLine* start = nullptr;
  std::vector<std::string> names;
  BuiltFile lines;
  int pair_count = 0;
};

void build_test_tables(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (take_built(src, "timing.txt", files, faults)) return;
  Source source(src.file("timing.txt"), faults);
  std::vector<TestTable> tables;
  for (const SourceLine& at : source.lines()) {
    if (at.key == "table") {
      TestTable table{&at, {}, {}, 0};
      table.names = tokens_of(source.text(at, at.value));
      tables.push_back(table);
    } else if (tables.empty()) {
      report_before_first(source, at, "table");
    } else if (at.key == "pace") {
      NamedNumbers n = source.numbers(at, at.value);
      tables.back().lines.add(formats::table_pair_line(formats::written_number(n.get("speed")),
                                                       formats::written_number(n.get("count"))),
                              source, at.line);
      // Counted apart from `lines`, because that also receives the "offer:" line.
      ++tables.back().pair_count;
      source.report_unused(at, n);
    } else if (at.key == "offer") {
      std::vector<formats::NumberField> offered;
      for (const std::string& speed : tokens_of(source.text(at, at.value))) {
        offered.push_back(formats::written_number(source.number(at, speed)));
      }
      if (offered.size() != 12) {
        // TRANSLATORS: an "offer:" line of timing.txt names the 12 speeds a test table offers.
        source.fault(at.line, printed(_("offer 12 speeds, found %zu"), offered.size()));
      }
      // Lines keep their source order, so "offer:" belongs after the sixteen "pace:" lines to give
      // the layout described at the top.
      tables.back().lines.add(formats::offered_speeds_line(offered), source, at.line);
    } else {
      report_unknown_key(source, at);
    }
  }
  // Runs after the whole source is read, since a table ends only at the next "table:" line or the
  // end of the file.
  for (const TestTable& table : tables) {
    if (table.pair_count != 16) {
      source.fault(table.start->line, printed(_("a table needs 16 \"%s:\" lines, found %d"), "pace",
                                              table.pair_count));
    }
    // Each name gets its own copy of the same lines. A name given by two tables ends up with the
    // later one, and a table without names writes no file.
    for (const std::string& name : table.names) files[name] = table.lines;
  }
}

}  // namespace

void build_race_files(const CourseSources& src, CourseFiles& files, Faults& faults) {
  build_race_texts(src, files, faults);
  build_test_tables(src, files, faults);
}

}  // namespace kw::tools
