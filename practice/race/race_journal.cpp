/*
 * Turns the state of a finished race into two appended journal entries, one of its measures and
 * one of its keys. The end times must be noted first, because the record takes its time and its
 * elapsed milliseconds from them; the typing state supplies the score, the counts and the key log.
 * Failures come back as texts and become exit notices, so a failed write stops none of the later
 * steps.
 */
#include "practice/race/race_journal.h"

#include <algorithm>

#include "journal/class_copy.h"
#include "journal/journal_file.h"
#include "journal/key_record.h"
#include "platform/screen_image.h"
#include "practice/race/results.h"

namespace kw::practice {
namespace {

journal::Outcome outcome_of(i16 race_outcome) {
  switch (race_outcome) {
    case kAllTyped:
      return journal::Outcome::kFinished;
    case kCaught:
      return journal::Outcome::kCaught;
    default:
      return journal::Outcome::kStopped;
  }
}

// Characters of the words typed whole, with one separator between words and between lines.
long typed_chars(const RaceState& r) {
  const TypingState& t = r.typing;
  long chars = 0;
  long words = 0;
  for (i16 line = 1; line <= t.type_line; ++line) {
    // Lines before the current one count whole. On the current line the word in hand is left out,
    // and the minimum keeps the count within the words that line holds.
    const int typed = line < t.type_line || t.race_outcome == kAllTyped
                          ? r.text.words(line)
                          : std::min<int>(t.type_word - 1, r.text.words(line));
    for (int word = 1; word <= typed; ++word) chars += r.text.length(line, static_cast<i16>(word));
    words += typed;
  }
  // Words of 4, 2 and 5 characters give 11 + 2 separators = 13. Without the test, no whole word
  // would give -1.
  return words > 0 ? chars + words - 1 : 0;
}

std::string missed_text(const std::string& codes) {
  std::string text;
  for (char c : codes) {
    // The cast keeps codes above 127 from turning negative where char is signed.
    text += c == '\r' ? std::string(journal::kEnterMark)
                      : platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
  }
  return text;
}

// The record of keys of the race: its characters in the order of their codes.
journal::KeysRecord keys_record(const journal::Record& race, const KeyLog& log) {
  journal::KeysRecord record{.time = race.time, .course = race.course, .keys = {}};
  for (std::size_t code = 0; code < log.keys.size(); ++code) {
    const KeyTally& k = log.keys[code];
    // The index is the character code, so codes that never came due are skipped here.
    if (k.due == 0) continue;
    record.keys.push_back({.key = code == '\r'
                                      ? std::string(journal::kEnterKey)
                                      : platform::cp437_to_utf8(static_cast<std::uint8_t>(code)),
                           .due = k.due,
                           .missed = k.missed,
                           .ms = k.ms,
                           .timed = k.timed});
  }
  return record;
}

// The class's copies of the journal and the keys caught up, for a learner in a class.
void copy_to_class(RacePractice& p) {
  std::string error;
  const std::optional<journal::ClassMembership> membership =
      journal::read_membership(p.journal.membership, error);
  // A failed read gives a notice; having no membership is no error and ends the copying silently.
  if (!error.empty()) p.rt.add_exit_notice(std::move(error));
  if (!membership) return;
  for (std::string& fault : journal::copy_to_class(p.journal.path, *membership))
    p.rt.add_exit_notice(std::move(fault));
}

}  // namespace

void note_race_end(RacePractice& p) {
  TypingState& t = p.race.typing;
  t.end_ms = p.rt.pc().host().now_ms();
  t.end_time = p.rt.pc().host().local_time();
}

void journal_race(RacePractice& p) {
  const RaceState& r = p.race;
  const TypingState& t = r.typing;
  if (p.journal.path.empty() || t.judged_keys == 0) return;
  long points = t.score;
  long total = t.score;
  if (t.race_outcome != kControlKey) {
    // Only an all-typed race gains a bonus: 225 becomes 293. A score of 30000 would gain 9000 and
    // pass the 16-bit range, hence the clamp.
    total = clamp16(t.score + race_figures(t.score, r.points_per_char, r.drill_level, t.race_errors,
                                           t.race_outcome)
                                  .bonus);
  }
  journal::Record record;
  record.time = t.end_time;
  record.course = p.journal.course;
  record.level = r.drill_level;
  record.speed = r.chosen_speed();
  record.outcome = outcome_of(t.race_outcome);
  record.lines = t.race_outcome == kAllTyped ? kRaceLines : t.type_line - 1;
  record.points = points;
  record.total = total;
  record.missed = missed_text(t.missed);
  journal::set_measures(record, {.chars = typed_chars(r),
                                 .elapsed_ms = t.end_ms - t.first_key_ms,
                                 .judged_keys = t.judged_keys,
                                 .errors = t.race_errors});
  if (std::string error = journal::append_record(p.journal.path, record); !error.empty()) {
    p.rt.add_exit_notice(std::move(error));
  }
  const std::filesystem::path keys = journal::keys_path(p.journal.path);
  if (std::string error = journal::append_keys_record(keys, keys_record(record, t.key_log));
      !error.empty()) {
    p.rt.add_exit_notice(std::move(error));
  }
  // Comes after both appends, so that the copies can take in this race too.
  copy_to_class(p);
}

}  // namespace kw::practice
