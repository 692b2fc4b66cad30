/*
 * Finds the list record for the maker code, then corrects the result from the firmware and
 * equipment bytes. detect_machine repeats the search until a record fits: the menu and the COMPAQ
 * signature only replace st.oem_code, and the next search fetches the record. Steps note their
 * number in st.statement, which handle_error reports as the failing line, so the number must be
 * set before the step runs.
 */
#include "setup/detection.h"

#include "formats/machine_list.h"
#include "runtime/text.h"
#include "screenlib/screenlib.h"
#include "setup/machine_list.h"

namespace kw::setup {

namespace {

constexpr std::uint16_t kFirmwareSegment = 0xF000;
constexpr std::uint16_t kSignatureOffset = 0xFFEA;  // six bytes: the maker's signature
constexpr std::uint16_t kModelOffset = 0xFFFE;
constexpr std::uint16_t kEquipmentOffset = 0x0410;  // in segment 0
constexpr std::uint8_t kDisplayBits = 0x30;         // both set: monochrome adapter

// Statements 110 to 150: searches the list from its first record for `oem_code`.
bool find_machine(runtime::Runtime& rt, SetupState& st, formats::MachineRecord& found) {
  runtime::FileTable& files = rt.files();
  st.statement = 110;
  files.open_input(kMachineFile, formats::kMachineListName);
  for (;;) {
    st.statement = 120;
    if (files.at_end(kMachineFile)) return false;
    st.statement = 130;
    found = formats::read_machine_record(files, kMachineFile);
    st.statement = 140;
    // The first match wins, so a later record with the same code is never returned. On success the
    // list stays open until detect_machine closes it.
    if (found.machine_code == st.oem_code) return true;
  }
}

std::string signature_text(platform::Pc& pc) {
  std::string text;
  for (std::uint16_t i = 0; i < 6; ++i)
    text += static_cast<char>(pc.peek(kFirmwareSegment, kSignatureOffset + i));
  return text;
}

}  // namespace

bool equipment_shows_mono(platform::Pc& pc) {
  // Both bits must be set: 0x20 masks to 0x20, which differs from 0x30, and gives false.
  return (pc.peek(0, kEquipmentOffset) & kDisplayBits) == kDisplayBits;
}

void detect_machine(runtime::Runtime& rt, SetupState& st) {
  st.statement = 100;
  i16 dos_major = 0;
  i16 dos_minor = 0;
  screenlib::dos_version(rt.pc(), dos_major, dos_minor, st.oem_code);
  // Below version 2 the code picked from the menu replaces the one just reported.
  if (dos_major < 2) choose_machine(rt, st);

  formats::MachineRecord record;
  for (;;) {
    if (!find_machine(rt, st, record)) {
      st.statement = 152;
      choose_machine(rt, st);
      continue;
    }
    st.statement = 160;
    st.screen.machine_type = record.machine_type;
    st.colour_file_name =
        formats::table_file_name(formats::kColourSchemeStem, record.colour_table_number);
    st.test_table_name =
        formats::table_file_name(formats::kTestTableStem, record.test_table_number);
    st.statement = 169;
    if (record.machine_code == formats::kGenericCode && signature_text(rt.pc()) == "COMPAQ") {
      // A generic system on a Compaq: the machine is IBM compatible.
      st.statement = 170;
      // The record found for this code no longer passes the generic test above, so the loop can
      // end.
      st.oem_code = formats::kIbmCode;
      continue;
    }
    break;
  }

  st.statement = 500;
  // Only a kBiosDirect machine is tested, and nothing here sets mono_display back to 0.
  if (st.screen.machine_type == screen::kBiosDirect && equipment_shows_mono(rt.pc())) {
    st.screen.mono_display = 1;
  }
  st.statement = 510;
  if (st.oem_code == formats::kIbmCode) {
    // A Compaq treated as IBM is refined here too. Other model bytes, such as 0xFF, keep the table
    // named by the list.
    const std::string model = runtime::hex(rt.pc().peek(kFirmwareSegment, kModelOffset));
    if (model == "FD") st.test_table_name = formats::kPcjrTestTable;     // the PCjr
    if (model == "FC") st.test_table_name = formats::kAtClassTestTable;  // the PC AT class
  }
  st.statement = 515;
  rt.files().close(kMachineFile);
}

}  // namespace kw::setup
