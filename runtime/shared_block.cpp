/*
 * Turns a shared block into one line of comma-separated text and back, driven by a single table
 * that ties each position to a member of the block. Formatting, checking and parsing walk that
 * table in the same order, so a row changed there changes the text form for all three. Formatting
 * checks nothing itself: a comma inside a text would add an item and shift those after it, which
 * is what `shared_block_problem` finds beforehand. Parsing splits and counts the items, converts
 * them one by one and tests the machine type last; the first problem ends it.
 */
#include "runtime/shared_block.h"

#include <charconv>
#include <vector>

#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/file_table.h"

namespace kw::runtime {
namespace {

constexpr std::size_t kItems = 15;
constexpr std::size_t kMaxText = 64;
constexpr i16 kMostMachineType = 5;  ///< the machine types are 1 to 5; 0 is no hub's block

/// The places of the block in their order: an integer or a text.
struct Place {
  // Each row of the table sets exactly one of the two pointers. The code tests `text` and takes
  // `integer` when it is null, so a row with neither would dereference a null member pointer.
  i16 SharedBlock::*integer = nullptr;
  std::string SharedBlock::*text = nullptr;
};

// The row index plus one is the item number in messages. The machine type has to stay in the
// eighth row, because its range message names item 8 as fixed text.
constexpr Place kPlaces[kItems] = {
    {&SharedBlock::menu_choice},
    {&SharedBlock::speed_setting},
    {&SharedBlock::sound_flag},
    {&SharedBlock::display_flag},
    {&SharedBlock::background_colour},
    {&SharedBlock::delay_scale},
    {&SharedBlock::spare_7},
    {&SharedBlock::machine_type},
    {nullptr, &SharedBlock::colour_file_name},
    {nullptr, &SharedBlock::test_table_name},
    {&SharedBlock::spare_11},
    {&SharedBlock::report_flag},
    {&SharedBlock::spare_13},
    {&SharedBlock::tone_length_factor},
    {&SharedBlock::spare_15},
};

bool parse_integer(std::string_view text, i16& value) {
  const char* end = text.data() + text.size();
  // No leading blank or plus sign is accepted, and a number outside 16 bits, such as 32768, is a
  // range error and does not wrap. Comparing `stop` with the end refuses trailing characters: "4x"
  // stops at the x.
  auto [stop, err] = std::from_chars(text.data(), end, value);
  return err == std::errc() && stop == end;
}

// The texts of the block are file names of the course directory (or empty): a path would
// lead out of it.
std::string text_problem(std::string_view text) {
  if (text.size() > kMaxText)
    return platform::printed(_("text longer than %zu characters"), kMaxText);
  // Taken as unsigned, bytes from 128 up pass; as a signed char they would be negative and count
  // as control characters.
  for (unsigned char c : text) {
    if (c == ',') return _("text holds a comma");
    if (c < 32 || c == 127) return _("text holds a control character");
  }
  if (!text.empty() && !is_plain_file_name(text)) {
    return platform::printed(_("\"%s\" is not a plain file name"), std::string(text).c_str());
  }
  return {};
}

}  // namespace

std::string format_shared_block(const SharedBlock& block) {
  std::string text;
  for (const Place& place : kPlaces) {
    if (&place != kPlaces) text += ',';
    text += place.text ? block.*place.text : std::to_string(block.*place.integer);
  }
  return text;
}

std::string shared_block_problem(const SharedBlock& block) {
  for (std::size_t i = 0; i < kItems; ++i) {
    if (!kPlaces[i].text) continue;
    if (std::string problem = text_problem(block.*kPlaces[i].text); !problem.empty()) {
      return platform::printed(_("item %zu: %s"), i + 1, problem.c_str());
    }
  }
  return {};
}

std::optional<SharedBlock> parse_shared_block(std::string_view text, std::string& error) {
  SharedBlock block;
  if (text.empty()) return block;
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    std::size_t comma = text.find(',', start);
    // Without a further comma the count `npos - start` reaches past the end, and `substr` cuts it
    // to the rest. A trailing comma therefore yields one more, empty item.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // The count has to be right before the loop below, which indexes `items` by table row.
  if (items.size() != kItems) {
    error = platform::printed(_("%zu items, expected %zu"), items.size(), kItems);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kItems; ++i) {
    if (kPlaces[i].text) {
      if (std::string problem = text_problem(items[i]); !problem.empty()) {
        error = platform::printed(_("item %zu: %s"), i + 1, problem.c_str());
        return std::nullopt;
      }
      block.*kPlaces[i].text = std::string(items[i]);
    } else if (!parse_integer(items[i], block.*kPlaces[i].integer)) {
      error = platform::printed(_("item %zu: \"%s\" is not a 16-bit integer"), i + 1,
                                platform::printable(items[i]).c_str());
      return std::nullopt;
    }
  }
  // Any other type would leave every screen operation idle: a blank screen.
  if (block.machine_type < 0 || block.machine_type > kMostMachineType) {
    error = platform::printed(_("item 8: machine type %d is not 0 to %d"), block.machine_type,
                              kMostMachineType);
    return std::nullopt;
  }
  return block;
}

}  // namespace kw::runtime
