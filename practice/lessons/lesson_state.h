#pragma once
// The state of the lesson sequence: which section and step run. The lessons run pages whose
// hooks set up the race, run it and show its results, so their state is the race's and the
// pages' with the lesson sequence's own on top.

#include "platform/int16.h"
#include "practice/race/race_state.h"

namespace kw::practice {

/// The lesson sequence's named variables.
struct LessonState {
  i16 section_number = 12;  ///< 12, 13 or 14: the section file that runs
  i16 page_number = 0;      ///< step 1..7 across the three section files
};

/// What the lesson sequence works on.
struct LessonPractice : RacePractice {
  using RacePractice::RacePractice;
  LessonState lessons;  ///< the lesson sequence
};

}  // namespace kw::practice
