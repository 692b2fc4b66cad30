// The lesson section files: page groups read with `read_lines`, their headers parsed, and each
// page drawn and left as the lesson sequence does, on the machine type the fuzzer chooses.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_rig.h"
#include "practice/lessons/lesson_sequence.h"
#include "practice/lessons/page_format.h"
#include "practice/pages/page_presenter.h"

namespace kw::fuzz {
namespace {

constexpr char kFile[] = "lsnsec13.dat";
constexpr int kSectionFile = 3;

// The header taken over from a group of `group_size` lines keeps within the format's limits.
void require_sound_header(const practice::LessonPractice& p, int group_size) {
  const practice::PageLayout& h = p.page.header;
  require(h.line_count >= 0 && h.line_count <= formats::kMaxPageTextLines, "text line count");
  require(5 + h.line_count <= group_size, "text lines beyond the group");
  require(h.positions.size() == static_cast<std::size_t>(h.line_count), "one position a line");
  require(p.page.message_base == h.line_count + 5, "message lines after the text lines");
  std::size_t entries = 0;
  for (const practice::LineColour& c : h.colours) entries += c.colour == 0 ? 2 : 1;
  require(entries <= formats::kMaxColourEntries, "too many colour entries");
  require(h.accepted_keys.size() <= formats::kMaxAcceptedKeys, "too many accepted keys");
}

// Every page of the file as the lesson sequence shows it: loaded, drawn, its message lines
// looked up, and left.
void run(practice::LessonPractice& p) {
  p.page.section_file = kFile;
  screen::open_for_input(p, kSectionFile, kFile);
  runtime::FileTable& files = p.rt.files();
  while (!files.at_end(kSectionFile)) {
    const int first_line = files.line_number(kSectionFile);
    try {
      practice::load_page(p);
    } catch (const runtime::RuntimeError& e) {
      require(e.number == runtime::kBadData, "a page fault that is not bad data");
      require(e.line >= first_line, "the report names a line before the group");
      throw;
    }
    require(p.page.group_first_line == first_line, "the group starts elsewhere");
    require(p.text_line_count >= 1 && p.text_line_count <= practice::kMaxTextLines, "group size");
    require_sound_header(p, p.text_line_count);
    practice::present_page(p);
    for (int k = 1; k <= 6; ++k) practice::message_line(p, k);
    p.keys.activity_result = screen::kNothing;
    practice::clear_after_page(p);
    require_screen_in_bounds(p.rt.pc().screen());
  }
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  FuzzedDataProvider input(data, size);
  runtime::SharedBlock block;
  block.machine_type = input.ConsumeIntegralInRange<i16>(0, 6);
  block.display_flag = input.ConsumeIntegralInRange<i16>(0, 2);
  block.background_colour = input.ConsumeIntegralInRange<i16>(0, 7);
  const std::string keys = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 12));
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::filesystem::path dir = fuzz::fresh_dir();
  fuzz::put_file(dir, fuzz::kFile, bytes);
  fuzz::Rig rig(dir);
  fuzz::script_keys(rig.host, keys, 700);
  rig.host.set_time_limit(600'000);
  practice::LessonPractice p(rig.rt, block);
  try {
    fuzz::run(p);
  } catch (const runtime::RuntimeError& e) {
    fuzz::require_clear_report(e, fuzz::kFile, bytes);
  } catch (const platform::ScriptEnded&) {
  }
  return 0;
}
