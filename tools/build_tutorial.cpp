// The tutorial's files: the index "PWORDSTJ.DAT", the explanations "TTEXT.DAT" (records of five
// 48-character lines) and the items "LTTEXT.DAT" (30-character records), from tutorial.txt.

#include "formats/tutorial_index.h"
#include "formats/tutorial_records.h"
#include "platform/translation.h"
#include "tools/course_build.h"

namespace kw::tools {
namespace {

using platform::printed;

// One page as gathered from the source, before anything is written. `start` points into the lines
// of the `Source`, which must therefore outlive the pages.
struct TutorialPage {
  const SourceLine* start = nullptr;
  std::vector<std::pair<std::string, int>> lines;  ///< with their source lines
  std::vector<std::pair<std::string, int>> items;  ///< finished 30-character records, ditto
};

// Turns an "item" line into a finished record. Faults of place or length are reported, but a
// record is still returned, so the items behind it keep their positions.
std::string item_record(const Source& source, const SourceLine& at) {
  auto parts = source.fields(at, 2);
  NamedNumbers n = source.numbers(at, parts[0]);
  int row = n.get("row"), col = n.get("col"), mark = n.get("mark");
  std::string text = source.text(at, parts[1]);
  source.report_unused(at, n);
  if (row < 0 || row > 99 || col < 0 || col > 99) source.fault(at.line, _("row or column past 99"));
  if (text.size() > formats::kItemTextLength) {
    source.fault(at.line, printed(_("item has %zu characters, at most %d"), text.size(),
                                  formats::kItemTextLength));
  }
  // Any `mark` other than 0 counts as set.
  return formats::item_record(row, col, mark != 0, text);
}

}  // namespace

// Works in two passes: the first sorts the source lines into pages, the second writes all three
// files page by page. An index entry needs its page's line count and record numbers, which are
// known only once the page is complete.
void build_tutorial_files(const CourseSources& src, CourseFiles& files, Faults& faults) {
  if (take_built(src, "tutorial.txt", files, faults)) return;
  Source source(src.file("tutorial.txt"), faults);
  std::vector<TutorialPage> pages;
  for (const SourceLine& at : source.lines()) {
    if (at.key == "page") {
      int number = source.number(at, at.value);
      if (number != static_cast<int>(pages.size()) + 1) {
        source.fault(at.line,
                     printed(_("pages must come in order: expected page %zu"), pages.size() + 1));
      }
      // The page is added even when its number was wrong; from here on its position counts, not
      // the number given.
      pages.push_back({&at, {}, {}});
    } else if (pages.empty()) {
      report_before_first(source, at, "page");
    } else if (at.key == "text") {
      std::string text = source.text(at, at.value);
      if (text.size() > formats::kTextLineLength) {
        source.fault(at.line, printed(_("line has %zu characters, at most %d"), text.size(),
                                      formats::kTextLineLength));
      }
      pages.back().lines.emplace_back(text, at.line);
    } else if (at.key == "item") {
      pages.back().items.emplace_back(item_record(source, at), at.line);
    } else {
      report_unknown_key(source, at);
    }
  }
  if (pages.size() != formats::kTutorialPages) {
    source.fault(1, printed(ngettext("needs %d page, found %zu", "needs %d pages, found %zu",
                                     formats::kTutorialPages),
                            formats::kTutorialPages, pages.size()));
  }

  BuiltFile& index = files[formats::kTutorialIndexName];
  BuiltFile& text = files[formats::kTutorialTextName];
  BuiltFile& items = files[formats::kTutorialItemName];
  // Runs on through all pages and is never reset, so the index holds record numbers of the whole
  // text file, counted from 1.
  int record = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const TutorialPage& page = pages[p];
    int line = page.start->line;
    if (page.lines.empty()) source.fault(line, _("page has no explanation"));
    formats::IndexEntryFields entry;
    entry.key.text = formats::page_key(static_cast<int>(p + 1));
    entry.line_count = formats::written_number(static_cast<long>(page.lines.size()));
    // Places for records the page does not use stay 0.
    entry.records.fill(formats::written_number(0));
    std::size_t listed = 0;
    // Cuts the page into records of five lines. Twelve lines on page 1 start at i = 0, 5 and 10
    // and give records 1, 2 and 3 with 5, 5 and 2 lines; page 2 then begins with record 4.
    for (std::size_t i = 0; i < page.lines.size(); i += formats::kLinesPerRecord, ++listed) {
      std::vector<std::string> lines;
      for (std::size_t k = i; k < std::min(i + formats::kLinesPerRecord, page.lines.size()); ++k) {
        lines.push_back(page.lines[k].first);
      }
      text.add(formats::text_record(lines), source, page.lines[i].second);
      ++record;
      // Records past the entry's places are still written to the text file but not listed.
      // `listed` counts on regardless, which is how the check after the loop notices them.
      if (listed < entry.records.size()) entry.records[listed] = formats::written_number(record);
    }
    if (listed > entry.records.size()) source.fault(line, _("page needs more than eight records"));
    index.add(formats::index_entry_line(entry), source, line);

    // 0 marks a page without items, and pages past the end of the table are treated the same way.
    int start = p < formats::kPageItemStart.size() ? formats::kPageItemStart[p] : 0;
    if (start == 0) {
      if (!page.items.empty()) source.fault(line, _("this page has no place for items"));
      continue;
    }
    // The table counts records from 1; `first` is the number of records that must stand ahead. A
    // start of 11 needs ten, and unused records fill up what is lacking.
    auto first = static_cast<std::size_t>(start - 1);
    // One origin is kept for each record added, so this is the count so far. When it is too high
    // nothing is filled in, and the items land behind their proper start.
    if (items.origins.size() > first) {
      source.fault(line, _("the items of the page before run into this page's records"));
    }
    // The records between one page's "88" and the next page's first are never read.
    while (items.origins.size() < first) items.add(formats::unused_item_record(), source, line);
    for (const auto& [item, item_line] : page.items) items.add(item, source, item_line);
    // Written even for a page without items, so that its first record is then the end mark.
    items.add(formats::item_run_end_record(), source,
              page.items.empty() ? line : page.items.back().second);
  }
}

}  // namespace kw::tools
