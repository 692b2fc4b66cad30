/*
 * Reads a course's settings, finds the matching machine's factors and joins both into the shared
 * block. The settings carry an `oem_code`, the key by which the machine list is searched. The last
 * step reads no file: it only combines what the two readers returned with the caller's adapter
 * flag and menu choice. Both readers use the same file number, so they run one after the other.
 */
#include "hub/course_settings.h"

#include <string>

#include "formats/machine_list.h"
#include "formats/settings_file.h"
#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::hub {
namespace {

constexpr int kFile = 1;

}  // namespace

CourseSettings read_course_settings(runtime::FileTable& files) {
  formats::SettingsFile file = formats::read_settings_file(files, kFile);
  formats::MachineLine machine = formats::machine_line_of(file);
  // Any other type makes `practice` hand straight back (0), without end, or draw nothing.
  if (machine.machine_type < 1 || machine.machine_type > 5) {
    throw runtime::RuntimeError{
        runtime::kBadData, formats::kSettingsFileName, 2,
        platform::printed(_("machine type %d is not 1 to 5: run `keywise setup` "
                            "to choose the machine"),
                          int{machine.machine_type})};
  }
  return {file.values,
          machine.machine_type,
          std::move(machine.colour_file_name),
          std::move(machine.test_table_name),
          machine.oem_code,
          std::move(file.logo_lines)};
}

// The first record with this code wins; without a match the factors keep their initial values.
MachineFactors read_machine_factors(runtime::FileTable& files, i16 oem_code) {
  files.open_input(kFile, formats::kMachineListName);
  MachineFactors factors;
  while (!files.at_end(kFile)) {
    const formats::MachineRecord record = formats::read_machine_record(files, kFile);
    if (record.machine_code == oem_code) {
      factors = {record.delay_scale, record.tone_length_factor};
      break;
    }
  }
  // Reached after a match too, as `break` leaves only the loop.
  files.close(kFile);
  return factors;
}

runtime::SharedBlock shared_block_for(const CourseSettings& settings, const MachineFactors& factors,
                                      bool mono_adapter, i16 menu_choice) {
  runtime::SharedBlock block;
  block.menu_choice = menu_choice;
  block.speed_setting = settings.values[formats::kPaceValue];
  block.sound_flag = settings.values[formats::kSoundValue];
  // A mono adapter forces 1, whatever display value the settings hold.
  block.display_flag = mono_adapter ? 1 : settings.values[formats::kDisplayValue];
  block.delay_scale = factors.delay_scale;
  block.machine_type = settings.machine_type;
  block.colour_file_name = settings.colour_file_name;
  block.test_table_name = settings.test_table_name;
  block.report_flag = settings.values[formats::kReportValue];
  block.tone_length_factor = factors.tone_length_factor;
  return block;
}

}  // namespace kw::hub
