#pragma once
// A learner's copy of their races in a class folder. A learner who joined a class keeps, beside
// their own journal and record of keys, a copy of both in their folder of the class
// (`FOLDER/NAME/journal.csv`, `FOLDER/NAME/keys.csv`), for the teacher's report.
//
// The class folder may be on another machine (NFS, SMB), where locks cannot be trusted, so
// nothing here takes one: each copy has one writer (the learner), it is only ever appended to,
// and what it lacks is worked out from the copy itself. Its last race line is looked up in the
// learner's own file, and the races after it (from the time of joining on) go to the copy in one
// append. A race whose copy failed (the folder unmounted, full, read-only) is so caught up at the
// next race that reaches the folder, and a copy that failed after all of its bytes were written
// is not written twice.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::journal {

/// The class a learner has joined, kept in the user's configuration.
struct ClassMembership {
  std::filesystem::path folder;  ///< the class folder, an absolute path
  std::string name;              ///< the learner's name: their folder in the class folder
  std::string joined;            ///< when they joined, as a race's time: races from then on
  bool operator==(const ClassMembership&) const = default;
};

/// The file of the membership: `$XDG_CONFIG_HOME/keywise/class`, or `~/.config/keywise/class`
/// when XDG_CONFIG_HOME is unset, empty or relative; empty when neither gives a place. The
/// arguments are the variables' values (null when unset).
std::filesystem::path membership_path(const char* xdg_config_home, const char* home);

/// Why `name` cannot be a learner's name (empty when it can): it must be a name of one folder,
/// no `/`, no leading `.`, no control character, at most 64 bytes.
std::string refused_name(std::string_view name);

/// The membership as the text of its file: "folder PATH", "name NAME", "joined TIME", a line each.
std::string membership_text(const ClassMembership& membership);

/// The membership of the text of its file; nothing, with "LINE: what was wrong" in `error`, when
/// the text is not one.
std::optional<ClassMembership> parse_membership(std::string_view text, std::string& error);

/// The membership kept in `file`: nothing, with `error` empty, when there is no file; nothing,
/// with "FILE: ..." in `error`, when it cannot be read or is no membership.
std::optional<ClassMembership> read_membership(const std::filesystem::path& file,
                                               std::string& error);

/// The learner's folder in the class.
std::filesystem::path learner_folder(const ClassMembership& membership);

/// Brings the learner's copies in the class up to date with the journal `own_journal` and the
/// record of keys beside it. The learner's folder is never made here (a share not mounted leaves
/// no copy on the local disk) and the copies are never written through a link. Returns a line
/// for each copy that could not be brought up to date ("cannot copy to PATH: CAUSE").
std::vector<std::string> copy_to_class(const std::filesystem::path& own_journal,
                                       const ClassMembership& membership);

/// Empty when the copies in the learner's folder are theirs to go on with (none yet, or each
/// ending with a race of their own files); else why not, as one line.
std::string foreign_copy(const std::filesystem::path& own_journal,
                         const ClassMembership& membership);

}  // namespace kw::journal
