/*
 * Parses, checks and writes the key=value text that describes a course. The parser walks the text
 * line by line, finds each key in a small table and hands the value to course_value_fault, which
 * picks the rule for that key. The fault functions answer with a message, or with the empty string
 * when the value is good. Parsing stops at the first fault; the two outer functions put the file
 * and line before its message, or first fetch the text from a directory.
 */
#include "formats/course_info.h"

#include <algorithm>
#include <array>

#include "formats/cp437_text.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/regular_file.h"

namespace kw::formats {
namespace {

/// The fault of the value of `key` that has `count` characters, more than `limit`.
std::string too_long(const std::string& key, std::size_t count, std::size_t limit) {
  // The count of characters found, not the limit, chooses between singular and plural.
  return platform::printed(
      ngettext("%s has %zu character, at most %zu", "%s has %zu characters, at most %zu", count),
      key.c_str(), count, limit);
}

/// What is wrong with a title or an about line, or the empty text.
std::string text_fault(std::string_view key, std::string_view value, std::size_t limit) {
  const std::string name(key);
  // TRANSLATORS: %s in the faults of course.txt is one of its keys (name, title, about), which
  // stay as they are.
  if (value.empty()) return platform::printed(C_("key of course.txt", "%s is empty"), name.c_str());
  // Looking at single bytes is enough, even before the text is known to be UTF-8: the bytes of a
  // longer character are all 128 or more, so none is mistaken for a control character. A tab is
  // refused here as well.
  for (char c : value) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      return platform::printed(C_("key of course.txt", "%s holds a control character"),
                               name.c_str());
    }
  }
  // The limit is in characters, so the text has to be decoded to be counted: eight "é" are 16
  // bytes but count as 8.
  auto points = utf8_code_points(value);
  if (!points)
    return platform::printed(C_("key of course.txt", "%s is not UTF-8 text"), name.c_str());
  if (points->size() > limit) return too_long(name, points->size(), limit);
  return "";
}

std::string name_fault(std::string_view name) {
  if (name.empty()) return platform::printed(C_("key of course.txt", "%s is empty"), "name");
  // This counts bytes, which equals characters for the names that the loop below lets through.
  if (name.size() > kMaxCourseNameLength)
    return too_long("name", name.size(), kMaxCourseNameLength);
  // Needs its own test, because the loop below accepts "-" at any place.
  if (name.front() == '-') {
    return platform::printed(_("name \"%s\" starts with \"-\""), platform::printable(name).c_str());
  }
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
      return platform::printed(_("name \"%s\" may hold only small letters, digits and \"-\""),
                               platform::printable(name).c_str());
    }
  }
  return "";
}

// A language as gettext names it: two or three small letters, and a territory of two capitals
// after "_".
std::string language_fault(std::string_view language) {
  // Without "_" the position is npos, so the whole text becomes the code and "AA" stands in as a
  // territory that passes. "pt_BR" splits into "pt" and "BR"; "fr_" leaves an empty territory,
  // which fails on its size.
  const std::size_t letters = language.find('_');
  const std::string_view code = language.substr(0, letters);
  const std::string_view territory =
      letters == std::string_view::npos ? "AA" : language.substr(letters + 1);
  const auto all = [](std::string_view part, char from, char to) {
    return std::all_of(part.begin(), part.end(), [&](char c) { return c >= from && c <= to; });
  };
  // The sizes must be tested too, since all_of is true for an empty part.
  if (code.size() < 2 || code.size() > 3 || !all(code, 'a', 'z') || territory.size() != 2 ||
      !all(territory, 'A', 'Z'))
    return platform::printed(_("language \"%s\" is not a language code such as \"fr\" or "
                               "\"pt_BR\""),
                             platform::printable(language).c_str());
  return "";
}

}  // namespace

std::string course_value_fault(std::string_view key, std::string_view value) {
  if (key == "name") return name_fault(value);
  if (key == "language") return language_fault(value);
  // A key other than "title" gets the limit of an about line, so the caller has to make sure that
  // the key is a known one.
  return text_fault(key, value, key == "title" ? kMaxCourseTitleLength : kMaxCourseAboutLength);
}

std::optional<CourseInfo> parse_course_info(std::string_view text, FormatFault& fault) {
  CourseInfo info;
  // Ties each key to the member it fills, so one loop serves all four. The line doubles as the
  // mark that the key has been seen.
  struct Key {
    const char* key;
    std::string CourseInfo::*value;
    int line = 0;  ///< where it was given; 0 = not yet
  };
  std::array<Key, 4> keys = {Key{"name", &CourseInfo::name}, Key{"title", &CourseInfo::title},
                             Key{"about", &CourseInfo::about},
                             Key{"language", &CourseInfo::language}};
  // Fills the caller's fault and gives back the empty result, so that "return fail(...)" does
  // both.
  auto fail = [&](int line, const std::string& message) {
    fault = {line, message};
    return std::nullopt;
  };
  int line = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line end. When it has one, start lands on text.size() and the
    // loop ends without an extra empty row.
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    start = end + 1;
    ++line;
    // Takes off the first half of a CR LF line end, which would otherwise be refused as a control
    // character in the value.
    if (row.ends_with('\r')) row.remove_suffix(1);
    // Only the first "=" divides the line, so "title=a=b" gives the value "a=b". Blanks are kept:
    // "name =x" has the unknown key "name ".
    std::size_t equals = row.find('=');
    if (equals == std::string_view::npos) {
      return fail(line, platform::printed(_("expected \"key=value\", found \"%s\""),
                                          platform::printable(row).c_str()));
    }
    std::string_view key = row.substr(0, equals);
    std::string_view value = row.substr(equals + 1);
    Key* found = nullptr;
    for (Key& k : keys) {
      if (key == k.key) found = &k;
    }
    if (!found) {
      return fail(line,
                  platform::printed(_("unknown key \"%s\""), platform::printable(key).c_str()));
    }
    // Comes before the value check, so a repeated key is reported as such even when its second
    // value is bad too.
    if (found->line != 0) {
      return fail(line, platform::printed(_("%s is given twice (first on line %d)"), found->key,
                                          found->line));
    }
    found->line = line;
    // This string hides the parameter of the same name, but fail captured the parameter earlier
    // and still fills that one.
    if (std::string fault = course_value_fault(key, value); !fault.empty())
      return fail(line, fault);
    info.*found->value = std::string(value);
  }
  for (const Key& k : keys) {
    if (k.line == 0 && k.value != &CourseInfo::language)
      return fail(line + 1, platform::printed(_("%s= is missing"), k.key));
  }
  return info;
}

std::optional<CourseInfo> parse_course_info(std::string_view text, const std::string& file,
                                            std::string& error) {
  FormatFault fault;
  std::optional<CourseInfo> info = parse_course_info(text, fault);
  // The error is written only on failure; after a success it keeps what it held before.
  if (!info) error = file + ":" + std::to_string(fault.line) + ": " + fault.message;
  return info;
}

std::optional<CourseInfo> read_course_info(const std::filesystem::path& dir, std::string& error) {
  const std::filesystem::path path = dir / kCourseInfoFile;
  std::string fault;
  const std::optional<std::string> text = runtime::read_regular_file(path, fault);
  if (!text) {
    error = path.string() + ":1: " + _("cannot read the file");
    return std::nullopt;
  }
  return parse_course_info(*text, path.string(), error);
}

std::string course_info_text(const CourseInfo& info) {
  // An empty language must leave its line out, because the parser refuses "language=" without a
  // value. Nothing is checked here: the text reads back only if each value passes
  // course_value_fault.
  return "name=" + info.name + "\ntitle=" + info.title + "\nabout=" + info.about + "\n" +
         (info.language.empty() ? "" : "language=" + info.language + "\n");
}

}  // namespace kw::formats
