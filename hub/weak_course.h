#pragma once
// "Practise my weak keys": the keys due from the model of each key (journal/key_model.h), and
// the course written for them in the user's state directory. The course is the course in use
// with race lines and a welcome page of its own, built and checked as `kwcourse` builds a
// course that extends a built one, so that its pages, colours and settings work unchanged;
// its races are recorded under a name of its own, the base's with "-weak" behind it.
//
//     STATE/weak/everyday-weak/        the course, started in place of the course in use
//     STATE/weak/everyday-weak.base    the directory of the course it extends

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hub/weak_keys.h"
#include "keyboard/layout.h"

namespace kw::hub {

/// The name of the weak-key course of the course named `base`.
std::string weak_course_name(const std::string& base);

/// The course that the course in `dir` extends when it is a weak-key course written in
/// `state_dir`; `dir` itself when it is not.
std::filesystem::path base_course_of(const std::filesystem::path& dir,
                                     const std::filesystem::path& state_dir);

/// A weak-key course written.
struct WeakCourse {
  std::filesystem::path directory;
  std::string name;                  ///< as its races are recorded
  std::vector<std::string> drilled;  ///< the keys its lines drill, UTF-8
};

/// What to make the course from besides the keys.
struct WeakCourseInputs {
  std::filesystem::path base;        ///< the built course it extends
  std::filesystem::path state_dir;   ///< the user's state directory of Keywise
  std::filesystem::path dictionary;  ///< the system's dictionary (may be missing)
  std::uint32_t seed = 0;            ///< picks among the words richest in the keys
  std::int64_t now = 0;              ///< for the reasons on the welcome page
};

/// Writes the weak-key course for `keys` typed on `layout`: 24 lines a level of words that
/// favour the due keys (journal/weak_lines.h), a welcome page naming the keys and why. Nothing,
/// with one line in `error`, when the base cannot be read or the course not written; a course
/// that does not build or check (which would be our fault) is not written either.
std::optional<WeakCourse> write_weak_course(const WeakCourseInputs& in, const WeakKeys& keys,
                                            const keyboard::Layout& layout, std::string& error);

/// The weak-key course for `keys` of the course in `course_dir` (or of the course it extends,
/// when it is a weak-key course itself), in the state directory of the journal at `journal`,
/// its words picked by `now`; see `write_weak_course`.
std::optional<WeakCourse> weak_course_for(const std::filesystem::path& course_dir,
                                          const std::filesystem::path& journal,
                                          const WeakKeys& keys, const keyboard::Layout& layout,
                                          std::int64_t now, std::string& error);

}  // namespace kw::hub
