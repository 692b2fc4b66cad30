/*
 * Forks a child that gives up root where it has it, runs the check and sends the text through a
 * pipe. The parent reads to the end of the pipe, then collects the exit status, which decides
 * between a skipped test, a failure and the text.
 */
#include "tests/testkit/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace kw::testkit {
namespace {

// Exit statuses of the child besides 0 (reported).
constexpr int kCannotDrop = 2;
constexpr int kCannotReport = 3;

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A pipe may take only part of the text, so the loop goes on from what was written.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool become_nobody() {
  const gid_t groups[] = {kNobody};
  // The user id goes last: without root the process could no longer change its groups.
  return ::setgroups(1, groups) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
         ::geteuid() == kNobody;
}

}  // namespace

std::optional<std::string> run_unprivileged(const std::function<std::string()>& check,
                                            std::string& why_not) {
  int ends[2];
  if (::pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe for the child";
    return std::nullopt;
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    ADD_FAILURE() << "cannot fork";
    return std::nullopt;
  }
  if (child == 0) {
    ::close(ends[0]);
    // An ordinary user has nothing to give up and goes straight to the check.
    if (::geteuid() == 0 && !become_nobody()) ::_exit(kCannotDrop);
    std::string text;
    try {
      text = check();
    } catch (const std::exception& e) {
      text = std::string("check threw: ") + e.what();
    } catch (...) {
      text = "check threw";
    }
    ::_exit(write_all(ends[1], text) ? 0 : kCannotReport);  // no exit handlers of the test
  }
  ::close(ends[1]);
  std::string text;
  char buffer[4096];
  // Reading comes before waitpid, since a child with more text than the pipe holds blocks until it
  // is read. The loop ends when the child's write end closes, the parent's copy being closed
  // already.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
    why_not = "cannot give up root for the user nobody";
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the child of an unprivileged check ended with status " << status;
    return std::nullopt;
  }
  return text;
}

void hand_to_check_user(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  std::error_code ec;
  const auto give = [](const std::filesystem::path& p) {
    // lchown changes a symbolic link itself, not the file it points to.
    if (::lchown(p.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "cannot hand over " << p;
  };
  give(path);
  if (!std::filesystem::is_directory(path, ec)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
    give(entry.path());
  }
}

}  // namespace kw::testkit
