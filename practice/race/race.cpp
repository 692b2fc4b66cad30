#include "practice/race/race.h"

namespace kw::practice {

void race(Practice&) {}

}  // namespace kw::practice
