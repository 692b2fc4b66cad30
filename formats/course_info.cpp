#include "formats/course_info.h"

#include <array>
#include <fstream>
#include <sstream>

namespace kw::formats {
namespace {

/// The number of characters of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::size_t> utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = lead < 0x80                   ? 0
                        : lead >= 0xC2 && lead < 0xE0 ? 1
                        : lead >= 0xE0 && lead < 0xF0 ? 2
                        : lead >= 0xF0 && lead < 0xF5 ? 3
                                                      : 4;
    if (extra == 4 || i + extra >= text.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    i += extra + 1;
  }
  return count;
}

/// What is wrong with a title or an about line, or the empty text.
std::string text_fault(std::string_view key, std::string_view value, std::size_t limit) {
  if (value.empty()) return std::string(key) + " is empty";
  for (char c : value) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      return std::string(key) + " holds a control character";
    }
  }
  auto length = utf8_length(value);
  if (!length) return std::string(key) + " is not UTF-8 text";
  if (*length > limit) {
    return std::string(key) + " has " + std::to_string(*length) + " characters, at most " +
           std::to_string(limit);
  }
  return "";
}

std::string name_fault(std::string_view name) {
  if (name.empty()) return "name is empty";
  if (name.size() > kMaxCourseNameLength) {
    return "name has " + std::to_string(name.size()) + " characters, at most " +
           std::to_string(kMaxCourseNameLength);
  }
  if (name.front() == '-') return "name \"" + std::string(name) + "\" starts with \"-\"";
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
      return "name \"" + std::string(name) + "\" may hold only small letters, digits and \"-\"";
    }
  }
  return "";
}

}  // namespace

std::string course_value_fault(std::string_view key, std::string_view value) {
  if (key == "name") return name_fault(value);
  return text_fault(key, value, key == "title" ? kMaxCourseTitleLength : kMaxCourseAboutLength);
}

std::optional<CourseInfo> parse_course_info(std::string_view text, const std::string& file,
                                            std::string& error) {
  CourseInfo info;
  struct Key {
    const char* key;
    std::string CourseInfo::*value;
    int line = 0;  ///< where it was given; 0 = not yet
  };
  std::array<Key, 3> keys = {Key{"name", &CourseInfo::name}, Key{"title", &CourseInfo::title},
                             Key{"about", &CourseInfo::about}};
  auto fail = [&](int line, const std::string& message) {
    error = file + ":" + std::to_string(line) + ": " + message;
    return std::nullopt;
  };
  int line = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (row.ends_with('\r')) row.remove_suffix(1);
    std::size_t equals = row.find('=');
    if (equals == std::string_view::npos) {
      return fail(line, "expected \"key=value\", found \"" + std::string(row) + "\"");
    }
    std::string_view key = row.substr(0, equals);
    std::string_view value = row.substr(equals + 1);
    Key* found = nullptr;
    for (Key& k : keys) {
      if (key == k.key) found = &k;
    }
    if (!found) return fail(line, "unknown key \"" + std::string(key) + "\"");
    if (found->line != 0) {
      return fail(line, std::string(found->key) + " is given twice (first on line " +
                            std::to_string(found->line) + ")");
    }
    found->line = line;
    if (std::string fault = course_value_fault(key, value); !fault.empty())
      return fail(line, fault);
    info.*found->value = std::string(value);
  }
  for (const Key& k : keys) {
    if (k.line == 0) return fail(line + 1, std::string(k.key) + "= is missing");
  }
  return info;
}

std::optional<CourseInfo> read_course_info(const std::filesystem::path& dir, std::string& error) {
  const std::filesystem::path path = dir / kCourseInfoFile;
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (std::filesystem::is_regular_file(path, ec) && in) text << in.rdbuf();
  if (!std::filesystem::is_regular_file(path, ec) || !in || in.bad()) {
    error = path.string() + ":1: cannot read the file";
    return std::nullopt;
  }
  return parse_course_info(text.str(), path.string(), error);
}

std::string course_info_text(const CourseInfo& info) {
  return "name=" + info.name + "\ntitle=" + info.title + "\nabout=" + info.about + "\n";
}

}  // namespace kw::formats
