/*
 * Keeps both ends of a FIFO open without blocking and writes 4096-byte blocks until the kernel
 * refuses more with `EAGAIN`, the one result that makes it ready.
 */
#include "tests/testkit/filled_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kw::testkit {

FilledFifo::FilledFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) return;
  reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Without the open reader, this open would fail with `ENXIO`.
  filler_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader_ < 0 || filler_ < 0) return;
  const std::string block(4096, 'x');
  while (::write(filler_, block.data(), block.size()) > 0) {
  }
  ready_ = errno == EAGAIN;
}

FilledFifo::~FilledFifo() {
  if (filler_ >= 0) ::close(filler_);
  if (reader_ >= 0) ::close(reader_);
}

}  // namespace kw::testkit
