#include "tools/faults.h"

#include <algorithm>

#include "platform/translation.h"

namespace kw::tools {

std::string Fault::text() const {
  // TRANSLATORS: before the message of a warning, in "FILE:LINE: warning: message".
  return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " +
         (warning ? _("warning: ") : "") + message;
}

void Faults::add(std::string file, int line, std::string message) {
  list.push_back(Fault{std::move(file), line < 1 ? 1 : line, std::move(message)});
}

void Faults::add_file(std::string file, std::string message) {
  list.push_back(Fault{std::move(file), 0, std::move(message)});
}

void Faults::warn(std::string file, int line, std::string message) {
  list.push_back(Fault{std::move(file), line < 1 ? 1 : line, std::move(message), true});
}

std::size_t Faults::errors() const {
  // Counts the entries whose warning flag is false.
  return static_cast<std::size_t>(std::ranges::count(list, false, &Fault::warning));
}

}  // namespace kw::tools
