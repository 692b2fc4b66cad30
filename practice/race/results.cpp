#include "practice/race/results.h"

namespace kw::practice {

void outcome_hook(Practice&) {}

void results_hook(Practice&) {}

}  // namespace kw::practice
