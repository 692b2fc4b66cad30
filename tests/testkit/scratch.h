#pragma once
// Scratch directories for tests. Several builds may run the same test at once (a developer's
// and a sanitizer build, say), so a name holds the process as well as the test.

#include <filesystem>
#include <string_view>

namespace kw::testkit {

/// A path in the temporary directory named for `purpose`, this process and the running test,
/// such as "/tmp/kw_files_4711_FileTableTest_Reads". Nothing is created.
std::filesystem::path scratch_path(std::string_view purpose);

}  // namespace kw::testkit
