// The files of setup and the hand-over: the machine list "MACHINE.DAT", the colour schemes
// ("CTABLE" files), the screen texts "setup.dat" and the first settings file "LOGO1.DAT".

#include <algorithm>
#include <sstream>

#include "tools/colour_slots.h"
#include "tools/course_build.h"

namespace kw::tools {
namespace {

/// An integer as the console prints it: a blank or minus sign, the digits, a blank.
std::string printed(int value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

void build_machines(const std::filesystem::path& src, CourseFiles& files, Faults& faults) {
  Source source(src / "machines.txt", faults);
  report_unknown_keys(source, {"machine"});
  std::string out;
  for (const SourceLine* at : lines_with(source, "machine")) {
    auto parts = source.fields(*at, 2);
    NamedNumbers n = source.numbers(*at, parts[0]);
    std::string name = quoted(source, *at, source.text(*at, parts[1]));
    out += std::to_string(n.get("code")) + "," + name + "," + std::to_string(n.get("type")) + "," +
           std::to_string(n.get("delay_scale")) + "," + std::to_string(n.get("colours")) + "," +
           std::to_string(n.get("times")) + "," + std::to_string(n.get("tone_length")) + "\r\n";
    source.report_unused(*at, n);
  }
  files["MACHINE.DAT"] = out;
}

void build_colours(const std::filesystem::path& src, CourseFiles& files, Faults& faults) {
  Source source(src / "colours.txt", faults);
  std::string name;
  std::array<int, kColourSlots.size()> values{};
  std::array<bool, kColourSlots.size()> given{};
  auto finish = [&](int line) {
    if (name.empty()) return;
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!kColourSlots[i].empty() && !given[i]) {
        source.fault(line, std::string(kColourSlots[i]) + " is missing from scheme " + name);
      }
      out += (i ? "," : "") + std::to_string(values[i]);
    }
    files[name] = out + "\r\n";
  };
  for (const SourceLine& at : source.lines()) {
    if (at.key == "scheme") {
      finish(at.line);
      name = "CTABLE" + std::to_string(source.number(at, at.value)) + ".DAT";
      values.fill(0);
      given.fill(false);
      continue;
    }
    auto slot = std::ranges::find(kColourSlots, at.key);
    if (at.key.empty() || slot == kColourSlots.end()) {
      source.fault(at.line, "unknown key \"" + at.key + ":\"");
    } else if (name.empty()) {
      source.fault(at.line, "\"" + at.key + ":\" stands before the first \"scheme:\"");
    } else {
      values[slot - kColourSlots.begin()] = source.number(at, at.value);
      given[slot - kColourSlots.begin()] = true;
    }
  }
  finish(source.lines().empty() ? 1 : source.lines().back().line);
}

std::string placed_text(const Source& source, const SourceLine& at) {
  auto parts = source.fields(at, 2);
  NamedNumbers n = source.numbers(at, parts[0]);
  std::string out = std::to_string(n.get("row")) + "," + std::to_string(n.get("col")) + "," +
                    quoted(source, at, source.text(at, parts[1])) + "\r\n";
  source.report_unused(at, n);
  return out;
}

void build_setup_texts(const std::filesystem::path& src, CourseFiles& files, Faults& faults) {
  Source source(src / "setup.txt", faults);
  std::string prompts, pages;
  int page_count = 0, prompt_count = 0;
  for (const SourceLine& at : source.lines()) {
    if (at.key == "prompt") {
      if (page_count > 0) source.fault(at.line, "the prompts stand before the first page");
      prompts += placed_text(source, at);
      ++prompt_count;
    } else if (at.key == "page") {
      if (page_count > 0) pages += "0,0,\"\"\r\n";
      if (source.number(at, at.value) != ++page_count) {
        source.fault(at.line,
                     "pages must come in order: expected page " + std::to_string(page_count));
      }
    } else if (at.key == "at") {
      if (page_count == 0) source.fault(at.line, "\"at:\" stands before the first \"page:\"");
      pages += placed_text(source, at);
    } else {
      source.fault(at.line, "unknown key \"" + at.key + ":\"");
    }
  }
  if (prompt_count != 7) source.fault(1, "needs 7 prompts, found " + std::to_string(prompt_count));
  if (page_count != 11) source.fault(1, "needs 11 pages, found " + std::to_string(page_count));
  files["setup.dat"] = prompts + pages + "0,0,\"\"\r\n";
}

void build_settings(const std::filesystem::path& src, CourseFiles& files, Faults& faults) {
  Source source(src / "settings.txt", faults);
  report_unknown_keys(source, {"values", "machine", "logo"});
  std::string out;
  if (const SourceLine* at = single_line(source, "values")) {
    std::istringstream values(source.text(*at, at->value));
    int count = 0;
    for (std::string value; values >> value; ++count) out += printed(source.number(*at, value));
    if (count != 7) source.fault(at->line, "needs 7 values, found " + std::to_string(count));
    out += "\r\n";
  }
  if (const SourceLine* at = single_line(source, "machine")) {
    auto parts = source.fields(*at, 3);
    NamedNumbers n = source.numbers(*at, parts[0]);
    out += printed(n.get("type")) + source.text(*at, parts[1]) + source.text(*at, parts[2]) +
           printed(n.get("code")) + "\r\n";
    source.report_unused(*at, n);
  }
  for (const SourceLine* at : lines_with(source, "logo")) {
    out += source.text(*at, at->value) + "\r\n";
  }
  files["LOGO1.DAT"] = out;
}

}  // namespace

void build_setup_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults) {
  build_machines(src, files, faults);
  build_colours(src, files, faults);
  build_setup_texts(src, files, faults);
  build_settings(src, files, faults);
}

}  // namespace kw::tools
