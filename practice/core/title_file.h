#pragma once
// The title file "SRTKW.DAT" and the line reader shared with the lesson section files.

#include "practice/core/practice_core.h"

namespace kw::practice {

/// Reads "SRTKW.DAT" as file number 2: header, menu items, keys and options panel records.
void read_title_file(PracticeCore& p);
/// Reads fields of the file open under `file_number` into `text_lines`(1..) up to and including
/// a field "X999" or the end of the file (`formats::read_text_lines`); `text_line_count` is
/// the number stored.
void read_lines(PracticeCore& p, int file_number);
/// Opens "ENDKW.DAT" as file number 2 and reads it with `read_lines`.
void read_closing_lines(PracticeCore& p);

}  // namespace kw::practice
