#pragma once
// What the terminal understands, from its terminfo description: the strings that set it up and
// restore it, move the cursor, choose colours and looks, and the byte sequences of its keys.

#include <cstdint>
#include <string>
#include <vector>

namespace kw::platform {

/// The sequence a function key sends and the PC scan code it stands for.
struct KeySequence {
  std::string bytes;
  std::uint8_t scan = 0;
  bool operator==(const KeySequence&) const = default;
};

/// The capabilities the terminal host uses; a string is empty when the terminal lacks it.
/// The parametrised ones (`cup`, `hpa`, `vpa`, `cuf`, `cub`, `cud`, `cuu`, `ech`, `setaf`, `setab`)
/// are terminfo strings for `format`. A motion that the terminal driver would change on its way
/// (a line feed it sends as CR LF, a carriage return it turns into a line feed or drops) is
/// left out: what is here reaches the terminal as it is written.
struct TerminalCaps {
  std::string enter;  ///< the program's screen: alternate screen, keypad keys, no wrap
  std::string leave;  ///< the normal looks, cursor, keys, wrap and screen again
  std::string clear;  ///< clears the screen and homes the cursor
  std::string sgr0;   ///< plain looks in the terminal's own colours
  std::string bold, blink, underline, reverse;
  std::string cursor_shown, cursor_hidden;
  std::string cuf1;                 ///< one column right
  std::string cub1;                 ///< one column left
  std::string cud1;                 ///< one row down, in the same column
  std::string cuu1;                 ///< one row up, in the same column
  std::string cr;                   ///< to the first column of the row
  std::string home;                 ///< to the first column of the first row
  std::string sc, rc;               ///< saves the cursor and its looks; restores them
  std::string ring;                 ///< rings the bell
  std::string acsc;                 ///< line-drawing names and the characters that draw them
  std::string enter_acs, exit_acs;  ///< into and out of the alternate character set
  std::string cup, hpa, vpa;        ///< row and column; column; row
  std::string cuf, cub, cud, cuu;   ///< columns right, left; rows down, up
  std::string el;                   ///< erases from the cursor to the end of the line
  std::string ech;                  ///< erases columns from the cursor on (parametrised)
  bool bce = false;                 ///< erasing fills with the background colour in force
  std::vector<std::string> fg, bg;  ///< the colour strings by terminal colour number
  std::vector<KeySequence> keys;

  /// A parametrised string with `p1` and `p2` filled in (rows and columns counted from 0).
  static std::string format(const std::string& capability, int p1, int p2 = 0);
};

/// Reads the terminfo description of `$TERM` for the terminal on `fd`; false (with `error`
/// set) when there is none.
bool load_terminal_caps(int fd, TerminalCaps& caps, std::string& error);

}  // namespace kw::platform
