#include "tools/faults.h"

namespace kw::tools {

std::string Fault::text() const {
  return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

void Faults::add(std::string file, int line, std::string message) {
  list.push_back(Fault{std::move(file), line < 1 ? 1 : line, std::move(message)});
}

void Faults::add_file(std::string file, std::string message) {
  list.push_back(Fault{std::move(file), 0, std::move(message)});
}

}  // namespace kw::tools
