#include "formats/machine_list.h"

namespace kw::formats {

MachineRecord read_machine_record(runtime::FileTable& files, int number) {
  MachineRecord r;
  r.machine_code = files.read_int(number);
  r.machine_name = files.read_text(number);
  r.machine_type = files.read_int(number);
  r.delay_scale = files.read_int(number);
  r.colour_table_number = files.read_int(number);
  r.test_table_number = files.read_int(number);
  r.tone_length_factor = files.read_int(number);
  return r;
}

}  // namespace kw::formats
