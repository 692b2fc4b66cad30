#pragma once
// The state of the word-processing concepts tutorial and its text files.

namespace kw::practice {

/// The tutorial's named variables.
struct TutorialState {};

}  // namespace kw::practice
