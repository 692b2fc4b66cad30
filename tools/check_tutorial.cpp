// The tutorial's files: index entries and the records they name, the explanation lines, and
// each page's run of items with its "88" end before the next page's first record.

#include "formats/tutorial_index.h"
#include "formats/tutorial_records.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

/// Opens the random-access file `name` of `length`-byte records as file 1 of `files`; false,
/// and a fault naming the file, when it cannot be read.
bool open_records(const CourseDir& dir, runtime::FileTable& files, const std::string& name,
                  int length, Faults& faults) {
  if (!dir.require_records(name, faults)) return false;
  try {
    files.open_random(1, name, length);
  } catch (const runtime::RuntimeError& e) {
    faults.add_file(e.file, _("cannot be read: ") + e.message);
    return false;
  }
  return true;
}

/// The text file's records, checked; nothing when it cannot be read.
std::optional<long> check_text_file(const CourseDir& dir, Faults& faults) {
  runtime::FileTable files(dir.path());
  if (!open_records(dir, files, formats::kTutorialTextName, formats::kTextRecordLength, faults)) {
    return std::nullopt;
  }
  add_faults(faults, formats::kTutorialTextName, formats::text_file_faults(files, 1));
  return formats::text_records(files, 1);
}

/// The item runs of the pages.
void check_items(const CourseDir& dir, Faults& faults) {
  runtime::FileTable files(dir.path());
  const std::string name = formats::kTutorialItemName;
  if (!open_records(dir, files, name, formats::kItemRecordLength, faults)) return;
  add_faults(faults, name, formats::item_file_faults(files, 1));
}

}  // namespace

void check_tutorial_files(const CourseDir& dir, Faults& faults) {
  const std::optional<long> text_records = check_text_file(dir, faults);
  const std::string index_name = formats::kTutorialIndexName;
  if (dir.require(index_name, faults)) {
    auto read = [](runtime::FileTable& files, int number) {
      auto index = formats::read_index_fields(files, number);
      return std::make_pair(std::move(index), files.line_number(number));
    };
    if (auto index = read_as_programs(dir, index_name, faults, read)) {
      add_faults(faults, index_name,
                 formats::tutorial_index_faults(index->first, text_records, index->second));
    }
  }
  check_items(dir, faults);
}

}  // namespace kw::tools
