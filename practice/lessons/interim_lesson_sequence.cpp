// Stands in for the lesson sequence until it is built: the activity starts and the main menu
// follows.

#include "practice/core/leaving.h"
#include "practice/lessons/lesson_sequence.h"

namespace kw::practice {

void run_lesson_sequence(Practice& p) {
  activity_start(p);
}

}  // namespace kw::practice
