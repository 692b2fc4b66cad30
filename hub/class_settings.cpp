/*
 * Reads the pass mark of a class from class.txt and converts marks between text and tenths.
 * read_class_settings takes the file line by line through settings_line, which hands the mark to
 * parse_pass_mark, and that has tenths_of check both numbers. The reason for a refusal travels
 * back up as text, and the line's place is added where the file is read.
 */
#include "hub/class_settings.h"

#include "journal/journal_record.h"
#include "platform/translation.h"
#include "runtime/line_reader.h"

namespace kw::hub {
namespace {

// A figure with at most one decimal, in tenths, from 0 to `most` tenths.
std::optional<long> tenths_of(std::string_view text, long most) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimal = point == std::string_view::npos ? "" : text.substr(point + 1);
  // At most four digits before the point and one after it keep the value below 100000, so the sum
  // below cannot overflow.
  if (whole.empty() || whole.size() > 4 || (point != std::string_view::npos && decimal.size() != 1))
    return std::nullopt;
  long value = 0;
  // The missing decimal is filled with 0, so "25" is read as 250 and "97.5" as 975. Signs and
  // spaces fail the digit test.
  for (const char c : std::string(whole) + std::string(decimal.empty() ? "0" : decimal)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

std::optional<ClassSettings> settings_line(std::string_view line, ClassSettings& settings,
                                           std::string& error) {
  if (line.starts_with("pass ")) {
    // A later pass line replaces an earlier one, so the last mark in the file holds.
    settings.pass = parse_pass_mark(line.substr(5), error);
    if (!settings.pass) return std::nullopt;
  } else if (!line.empty() && line.front() != '#') {
    error = _("neither \"pass MARK\" nor a comment (#)");
    return std::nullopt;
  }
  return settings;
}

}  // namespace

std::optional<PassMark> parse_pass_mark(std::string_view text, std::string& error) {
  const std::size_t comma = text.find(',');
  const std::string_view speed = text.substr(0, comma);
  // Without a comma the accuracy is empty and fails the test for "%" below. A second comma stays
  // in this part and is refused as no digit.
  const std::string_view accuracy =
      comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  std::optional<long> wpm, per_mille;
  // The limits are in tenths: 300 wpm here and 100% for the accuracy. Testing the ending first
  // also keeps the subtraction of its length from going below zero.
  if (speed.ends_with("wpm")) wpm = tenths_of(speed.substr(0, speed.size() - 3), 3000);
  if (accuracy.ends_with("%")) per_mille = tenths_of(accuracy.substr(0, accuracy.size() - 1), 1000);
  if (!wpm || !per_mille) {
    // xgettext:no-c-format
    error = _("a pass mark is a speed and an accuracy such as 25wpm,95%");
    return std::nullopt;
  }
  return PassMark{*wpm, *per_mille};
}

std::string pass_mark_text(const PassMark& mark) {
  const auto figure = [](long tenths) {
    const std::string text = journal::tenths_text(tenths);
    return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
  };
  return figure(mark.wpm5_10) + "wpm," + figure(mark.accuracy_10) + "%";
}

std::optional<ClassSettings> read_class_settings(const std::filesystem::path& folder,
                                                 std::string& error) {
  const std::filesystem::path file = folder / "class.txt";
  runtime::LineReader in(file);
  if (!in.opened()) {
    // A class without the file is no fault: its settings are the defaults, with no pass mark.
    if (in.missing()) return ClassSettings{};
    error = file.string() + ": " + in.fault();
    return std::nullopt;
  }
  ClassSettings settings;
  std::string line;
  for (runtime::LineReader::Read r; (r = in.next(line)) != runtime::LineReader::Read::kEnd;) {
    if (r == runtime::LineReader::Read::kFailed) {
      error = file.string() + ": " + in.fault();
      return std::nullopt;
    }
    if (r == runtime::LineReader::Read::kOverlong) {
      error = in.at_line(_("the line is too long"));
      return std::nullopt;
    }
    std::string what;
    if (!settings_line(line, settings, what)) {
      error = in.at_line(what);
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace kw::hub
