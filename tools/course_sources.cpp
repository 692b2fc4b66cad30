/*
 * Follows a course's `extends:` lines from directory to directory and keeps the resulting chain,
 * the course itself first and its furthest base last. The constructor reads each "course.txt" on
 * the way, keeps the info of the first alone and ends the walk at a missing base or a loop. The
 * lookups then search that chain in order, so a course's own file comes before its base's.
 */
#include "tools/course_sources.h"

#include <algorithm>

#include "platform/translation.h"
#include "tools/course_build.h"
#include "tools/source_file.h"

namespace kw::tools {
namespace {

namespace fs = std::filesystem;

/// What one "course.txt" source says: the info and the base it extends, if any.
struct CourseSource {
  formats::CourseInfo info;
  std::optional<std::string> extends;
  // Holds the real line only when `extends` is set, so that a fault in the base can be named
  // there.
  int extends_line = 1;
};

CourseSource read_course_source(const Source& source) {
  report_unknown_keys(source, {"name", "title", "about", "language", "extends"});
  CourseSource out;
  for (auto [key, value] : {std::pair{"name", &formats::CourseInfo::name},
                            std::pair{"title", &formats::CourseInfo::title},
                            std::pair{"about", &formats::CourseInfo::about}}) {
    if (const SourceLine* at = single_line(source, key)) {
      out.info.*value = source.unicode_text(at->value);
      std::string fault = formats::course_value_fault(key, out.info.*value);
      if (!fault.empty()) source.fault(at->line, fault);
    }
  }
  // The language it teaches, if it says: a course extending it says its own.
  auto languages = lines_with(source, "language");
  // The fault goes to the second line; the first is still the one used below.
  if (languages.size() > 1) report_given_twice(source, *languages[1]);
  if (!languages.empty()) {
    out.info.language = source.unicode_text(languages[0]->value);
    std::string fault = formats::course_value_fault("language", out.info.language);
    if (!fault.empty()) source.fault(languages[0]->line, fault);
  }
  auto bases = lines_with(source, "extends");
  if (bases.size() > 1) report_given_twice(source, *bases[1]);
  if (!bases.empty()) {
    out.extends = source.unicode_text(bases[0]->value);
    out.extends_line = bases[0]->line;
    // A base is named by the same rules as a course, hence the key "name" here.
    std::string fault = formats::course_value_fault("name", *out.extends);
    // TRANSLATORS: %s is what is wrong with the base course's name ("name is empty").
    if (!fault.empty())
      source.fault(out.extends_line, platform::printed(_("the base's %s"), fault.c_str()));
  }
  return out;
}

}  // namespace

CourseSources::CourseSources(const fs::path& dir, Faults& faults) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    faults.add_file(dir.string(), _("is not a directory"));
    return;
  }
  std::size_t errors = faults.errors();
  fs::path at = dir.lexically_normal();
  // A path such as "mine/" ends in an empty filename, and its parent would be "mine" itself
  // instead of the directory beside it.
  if (at.filename().empty()) at = at.parent_path();
  for (;;) {
    chain_.push_back(at);
    Source source(at / kCourseSourceFile, faults);
    CourseSource course = read_course_source(source);
    if (chain_.size() == 1) info_ = course.info;
    if (!course.extends) break;
    // The base stands beside the course ("." and ".." name no directory beside it).
    fs::path parent = at.filename() == "." || at.filename() == ".."
                          ? fs::absolute(at).lexically_normal().parent_path().parent_path()
                          : at.parent_path();
    fs::path base = parent / *course.extends;
    auto same = [&](const fs::path& p) { return fs::equivalent(p, base, ec); };
    // Compares the directories themselves, not their spelling, so a link back is found too. With a
    // extending b and b extending a, the chain is a, b when a turns up again; without this test
    // the loop would not end.
    if (std::ranges::any_of(chain_, same)) {
      source.fault(
          course.extends_line,
          platform::printed(_("extends \"%s\": a course may not extend itself, directly or "
                              "through its bases"),
                            course.extends->c_str()));
      break;
    }
    if (!fs::is_directory(base, ec)) {
      source.fault(course.extends_line,
                   platform::printed(_("extends \"%s\", but %s is no directory"),
                                     course.extends->c_str(), base.c_str()));
      break;
    }
    at = base;
  }
  // Compared with the count at the start, so errors already in `faults` do not count against this
  // course.
  usable_ = faults.errors() == errors;
}

// Gives each directory's file of that name, the course's own first, or nothing when none has it.
std::vector<fs::path> CourseSources::files(const std::string& name) const {
  std::error_code ec;
  std::vector<fs::path> found;
  for (const fs::path& dir : chain_) {
    if (fs::exists(dir / name, ec)) found.push_back(dir / name);
  }
  return found;
}

fs::path CourseSources::file(const std::string& name) const {
  std::error_code ec;
  for (const fs::path& dir : chain_) {
    if (fs::exists(dir / name, ec)) return dir / name;
  }
  // When no directory has the file, the path it would have in the course itself is returned, so
  // the result need not exist.
  return chain_.empty() ? fs::path(name) : chain_.front() / name;
}

}  // namespace kw::tools
