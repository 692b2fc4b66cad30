#pragma once
// Lists of text lines ended by "X999": the closing-text file "ENDKW.DAT" and each page group
// of the lesson section files.

#include <vector>

#include "formats/course_fields.h"
#include "runtime/field_reader.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// The closing-text file.
inline constexpr char kClosingFileName[] = "ENDKW.DAT";

/// Most lines a list holds, its end mark included.
inline constexpr int kMaxTextLines = 30;
/// The field that ends a list.
inline constexpr char kTextEndMark[] = "X999";

/// Reads fields of the file open under `number` up to and including a field "X999" or the end
/// of the file, each with the line it began on. A list whose first 30 fields hold no "X999" and
/// that goes on is error 80 at its 31st field, naming the file.
std::vector<runtime::Field> read_text_lines(runtime::FileTable& files, int number);

/// The line of the end mark.
std::string end_mark_line();

/// What breaks the rules of the closing lines `lines` (as read, to `end_line`): the title screen
/// shows lines 5 to 8, from row 11 and at row 24, column 4, so there must be eight, each on the
/// screen.
FormatFaults closing_lines_faults(const std::vector<runtime::Field>& lines, int end_line);

}  // namespace kw::formats
