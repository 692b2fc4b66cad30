#pragma once
// Joining a class and leaving it: `keywise class join DIR [--name NAME]`, `keywise class
// leave`. The membership is kept in the user's configuration (see journal/class_copy.h); from
// then on `practice` copies each race to the learner's folder in the class folder.

#include <filesystem>
#include <string>

namespace kw::hub {

/// Joins the class in `folder` as `name` at `now` (a race's time, in UTC), kept in
/// `membership_file`: the learner's folder is made in the class folder where it is missing (not
/// through a link). Refused, with why in `message`, for a name that is no name of one folder
/// (`journal::refused_name`), a class folder that is not there, a name that differs only in
/// capitals from another learner's (the folder may ignore them), or a learner's folder whose
/// copies hold races that are not in `own_journal`. True, with what was done in `message`.
bool join_class(const std::filesystem::path& membership_file,
                const std::filesystem::path& own_journal, const std::filesystem::path& folder,
                const std::string& name, const std::string& now, std::string& message);

/// Leaves the class: the membership is removed. True, with what was done in `message`.
bool leave_class(const std::filesystem::path& membership_file, std::string& message);

/// The learner's name when none is given: the login name.
std::string login_name();

/// The time now in UTC, as a race's time: 2027-01-04T08:00:00+00:00.
std::string utc_time_now();

/// Today's local date: 2027-01-04.
std::string local_date_today();

/// The user's membership file (journal::membership_path of XDG_CONFIG_HOME and HOME).
std::filesystem::path user_membership_file();

}  // namespace kw::hub
