#pragma once
// A FIFO that another process has filled: a reader holds it open and its buffer is full, so a
// program that writes to it without care waits for ever.

#include <filesystem>

namespace kw::testkit {

class FilledFifo {
 public:
  /// Makes the FIFO at `path`, opens both its ends and fills it.
  explicit FilledFifo(const std::filesystem::path& path);
  ~FilledFifo();
  FilledFifo(const FilledFifo&) = delete;
  FilledFifo& operator=(const FilledFifo&) = delete;

  /// True when the FIFO was made, is held open and is full.
  bool ready() const { return ready_; }

 private:
  int reader_ = -1;
  int filler_ = -1;
  bool ready_ = false;
};

}  // namespace kw::testkit
