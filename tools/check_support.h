#pragma once
// What the checks of each file family share: reading fields with fault reports, and whether a
// text fits the screen where it is drawn.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "formats/course_fields.h"
#include "runtime/errors.h"
#include "runtime/field_reader.h"
#include "runtime/file_table.h"
#include "tools/course_dir.h"
#include "tools/faults.h"

namespace kw::tools {

/// Reads the fields of one sequential file, reporting a file that ends too early or a number
/// that is not one.
class FieldCheck {
 public:
  FieldCheck(std::string file, std::string data, Faults& faults)
      : file_(std::move(file)), reader_(std::move(data)), faults_(faults) {}

  /// The next field; at the end of the file, a fault "the file ends before WHAT" and nothing.
  std::optional<runtime::Field> text(const std::string& what);
  /// The next field as a whole number in min..max, or a fault and nothing.
  std::optional<long> number(const std::string& what, long min, long max);
  /// True when no field is left.
  bool at_end() const { return reader_.at_end(); }
  /// The line the reader stands on.
  int line() const { return reader_.line(); }
  /// Records a fault in this file.
  void fault(int line, const std::string& message) { faults_.add(file_, line, message); }
  /// A fault when fields remain that the programs never read.
  void expect_end(const std::string& after);
  /// The file's name.
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  runtime::FieldReader reader_;
  Faults& faults_;
};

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
    faults.add(e.file, e.line, "the file ends before " + e.field);
    return std::nullopt;
  } catch (const runtime::RuntimeError& e) {
    faults.add(e.file, e.line, e.message);
    return std::nullopt;
  }
}

/// Records the faults a format's rules found in `file`.
void add_faults(Faults& faults, const std::string& file, const formats::FormatFaults& found);

/// A fault unless a text of `length` characters drawn at `row`, `col` stays on the screen of
/// `rows` by `cols` (a row 1..rows, a column 1..cols, its last character at most at `cols`).
void check_fits(Faults& faults, const std::string& file, int line, const std::string& what,
                long row, long col, long length, long rows = 25, long cols = 80);

/// The first character of `text` that is a control character (below code 32), or nothing.
std::optional<int> control_character(const std::string& text);

}  // namespace kw::tools
