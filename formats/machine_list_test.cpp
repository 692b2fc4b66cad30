/*
 * Checks that records are read from a real file, that a cut record reports where it ended, and how
 * table files are named.
 */
#include "formats/machine_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/errors.h"
#include "tests/testkit/scratch.h"

namespace kw::formats {
namespace {

namespace fs = std::filesystem;

TEST(MachineList, RecordsReadFieldByFieldAndACutRecordNamesItsLine) {
  const fs::path dir = testkit::scratch_path("machine_list");
  fs::create_directories(dir);
  // The name is lower case on disk but opened in capitals, and the quoted name holds a comma that
  // must not split it.
  std::ofstream(dir / "machine.dat", std::ios::binary)
      << "0,\"IBM PC, AT class\",2,1,1,1,12\r\n255,Other\r\n3,4\r\n";
  runtime::FileTable files(dir);
  files.open_input(1, kMachineListName);
  EXPECT_EQ(read_machine_record(files, 1), (MachineRecord{0, "IBM PC, AT class", 2, 1, 1, 1, 12}));
  try {
    read_machine_record(files, 1);
    ADD_FAILURE() << "a record of four fields was read whole";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.number, runtime::kInputPastEnd);
    EXPECT_EQ(e.file, kMachineListName);
    EXPECT_EQ(e.line, 4);
  }
  fs::remove_all(dir);
}

TEST(TableFileName, TakesTheLastCharacterOfTheNumber) {
  EXPECT_EQ(table_file_name("CTABLE", 12), "CTABLE2.DAT");
  EXPECT_EQ(table_file_name("TIME", 0), "TIME0.DAT");
  // The minus sign is dropped with everything else before the last character.
  EXPECT_EQ(table_file_name("TIME", -7), "TIME7.DAT");
}

}  // namespace
}  // namespace kw::formats
