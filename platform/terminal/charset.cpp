#include "platform/terminal/charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kw::platform {
namespace {

constexpr const char* kUnicode = "UTF-32LE";
constexpr const char* kAscii = "ANSI_X3.4-1968";

bool is_utf8_name(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name == "utf-8" || name == "utf8";
}

enum class Outcome { kDone, kNotACharacter, kIncomplete };

/// Converts `in` with `cd` into `out` (at most 16 bytes).
Outcome convert(iconv_t cd, std::string_view in, std::string& out) {
  char buffer[16];
  char* in_at = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  char* out_at = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // from the initial state
  const std::size_t result = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  if (result == std::size_t(-1))
    return errno == EINVAL ? Outcome::kIncomplete : Outcome::kNotACharacter;
  // A character the set lacks may be converted to a stand-in: it counts as lacking.
  if (result > 0) return Outcome::kNotACharacter;
  out.assign(buffer, std::size_t(out_at - buffer));
  return Outcome::kDone;
}

std::string utf32(char32_t code_point) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = char((code_point >> (8 * i)) & 0xFF);
  return bytes;
}

char32_t from_utf32(const std::string& bytes) {
  char32_t code_point = 0;
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) {
    code_point |= char32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return code_point;
}

std::string utf8_bytes(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

/// The length of the UTF-8 sequence that `lead` starts, or 0 when it starts none.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

std::size_t decode_utf8(std::string_view bytes, bool complete,
                        std::optional<char32_t>& code_point) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = utf8_length(lead);
  if (length == 0) return 1;  // not a character: nothing
  if (bytes.size() < length) return complete ? 1 : 0;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 1;
    code = code << 6 | (next & 0x3F);
  }
  code_point = code;
  return length;
}

/// An iconv descriptor that is closed when it goes.
struct Converter {
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd != iconv_t(-1); }
  iconv_t cd;
};

}  // namespace

Charset::Charset(const std::string& codeset) : utf8_(is_utf8_name(codeset)), codeset_(codeset) {
  if (utf8_) return;
  Converter reader(kUnicode, codeset_.c_str());
  if (!reader.ok()) {
    codeset_ = kAscii;
    return;
  }
  for (int byte = 128; byte < 256; ++byte) {
    std::string out;
    const Outcome outcome = convert(reader.cd, std::string(1, char(byte)), out);
    if (outcome == Outcome::kIncomplete) single_byte_ = false;
    if (outcome == Outcome::kDone && out.size() == 4)
      upper_[std::size_t(byte - 128)] = from_utf32(out);
  }
}

Charset Charset::of_locale() {
  // The locale's character type is taken for as long as it takes to read its set and then
  // put back, so that nothing else changes with it. (A locale object of its own would do it
  // without the switch, but a statically linked C library reads plain ASCII from it.)
  std::string codeset;
  const char* in_force = setlocale(LC_CTYPE, nullptr);
  const std::string saved = in_force ? in_force : "C";
  if (setlocale(LC_CTYPE, "") != nullptr) {
    codeset = nl_langinfo(CODESET);
    setlocale(LC_CTYPE, saved.c_str());
  } else {
    // A locale this machine lacks: its name may still tell UTF-8.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value == nullptr || *value == '\0') continue;
      const char* dot = std::strchr(value, '.');
      codeset = dot ? std::string(dot + 1).substr(0, std::string(dot + 1).find('@')) : kAscii;
      break;
    }
    if (codeset.empty()) codeset = kAscii;
  }
  return Charset(codeset);
}

std::string Charset::encode(char32_t code_point) const {
  if (utf8_) return utf8_bytes(code_point);
  if (code_point < 0x80) return std::string(1, char(code_point));
  if (single_byte_) {
    for (std::size_t i = 0; i < upper_.size(); ++i) {
      if (upper_[i] == code_point) return std::string(1, char(128 + i));
    }
    return {};
  }
  Converter writer(codeset_.c_str(), kUnicode);
  std::string out;
  if (writer.ok() && convert(writer.cd, utf32(code_point), out) == Outcome::kDone) return out;
  return {};
}

std::size_t Charset::decode(std::string_view bytes, bool complete,
                            std::optional<char32_t>& code_point) const {
  code_point.reset();
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if (utf8_) return decode_utf8(bytes, complete, code_point);
  if (single_byte_) {
    code_point = upper_[lead - 128];
    return 1;
  }
  Converter reader(kUnicode, codeset_.c_str());
  if (!reader.ok()) return 1;
  // The shortest run of bytes that makes a character; a byte that can start none is nothing.
  for (std::size_t length = 1; length <= 4 && length <= bytes.size(); ++length) {
    std::string out;
    const Outcome outcome = convert(reader.cd, bytes.substr(0, length), out);
    if (outcome == Outcome::kDone) {
      if (out.size() == 4) code_point = from_utf32(out);
      return length;
    }
    if (outcome == Outcome::kNotACharacter) return 1;
  }
  return bytes.size() < 4 && !complete ? 0 : 1;
}

}  // namespace kw::platform
