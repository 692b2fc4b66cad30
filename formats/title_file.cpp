/*
 * Reads the title file field by field in a fixed order and checks what was read against the places
 * where it is drawn. The reader throws for an item count out of range or a label without a key,
 * because it could not go on sensibly after either. Other broken rules are left in the TitleFile
 * for title_file_faults, which collects them all instead of stopping at the first. Both sides
 * build the names of items and records with the same helpers, so a read error and a fault call a
 * field by the same name.
 */
#include "formats/title_file.h"

#include <map>

#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::formats {
namespace {

constexpr int kOptionsKeyCol = 55;  // where the options panel echoes its key, on row 21

// The four reads must stay in this order: each takes the next field of the file, and the names
// passed along serve only the messages.
PanelFields read_panel(FieldCursor& in, const std::string& what) {
  PanelFields record;
  record.row = in.number(field_name(what, C_("field", "row")));
  record.col = in.number(field_name(what, C_("field", "column")));
  record.left = in.text(field_name(what, C_("field", "left text")));
  record.right = in.text(field_name(what, C_("field", "right text")));
  return record;
}

/// A panel record, drawn inside the panel box (rows 21 to 24, columns 2 to 78). Record 0 is
/// "left right"; the others "left = right".
void check_panel(const PanelFields& record, const std::string& what, bool title, bool options,
                 FormatFaults& faults) {
  // Both numbers are checked before the return, so that a bad row does not hide a bad column.
  // Without both there is no place to measure the text from.
  auto row = checked_number(record.row, field_name(what, C_("field", "row")), 1, 25, faults);
  auto col = checked_number(record.col, field_name(what, C_("field", "column")), 1, 80, faults);
  if (!row || !col) return;
  const int line = record.left.line;
  // The 3 is the " = " between the texts: "1" and "Slow" take 1 + 4 + 3 = 8 columns.
  const long length =
      static_cast<long>(record.left.text.size() + record.right.text.size()) + (title ? 0 : 3);
  // Rows 1 to 20 and row 25 are on the screen and pass the check above, but lie outside the box.
  if (*row < 21 || *row > 24) {
    faults.push_back({line, platform::printed(_("%s stands on row %ld, outside the panel (rows 21 "
                                                "to 24)"),
                                              what.c_str(), *row)});
  }
  check_fits(faults, line, what, *row, *col, length, 25, 78);
  // The text covers the columns from col to col + length - 1. From column 50, six characters reach
  // column 55 and are a fault (50 + 6 > 55), while five end at column 54 and are not.
  if (options && *row == 21 && *col <= kOptionsKeyCol && *col + length > kOptionsKeyCol) {
    faults.push_back({line, platform::printed(_("%s covers row 21, column 55, where the chosen "
                                                "option is shown"),
                                              what.c_str())});
  }
}

std::string menu_item_name(int item) {
  return platform::printed(_("menu item %d"), item);
}

std::string keys_record_name(std::size_t record) {
  return platform::printed(_("keys panel record %zu"), record);
}

std::string options_record_name(std::size_t record) {
  return platform::printed(_("options panel record %zu"), record);
}

}  // namespace

TitleFile read_title_file(runtime::FileTable& files, int number) {
  FieldCursor in(files, number);
  TitleFile t;
  // Unused fields are read all the same: skipping the call would give each later field the value
  // of the one before it.
  in.text(_("the unused first field"));
  t.message_prefix = in.text(_("the message prefix"));
  in.text(_("the unused third field"));
  t.index_file_name = in.text(_("the index file name"));
  t.menu_message = in.text(_("the menu message"));
  t.menu_prompt = in.text(_("the menu prompt"));
  t.menu_title = in.text(_("the menu title"));
  t.options_message = in.text(_("the options message"));
  t.item_count = in.number(_("the number of menu items"));
  // Checked before the loop because the count decides how many fields belong to the menu, and so
  // where the panels begin.
  const i16 count = t.item_count.value;
  if (count < 0 || count > kMaxMenuItems) {
    throw runtime::RuntimeError{runtime::kBadData, files.name(number), t.item_count.line,
                                platform::printed(_("menu item count %d, must be 0 to 15"), count)};
  }
  for (int i = 1; i <= count; ++i) {
    const std::string what = menu_item_name(i);
    // The values in a braced list are evaluated from left to right, so the key label is read
    // before the name, as they stand in the file.
    MenuItemFields item{in.text(field_name(what, C_("field", "key label"))),
                        in.text(field_name(what, C_("field", "name")))};
    // Only a label too short to hold a key stops the reading. One of two or of four characters
    // passes here and is reported by title_file_faults.
    if (item.key.text.size() < 2) {  // its second character is the key of the item
      throw runtime::RuntimeError{
          runtime::kBadData, files.name(number), item.key.line,
          platform::printed(_("key label \"%s\" of menu item %d has no second character"),
                            platform::printable(item.key.text).c_str(), i)};
    }
    t.items.push_back(std::move(item));
  }
  // The panels have no count in the file; the sizes of the two arrays fix how many records are
  // read.
  for (std::size_t i = 0; i < t.keys_panel.size(); ++i) {
    t.keys_panel[i] = read_panel(in, keys_record_name(i));
  }
  for (std::size_t i = 0; i < t.options_panel.size(); ++i) {
    t.options_panel[i] = read_panel(in, options_record_name(i));
  }
  t.unread_line = in.unread_line();
  return t;
}

std::string menu_item_line(const MenuItemFields& item) {
  return field_line({quoted_field(item.key.text), quoted_field(item.name.text)});
}

// The numbers go out as the text that was read, not as their values, so the line shows the field
// as it stood in the file.
std::string panel_line(const PanelFields& r) {
  return field_line(
      {r.row.text, r.col.text, quoted_field(r.left.text), quoted_field(r.right.text)});
}

FormatFaults title_file_faults(const TitleFile& t) {
  FormatFaults faults;
  const std::size_t prefix = t.message_prefix.text.size();
  // The prompt and the messages are printed from column 4 with a blank around or behind them.
  check_fits(faults, t.menu_prompt.line, _("the menu prompt"), 1, 4,
             static_cast<long>(t.menu_prompt.text.size() + 2));
  // Both messages follow the prefix, so its length counts in each. A prefix of 10 and a message of
  // 40 characters take 10 + 40 + 1 = 51 columns, from 4 to 54.
  check_fits(faults, t.menu_message.line, _("the menu message"), 1, 4,
             static_cast<long>(prefix + t.menu_message.text.size() + 1));
  check_fits(faults, t.options_message.line, _("the options message"), 1, 4,
             static_cast<long>(prefix + t.options_message.text.size() + 1));
  check_fits(faults, t.menu_title.line, _("the menu title"), 3, 27,
             static_cast<long>(t.menu_title.text.size()));
  checked_number(t.item_count, _("the number of menu items"), 0, kMaxMenuItems, faults);

  const int count = static_cast<int>(t.items.size());
  // With an odd count the left column gets the extra item: of 7 items, 4 stand on the left and 3
  // on the right.
  const int first_column = (count + 1) / 2;
  std::map<int, int> selected_by;  // key code -> first item it selects
  for (int i = 1; i <= count; ++i) {
    const MenuItemFields& item = t.items[i - 1];
    const std::string what = menu_item_name(i);
    // The size is tested first, so the second character is looked at only in a label of three. An
    // item that fails claims no key, and its name is not measured.
    if (item.key.text.size() != 3 || item.key.text[1] == ' ') {
      faults.push_back(
          {item.key.line,
           platform::printed(_("%s \"%s\" must be three characters with its key in the middle"),
                             field_name(what, C_("field", "key label")).c_str(),
                             platform::printable(item.key.text).c_str())});
      continue;
    }
    // Through unsigned char, a character above 127 gives a positive code also where char is
    // signed.
    const int code = static_cast<unsigned char>(item.key.text[1]);
    // An item answers to its code and to the code 32 above it, which for a capital is the small
    // letter: "A" takes 65 and 97. It is hidden only when both are taken. After an item "1" (49
    // and 81), an item "Q" (81 and 113) can still be selected by "q".
    if (selected_by.contains(code) && selected_by.contains(code + 32)) {
      faults.push_back({item.key.line, platform::printed(_("%s is never selected: item %d has the "
                                                           "same key"),
                                                         what.c_str(), selected_by[code])});
    }
    // try_emplace leaves an existing entry alone, so a code stays with the first item that claimed
    // it.
    selected_by.try_emplace(code, i);
    selected_by.try_emplace(code + 32, i);
    // With its blank, a left name of 39 characters ends at column 47 and fits, and one of 40 does
    // not. On the right 28 characters fit, ending at column 80.
    const bool left = i <= first_column;
    // The name stands at column 8 (52), followed by a blank; the left column's must not reach
    // the right column at 48.
    check_fits(faults, item.name.line, field_name(what, C_("field", "name")), 5, left ? 8 : 52,
               static_cast<long>(item.name.text.size() + 1), 25, left ? 47 : 80);
  }
  for (std::size_t i = 0; i < t.keys_panel.size(); ++i) {
    check_panel(t.keys_panel[i], keys_record_name(i), i == 0, false, faults);
  }
  // Only this panel echoes the chosen key, so only its records are tested against that column.
  for (std::size_t i = 0; i < t.options_panel.size(); ++i) {
    check_panel(t.options_panel[i], options_record_name(i), i == 0, true, faults);
  }
  if (t.unread_line != 0) {
    faults.push_back({t.unread_line, _("data after the options panel is never read")});
  }
  return faults;
}

}  // namespace kw::formats
