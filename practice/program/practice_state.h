#pragma once
// The whole state of `practice`: the lesson sequence's (which holds the race's, the pages' and
// the shared core) and the tutorial's.

#include "practice/lessons/lesson_state.h"
#include "practice/tutorial/tutorial_state.h"

namespace kw::practice {

struct Practice : LessonPractice {
  using LessonPractice::LessonPractice;
  TutorialState tutorial;  ///< the word-processing tutorial
};

}  // namespace kw::practice
