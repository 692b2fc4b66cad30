// "SRTKW.DAT" (menu and panels) and "ENDKW.DAT" (closing lines) from their sources.

#include "formats/text_lines.h"
#include "formats/title_file.h"
#include "platform/translation.h"
#include "tools/course_build.h"

namespace kw::tools {
namespace {

// Turns the menu and closing sources of a course into the lines of two built files, each line
// added with the source and line number it came from. The order of the menu file comes from this
// table and the order of steps in build_menu, not from the order in the source: header lines, item
// count, items, then the two panels. Either file is built here only when take_built has not
// already supplied it.
constexpr const char* kHeaderKeys[] = {"name",         "prefix",      "spare", "index",
                                       "menu_message", "menu_prompt", "title", "options_message"};

/// Panel records: "row=R col=C | left text | right text", `count` of them.
void panel_records(const Source& source, const std::string& key, std::size_t count,
                   BuiltFile& out) {
  auto records = lines_with(source, key);
  if (records.size() != count) {
    source.fault(records.empty() ? 1 : records.back()->line,
                 platform::printed(_("\"%s:\" needs %zu records, found %zu"), key.c_str(), count,
                                   records.size()));
  }
  for (const SourceLine* at : records) {
    auto parts = source.fields(*at, 3);
    NamedNumbers place = source.numbers(*at, parts[0]);
    formats::PanelFields record{formats::written_number(place.get("row")),
                                formats::written_number(place.get("col")),
                                {source.text(*at, parts[1]), at->line},
                                {source.text(*at, parts[2]), at->line}};
    check_quotable(source, *at, record.left.text);
    check_quotable(source, *at, record.right.text);
    out.add(formats::panel_line(record), source, at->line);
    // Has to follow both get calls, so that row and col already count as used.
    source.report_unused(*at, place);
  }
}

void build_menu(const CourseSources& src, CourseFiles& files, Faults& faults) {
  // A course that extends a base may hold a menu.txt with only the lines it changes (its title,
  // say): each key it does not give comes from the base's menu.
  std::vector<Source> menus;
  for (const auto& path : src.files("menu.txt")) menus.emplace_back(path, faults);
  // Also keeps `menus` non-empty, which menus.back() below relies on. From here on the vector must
  // not grow, since menu_with hands out references into it.
  if (menus.empty()) menus.emplace_back(src.file("menu.txt"), faults);  // the file is missing
  std::vector<std::string> known(std::begin(kHeaderKeys), std::end(kHeaderKeys));
  known.insert(known.end(), {"item", "keys", "options"});
  for (const Source& menu : menus) report_unknown_keys(menu, known);
  // The choice is made per key, not per record: a course with two "item" lines replaces all the
  // items of its base. The first file holding the key wins, so the order given by src.files
  // matters.
  auto menu_with = [&](const std::string& key) -> const Source& {
    for (const Source& menu : menus) {
      if (!lines_with(menu, key).empty()) return menu;
    }
    return menus.back();
  };
  BuiltFile& out = files[formats::kTitleFileName];
  for (const char* key : kHeaderKeys) {
    const Source& menu = menu_with(key);
    const SourceLine* at = single_line(menu, key);
    if (at) out.add(quoted_line(menu, *at, menu.text(*at, at->value)), menu, at->line);
  }
  const Source& menu = menu_with("item");
  auto items = lines_with(menu, "item");
  out.add(formats::field_line({std::to_string(items.size())}), menu,
          items.empty() ? 1 : items[0]->line);
  for (const SourceLine* at : items) {
    auto parts = menu.fields(*at, 2);
    formats::MenuItemFields item{{menu.text(*at, parts[0]), at->line},
                                 {menu.text(*at, parts[1]), at->line}};
    check_quotable(menu, *at, item.key.text);
    check_quotable(menu, *at, item.name.text);
    out.add(formats::menu_item_line(item), menu, at->line);
  }
  panel_records(menu_with("keys"), "keys", 6, out);
  panel_records(menu_with("options"), "options", 7, out);
}

void build_closing(const CourseSources& src, CourseFiles& files, Faults& faults) {
  Source closing(src.file("closing.txt"), faults);
  report_unknown_keys(closing, {"line"});
  BuiltFile& lines = files[formats::kClosingFileName];
  int last = 1;
  for (const SourceLine* at : lines_with(closing, "line")) {
    lines.add(quoted_line(closing, *at, closing.text(*at, at->value)), closing, at->line);
    last = at->line;
  }
  lines.add(formats::end_mark_line(), closing, last);
}

}  // namespace

void build_menu_files(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (!take_built(src, "menu.txt", files, faults)) build_menu(src, files, faults);
  if (!take_built(src, "closing.txt", files, faults)) build_closing(src, files, faults);
}

}  // namespace kw::tools
