#pragma once
// The title file "SRTKW.DAT": a header of nine fields (the message prefix, the tutorial's index
// name, the main menu's message, prompt and title, the options message and the item count), the
// menu items as a key label and a name each, then the six records of the keys panel and the
// seven of the options panel. `practice` reads it at its start; the course tool checks it.

#include <array>
#include <string>
#include <vector>

#include "formats/course_fields.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr char kTitleFileName[] = "SRTKW.DAT";
/// The most items the main menu holds.
inline constexpr int kMaxMenuItems = 15;

/// One item of the main menu: the key label, whose second character is the key that selects
/// the item, and the name.
struct MenuItemFields {
  runtime::Field key, name;
};

/// One record of a panel: where it is drawn, its left and its right text.
struct PanelFields {
  NumberField row, col;
  runtime::Field left, right;
};

/// The title file as read, each field with its line.
struct TitleFile {
  runtime::Field message_prefix;   ///< shown in front of every status message
  runtime::Field index_file_name;  ///< replaces a lesson prompt "P"
  runtime::Field menu_message, menu_prompt, menu_title, options_message;
  NumberField item_count;
  std::vector<MenuItemFields> items;
  std::array<PanelFields, 6> keys_panel{};     ///< the title and five key explanations
  std::array<PanelFields, 7> options_panel{};  ///< the title and the options "1" to "6"
  int unread_line = 0;                         ///< the line of data after the panels, 0 when none
};

/// Reads the title file open under `number`. An item count outside 0..15 and a key label without
/// a second character are error 80 at their line; a file that ends early error 62.
TitleFile read_title_file(runtime::FileTable& files, int number);

/// The lines of a menu item and of a panel record, their texts quoted.
std::string menu_item_line(const MenuItemFields& item);
std::string panel_line(const PanelFields& record);

/// What breaks the rules of the title file: texts that run off the screen where the menu and
/// the panels draw them, a key label that is not three characters with its key in the middle
/// (the menu draws the name after a label of three), an item that an earlier one's key hides, a
/// panel record outside the panel box or over the options' echo, and data after the panels.
FormatFaults title_file_faults(const TitleFile& title);

}  // namespace kw::formats
