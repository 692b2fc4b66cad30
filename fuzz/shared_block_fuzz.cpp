// KEYWISE_SHARED: the text form of the shared block. A text that parses gives a block that can
// travel and comes back equal from its own text; then `practice` runs with that block (and the
// seed course) with a few keys.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const fuzz::ProgramInput input =
      fuzz::split_program_input({reinterpret_cast<const char*>(data), size});
  std::string error;
  const std::optional<runtime::SharedBlock> block = runtime::parse_shared_block(input.file, error);
  if (!block) {
    fuzz::require(!error.empty() && error.find('\n') == std::string::npos, "no one-line error");
    return 0;
  }
  fuzz::require(runtime::shared_block_problem(*block).empty(), "a parsed block cannot travel");
  std::string again_error;
  const auto again = runtime::parse_shared_block(runtime::format_shared_block(*block), again_error);
  fuzz::require(again && *again == *block, "the block does not come back from its text");

  fuzz::run_practice_checked(fuzz::course_with({}), *block, input.keys,
                             {block->colour_file_name, block->test_table_name});
  return 0;
}
