// Stands in for the tutorial until it is built: the activity starts and the main menu follows.

#include "practice/core/leaving.h"
#include "practice/tutorial/tutorial.h"

namespace kw::practice {

void run_tutorial(Practice& p) {
  activity_start(p);
}

}  // namespace kw::practice
