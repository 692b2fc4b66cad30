/*
 * Turns the text form of a keyboard layout into a Layout, or into one fault message that names its
 * line. parse_layout cuts a text into lines for read_layout_lines, which runs one Reader over
 * whatever source of lines it is given. The Reader passes lines to statement, which picks a method
 * by the first word; these methods fill layout_ and count rows in rows_, so the order of "row" and
 * "key" lines matters. The first fault clears ok_, which stops the reading. What only the whole
 * file can show is checked in finish.
 */
#include "keyboard/layout_text.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "formats/cp437_text.h"
#include "platform/translation.h"

namespace kw::keyboard {
namespace {

// Counted in characters, not bytes. The fault messages spell out this 40 and the 1000 below as
// text, so a new limit needs new messages too.
constexpr std::size_t kLongestTitle = 40;
constexpr int kMostLines = 1000;

struct Finding {
  const char* word;
  Finger finger;
};
// The fault message in key lists the same eight words and has to be kept in step.
constexpr std::array<Finding, 8> kFingers{{{"lp", Finger::left_little},
                                           {"lr", Finger::left_ring},
                                           {"lm", Finger::left_middle},
                                           {"li", Finger::left_index},
                                           {"ri", Finger::right_index},
                                           {"rm", Finger::right_middle},
                                           {"rr", Finger::right_ring},
                                           {"rp", Finger::right_little}}};

// Splits at runs of blanks and tabs, so no word is empty and a blank line gives no words. The
// words are views into the line and hold only as long as its characters do.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // The last word may have no blank after it: find_first_of then gives npos, which min turns
    // into the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The blank is refused along with the control characters, so title and dead, which allow one, test
// for it themselves.
bool printable(char32_t ch) {
  return ch > U' ' && ch != 0x7f && !(ch >= 0x80 && ch < 0xa0);
}

// Reads one layout, line by line; the first fault ends it.
class Reader {
 public:
  Reader(std::string_view file, std::string& fault) : file_(file), fault_(fault) {}

  std::optional<Layout> read(const std::function<bool(std::string&)>& next) {
    layout_.file = file_;
    std::string line;
    while (ok_ && next(line)) {
      ++line_;
      if (line_ > kMostLines) return fail_at_once(_("a layout holds at most 1000 lines"));
      // With CR LF line ends the CR is still here; kept, it would become part of the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      statement(line);
    }
    if (ok_) finish();
    if (!ok_) return std::nullopt;
    return layout_;
  }

 private:
  std::optional<Layout> fail_at_once(const std::string& message) {
    fail(message);
    return std::nullopt;
  }

  // Keeps the first fault and does not throw: the caller has to return by itself, hence "return
  // fail(...)" in the void methods.
  void fail(const std::string& message) {
    if (!ok_) return;
    ok_ = false;
    fault_ = std::string(file_) + ":" + std::to_string(line_) + ": " + message;
  }

  void statement(std::string_view line) {
    // This comes before any cutting. Later cuts fall at blanks, at '=' or after an ASCII word, so
    // the pieces are still whole UTF-8 and the methods below use the result of utf8_code_points
    // without testing it.
    if (!formats::utf8_code_points(line)) return fail(_("the line is not UTF-8 text"));
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || words[0].front() == '#') return;
    const std::string_view what = words[0];
    const std::vector<std::string_view> rest(words.begin() + 1, words.end());
    if (what == "name") return name(rest);
    // Cut from the line itself, not joined from words, so blanks inside the title stay as written.
    // Only blanks can stand before the first "title", so find meets the statement's own word even
    // if the title repeats it.
    if (what == "title") return title(line.substr(line.find("title") + 5));
    if (what == "locales") return locales(rest);
    if (what == "row") return row(rest);
    if (what == "key") return key(rest);
    if (what == "dead") return dead(rest);
    fail(platform::printed(
        _("\"%s\" is no statement of a layout (name, title, locales, row, key, dead)"),
        std::string(what).c_str()));
  }

  void name(const std::vector<std::string_view>& rest) {
    if (!layout_.name.empty()) return fail(_("a second \"name\""));
    // The count is tested first because rest[0] needs a word to exist. The 32 counts bytes, which
    // equal characters here since only ASCII passes.
    if (rest.size() != 1 || rest[0].size() > 32 ||
        !std::all_of(rest[0].begin(), rest[0].end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        }))
      return fail(_("a name is one word of small letters, digits, '-' and '_' (32 at most)"));
    layout_.name = rest[0];
  }

  void title(std::string_view text) {
    if (!layout_.title.empty()) return fail(_("a second \"title\""));
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return fail(_("the title is empty"));
    std::string_view shown = text.substr(start);
    shown = shown.substr(0, shown.find_last_not_of(" \t") + 1);
    const auto points = formats::utf8_code_points(shown);
    if (points->size() > kLongestTitle) return fail(_("the title is longer than 40 characters"));
    if (!std::all_of(points->begin(), points->end(),
                     [](char32_t ch) { return ch == U' ' || printable(ch); }))
      return fail(_("the title holds a control character"));
    layout_.title = shown;
  }

  // May appear more than once: each line adds its words to the list.
  void locales(const std::vector<std::string_view>& rest) {
    for (std::string_view locale : rest) {
      if (!std::all_of(locale.begin(), locale.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
          }))
        return fail(platform::printed(_("\"%s\" is no locale (such as fr or en_GB)"),
                                      std::string(locale).c_str()));
      layout_.locales.emplace_back(locale);
    }
  }

  void row(const std::vector<std::string_view>& rest) {
    if (!rest.empty()) return fail(_("\"row\" stands alone on its line"));
    if (rows_ == kRows) return fail(_("more than 4 rows of keys"));
    // A row is checked for keys when the next one starts; the last has no next one, so finish
    // checks it.
    if (rows_ > 0 && current_row().empty()) return fail(_("the row before holds no key"));
    ++rows_;
  }

  void key(const std::vector<std::string_view>& rest) {
    if (rows_ == 0) return fail(_("a key before the first \"row\""));
    if (rest.size() < 2 || rest.size() > 4)
      return fail(_("a key is its finger and what it gives alone, with Shift and with AltGr"));
    const auto finger = std::find_if(kFingers.begin(), kFingers.end(),
                                     [&](const Finding& f) { return rest[0] == f.word; });
    if (finger == kFingers.end())
      return fail(platform::printed(_("\"%s\" is no finger (lp lr lm li ri rm rr rp)"),
                                    std::string(rest[0]).c_str()));
    if (current_row().size() == kMostKeysInRow) return fail(_("more than 14 keys in a row"));
    Key key{finger->finger, {}};
    // Words 1 to 3 fill gives[0] to gives[2]: alone, Shift, AltGr. Levels left out stay the same
    // as "none". A faulty symbol ends the loop, and the key pushed below then goes unused, since
    // read returns nothing.
    for (std::size_t i = 1; i < rest.size() && ok_; ++i) key.gives[i - 1] = symbol(rest[i]);
    current_row().push_back(key);
  }

  Symbol symbol(std::string_view word) {
    if (word == "none") return {};
    if (word == "space") return {U' ', false};
    // "dead^" gives '^' as an accent. "dead" alone is taken as four plain characters and refused
    // below.
    const bool dead = word.starts_with("dead") && word.size() > 4;
    const auto points = formats::utf8_code_points(dead ? word.substr(4) : word);
    if (points->size() != 1 || !printable(points->front())) {
      fail(platform::printed(
          _("\"%s\" is not one character, \"space\", \"none\" or \"dead\" and an accent"),
          std::string(word).c_str()));
      return {};
    }
    return {points->front(), dead};
  }

  void dead(const std::vector<std::string_view>& rest) {
    if (rest.size() < 2) return fail(_("a dead key's accent, then pairs such as e=ê"));
    const auto accent = formats::utf8_code_points(rest[0]);
    if (accent->size() != 1 || !printable(accent->front()))
      return fail(
          platform::printed(_("\"%s\" is not one accent character"), std::string(rest[0]).c_str()));
    for (std::size_t i = 1; i < rest.size(); ++i) {
      // The search starts at the second byte so that '=' can itself be the base: "==x" splits into
      // '=' and 'x', while "=x" has no base and is refused.
      const std::size_t equals = rest[i].find('=', 1);
      const std::string_view base =
          equals == std::string_view::npos ? std::string_view{} : rest[i].substr(0, equals);
      const auto made = formats::utf8_code_points(
          equals == std::string_view::npos ? rest[i] : rest[i].substr(equals + 1));
      const auto first = base == "space" ? std::optional(std::vector<char32_t>{U' '})
                                         : formats::utf8_code_points(base);
      // An empty base also stands for a word without '=', and is tested before anything is read
      // from the code points. A blank base can come only from "space", as words hold no blanks.
      if (base.empty() || first->size() != 1 || made->size() != 1 || !printable(made->front()) ||
          (first->front() != U' ' && !printable(first->front())))
        return fail(platform::printed(
            _("\"%s\" is not a pair such as e=ê (a key's character, '=', what they make)"),
            std::string(rest[i]).c_str()));
      layout_.dead.push_back({accent->front(), first->front(), made->front()});
    }
    // Kept for finish, because the key with this accent may come later in the file.
    dead_lines_.push_back({accent->front(), line_});
  }

  // Faults found at the end name the last line (the first of an empty file).
  void finish() {
    line_ = std::max(line_, 1);
    if (layout_.name.empty()) return fail(_("the file ends without its \"name\""));
    if (layout_.title.empty()) layout_.title = layout_.name;
    // rows_ is tested first, as current_row needs at least one row.
    if (rows_ < kRows || current_row().empty())
      return fail(_("the file ends before its fourth row of keys is complete"));
    for (const auto& [accent, line] : dead_lines_) {
      const Symbol wanted{accent, true};
      const bool on_a_key = std::any_of(layout_.rows.begin(), layout_.rows.end(), [&](auto& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const Key& key) {
          return std::find(key.gives.begin(), key.gives.end(), wanted) != key.gives.end();
        });
      });
      if (!on_a_key) {
        // Points the fault back at the "dead" statement instead of the last line.
        line_ = line;
        return fail(_("no key of the layout is the dead key of this accent"));
      }
    }
  }

  // Valid only once a "row" has been read: rows_ counts from 1, the array from 0.
  std::vector<Key>& current_row() { return layout_.rows[static_cast<std::size_t>(rows_ - 1)]; }

  std::string_view file_;
  std::string& fault_;
  Layout layout_;
  int line_ = 0;
  int rows_ = 0;
  bool ok_ = true;
  std::vector<std::pair<char32_t, int>> dead_lines_;
};

}  // namespace

std::optional<Layout> read_layout_lines(const std::function<bool(std::string&)>& next,
                                        std::string_view file, std::string& fault) {
  return Reader(file, fault).read(next);
}

std::optional<Layout> parse_layout(std::string_view text, std::string_view file,
                                   std::string& fault) {
  std::size_t at = 0;
  return read_layout_lines(
      [&](std::string& line) {
        if (at >= text.size()) return false;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        line = text.substr(at, end - at);
        // Steps over the line end. If the last line has none, this passes the end of the text and
        // the next call stops; a text that does end in one gives no extra empty line.
        at = end + 1;
        return true;
      },
      file, fault);
}

}  // namespace kw::keyboard
