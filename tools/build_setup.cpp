// The files of setup and the hand-over: the machine list "MACHINE.DAT", the colour schemes
// ("CTABLE" files), the screen texts "setup.dat" and the first settings file "LOGO1.DAT".

#include <algorithm>
#include <array>
#include <cstdint>

#include "formats/colour_scheme.h"
#include "formats/machine_list.h"
#include "formats/settings_file.h"
#include "formats/setup_text.h"
#include "platform/translation.h"
#include "tools/course_build.h"

namespace kw::tools {
namespace {

using platform::printed;

/// `value` as the 16-bit integer the programs read; a fault of the source at `at` when it does
/// not fit.
i16 sixteen_bits(const Source& source, const SourceLine& at, long value) {
  // The range is tested on the `long`, before the cast: 32767 passes, while 32768 is reported
  // instead of turning into -32768. After the fault the result is 0 and the caller carries on, so
  // later faults of the same source are found too.
  if (value < INT16_MIN || value > INT16_MAX) {
    source.fault(at.line, printed(_("%ld does not fit 16 bits"), value));
    return 0;
  }
  return static_cast<i16>(value);
}

// Each "machine" line becomes one record, in source order. The first of its two fields holds the
// named numbers, the second the machine's name.
void build_machines(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (take_built(src, "machines.txt", files, faults)) return;
  Source source(src.file("machines.txt"), faults);
  report_unknown_keys(source, {"machine"});
  BuiltFile& out = files[formats::kMachineListName];
  for (const SourceLine* at : lines_with(source, "machine")) {
    auto parts = source.fields(*at, 2);
    NamedNumbers n = source.numbers(*at, parts[0]);
    formats::MachineFields record;
    record.code = formats::written_number(n.get("code"));
    record.name.text = source.text(*at, parts[1]);
    check_quotable(source, *at, record.name.text);
    record.type = formats::written_number(n.get("type"));
    record.delay_scale = formats::written_number(n.get("delay_scale"));
    record.colour_table = formats::written_number(n.get("colours"));
    record.test_table = formats::written_number(n.get("times"));
    record.tone_length = formats::written_number(n.get("tone_length"));
    out.add(formats::machine_record_line(record), source, at->line);
    // Stands behind the last `get`, because `n` has to know by then which numbers of the line were
    // asked for.
    source.report_unused(*at, n);
  }
}

// A "scheme" line opens a scheme, the lines behind it fill its slots, and the next "scheme" line
// or the end of the source closes it. `name`, `values` and `given` carry the open scheme from line
// to line; an empty `name` means that none is open yet.
void build_colours(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (take_built(src, "colours.txt", files, faults)) return;
  Source source(src.file("colours.txt"), faults);
  std::string name;
  int name_line = 1;
  std::array<int, formats::kColourSlots> values{};
  std::array<bool, formats::kColourSlots> given{};
  // Writes the open scheme as a file of its own. A missing slot is reported at `line`, where the
  // scheme ends, but the file is still written, with 0 in that slot.
  auto finish = [&](int line) {
    if (name.empty()) return;
    for (const formats::NamedColourSlot& slot : formats::kNamedColourSlots) {
      // Slot numbers count from 1 and the arrays from 0, so slot 1 is element 0.
      if (!given[slot.number - 1]) {
        // TRANSLATORS: the first %s is a key of colours.txt, the second a colour scheme's file.
        source.fault(line, printed(_("%s is missing from scheme %s"),
                                   std::string(slot.name).c_str(), name.c_str()));
      }
    }
    // A fresh file replaces one already held under this name: of two schemes with the same number
    // the later stays.
    files[name] = BuiltFile{};
    files[name].add(formats::colour_scheme_text(values), source, name_line);
  };
  for (const SourceLine& at : source.lines()) {
    if (at.key == "scheme") {
      // Must run before the name and the arrays change, since `finish` sees them by reference and
      // would otherwise write the new scheme's empty slots.
      finish(at.line);
      name = formats::kColourSchemeStem + std::to_string(source.number(at, at.value)) + ".DAT";
      name_line = at.line;
      values.fill(0);
      // Without this reset a slot left out would count as given and keep the colour of the scheme
      // before.
      given.fill(false);
      continue;
    }
    auto slot =
        std::ranges::find(formats::kNamedColourSlots, at.key, &formats::NamedColourSlot::name);
    if (slot == formats::kNamedColourSlots.end()) {
      report_unknown_key(source, at);
    } else if (name.empty()) {
      report_before_first(source, at, "scheme");
    } else {
      values[slot->number - 1] = source.number(at, at.value);
      // 0 in `values` cannot tell a slot set to 0 from one left out, so the fact is kept apart. A
      // key repeated within a scheme overwrites its earlier value.
      given[slot->number - 1] = true;
    }
  }
  finish(source.lines().empty() ? 1 : source.lines().back().line);
}

// Prompts and page texts share this form: a field with row and column, then the text, which keeps
// its source line.
void placed_text(const Source& source, const SourceLine& at, BuiltFile& out) {
  auto parts = source.fields(at, 2);
  NamedNumbers n = source.numbers(at, parts[0]);
  formats::PlacedFields placed{formats::written_number(n.get("row")),
                               formats::written_number(n.get("col")),
                               {source.text(at, parts[1]), at.line}};
  check_quotable(source, at, placed.text.text);
  out.add(formats::placed_text_line(placed), source, at.line);
  source.report_unused(at, n);
}

void build_setup_texts(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (take_built(src, "setup.txt", files, faults)) return;
  Source source(src.file("setup.txt"), faults);
  BuiltFile& out = files[formats::kSetupTextName];
  int page_count = 0, prompt_count = 0, last = 1;
  for (const SourceLine& at : source.lines()) {
    last = at.line;
    if (at.key == "prompt") {
      if (page_count > 0) source.fault(at.line, _("the prompts stand before the first page"));
      placed_text(source, at, out);
      ++prompt_count;
    } else if (at.key == "page") {
      // A page is closed when the next one opens, so page 1 writes no end line here. Eleven pages
      // give ten end lines in the loop and the last one after it.
      if (page_count > 0) out.add(formats::page_end_line(), source, at.line);
      // The count rises inside the comparison, whatever number was given. Pages numbered 1, 3, 3
      // give one fault, at the first 3 where 2 was expected; the second 3 is then in order.
      if (source.number(at, at.value) != ++page_count) {
        source.fault(at.line, printed(_("pages must come in order: expected page %d"), page_count));
      }
    } else if (at.key == "at") {
      if (page_count == 0) report_before_first(source, at, "page");
      placed_text(source, at, out);
    } else {
      report_unknown_key(source, at);
    }
  }
  if (prompt_count != 7) source.fault(1, printed(_("needs 7 prompts, found %d"), prompt_count));
  if (page_count != 11) source.fault(1, printed(_("needs 11 pages, found %d"), page_count));
  // Closes the last page. `last` is the line of the last source entry, or 1 when there is none.
  out.add(formats::page_end_line(), source, last);
}

// The output order is fixed by the code, not by the source: values, machine, then the logo lines
// in their source order.
void build_settings(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (take_built(src, "settings.txt", files, faults)) return;
  Source source(src.file("settings.txt"), faults);
  report_unknown_keys(source, {"values", "machine", "logo"});
  BuiltFile& out = files[formats::kSettingsFileName];
  if (const SourceLine* at = single_line(source, "values")) {
    const std::vector<std::string> given = tokens_of(source.text(*at, at->value));
    std::array<i16, 7> values{};
    const std::size_t count = given.size();
    // Bounded by both sizes: of nine values the first seven are converted, and with five the last
    // two stay 0. Either count is then reported and the line still written.
    for (std::size_t i = 0; i < std::min(count, values.size()); ++i) {
      values[i] = sixteen_bits(source, *at, source.number(*at, given[i]));
    }
    if (count != values.size()) {
      source.fault(at->line, printed(_("needs 7 values, found %zu"), count));
    }
    out.add(formats::settings_line(values) + formats::kLineEnd, source, at->line);
  }
  if (const SourceLine* at = single_line(source, "machine")) {
    auto parts = source.fields(*at, 3);
    NamedNumbers n = source.numbers(*at, parts[0]);
    const formats::MachineLine machine{sixteen_bits(source, *at, n.get("type")),
                                       source.text(*at, parts[1]), source.text(*at, parts[2]),
                                       sixteen_bits(source, *at, n.get("code"))};
    out.add(formats::machine_line_text(machine) + formats::kLineEnd, source, at->line);
    source.report_unused(*at, n);
  }
  for (const SourceLine* at : lines_with(source, "logo")) {
    out.add(source.text(*at, at->value) + formats::kLineEnd, source, at->line);
  }
}

}  // namespace

// The four steps add to the same `files` and `faults`; faults found in one do not keep the next
// from running.
void build_setup_files(const CourseSources& src, CourseFiles& files, Faults& faults) {
  build_machines(src, files, faults);
  build_colours(src, files, faults);
  build_setup_texts(src, files, faults);
  build_settings(src, files, faults);
}

}  // namespace kw::tools
