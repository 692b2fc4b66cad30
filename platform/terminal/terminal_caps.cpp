#include "platform/terminal/terminal_caps.h"

#include <term.h>  // terminfo; its capability macros (`lines`, `bell`...) are used nowhere else
#include <termios.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/translation.h"

namespace kw::platform {
namespace {

/// The terminfo names of the function keys and the PC scan codes they give.
constexpr std::array<std::pair<const char*, std::uint8_t>, 23> kKeyCaps = {{
    {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71}, {"kend", 79},
    {"kpp", 73},   {"knp", 81},   {"kich1", 82}, {"kdch1", 83}, {"kcbt", 15},  // Shift+Tab
    {"kf1", 59},   {"kf2", 60},   {"kf3", 61},   {"kf4", 62},   {"kf5", 63},   {"kf6", 64},
    {"kf7", 65},   {"kf8", 66},   {"kf9", 67},   {"kf10", 68},  {"kf11", 133}, {"kf12", 134},
}};

/// What terminals send for the cursor and editing keys in either of their cursor-key modes and
/// for the function keys in xterm's way, known beside the terminfo strings so that a terminal
/// that ignores the keypad mode works too (and keys with modifiers are found from them).
constexpr std::array<std::pair<const char*, std::uint8_t>, 31> kCommonKeys = {{
    {"\x1b[A", 72},   {"\x1b[B", 80},   {"\x1b[D", 75},   {"\x1b[C", 77},    {"\x1b[H", 71},
    {"\x1b[F", 79},   {"\x1bOA", 72},   {"\x1bOB", 80},   {"\x1bOD", 75},    {"\x1bOC", 77},
    {"\x1bOH", 71},   {"\x1bOF", 79},   {"\x1b[1~", 71},  {"\x1b[2~", 82},   {"\x1b[3~", 83},
    {"\x1b[4~", 79},  {"\x1b[5~", 73},  {"\x1b[6~", 81},  {"\x1bOP", 59},    {"\x1bOQ", 60},
    {"\x1bOR", 61},   {"\x1bOS", 62},   {"\x1b[15~", 63}, {"\x1b[17~", 64},  {"\x1b[18~", 65},
    {"\x1b[19~", 66}, {"\x1b[20~", 67}, {"\x1b[21~", 68}, {"\x1b[23~", 133}, {"\x1b[24~", 134},
    {"\x1b[Z", 15},
}};

/// A terminfo string without its padding marks ("$<5>"), which only `tputs` understands.
std::string without_padding(const char* capability) {
  std::string text;
  for (const char* p = capability; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    text += *p;
  }
  return text;
}

std::string string_cap(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return without_padding(value);
}

/// Leaves out the motions that the terminal driver of `fd` would not pass on as they are: with
/// output processing on, a line feed may go out as CR LF and a carriage return as a line feed
/// (or not at all where the driver takes the cursor to be in the first column already). What
/// is not a terminal passes every byte on.
void drop_what_the_driver_changes(int fd, TerminalCaps& caps) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0 || (mode.c_oflag & OPOST) == 0) return;
  std::string changed;
  if ((mode.c_oflag & ONLCR) != 0) changed += '\n';
  if ((mode.c_oflag & (OCRNL | ONOCR)) != 0) changed += '\r';
  if (changed.empty()) return;
  for (std::string* motion : {&caps.cud1, &caps.cuu1, &caps.cr, &caps.home}) {
    if (motion->find_first_of(changed) != std::string::npos) motion->clear();
  }
}

}  // namespace

std::string TerminalCaps::format(const std::string& capability, int p1, int p2) {
  if (capability.empty()) return {};
  const char* text = tiparm(capability.c_str(), p1, p2);
  return text ? without_padding(text) : std::string();
}

bool load_terminal_caps(int fd, TerminalCaps& caps, std::string& error) {
  int status = 0;
  const char* term_variable = std::getenv("TERM");
  const std::string term = term_variable ? term_variable : "";
  if (setupterm(nullptr, fd, &status) != 0) {
    error = printed(_("cannot set up the terminal (TERM=%s)"), term.c_str());
    return false;
  }
  caps.clear = string_cap("clear");
  caps.sgr0 = string_cap("sgr0");
  caps.bold = string_cap("bold");
  caps.blink = string_cap("blink");
  caps.underline = string_cap("smul");
  caps.reverse = string_cap("rev");
  caps.cursor_shown = string_cap("cnorm");
  caps.cursor_hidden = string_cap("civis");
  caps.cuf1 = string_cap("cuf1");
  caps.cub1 = string_cap("cub1");
  caps.sc = string_cap("sc");
  caps.rc = string_cap("rc");
  caps.ring = string_cap("bel");
  caps.acsc = string_cap("acsc");
  caps.enter_acs = string_cap("smacs");
  caps.exit_acs = string_cap("rmacs");
  caps.cup = string_cap("cup");
  caps.hpa = string_cap("hpa");
  caps.vpa = string_cap("vpa");
  caps.cuf = string_cap("cuf");
  caps.cub = string_cap("cub");
  caps.cud = string_cap("cud");
  caps.cuu = string_cap("cuu");
  caps.cud1 = string_cap("cud1");
  caps.cuu1 = string_cap("cuu1");
  caps.cr = string_cap("cr");
  caps.home = string_cap("home");
  drop_what_the_driver_changes(fd, caps);
  if (caps.cup.empty() || caps.clear.empty()) {
    error = printed(_("the terminal (TERM=%s) cannot place the cursor"), term.c_str());
    del_curterm(cur_term);
    return false;
  }
  caps.el = string_cap("el");
  caps.ech = string_cap("ech");
  caps.enter = string_cap("smcup") + string_cap("enacs") + string_cap("smkx") + string_cap("rmam") +
               caps.sgr0;
  caps.leave = caps.sgr0 +
               (caps.sgr0.find(caps.exit_acs) == std::string::npos ? caps.exit_acs : "") +
               caps.cursor_shown + string_cap("smam") + string_cap("rmkx") + string_cap("rmcup");
  // Colours: the PC's sixteen colours where the terminal has them, else eight (and bold for
  // bright foregrounds). NO_COLOR asks for none.
  const int colours = tigetnum("colors");
  const std::string setaf = string_cap("setaf"), setab = string_cap("setab");
  const char* no_color = std::getenv("NO_COLOR");
  const bool colour_wanted = no_color == nullptr || *no_color == '\0';
  if (colour_wanted && colours >= 8 && !setaf.empty() && !setab.empty()) {
    for (int c = 0; c < (colours >= 16 ? 16 : 8); ++c) {
      caps.fg.push_back(TerminalCaps::format(setaf, c));
      caps.bg.push_back(TerminalCaps::format(setab, c));
    }
  }
  caps.bce = tigetflag("bce") > 0;
  for (const auto& [name, scan] : kKeyCaps) {
    std::string bytes = string_cap(name);
    if (!bytes.empty()) caps.keys.push_back({std::move(bytes), scan});
  }
  for (const auto& [bytes, scan] : kCommonKeys) caps.keys.push_back({bytes, scan});
  del_curterm(cur_term);  // all that is needed is copied
  return true;
}

}  // namespace kw::platform
