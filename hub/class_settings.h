#pragma once
// What a teacher sets for a class: the pass mark (`keywise class report --pass 25wpm,95%`, or a
// `pass` line in `class.txt` in the class folder).
//
//     # Class 4B, spring term
//     pass 25wpm,95%

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kw::hub {

/// The speed and accuracy a learner's last ten races must reach on average, in tenths.
struct PassMark {
  long wpm5_10 = 0;      ///< words of five characters a minute
  long accuracy_10 = 0;  ///< per mille
  bool operator==(const PassMark&) const = default;
};

/// The pass mark of "25wpm,95%" (decimals allowed: "22.5wpm,97.5%"; the speed up to 300, the
/// accuracy up to 100); nothing, with why in `error`, for any other text.
std::optional<PassMark> parse_pass_mark(std::string_view text, std::string& error);

/// The pass mark as it is written: "25wpm,95%", "22.5wpm,97.5%".
std::string pass_mark_text(const PassMark& mark);

/// What `class.txt` sets.
struct ClassSettings {
  std::optional<PassMark> pass;
  bool operator==(const ClassSettings&) const = default;
};

/// The settings of the file `class.txt` in `folder`, read a line at a time: `pass MARK` lines
/// (the last one holds), comment lines beginning with `#`, empty lines. None set when there is
/// no such file; nothing, with "PATH:LINE: what" or "PATH: cause" in `error`, when it cannot
/// be read or is wrong.
std::optional<ClassSettings> read_class_settings(const std::filesystem::path& folder,
                                                 std::string& error);

}  // namespace kw::hub
