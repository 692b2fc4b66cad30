#pragma once
// A test rig for the terminal host: a child process runs on the far side of a pseudo-terminal
// with the host taking that terminal over, and the test types into it, resizes it, reads what
// the host draws and the lines the child reports. With `as_job` the child runs as a job of a
// small shell of the rig's own (its own process group in the foreground), so that a stop
// really stops it: the shell reports "stopped" with the terminal's modes at that moment, waits
// `stopped_for`, and continues the job in the foreground.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_host.h"

namespace kw::platform {

class PtyRig {
 public:
  struct Options {
    int rows = 25, cols = 80;
    std::vector<std::pair<std::string, std::string>> env;  ///< set in the child (empty: unset)
    bool as_job = false;
    std::chrono::milliseconds stopped_for{0};
    SoundDevice::Places sound = SoundDevice::Places::of_this_machine();  ///< the host's
  };
  /// What the child reports to the test, one line at a time.
  struct Reporter {
    int fd;
    void line(const std::string& text) const;
  };
  using Body = std::function<void(TerminalHost&, const Reporter&)>;

  PtyRig(const Options& options, const Body& body);
  ~PtyRig();
  PtyRig(const PtyRig&) = delete;
  PtyRig& operator=(const PtyRig&) = delete;

  void type(const std::string& bytes) const;
  void resize(int rows, int cols) const;
  /// The next line the child reports, or "(none)" when none comes within 10 s.
  std::string report();
  /// The exit status of the child once it has ended (-1 when it did not end within 10 s).
  int status();
  /// Waits up to 5 s until what the host wrote from byte `from` on holds `text`.
  bool wait_for_output(const std::string& text, std::size_t from = 0);
  /// Everything the host wrote to the terminal so far.
  std::string output();

 private:
  [[noreturn]] static void run_child(const std::string& slave, const Options& options,
                                     const Body& body, const Reporter& reporter);
  [[noreturn]] static void run_host(const Body& body, const Reporter& reporter,
                                    const SoundDevice::Places& sound);
  void read_output();

  int master_ = -1;
  int reports_ = -1;
  pid_t child_ = -1;
  std::string lines_;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

/// The strings of TERM as the host reads them for a terminal in its usual mode, whose driver
/// sends a line feed as CR LF: read through a fresh pseudo-terminal. False, with `error`, where
/// none can be opened or TERM has no entry.
bool usual_terminal_caps(TerminalCaps& caps, std::string& error);

}  // namespace kw::platform
