#pragma once
// What the checks of each file family share: reading a course file as the programs read it, with
// the readers of formats/, and recording the faults that the reading and the format's rules
// find.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "formats/course_fields.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "tools/course_dir.h"
#include "tools/faults.h"

namespace kw::tools {

/// Reads the course file `name` of `dir` as the programs read it, with `read(files, 1)` on a file
/// table where it is open as file 1; an error of the reading is a fault at its line (a missing
/// field "the file ends before FIELD"), and nothing is returned. The caller has found the file in
/// `dir`.
template <class Read>
auto read_as_programs(const CourseDir& dir, std::string_view name, Faults& faults, Read read)
    -> std::optional<std::invoke_result_t<Read, runtime::FileTable&, int>> {
  runtime::FileTable files(dir.path());
  try {
    files.open_input(1, name);
    return read(files, 1);
  } catch (const formats::FieldMissing& e) {
    // TRANSLATORS: %s names a field of a course file ("value 31 (left_erase_attr)").
    faults.add(e.file, e.line, platform::printed(_("the file ends before %s"), e.field.c_str()));
    return std::nullopt;
  } catch (const runtime::RuntimeError& e) {
    faults.add(e.file, e.line, e.message);
    return std::nullopt;
  }
}

/// Records the faults a format's rules found in `file`.
void add_faults(Faults& faults, const std::string& file, const formats::FormatFaults& found);

/// A fault of `file` unless a text of `length` characters drawn at `row`, `col` stays on the
/// screen of `rows` by `cols` (`formats::check_fits`).
void check_fits(Faults& faults, const std::string& file, int line, const std::string& what,
                long row, long col, long length, long rows = 25, long cols = 80);

}  // namespace kw::tools
