// "SRTKW.DAT" (menu and panels) and "ENDKW.DAT" (closing lines) from their sources.

#include "tools/course_build.h"

namespace kw::tools {
namespace {

constexpr const char* kHeaderKeys[] = {"name",         "prefix",      "spare", "index",
                                       "menu_message", "menu_prompt", "title", "options_message"};

/// Panel records: "row=R col=C | left text | right text", `count` of them.
std::string panel_records(const Source& source, const std::string& key, std::size_t count) {
  auto records = lines_with(source, key);
  if (records.size() != count) {
    source.fault(records.empty() ? 1 : records.back()->line,
                 "\"" + key + ":\" needs " + std::to_string(count) + " records, found " +
                     std::to_string(records.size()));
  }
  std::string out;
  for (const SourceLine* at : records) {
    auto parts = source.fields(*at, 3);
    NamedNumbers place = source.numbers(*at, parts[0]);
    out += std::to_string(place.get("row")) + "," + std::to_string(place.get("col")) + "," +
           quoted(source, *at, source.text(*at, parts[1])) + "," +
           quoted(source, *at, source.text(*at, parts[2])) + "\r\n";
    source.report_unused(*at, place);
  }
  return out;
}

}  // namespace

void build_menu_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults) {
  Source menu(src / "menu.txt", faults);
  std::vector<std::string> known(std::begin(kHeaderKeys), std::end(kHeaderKeys));
  known.insert(known.end(), {"item", "keys", "options"});
  report_unknown_keys(menu, known);
  std::string out;
  for (const char* key : kHeaderKeys) {
    const SourceLine* at = single_line(menu, key);
    if (at) out += quoted(menu, *at, menu.text(*at, at->value)) + "\r\n";
  }
  auto items = lines_with(menu, "item");
  out += std::to_string(items.size()) + "\r\n";
  for (const SourceLine* at : items) {
    auto parts = menu.fields(*at, 2);
    out += quoted(menu, *at, menu.text(*at, parts[0])) + "," +
           quoted(menu, *at, menu.text(*at, parts[1])) + "\r\n";
  }
  out += panel_records(menu, "keys", 6);
  out += panel_records(menu, "options", 7);
  files["SRTKW.DAT"] = out;

  Source closing(src / "closing.txt", faults);
  report_unknown_keys(closing, {"line"});
  std::string lines;
  for (const SourceLine* at : lines_with(closing, "line")) {
    lines += quoted(closing, *at, closing.text(*at, at->value)) + "\r\n";
  }
  files["ENDKW.DAT"] = lines + "X999\r\n";
}

}  // namespace kw::tools
