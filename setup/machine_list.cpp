/*
 * Turns the machine list into a console menu and one key press into a maker code. The list is read
 * whole and closed before anything is printed, so the menu can be shown again after a wrong key
 * without touching the file. Only the code is handed back in st.oem_code; detect_machine then
 * searches the list for the record itself.
 */
#include "setup/machine_list.h"

#include <vector>

#include "runtime/text.h"

namespace kw::setup {

namespace {

using runtime::print_number;
using runtime::space;

constexpr int kMenuTextColumn = 28;  // where the prompt and the "Try Again" line begin

// The menu number of an entry is its index plus one.
struct MenuEntry {
  std::string name;
  i16 code = 0;
};

// Statement 5020: every record of the list open under `kMachineFile`.
std::vector<MenuEntry> read_menu_entries(runtime::FileTable& files) {
  std::vector<MenuEntry> entries;
  while (!files.at_end(kMachineFile)) {
    // Tested before the read: 500 records pass, and the presence of a 501st raises the error.
    if (static_cast<int>(entries.size()) == kMaxMenuMachines) {
      throw runtime::RuntimeError{runtime::kBadData, files.name(kMachineFile), 0,
                                  "more than 500 machines for the menu"};
    }
    formats::MachineRecord record = formats::read_machine_record(files, kMachineFile);
    entries.push_back({std::move(record.machine_name), record.machine_code});
  }
  return entries;
}

// Statements 5050 to 5080: the numbered list and the prompt, the cursor left behind it.
void print_menu(runtime::Runtime& rt, const std::vector<MenuEntry>& entries) {
  const int indent = entries.size() < 21 ? 25 : 5;
  rt.print_line();
  rt.print_line();
  for (std::size_t j = 0; j < entries.size(); ++j) {
    rt.print(space(indent));
    // The number comes with a blank on each side, so entry 1 appears as " 1 - " before its name.
    rt.print(print_number(static_cast<long>(j + 1)));
    rt.print("- ");
    rt.print_line(entries[j].name);
  }
  rt.print_line();
  rt.print(space(kMenuTextColumn));
  rt.print("Choose Your Machine >");
}

// Waits for a key without discarding pending ones; no echo.
std::string next_key(runtime::Runtime& rt) {
  for (;;) {
    std::string key = rt.inkey();
    if (!key.empty()) return key;
    // The wait hands over no key here; the loop goes back to inkey to fetch it.
    rt.pc().wait_for_key();
  }
}

}  // namespace

void choose_machine(runtime::Runtime& rt, SetupState& st) {
  runtime::FileTable& files = rt.files();
  st.statement = 5010;
  // A search that ran to the end of the list leaves it open under kMachineFile, the same number
  // that is opened next.
  files.close_all();
  files.open_input(kMachineFile, "machine.dat");
  st.statement = 5020;
  const std::vector<MenuEntry> entries = read_menu_entries(files);
  st.statement = 5030;
  files.close_all();
  st.statement = 5040;
  const int count = static_cast<int>(entries.size());
  // With no entries the range 1 to 0 would accept no key, and the loop below would never end.
  if (count == 0) {
    throw runtime::RuntimeError{runtime::kBadData, "machine.dat", 0,
                                "the machine list holds no machine"};
  }
  for (;;) {
    st.statement = 5050;
    print_menu(rt, entries);
    st.statement = 5090;
    // One key is one digit, so only entries 1 to 9 can be chosen. A key that is no digit, such as
    // "q", counts as 0 and is refused.
    const int choice = static_cast<int>(runtime::val(next_key(rt)));
    if (choice >= 1 && choice <= count) {
      st.statement = 5100;
      rt.print_line(print_number(choice));
      st.oem_code = entries[choice - 1].code;
      return;
    }
    rt.print_line();
    rt.print(space(kMenuTextColumn));
    rt.print("Try Again... 1 thru");
    rt.print(print_number(count));
    rt.print_line("only ");
  }
}

}  // namespace kw::setup
