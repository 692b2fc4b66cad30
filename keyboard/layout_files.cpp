/*
 * Gathers keyboard layouts from the texts built into the program and from the user's directory,
 * and picks one by name, by locale or by file path. Each source goes through the same parser, and
 * a layout that fails leaves a message in the list instead of stopping the others. Lists hold one
 * layout per name and are sorted by it, so later lookups give the same answer on every run.
 */
#include "keyboard/layout_files.h"

#include <algorithm>
#include <system_error>

#include "keyboard/layout_text.h"
#include "keyboard/shipped_layouts.h"
#include "platform/translation.h"
#include "runtime/handover.h"
#include "runtime/line_reader.h"

namespace kw::keyboard {
namespace fs = std::filesystem;
namespace {

// Keeps names unique: a layout added later replaces an earlier one of the same name, which is how
// a user's file takes the place of a shipped layout.
void put(LayoutList& list, Layout layout) {
  const auto same = std::find_if(list.layouts.begin(), list.layouts.end(),
                                 [&](const Layout& l) { return l.name == layout.name; });
  if (same != list.layouts.end())
    *same = std::move(layout);
  else
    list.layouts.push_back(std::move(layout));
}

void sort_by_name(LayoutList& list) {
  std::sort(list.layouts.begin(), list.layouts.end(),
            [](const Layout& a, const Layout& b) { return a.name < b.name; });
}

}  // namespace

LayoutList shipped_layouts() {
  LayoutList list;
  for (const ShippedLayout& shipped : kShippedLayouts) {
    std::string fault;
    if (auto layout = parse_layout(shipped.text, shipped.file, fault))
      put(list, std::move(*layout));
    else
      list.faults.push_back(fault);
  }
  sort_by_name(list);
  return list;
}

LayoutList available_layouts(const fs::path& user_dir) {
  LayoutList list = shipped_layouts();
  std::error_code error;
  std::vector<fs::path> files;
  // With the error code, a missing or unreadable directory ends the loop instead of throwing, and
  // the files found so far are kept.
  for (fs::directory_iterator it(user_dir, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".layout") files.push_back(it->path());
  }
  // A directory lists its files in no fixed order. Sorting settles which of two files with the
  // same layout name wins, namely the last, and the order of the faults.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string fault;
    if (auto layout = read_layout_file(file, fault))
      put(list, std::move(*layout));
    else
      list.faults.push_back(fault);
  }
  sort_by_name(list);
  return list;
}

// The pointer leads into `list` and holds only while that list lives unchanged.
const Layout* layout_named(const LayoutList& list, const std::string& name) {
  for (const Layout& layout : list.layouts) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

std::optional<std::string> layout_for_locale(const LayoutList& list, const std::string& locale) {
  // "en_GB.UTF-8" becomes "en_GB" here and "en" on the next line; without a dot or @ the whole
  // name stays.
  const std::string plain = locale.substr(0, locale.find_first_of(".@"));
  const std::string language = plain.substr(0, plain.find('_'));
  if (language.empty() || plain == "C" || plain == "POSIX") return std::nullopt;
  // The full name is tried on all layouts before the bare language, so that "en_GB" is not taken
  // by a layout that lists only "en".
  for (const std::string& wanted : {plain, language}) {
    for (const Layout& layout : list.layouts) {
      if (std::find(layout.locales.begin(), layout.locales.end(), wanted) != layout.locales.end())
        return layout.name;
    }
  }
  return std::nullopt;
}

std::optional<Layout> guide_layout(const std::string& value, std::string& fault) {
  // Only a whole path reaches a user's file; any other value is looked up among the shipped names
  // alone.
  if (fs::path(value).is_absolute()) return read_layout_file(value, fault);
  const LayoutList shipped = shipped_layouts();
  // Returned as a copy, since the list ends with this function.
  if (const Layout* layout = layout_named(shipped, value)) return *layout;
  fault = std::string(runtime::kGuideVariable) + ": no shipped layout is named \"" + value + "\"";
  return std::nullopt;
}

std::optional<Layout> read_layout_file(const fs::path& path, std::string& fault) {
  runtime::LineReader in(path);
  if (!in.opened()) {
    fault = path.string() + ": " + in.fault();
    return std::nullopt;
  }
  // To the parser a failed read looks like the end of the file, so it might accept the first part
  // or report a misleading fault. A reason noted here therefore overrides both its result and its
  // message.
  std::string stopped;  // why the file could not be read to its end
  auto layout = read_layout_lines(
      [&](std::string& line) {
        const runtime::LineReader::Read read = in.next(line);
        if (read == runtime::LineReader::Read::kOverlong)
          stopped = in.at_line(_("the line is longer than 64 KiB"));
        if (read == runtime::LineReader::Read::kFailed)
          stopped =
              platform::printed(_("%s: cannot be read: %s"), path.c_str(), in.fault().c_str());
        return read == runtime::LineReader::Read::kLine;
      },
      path.string(), fault);
  if (stopped.empty()) return layout;
  fault = stopped;
  return std::nullopt;
}

}  // namespace kw::keyboard
