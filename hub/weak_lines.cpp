#include "hub/weak_lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>

#include "formats/cp437_text.h"
#include "formats/race_text.h"
#include "platform/screen_image.h"

namespace kw::hub {
namespace {

// Of the words richest in a due key, one of the first this many that fit is taken.
constexpr std::size_t kRichest = 10;

// The characters of the keys that type the character of code `c`: itself, or the accent and
// the letter of a dead-key character; none when the layout cannot type it.
std::vector<char32_t> keys_of(unsigned char c, const keyboard::Layout& layout) {
  const auto points = formats::utf8_code_points(platform::cp437_to_utf8(c));
  if (!points || points->size() != 1) return {};
  const char32_t ch = points->front();
  const std::optional<keyboard::Typing> typing = keyboard::find_typing(layout, ch);
  if (!typing) return {};
  if (!typing->dead) return {ch};
  const auto gives = [&](const keyboard::Stroke& stroke) {
    if (stroke.key.row == keyboard::kSpaceRow) return U' ';
    return keyboard::key_at(layout, stroke.key).gives[static_cast<std::size_t>(stroke.level)].ch;
  };
  return {gives(*typing->dead), gives(typing->key)};
}

// A word that may go into a line, and how many of each due key it holds.
struct Word {
  std::string text;
  std::vector<int> hits;  // by due key
  double richness = 0;    // due keys a character, the blank after it counted
};

// The words of the pool: the level's own words and the list's, each once, of allowed
// characters and short enough.
std::vector<std::string> pool_of(const LineSource& source, const std::vector<bool>& allowed,
                                 std::size_t most, std::optional<char> line_end) {
  std::set<std::string> pool;
  const auto take = [&](const std::string& word) {
    if (word.empty() || word.size() > most) return;
    for (char c : word) {
      if (c == ' ' || !allowed[static_cast<unsigned char>(c)]) return;
    }
    pool.insert(word);
  };
  for (const std::string& line : source.own) {
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      std::string word = line.substr(at, end - at);
      // The full stop (or mark) that ends most sentences ends the lines made, not a word
      // inside them.
      if (word.size() > 1 && line_end && word.back() == *line_end &&
          std::string_view(".!?").find(*line_end) != std::string_view::npos)
        word.pop_back();
      take(word);
      at = end + 1;
    }
  }
  for (const std::string& word : source.words) {
    take(word);
    // A capital that is due comes in as the first letter of a name.
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z' &&
        std::find(source.due.begin(), source.due.end(), static_cast<char>(word[0] - 32)) !=
            source.due.end()) {
      take(static_cast<char>(word[0] - 32) + word.substr(1));
    }
  }
  return {pool.begin(), pool.end()};
}

// The shape most of the level's own lines have: a capital first, a sign last.
struct LineShape {
  bool capital = false;
  std::optional<char> last;
};

LineShape shape_of(const std::vector<std::string>& own) {
  LineShape shape;
  std::array<int, 256> last{};
  std::size_t capitals = 0;
  for (const std::string& line : own) {
    if (line.empty()) continue;
    if (line.front() >= 'A' && line.front() <= 'Z') ++capitals;
    const auto end = static_cast<unsigned char>(line.back());
    if (std::ispunct(end)) ++last[end];
  }
  shape.capital = 2 * capitals > own.size();
  const auto most = std::max_element(last.begin(), last.end());
  if (2 * static_cast<std::size_t>(*most) > own.size()) {
    shape.last = static_cast<char>(most - last.begin());
  }
  return shape;
}

}  // namespace

std::vector<bool> allowed_characters(const std::vector<std::string>& own,
                                     const keyboard::Layout& layout) {
  std::vector<bool> seen(256, false);
  for (const std::string& line : own) {
    for (char c : line) seen[static_cast<unsigned char>(c)] = true;
  }
  std::vector<bool> allowed(256, false);
  for (int c = 33; c < 256; ++c) {
    allowed[static_cast<std::size_t>(c)] = seen[static_cast<std::size_t>(c)] &&
                                           !keys_of(static_cast<unsigned char>(c), layout).empty();
  }
  allowed[' '] = true;
  return allowed;
}

bool drills(unsigned char c, unsigned char due, const keyboard::Layout& layout) {
  if (c == due) return true;
  const std::vector<char32_t> mine = keys_of(c, layout);
  const std::vector<char32_t> wanted = keys_of(due, layout);
  for (char32_t k : mine) {
    if (std::find(wanted.begin(), wanted.end(), k) != wanted.end()) return true;
  }
  return false;
}

std::vector<std::string> weak_key_lines(const LineSource& source, const keyboard::Layout& layout,
                                        std::uint32_t seed) {
  const std::vector<bool> allowed = allowed_characters(source.own, layout);
  const LineShape shape = shape_of(source.own);
  const std::size_t reserve = shape.last && allowed[static_cast<unsigned char>(*shape.last)];
  const std::size_t length = source.length;
  const std::size_t most_word = std::min<std::size_t>(formats::kMaxRaceWordChars, length - reserve);
  const std::vector<char> due(
      source.due.begin(),
      source.due.begin() + static_cast<long>(std::min(source.due.size(), kMostDrilledKeys)));
  // Which due keys each character drills, worked out once.
  std::array<std::vector<int>, 256> drilled_by;
  for (int c = 0; c < 256; ++c) {
    for (std::size_t d = 0; d < due.size(); ++d) {
      if (drills(static_cast<unsigned char>(c), static_cast<unsigned char>(due[d]), layout))
        drilled_by[static_cast<std::size_t>(c)].push_back(static_cast<int>(d));
    }
  }
  std::vector<Word> words;
  for (std::string& text : pool_of(source, allowed, most_word, shape.last)) {
    Word w{.text = std::move(text), .hits = std::vector<int>(due.size(), 0)};
    int total = 0;
    for (char c : w.text) {
      for (int d : drilled_by[static_cast<unsigned char>(c)]) {
        ++w.hits[static_cast<std::size_t>(d)];
        ++total;
      }
    }
    w.richness = static_cast<double>(total) / static_cast<double>(w.text.size() + 1);
    if (total > 0) words.push_back(std::move(w));
  }
  // The words of each due key, the richest first.
  std::vector<std::vector<const Word*>> of_key(due.size());
  for (const Word& w : words) {
    for (std::size_t d = 0; d < due.size(); ++d) {
      if (w.hits[d] > 0) of_key[d].push_back(&w);
    }
  }
  std::vector<std::size_t> drillable;
  for (std::size_t d = 0; d < due.size(); ++d) {
    std::stable_sort(of_key[d].begin(), of_key[d].end(),
                     [](const Word* a, const Word* b) { return a->richness > b->richness; });
    if (!of_key[d].empty()) drillable.push_back(d);
  }
  if (drillable.empty()) {
    // The level's own lines that ask for no key the layout lacks, as many times as it takes.
    std::vector<std::string> kept;
    for (const std::string& line : source.own) {
      if (std::all_of(line.begin(), line.end(),
                      [&](char c) { return allowed[static_cast<unsigned char>(c)]; }))
        kept.push_back(line);
    }
    if (kept.empty()) return source.own;
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < formats::kRaceTextRecords; ++n)
      lines.push_back(kept[n % kept.size()]);
    return lines;
  }

  std::mt19937 random(seed);
  std::vector<long> counts(due.size(), 0);
  std::vector<std::string> lines;
  for (int n = 0; n < formats::kRaceTextRecords; ++n) {
    std::string line;
    std::vector<const Word*> in_line;
    for (;;) {
      // The due key typed least so far, then the others in that order.
      std::vector<std::size_t> order = drillable;
      std::stable_sort(order.begin(), order.end(),
                       [&](std::size_t a, std::size_t b) { return counts[a] < counts[b]; });
      const Word* pick = nullptr;
      for (std::size_t d : order) {
        std::vector<const Word*> fitting;
        for (const Word* w : of_key[d]) {
          if (fitting.size() == kRichest) break;
          const std::size_t grown = line.size() + (line.empty() ? 0 : 1) + w->text.size();
          if (grown + reserve <= length &&
              std::find(in_line.begin(), in_line.end(), w) == in_line.end())
            fitting.push_back(w);
        }
        if (!fitting.empty()) {
          pick = fitting[random() % fitting.size()];
          break;
        }
      }
      if (pick == nullptr || static_cast<int>(in_line.size()) == formats::kMaxRaceWords) break;
      if (!line.empty()) line += ' ';
      line += pick->text;
      in_line.push_back(pick);
      for (std::size_t d = 0; d < due.size(); ++d) counts[d] += pick->hits[d];
    }
    if (shape.capital && line.front() >= 'a' && line.front() <= 'z' &&
        allowed[static_cast<unsigned char>(line.front() - 32)]) {
      line.front() = static_cast<char>(line.front() - 32);
    }
    if (reserve > 0 && !std::ispunct(static_cast<unsigned char>(line.back()))) line += *shape.last;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<char> drilled_keys(const std::vector<std::string>& lines, const std::vector<char>& due,
                               const keyboard::Layout& layout) {
  std::vector<char> drilled;
  for (char d : due) {
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return std::any_of(line.begin(), line.end(), [&](char c) {
        return drills(static_cast<unsigned char>(c), static_cast<unsigned char>(d), layout);
      });
    });
    if (found) drilled.push_back(d);
  }
  return drilled;
}

}  // namespace kw::hub
