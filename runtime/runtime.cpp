#include "runtime/runtime.h"

#include <algorithm>

namespace kw::runtime {
namespace {

constexpr int kPrintWidth = 80;

}  // namespace

Runtime::Runtime(platform::Pc& pc, std::filesystem::path directory,
                 std::optional<std::filesystem::path> user_directory)
    : pc_(pc), files_(std::move(directory), std::move(user_directory)) {}

void Runtime::print(std::string_view text) {
  // The interpreter's rule: an item that does not fit in the rest of the line starts a new one,
  // unless the line is still empty.
  if (column_ + static_cast<int>(text.size()) > kPrintWidth + 1 && column_ > 1) emit("\r\n");
  emit(text);
}

void Runtime::print_line(std::string_view text) {
  print(text);
  emit("\r\n");
}

void Runtime::emit(std::string_view bytes) {
  pc_.console_write(bytes);
  for (unsigned char c : bytes) {
    if (c == '\r') {
      column_ = 1;
    } else if (c >= 32 && ++column_ > kPrintWidth) {
      column_ = 1;  // the console wrapped onto the next line
    }
  }
}

void Runtime::randomize(long seed) {
  // The seed is mixed so that neighbouring seeds (such as the seconds of the clock) start far
  // apart in the sequence.
  std::uint32_t z = static_cast<std::uint32_t>(seed) + 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  random_state_ = z ^ (z >> 16);
}

double Runtime::rnd() {
  random_state_ = random_state_ * 1664525u + 1013904223u;
  return static_cast<double>(random_state_ >> 8) / 16777216.0;
}

void Runtime::chain(std::string program, const SharedBlock& block, std::filesystem::path directory,
                    std::string course_name) {
  files_.close_all();
  throw ProgramEnd{0, std::move(program), block, {}, std::move(directory), std::move(course_name)};
}

void Runtime::add_exit_notice(std::string line) {
  if (std::find(exit_notices_.begin(), exit_notices_.end(), line) == exit_notices_.end()) {
    exit_notices_.push_back(std::move(line));
  }
}

void Runtime::end(int status, std::string report) {
  files_.close_all();
  throw ProgramEnd{status, {}, {}, std::move(report)};
}

}  // namespace kw::runtime
