/*
 * Looks up course files by scanning the directory on each call, since letter case must not matter,
 * and returns their bytes whole. An absent file and an unreadable one both give nothing, but only
 * the second records a fault in the reading step. The requiring calls therefore test for presence
 * first and add the missing-file fault themselves.
 */
#include "tools/course_dir.h"

#include <algorithm>
#include <cctype>

#include "platform/translation.h"
#include "runtime/field_reader.h"
#include "runtime/regular_file.h"

namespace kw::tools {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter for bytes above 127: tolower is undefined for a negative char.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Of two names that differ only in case, the first in directory order wins, and that order is
// unspecified.
std::filesystem::path CourseDir::find(std::string_view name) const {
  std::error_code error;
  std::filesystem::directory_iterator entry(directory_, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (same_name(entry->path().filename().string(), name)) return entry->path();
  }
  return {};
}

bool CourseDir::has(std::string_view name) const {
  return !find(name).empty();
}

std::optional<std::string> CourseDir::read_bytes(std::string_view name, Faults& faults) const {
  const std::filesystem::path path = find(name);
  if (path.empty()) return std::nullopt;
  std::string fault;
  std::optional<std::string> bytes = runtime::read_regular_file(path, fault);
  // Reports the name as spelled on disk, which may differ in case from the one asked for.
  if (!bytes) faults.add_file(path.filename().string(), fault);
  return bytes;
}

std::optional<std::string> CourseDir::read(std::string_view name, Faults& faults) const {
  std::optional<std::string> bytes = read_bytes(name, faults);
  if (!bytes) return std::nullopt;
  // The programs refuse the whole file at such a line.
  if (const std::optional<int> line = runtime::overlong_line(*bytes)) {
    faults.add(find(name).filename().string(), *line, runtime::kOverlongLine);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> CourseDir::require(std::string_view name, Faults& faults) const {
  if (!has(name)) {
    faults.add(std::string(name), 1, _("file is missing"));
    return std::nullopt;
  }
  return read(name, faults);
}

std::optional<std::string> CourseDir::require_records(std::string_view name, Faults& faults) const {
  if (!has(name)) {
    faults.add(std::string(name), 1, _("file is missing"));
    return std::nullopt;
  }
  // Skips the line-length test, which would take records without line ends for one long line.
  return read_bytes(name, faults);
}

}  // namespace kw::tools
