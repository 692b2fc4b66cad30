#include "tools/course_build.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "formats/course_info.h"
#include "formats/machine_list.h"
#include "formats/race_text.h"
#include "formats/settings_file.h"
#include "formats/setup_text.h"
#include "formats/text_lines.h"
#include "formats/title_file.h"
#include "formats/tutorial_records.h"
#include "platform/translation.h"
#include "runtime/regular_file.h"
#include "runtime/whole_file.h"
#include "tools/course_check.h"

namespace kw::tools {

void BuiltFile::add(std::string_view text, const Source& source, int line) {
  bytes += text;
  origins.push_back({source.name(), line});
}

SourcePlace BuiltFile::origin(int line) const {
  if (origins.empty()) return {};
  return origins[std::clamp<std::size_t>(line, 1, origins.size()) - 1];
}

namespace {

// Which data files are built from which source: by name, or by a name's start and ".DAT" for
// the files a source names itself (the colour schemes, the test tables).
struct BuiltFrom {
  std::string_view source;
  std::string_view file;
  bool numbered = false;  ///< `file` is the start of "CTABLE1.DAT", "TIME1B.DAT", ...
};
constexpr BuiltFrom kBuiltFrom[] = {
    {"menu.txt", formats::kTitleFileName},
    {"closing.txt", formats::kClosingFileName},
    {"lsnsec12.txt", "lsnsec12.dat"},
    {"lsnsec13.txt", "lsnsec13.dat"},
    {"lsnsec14.txt", "lsnsec14.dat"},
    {"tutorial.txt", formats::kTutorialIndexName},
    {"tutorial.txt", formats::kTutorialTextName},
    {"tutorial.txt", formats::kTutorialItemName},
    {"race1.txt", formats::kRaceTextFiles[0].name},
    {"race2.txt", formats::kRaceTextFiles[1].name},
    {"race3.txt", formats::kRaceTextFiles[2].name},
    {"timing.txt", formats::kTestTableStem, true},
    {"machines.txt", formats::kMachineListName},
    {"colours.txt", formats::kColourSchemeStem, true},
    {"setup.txt", formats::kSetupTextName},
    {"settings.txt", formats::kSettingsFileName},
};

bool built_from(const BuiltFrom& b, std::string_view name) {
  if (!b.numbered) return name == b.file;
  return name.size() > b.file.size() + 4 && name.starts_with(b.file) && name.ends_with(".DAT");
}

}  // namespace

bool is_built_file_name(std::string_view name) {
  return std::ranges::any_of(kBuiltFrom, [&](const BuiltFrom& b) { return built_from(b, name); });
}

bool take_built(const CourseSources& src, std::string_view source, CourseFiles& files,
                Faults& faults) {
  if (!src.files(std::string(source)).empty()) return false;
  bool taken = false;
  for (const std::filesystem::path& dir : src.chain()) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const bool from_source = std::ranges::any_of(kBuiltFrom, [&](const BuiltFrom& b) {
        return b.source == source && built_from(b, name);
      });
      if (!from_source || files.contains(name)) continue;
      std::string why;
      const std::optional<std::string> bytes = runtime::read_regular_file(it->path(), why);
      if (!bytes) {
        faults.add_file(it->path().string(), why);
        continue;
      }
      BuiltFile& built = files[name];
      built.bytes = *bytes;
      const auto lines = std::ranges::count(*bytes, '\n');
      for (long line = 1; line <= std::max<long>(lines, 1); ++line) {
        built.origins.push_back({it->path().string(), static_cast<int>(line)});
      }
      taken = true;
    }
  }
  return taken;
}

CourseFiles build_course(const CourseSources& src, Faults& faults) {
  CourseFiles files;
  if (!src.usable()) return files;
  Source course(src.file(kCourseSourceFile), faults);
  files[formats::kCourseInfoFile].add(formats::course_info_text(src.info()), course, 1);
  build_menu_files(src, files, faults);
  build_section_files(src, files, faults);
  build_tutorial_files(src, files, faults);
  build_race_files(src, files, faults);
  build_setup_files(src, files, faults);
  return files;
}

bool write_course(const CourseFiles& files, const std::filesystem::path& out, Faults& faults) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    faults.add_file(out.string(), _("cannot make the directory: ") + error.message());
    return false;
  }
  // Every file is written before any replaces its old one: a failure, or a signal that ends the
  // build, leaves the old course whole.
  const runtime::EndingSignalsHeld held;
  const std::size_t faults_before = faults.errors();
  bool kept_other_settings = false;
  std::vector<std::pair<std::filesystem::path, std::unique_ptr<runtime::NewVersion>>> versions;
  for (const auto& [name, built] : files) {
    const std::filesystem::path path = out / name;
    // Only a plain file there is a learner's settings; a link or anything else is no one's.
    if (name == formats::kSettingsFileName && std::filesystem::symlink_status(path, error).type() ==
                                                  std::filesystem::file_type::regular) {
      std::string why;
      kept_other_settings = runtime::read_regular_file(path, why) != built.bytes;
      continue;
    }
    auto& version = versions.emplace_back(path, std::make_unique<runtime::NewVersion>(path)).second;
    if (const auto failure = version->write(built.bytes)) {
      faults.add_file(path.string(), _("cannot be written: ") + failure->cause);
    }
  }
  if (faults.errors() > faults_before) return false;
  for (const auto& [path, version] : versions) {
    if (const auto failure = version->commit()) {
      faults.add_file(path.string(), _("cannot be written: ") + failure->cause);
    }
  }
  return kept_other_settings;
}

void check_built_course(const CourseFiles& files, Faults& faults) {
  // The checks read a course directory as the programs do, so the files go into one of their
  // own for the time of the check.
  std::string pattern = (std::filesystem::temp_directory_path() / "kwcourse-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    faults.add(pattern, 1, _("cannot make a directory to check the course in"));
    return;
  }
  const std::filesystem::path dir = pattern;
  Faults found;
  // The directory is new and the check's own, and goes once checked: no old course to keep
  // whole and no link in it, so each file is written plainly, not synced and renamed.
  for (const auto& [name, built] : files) {
    if (const std::string cause = runtime::write_scratch_file(dir / name, built.bytes);
        !cause.empty()) {
      found.add_file((dir / name).string(), _("cannot be written: ") + cause);
    }
  }
  if (found.empty()) check_course(dir, found);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  for (Fault& fault : found.list) {
    // The checks name the files as the programs open them, in any letter case.
    auto built = std::ranges::find_if(files, [&](const auto& file) {
      return std::ranges::equal(file.first, fault.file, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      });
    });
    if (built != files.end() && !built->second.origins.empty()) {
      SourcePlace place = built->second.origin(fault.line);
      fault.file = place.file;
      if (fault.line > 0) fault.line = place.line;
    }
    // Files built from one source (the three test tables) show its fault once.
    if (std::ranges::find(faults.list, fault) == faults.list.end()) {
      faults.list.push_back(std::move(fault));
    }
  }
}

std::vector<const SourceLine*> lines_with(const Source& source, const std::string& key) {
  std::vector<const SourceLine*> found;
  for (const SourceLine& line : source.lines()) {
    if (line.key == key) found.push_back(&line);
  }
  return found;
}

const SourceLine* single_line(const Source& source, const std::string& key) {
  auto found = lines_with(source, key);
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    source.fault(1, platform::printed(_("\"%s:\" is missing"), key.c_str()));
  } else {
    report_given_twice(source, *found[1]);
  }
  return nullptr;
}

void report_unknown_keys(const Source& source, const std::vector<std::string>& known) {
  for (const SourceLine& line : source.lines()) {
    if (std::ranges::find(known, line.key) == known.end()) report_unknown_key(source, line);
  }
}

void report_unknown_key(const Source& source, const SourceLine& at) {
  source.fault(at.line, platform::printed(_("unknown key \"%s:\""), at.key.c_str()));
}

void report_given_twice(const Source& source, const SourceLine& at) {
  source.fault(at.line, platform::printed(_("\"%s:\" is given twice"), at.key.c_str()));
}

void report_before_first(const Source& source, const SourceLine& at, const char* first) {
  source.fault(at.line, platform::printed(_("\"%s:\" stands before the first \"%s:\""),
                                          at.key.c_str(), first));
}

}  // namespace kw::tools
