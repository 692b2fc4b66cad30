#pragma once
// The state of the lesson sequence and its page presenter.

namespace kw::practice {

/// The lesson sequence's named variables.
struct LessonState {};

}  // namespace kw::practice
