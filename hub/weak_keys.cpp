#include "hub/weak_keys.h"

#include "journal/journal_file.h"
#include "journal/key_record.h"
#include "platform/rounding.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

// A miss rate from which the welcome page names the misses.
constexpr double kNamedMissRate = 0.1;

}  // namespace

KeysRead read_keys_beside(const std::filesystem::path& journal) {
  KeysRead read;
  journal::read_journal(journal, {},
                        [&](const journal::Record& race) { read.target_wpm = race.speed; });
  const journal::ReadResult keys = journal::read_keys(
      journal::keys_path(journal), [&](const journal::KeysRecord& race) { read.model.add(race); });
  read.damaged = keys.damaged;
  read.error = keys.error;
  return read;
}

WeakKeys weak_keys_at(const KeysRead& read, std::int64_t now) {
  WeakKeys keys;
  keys.target_wpm = read.target_wpm;
  keys.target_ms = journal::target_ms(keys.target_wpm);
  keys.damaged = read.damaged;
  keys.error = read.error;
  keys.now = now;
  keys.all = read.model.keys();
  keys.due = journal::due_keys(read.model, keys.target_ms, now);
  return keys;
}

WeakKeys weak_keys_of(const std::filesystem::path& journal, std::int64_t now) {
  return weak_keys_at(read_keys_beside(journal), now);
}

std::string weak_keys_item(const WeakKeys& keys) {
  const std::size_t n = keys.due.size();
  return n == 0 ? std::string(_("Practise my weak keys: no key due"))
                : platform::printed(ngettext("Practise my weak keys: %zu key due",
                                             "Practise my weak keys: %zu keys due", n),
                                    n);
}

std::string reason_of(const journal::KeyFigures& key, double target_ms, std::int64_t now) {
  // Each of these stands on the welcome page of the races made for the weak keys, after the key.
  const std::optional<double> c = journal::confidence(key, target_ms);
  if (c && *c >= 1.0) {
    const long days = static_cast<long>((now - key.last) / 86'400);
    // TRANSLATORS: why a key is drilled, after the key on the welcome page of the races made
    // for the weak keys: this and the other reasons at most 60 characters.
    return platform::printed(ngettext("not typed for %ld day", "not typed for %ld days",
                                      static_cast<unsigned long>(days)),
                             days);
  }
  if (key.speed_ms <= 0) return _("missed every time");
  const long ms = platform::rounded(key.speed_ms);
  const bool missed = key.miss_rate >= kNamedMissRate;
  const long one_in = missed ? platform::rounded(1.0 / key.miss_rate) : 0;
  if (missed && key.speed_ms > target_ms)
    return platform::printed(_("slow: %ld ms a key, missed one time in %ld"), ms, one_in);
  if (missed) return platform::printed(_("missed one time in %ld"), one_in);
  return platform::printed(_("slow: %ld ms a key"), ms);
}

}  // namespace kw::hub
