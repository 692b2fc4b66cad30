#pragma once
// Giving the terminal back when the program ends in an unusual way: on SIGINT, SIGTERM and
// SIGHUP, and as far as it goes on a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT).

#include <termios.h>

#include <string_view>

namespace kw::platform {

/// Installs handlers for the signals above that put `saved` (the terminal settings from before
/// the program took over) back and then let the signal take its default course, so the exit
/// status still tells the signal. At most one terminal is looked after at a time.
void install_restore_handlers(const termios& saved);

/// The bytes the handlers write first, to leave the program's screen mode (at most 512).
void set_restore_bytes(std::string_view bytes);

/// Puts the previous handlers back; the terminal is then the caller's to restore.
void remove_restore_handlers();

}  // namespace kw::platform
