/*
 * Joins a learner to a class folder and takes the learner out again. join_class makes its checks
 * in order, creates the learner's folder and writes the membership file last, so a refusal leaves
 * an earlier membership as it was. leave_class removes that file and touches nothing in the class
 * folder. Both give their outcome as a bool with a line for the user in `message`. The small
 * functions at the end supply the usual name, times and file path for callers.
 */
#include "hub/class_join.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "hub/course_directory.h"
#include "journal/class_copy.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

// Folds A to Z alone; the bytes of a letter such as "ë" stay as they are, so "Zoë" and "zoë" match
// but "ZOË" and "zoë" do not.
std::string folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Another learner's folder whose name differs from `name` only in capitals; empty when none.
std::string capitals_twin(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string other = it->path().filename().string();
    // An entry with exactly this name is passed over, so that a learner can join again under the
    // same name.
    if (other != name && folded(other) == folded(name)) return other;
  }
  return {};
}

}  // namespace

bool join_class(const fs::path& membership_file, const fs::path& own_journal,
                const fs::path& folder, const std::string& name, const std::string& now,
                std::string& message) {
  // This comes before the name is made part of a path: "../escape" would otherwise lead out of the
  // class folder.
  if (std::string why = journal::refused_name(name); !why.empty()) {
    message = why + ": '" + name + "'";
    return false;
  }
  std::error_code ec;
  // The folder is kept as an absolute path because the membership is read later, perhaps from
  // another working directory.
  const fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  if (ec || !fs::is_directory(absolute, ec)) {
    message = platform::printed(_("there is no class folder %s"), folder.c_str());
    return false;
  }
  if (const std::string twin = capitals_twin(absolute, name); !twin.empty()) {
    message =
        platform::printed(_("the name '%s' is too like the learner '%s' of this class (choose "
                            "another with --name)"),
                          name.c_str(), twin.c_str());
    return false;
  }
  const journal::ClassMembership membership{absolute, name, now};
  const fs::path mine = journal::learner_folder(membership);
  // A folder that is there already is no failure here; the next two checks decide whether it can
  // be this learner's.
  if (::mkdir(mine.c_str(), 0755) != 0 && errno != EEXIST) {
    message = platform::printed(_("cannot make %s: %s"), mine.c_str(), std::strerror(errno));
    return false;
  }
  // symlink_status looks at the entry itself, so a link is refused even when it leads to a real
  // folder.
  if (!fs::is_directory(fs::symlink_status(mine, ec))) {
    message = platform::printed(_("%s is no folder of its own (a link or a file)"), mine.c_str());
    return false;
  }
  if (std::string foreign = journal::foreign_copy(own_journal, membership); !foreign.empty()) {
    message = platform::printed(_("%s: choose another name with --name"), foreign.c_str());
    return false;
  }
  if (!write_whole(membership_file, journal::membership_text(membership), message)) return false;
  message =
      platform::printed(_("You are in the class %s as %s: your races from now on are copied to %s"),
                        absolute.c_str(), name.c_str(), mine.c_str());
  return true;
}

bool leave_class(const fs::path& membership_file, std::string& message) {
  std::string error;
  // Read before the file is removed, since the message names the class. A membership that cannot
  // be read is removed all the same, with the shorter message.
  const auto membership = journal::read_membership(membership_file, error);
  std::error_code ec;
  // remove gives false without an error when there was no file, which counts as having left.
  if (!fs::remove(membership_file, ec) && !ec) {
    message = _("You are in no class.");
    return true;
  }
  if (ec) {
    message =
        platform::printed(_("cannot remove %s: %s"), membership_file.c_str(), ec.message().c_str());
    return false;
  }
  message = membership ? platform::printed(
                             _("You have left the class %s; what you typed there stays there."),
                             membership->folder.c_str())
                       : _("You have left the class.");
  return true;
}

std::string login_name() {
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "learner";
}

namespace {

// The time now in `format` (strftime's), in UTC or local time.
std::string now_text(const char* format, bool utc) {
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  if (utc) {
    ::gmtime_r(&now, &when);
  } else {
    ::localtime_r(&now, &when);
  }
  // The longest text made here, such as 2027-01-04T08:00:00+00:00, takes 25 characters and the
  // closing null.
  char text[32];
  std::strftime(text, sizeof text, format, &when);
  return text;
}

}  // namespace

std::string utc_time_now() {
  return now_text("%Y-%m-%dT%H:%M:%S+00:00", true);
}

std::string local_date_today() {
  return now_text("%Y-%m-%d", false);
}

fs::path user_membership_file() {
  return journal::membership_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace kw::hub
