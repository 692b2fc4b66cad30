#include "fuzz/fuzz_rig.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "runtime/text.h"
#include "tests/testkit/course_files.h"

namespace kw::fuzz {
namespace {

namespace fs = std::filesystem;

// The process's scratch directory. libFuzzer calls the target without any context, so this is
// the one piece of state a fuzzer keeps between inputs; it is removed at exit.
struct Scratch {
  Scratch() {
    // fuzz/run.sh names a directory of its own, which it removes when it ends, with what
    // processes it ended left there.
    const char* own = std::getenv("KEYWISE_FUZZ_SCRATCH");
    const fs::path base = own && *own                    ? fs::path(own)
                          : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                         : fs::temp_directory_path();
    std::string pattern = (base / "keywise-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "no scratch directory");
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
};

}  // namespace

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

fs::path fresh_dir() {
  static Scratch scratch;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(scratch.dir)) fs::remove_all(entry, ignored);
  return scratch.dir;
}

void put_file(const fs::path& dir, const std::string& name, std::string_view bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  require(static_cast<bool>(out), "scratch file not written");
}

void copy_course(const fs::path& dir) {
  testkit::copy_course_files(KEYWISE_FUZZ_COURSE, dir);
}

int line_count(std::string_view bytes) {
  int lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

void require_clear_report(const runtime::RuntimeError& e, std::string_view file,
                          std::string_view bytes) {
  std::fprintf(stderr, "%s\n", e.report("checking").c_str());
  require(runtime::lower_case(e.file) == runtime::lower_case(std::string(file)),
          "the report names another file");
  // A line missing at the end is reported as the line after the last one.
  require(e.line >= 0 && e.line <= line_count(bytes) + 1,
          "the report names a line outside the file");
  require(!e.report("fuzz").empty(), "empty report");
}

void script_keys(testkit::HeadlessHost& host, std::string_view keys, std::int64_t gap_ms) {
  std::int64_t at = 0;
  for (char key : keys) {
    host.key_at(at += gap_ms, key == 0 ? std::string("\0;", 2) : std::string(1, key));
  }
}

void require_screen_in_bounds(const platform::ScreenImage& image) {
  require(image.cols == 40 || image.cols == 80, "screen of neither 40 nor 80 columns");
  require(image.cells.size() == static_cast<std::size_t>(platform::ScreenImage::kRows * image.cols),
          "screen cells do not fill 25 rows");
}

}  // namespace kw::fuzz
