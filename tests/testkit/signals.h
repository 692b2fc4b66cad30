#pragma once
// Signals in a test's child process, which inherits what the shell that ran the tests set up.

namespace kw::testkit {

/// Lets signal `sig` take its default course in this process: not ignored, not held back.
void end_by_default(int sig);

}  // namespace kw::testkit
