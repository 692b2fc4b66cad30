/*
 * Splits word-list text into code page 437 words, and uses them to tell which language some race
 * lines or a dictionary belong to. Both the shipped lists and the system's dictionary go through
 * the same splitter, so their words compare byte for byte with race text. Language is judged by
 * counting exact matches in a hash set built from the candidate list. Nothing is cached: each call
 * parses its list again.
 */
#include "hub/word_lists.h"

#include <algorithm>
#include <unordered_set>

#include "formats/cp437_text.h"
#include "runtime/regular_file.h"

namespace kw::hub {
namespace {

// Most bytes of the system's dictionary read: far more than a dictionary of one language.
constexpr std::size_t kMostDictionaryBytes = 16 << 20;

// A small letter of code page 437: a to z and the accented small letters.
bool small_letter(unsigned char c) {
  // The gaps leave out capitals and signs among the accented codes: 142 to 144, for instance, are
  // Ä, Å and É.
  return (c >= 'a' && c <= 'z') || (c >= 129 && c <= 141) || c == 145 || (c >= 147 && c <= 152) ||
         (c >= 160 && c <= 164) || c == 225;
}

// The word without the signs around it, in small letters (ASCII capitals only).
std::string bare_word(std::string_view word) {
  // Bytes that are neither kind of letter are dropped, so "Wait!" gives "wait" and "--" gives an
  // empty string.
  std::string bare;
  for (char c : word) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 'A' && code <= 'Z') {
      bare += static_cast<char>(code + 32);
    } else if (small_letter(code)) {
      bare += c;
    }
  }
  return bare;
}

}  // namespace

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further line end, find gives npos; min turns it into the text's size, so the last
    // line is still read.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.starts_with('#')) continue;
    for (std::size_t w = 0; w < line.size();) {
      const std::size_t stop = std::min(line.find_first_of(" \t\r", w), line.size());
      std::string bad;
      if (stop > w) {
        if (auto word = formats::utf8_to_cp437(line.substr(w, stop - w), bad)) {
          words.push_back(std::move(*word));
        }
      }
      w = stop + 1;
    }
  }
  return words;
}

const ShippedWords& language_of(const std::vector<std::string>& lines) {
  const ShippedWords* best = &kShippedWords[0];
  long best_count = 0;
  for (const ShippedWords& list : kShippedWords) {
    const std::vector<std::string> words = words_of(list.text);
    const std::unordered_set<std::string> known(words.begin(), words.end());
    long count = 0;
    for (const std::string& line : lines) {
      for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        // Adds 0 or 1 for each occurrence, so a repeated word weighs more.
        count += known.contains(bare_word(std::string_view(line).substr(at, end - at)));
        at = end + 1;
      }
    }
    // Strictly greater, so a tie keeps the earlier list.
    if (count > best_count) {
      best = &list;
      best_count = count;
    }
  }
  return *best;
}

std::vector<std::string> dictionary_words(const std::filesystem::path& path,
                                          const std::vector<std::string>& ours) {
  std::string fault;
  const std::optional<std::string> text =
      runtime::read_regular_file(path, fault, kMostDictionaryBytes);
  if (!text) return {};
  std::vector<std::string> words;
  for (std::string& word : words_of(*text)) {
    // One byte is one character here, so an accented letter counts once towards the length.
    if (word.size() >= 2 && word.size() <= 12 && std::all_of(word.begin(), word.end(), [](char c) {
          return small_letter(static_cast<unsigned char>(c));
        })) {
      words.push_back(std::move(word));
    }
  }
  const std::unordered_set<std::string> known(words.begin(), words.end());
  const auto shared = std::count_if(ours.begin(), ours.end(),
                                    [&](const std::string& w) { return known.contains(w); });
  // Exactly half is not enough: of 10 words, 5 shared give none and 6 pass. An empty `ours` also
  // gives none.
  if (2 * static_cast<std::size_t>(shared) <= ours.size()) return {};
  return words;
}

}  // namespace kw::hub
