#pragma once
// The host of a real run: the emulated screen drawn in the terminal through ncursesw, keys
// decoded from the terminal, machine time kept in step with real time, the speaker's tones sent
// to the sound device and, with KEYWISE_WAV, to a WAV file.

#include <memory>
#include <string>

#include "platform/host.h"

namespace kw::platform {

class TerminalHost : public Host {
 public:
  /// Takes over the terminal (and installs the handlers that restore it on SIGINT, SIGTERM,
  /// SIGHUP and on a crash). Returns nothing and sets `error` when standard input or output is
  /// not a terminal or the terminal cannot be set up.
  static std::unique_ptr<TerminalHost> start(std::string& error);
  /// Restores the terminal and writes the KEYWISE_WAV file, if one was asked for.
  ~TerminalHost() override;

  /// Restores the terminal now (before an error report or a hand-over); safe to call twice.
  void stop();
};

}  // namespace kw::platform
