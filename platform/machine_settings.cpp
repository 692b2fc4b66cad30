#include "platform/machine_settings.h"

#include <charconv>

#include "platform/printable.h"
#include "platform/translation.h"

namespace kw::platform {

namespace {

// Reads all of `text` as a number in `base` within [0, max].
std::optional<int> parse_number(std::string_view text, int base, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > max) return {};
  return value;
}

bool all_digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// A version "3.30": major 0..255, then one or two digits of the minor version as a decimal
// fraction ("3.3" is 3.30, as the version query reports it); "4" alone is 4.00.
bool parse_version(std::string_view text, MachineSettings& s) {
  const auto dot = text.find('.');
  const std::string_view major = text.substr(0, dot);
  const std::string_view minor = dot == std::string_view::npos ? "0" : text.substr(dot + 1);
  if (!all_digits(major) || !all_digits(minor) || minor.size() > 2) return false;
  const auto major_value = parse_number(major, 10, 255);
  if (!major_value) return false;
  s.dos_major = *major_value;
  s.dos_minor = *parse_number(minor, 10, 99) * (minor.size() == 1 ? 10 : 1);
  return true;
}

// Applies one key=value pair; returns what the value should have been, or nothing when it fits.
std::optional<std::string_view> apply(std::string_view key, std::string_view value,
                                      MachineSettings& s) {
  if (key == "dos") {
    if (!parse_version(value, s)) return _("a version such as 3.30");
  } else if (key == "oem") {
    const auto oem = all_digits(value) ? parse_number(value, 10, 255) : std::nullopt;
    if (!oem) return _("a number 0..255");
    s.oem = static_cast<std::uint8_t>(*oem);
  } else if (key == "model") {
    const auto model = value.size() <= 2 ? parse_number(value, 16, 255) : std::nullopt;
    if (!model) return _("a hexadecimal byte such as FC");
    s.model = static_cast<std::uint8_t>(*model);
  } else if (key == "signature") {
    for (char c : value) {
      if (c < ' ' || c > '~') return _("up to six printable characters");
    }
    if (value.size() > 6) return _("up to six printable characters");
    s.signature = std::string(value);
  } else {  // display, the only key left (the caller checks the name)
    if (value != "colour" && value != "mono") return _("colour or mono");
    s.mono_adapter = value == "mono";
  }
  return {};
}

}  // namespace

std::optional<MachineSettings> parse_machine_settings(std::string_view text, std::string& error) {
  constexpr std::string_view kKeys[] = {"dos", "oem", "model", "signature", "display"};
  MachineSettings settings;
  bool seen[std::size(kKeys)] = {};
  for (std::size_t start = 0, comma = 0; !text.empty() && comma != std::string_view::npos;
       start = comma + 1) {
    comma = text.find(',', start);
    const std::string_view pair = text.substr(start, comma - start);
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos) {
      error = printed(_("\"%s\" is not a key=value pair"), printable(pair).c_str());
      return {};
    }
    const std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
    std::size_t index = 0;
    while (index < std::size(kKeys) && kKeys[index] != key) ++index;
    if (index == std::size(kKeys)) {
      // TRANSLATORS: the keys of KEYWISE_MACHINE, which stay as they are.
      error = printed(_("unknown key \"%s\" (dos, oem, model, signature, display)"),
                      printable(key).c_str());
      return {};
    }
    if (seen[index]) {
      error = printed(_("%s is given twice"), std::string(key).c_str());
      return {};
    }
    seen[index] = true;
    if (const auto expected = apply(key, value, settings)) {
      // TRANSLATORS: a key of KEYWISE_MACHINE, its value and what the value should be.
      error = printed(_("%s=%s: expected %s"), std::string(key).c_str(), printable(value).c_str(),
                      std::string(*expected).c_str());
      return {};
    }
  }
  return settings;
}

}  // namespace kw::platform
