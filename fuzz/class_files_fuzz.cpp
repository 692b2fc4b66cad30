// The files of a class, on any bytes: a class folder's class.txt (and the pass mark in it) and
// a learner's membership file. A fault of class.txt names the file and a line within it; a pass
// mark read comes back from its text; a membership read comes back from its text and names a
// folder of one learner.

#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_rig.h"
#include "hub/class_settings.h"
#include "journal/class_copy.h"
#include "journal/key_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  using fuzz::require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path dir = fuzz::fresh_dir();
  fuzz::put_file(dir, "class.txt", bytes);
  std::string error;
  const std::optional<hub::ClassSettings> settings = hub::read_class_settings(dir, error);
  if (!settings) {
    const std::string file = (dir / "class.txt").string() + ":";
    require(error.starts_with(file), "a fault that names no file and line");
    const int line = std::atoi(error.c_str() + file.size());
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    require(line >= 1 && line <= lines, "a fault's line lies outside the file");
  } else if (settings->pass) {
    const auto again = hub::parse_pass_mark(hub::pass_mark_text(*settings->pass), error);
    require(again == settings->pass, "a pass mark does not come back from its text");
  }
  const std::optional<journal::ClassMembership> membership =
      journal::parse_membership(bytes, error);
  if (membership) {
    require(journal::refused_name(membership->name).empty(), "a name that leaves its folder");
    require(membership->folder.is_absolute(), "a class folder that is no absolute path");
    require(journal::seconds_of(membership->joined).has_value(), "a time of joining unread");
    const auto again = journal::parse_membership(journal::membership_text(*membership), error);
    require(again == membership, "a membership does not come back from its text");
  }
  return 0;
}
