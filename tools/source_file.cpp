#include "tools/source_file.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "formats/course_fields.h"
#include "formats/cp437_text.h"
#include "formats/whole_number.h"
#include "platform/translation.h"
#include "runtime/regular_file.h"

namespace kw::tools {
namespace {

std::string trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Replaces every "{NNN}" (NNN 0..255) by the character of that code.
std::string decode_codes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t close = text.find('}', i);
    // At most three characters may stand between the braces: "{205}" has its closing brace 4
    // places on and fits, while "{}" and "{1234}" stay as written.
    if (text[i] == '{' && close != std::string::npos && close > i + 1 && close - i <= 4) {
      std::string inner = text.substr(i + 1, close - i - 1);
      auto code = formats::whole_number(inner);
      // The digit test refuses signs and blanks inside the braces, and "{300}" is left as text
      // because it exceeds one byte.
      if (inner.find_first_not_of("0123456789") == std::string::npos && code && *code <= 255) {
        out += static_cast<char>(*code);
        // The loop's own ++i then steps past the closing brace.
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

int NamedNumbers::get(const std::string& name, int fallback) {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  // Marked only when the name was given, which is what unused() compares against.
  used_[name] = true;
  return it->second;
}

std::vector<std::string> NamedNumbers::unused() const {
  std::vector<std::string> names;
  // The map is sorted, so the names come in alphabetical order, not in the order of the line.
  for (const auto& [name, value] : values_) {
    if (!used_.contains(name)) names.push_back(name);
  }
  return names;
}

Source::Source(const std::filesystem::path& path, Faults& faults)
    : name_(path.string()), faults_(faults) {
  std::string why;
  const std::optional<std::string> bytes = runtime::read_regular_file(path, why);
  if (!bytes) {
    faults_.add_file(name_, why);
    return;
  }
  // Must be set before the lines are parsed, because fault() drops everything while it is false.
  // That is also why the failure above goes to faults_ directly.
  read_ = true;
  std::size_t at = 0;
  for (int line = 1; at < bytes->size(); ++line) {
    // A last line without a newline ends at the size of the file; at then passes the size and the
    // loop stops.
    const std::size_t end = std::min(bytes->find('\n', at), bytes->size());
    std::string text = bytes->substr(at, end - at);
    at = end + 1;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::string bare = trim(text);
    // A "#" starts a comment only at the front of a line; after a value it belongs to the value.
    if (bare.empty() || bare[0] == '#') continue;
    // The first colon parts key from value, so "title: a: b" keeps " a: b" as its value.
    std::size_t colon = text.find(':');
    std::string key = colon == std::string::npos ? "" : trim(text.substr(0, colon));
    if (key.empty() || key.find_first_of(" \t") != std::string::npos) {
      fault(line, platform::printed(_("expected \"key: value\", found \"%s\""), bare.c_str()));
      continue;
    }
    lines_.push_back({line, key, text.substr(colon + 1)});
  }
}

std::string Source::unicode_text(const std::string& raw) const {
  std::string value = trim(raw);
  // The size test matters for a lone double quote, which is both front and back.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string Source::text(const SourceLine& at, const std::string& raw) const {
  std::string bad;
  auto shown = formats::utf8_to_cp437(unicode_text(raw), bad);
  if (!shown) {
    fault(at.line, platform::printed(_("the text holds %s, which the PC's character set lacks"),
                                     bad.c_str()));
    return "";
  }
  // Codes are decoded after the conversion, because "{205}" becomes a single byte of code page 437
  // that is not valid UTF-8 by itself.
  return decode_codes(*shown);
}

std::vector<std::string> Source::fields(const SourceLine& at, std::size_t count) const {
  std::vector<std::string> parts;
  std::string rest = at.value;
  // Splitting stops at the last wanted field, which keeps further bars: with count 2, "a|b|c"
  // gives "a" and "b|c".
  for (std::size_t bar; (bar = rest.find('|')) != std::string::npos && parts.size() + 1 < count;) {
    parts.push_back(rest.substr(0, bar));
    rest = rest.substr(bar + 1);
  }
  parts.push_back(rest);
  if (parts.size() != count) {
    fault(at.line, platform::printed(_("\"%s\" needs %zu fields separated by \"|\", found %zu"),
                                     at.key.c_str(), count, parts.size()));
    // Padded with empty fields so that callers can index all of them even after the fault.
    parts.resize(count);
  }
  return parts;
}

std::vector<std::string> tokens_of(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::vector<std::string> tokens;
  for (std::size_t at = text.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const std::size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
    tokens.emplace_back(text.substr(at, end - at));
    at = text.find_first_not_of(kBlanks, end);
  }
  return tokens;
}

NamedNumbers Source::numbers(const SourceLine& at, const std::string& raw) const {
  NamedNumbers numbers;
  for (const std::string& token : tokens_of(raw)) {
    std::size_t equals = token.find('=');
    auto value = equals == std::string::npos ? std::nullopt
                                             : formats::whole_number(token.substr(equals + 1));
    if (!value || equals == 0) {
      fault(at.line,
            platform::printed(_("\"%s\" is not \"name=number\""), std::string(token).c_str()));
      continue;
    }
    // A name given twice keeps its last number: "x=1 x=2" gives 2.
    numbers.values_[token.substr(0, equals)] = static_cast<int>(*value);
  }
  return numbers;
}

int Source::number(const SourceLine& at, const std::string& raw) const {
  auto value = formats::whole_number(trim(raw));
  if (!value) {
    fault(at.line,
          platform::printed(_("\"%s\" is not a whole number"), std::string(trim(raw)).c_str()));
    return 0;
  }
  return static_cast<int>(*value);
}

// Call this after every get() for the line, since a name not yet asked for is reported as unknown.
void Source::report_unused(const SourceLine& at, const NamedNumbers& numbers) const {
  for (const std::string& name : numbers.unused()) {
    fault(at.line, platform::printed(_("\"%s\" has no field \"%s\""), at.key.c_str(),
                                     std::string(name).c_str()));
  }
}

void check_quotable(const Source& source, const SourceLine& at, const std::string& text) {
  if (!formats::quotable(text)) source.fault(at.line, _("a text may not hold a double quote"));
}

// The field is returned even when a fault was recorded, so the caller has to look at the faults
// before using the result.
std::string quoted(const Source& source, const SourceLine& at, const std::string& text) {
  check_quotable(source, at, text);
  return formats::quoted_field(text);
}

std::string quoted_line(const Source& source, const SourceLine& at, const std::string& text) {
  check_quotable(source, at, text);
  return formats::quoted_line(text);
}

}  // namespace kw::tools
