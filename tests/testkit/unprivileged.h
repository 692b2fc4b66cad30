#pragma once
// Checks that need permission bits to bind. Root ignores them, so when the tests run as root a
// check runs in a child process that has given up root for the user "nobody"; an ordinary user
// runs it in a child process as themselves.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kw::testkit {

/// The user and group a check runs as when the tests run as root.
inline constexpr unsigned kNobody = 65534;

/// Runs `check` in a child process as an ordinary user and returns the text it returned, passed
/// back through a pipe (the child's own test assertions would be lost, so it reports in text).
/// Nothing, with the reason in `why_not`, when no child could run as an ordinary user: the
/// caller skips the test. A child that dies or cannot report is a test failure.
std::optional<std::string> run_unprivileged(const std::function<std::string()>& check,
                                            std::string& why_not);

/// Makes `path` and everything below it belong to the user the checks run as (when the tests
/// run as root), so that the child works in it as the course's owner would.
void hand_to_check_user(const std::filesystem::path& path);

}  // namespace kw::testkit
