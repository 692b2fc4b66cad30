#pragma once
// "course.txt", the file that names a built course: what the hub lists, the journal records and
// `kwcourse` writes. One "key=value" line each for the name, the title and what the course
// trains, as UTF-8 text (it is shown by the terminal, not by the emulated PC):
//
//   name=home-row
//   title=The home row
//   about=Ten keys under your fingers, then the rows above and below
//   language=fr
//
// The name is what a learner types to choose the course: small letters, digits and "-". The
// language the course teaches in ("fr", "pt_BR") may be left out; `keywise` speaks it where the
// learner has chosen no language of their own.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/course_fields.h"

namespace kw::formats {

inline constexpr char kCourseInfoFile[] = "course.txt";
inline constexpr std::size_t kMaxCourseNameLength = 32;
inline constexpr std::size_t kMaxCourseTitleLength = 40;  ///< in characters
inline constexpr std::size_t kMaxCourseAboutLength = 72;  ///< in characters: one line of a list

struct CourseInfo {
  std::string name;
  std::string title;
  std::string about;
  std::string language = {};  ///< empty: not said
  bool operator==(const CourseInfo&) const = default;
};

/// What is wrong with `value` as the value of `key` ("name", "title", "about" or "language"),
/// or the empty text.
std::string course_value_fault(std::string_view key, std::string_view value);

/// The info in `text`, the contents of a "course.txt" shown as `file` in messages; empty, with
/// "FILE:LINE: message" in `error`, when a line is not "key=value", a key is unknown or given
/// twice, one of the name, title and about is missing or empty, or a value breaks its rule.
std::optional<CourseInfo> parse_course_info(std::string_view text, const std::string& file,
                                            std::string& error);

/// As `parse_course_info`, the fault at its line.
std::optional<CourseInfo> parse_course_info(std::string_view text, FormatFault& fault);

/// As `parse_course_info` on "course.txt" in the course directory `dir`; a file that cannot be
/// read is "DIR/course.txt:1: cannot read the file".
std::optional<CourseInfo> read_course_info(const std::filesystem::path& dir, std::string& error);

/// The text of a "course.txt" that `parse_course_info` reads back as `info`.
std::string course_info_text(const CourseInfo& info);

}  // namespace kw::formats
