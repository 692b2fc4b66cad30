#pragma once
// The screens of an idle race on a course, as the terminal host would be handed them: one
// before each of the chaser's steps, for the figures of what drawing them costs.

#include <string>
#include <vector>

#include "platform/screen_image.h"

namespace kw::bench {

/// Walks the lesson sequence of the course in `course` headless to a race at the middle speed
/// offered, lets a typist type its first letter and nothing else, and returns the screen as it
/// stood before each chaser step (the first is the screen before the first step). Throws the
/// run-time's error when the course is not usable.
std::vector<platform::ScreenImage> idle_race_screens(const std::string& course);

}  // namespace kw::bench
