/*
 * Writes the class report as one HTML page with its style and its SVG drawings inside it.
 * class_page puts the title, a line about the report and the class table first, then a section for
 * each learner, which the learner's name in the table links to. speed_chart, keyboard_map and
 * races_table each add their part of a section to the same HtmlWriter, so the order of the calls
 * is the order on the page. Speeds and accuracies arrive as whole tenths and become decimals as
 * they are written.
 */
#include "hub/class_page.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "hub/class_table.h"
#include "hub/html_text.h"
#include "hub/number_style.h"
#include "journal/journal_record.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

// On paper `break-before: page` starts each learner's section on a new sheet, so that the sheets
// can be handed out singly.
constexpr std::string_view kStyle = R"(<style>
body { font-family: sans-serif; margin: 2em; color: #111; background: #fff; }
h1 { font-size: 1.6em; } h2 { font-size: 1.3em; margin-top: 0; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; text-align: right; }
th { background: #eee; } td.text, th.text { text-align: left; }
section { break-before: page; padding-top: 1em; }
svg { display: block; margin: 0.5em 0; }
.speed { stroke: #1f5fa8; fill: #1f5fa8; } .accuracy { stroke: #c05a00; fill: #c05a00; }
.foot { color: #444; }
@media print { body { margin: 0; } a { color: inherit; text-decoration: none; } }
</style>
)";

// The chart's frame in the SVG's units.
constexpr double kLeft = 50, kTop = 10, kWidth = 560, kHeight = 180;

// One decimal is fine enough for coordinates, as the drawings are a few hundred units wide.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string tenths(long value) {
  return journal::tenths_text(value);
}

// Speed (left scale, from 0) and accuracy (right scale, up to 100 %) week by week.
void speed_chart(HtmlWriter& page, const LearnerFigures& l) {
  // 1000 is 100.0 %, so any week's accuracy can lower it.
  long fastest = 0, least_accurate = 1000;
  for (const WeekFigures& w : l.weeks) {
    fastest = std::max(fastest, w.wpm5_10);
    least_accurate = std::min(least_accurate, w.accuracy_10);
  }
  // The speed scale is rounded up to the next 10 wpm: a best week of 246 gives (246 + 99) / 100 *
  // 100 = 300, which is 30 wpm. The accuracy scale is rounded down to a step of 5 %, 868 giving
  // 850, and starts no higher than 90 %. With these limits neither scale can shrink to nothing,
  // which would make `y` divide by zero.
  const long top = std::max(100L, (fastest + 99) / 100 * 100);   // tenths of a wpm
  const long bottom = std::min(900L, least_accurate / 50 * 50);  // tenths of a per cent
  // There has to be at least one week, as the first and last are read below; class_page sees to
  // that before it calls.
  const std::size_t n = l.weeks.size();
  // Weeks are spread evenly over the width: of three, the second lies at 50 + 560 * 1 / 2 = 330. A
  // single week goes to the middle too, since n - 1 would be 0. The place follows the index and
  // not the date, so a gap between weeks does not show.
  const auto x = [&](std::size_t i) {
    return kLeft +
           (n == 1 ? kWidth / 2 : kWidth * static_cast<double>(i) / static_cast<double>(n - 1));
  };
  // SVG counts downwards, hence the 1.0 minus: `high` lands on the top edge at 10 and `low` on the
  // bottom edge at 190. A speed of 246 on a scale to 300 lies at 10 + 180 * 0.18 = 42.4.
  const auto y = [&](long value, long low, long high) {
    return kTop +
           kHeight * (1.0 - static_cast<double>(value - low) / static_cast<double>(high - low));
  };
  page.open("svg", {{"class", "chart"},
                    {"width", "660"},
                    {"height", "240"},
                    {"viewBox", "0 0 660 240"},
                    {"role", "img"},
                    {"aria-label", _("Speed and accuracy week by week")}});
  page.empty("rect", {{"x", number(kLeft)},
                      {"y", number(kTop)},
                      {"width", number(kWidth)},
                      {"height", number(kHeight)},
                      {"fill", "#eef4fb"},
                      {"stroke", "#999"}});
  // The ends of both scales are whole numbers, such as 30.0, so the last two characters are cut
  // off and "30" is left.
  page.element(
      "text", tenths(top).substr(0, tenths(top).size() - 2),
      {{"x", "44"}, {"y", "20"}, {"text-anchor", "end"}, {"font-size", "12"}, {"class", "speed"}});
  page.element(
      "text", "0",
      {{"x", "44"}, {"y", "190"}, {"text-anchor", "end"}, {"font-size", "12"}, {"class", "speed"}});
  page.element("text", "100%",
               {{"x", "616"}, {"y", "20"}, {"font-size", "12"}, {"class", "accuracy"}});
  page.element("text", tenths(bottom).substr(0, tenths(bottom).size() - 2) + "%",
               {{"x", "616"}, {"y", "190"}, {"font-size", "12"}, {"class", "accuracy"}});
  page.element("text", l.weeks.front().monday,
               {{"x", number(kLeft)}, {"y", "206"}, {"font-size", "12"}});
  page.element(
      "text", l.weeks.back().monday,
      {{"x", number(kLeft + kWidth)}, {"y", "206"}, {"text-anchor", "end"}, {"font-size", "12"}});
  // TRANSLATORS: under the chart of a learner's speed, at its left; "accuracy %" is at its
  // right on the same row, which holds about 90 characters.
  page.element("text", _("wpm (words of five characters), week by week"),
               {{"x", number(kLeft)}, {"y", "226"}, {"font-size", "13"}, {"class", "speed"}});
  // xgettext:no-c-format
  page.element("text", _("accuracy %"),
               {{"x", number(kLeft + kWidth)},
                {"y", "226"},
                {"text-anchor", "end"},
                {"font-size", "13"},
                {"class", "accuracy"}});
  // Each round draws one line and its dots. The two must use the same scale, so a change to the
  // limits of `y` belongs in both places below.
  for (const bool speed : {true, false}) {
    std::string points;
    for (std::size_t i = 0; i < n; ++i) {
      const double at =
          speed ? y(l.weeks[i].wpm5_10, 0, top) : y(l.weeks[i].accuracy_10, bottom, 1000);
      points += (points.empty() ? "" : " ") + number(x(i)) + "," + number(at);
    }
    const std::string kind = speed ? "speed" : "accuracy";
    page.empty("polyline",
               {{"class", kind}, {"points", points}, {"fill", "none"}, {"stroke-width", "2.5"}});
    for (std::size_t i = 0; i < n; ++i) {
      const double at =
          speed ? y(l.weeks[i].wpm5_10, 0, top) : y(l.weeks[i].accuracy_10, bottom, 1000);
      // The dots also make a single week visible, for a line through one point draws nothing.
      page.empty("circle", {{"class", kind}, {"cx", number(x(i))}, {"cy", number(at)}, {"r", "4"}});
    }
  }
  page.close("svg");
}

// The keys of `layout`, shaded by the weakest character each one types (journal/key_model.h):
// white on target, darker the further below it.
void keyboard_map(HtmlWriter& page, const LearnerFigures& l, const keyboard::Layout& layout) {
  // The place in this list is the number `shade` returns, so the two have to change together.
  static constexpr std::string_view kShades[] = {"#ffffff", "#fde0dc", "#f9a99f", "#f26b5b",
                                                 "#c62828"};
  std::map<std::string, double> weakest;  // by keycap
  for (const KeyConfidence& k : l.keys) {
    for (const KeyOf& cap : keys_of(k.key, layout)) {
      // emplace leaves an entry that is there alone and says so in `fresh`; the lower confidence
      // is then kept. If one character gives a key 0.95 and another gives it 0.6, the key stands
      // at 0.6.
      const auto [at, fresh] = weakest.emplace(cap.key, k.confidence);
      if (!fresh) at->second = std::min(at->second, k.confidence);
    }
  }
  // A confidence of 1.0 is on target. Below it the steps are 0.9, 0.75 and 0.5, each belonging to
  // the lighter side: 0.75 gives shade 2 and 0.74 shade 3. A key without any figure stays white
  // like one on target, so white can also mean that nothing is known.
  const auto shade = [&](const std::string& cap) {
    const auto it = weakest.find(cap);
    if (it == weakest.end() || it->second >= 1.0) return std::size_t{0};
    if (it->second >= 0.9) return std::size_t{1};
    if (it->second >= 0.75) return std::size_t{2};
    return it->second >= 0.5 ? std::size_t{3} : std::size_t{4};
  };
  page.open("svg",
            {{"class", "keyboard"},
             {"width", "640"},
             {"height", "210"},
             {"viewBox", "0 0 640 210"},
             {"role", "img"},
             {"aria-label",
              platform::printed(_("Weak keys, the darker the further below the target, on %s"),
                                layout.title.c_str())}});
  // Draws one key. The label turns white on the two darkest shades, where dark text would be hard
  // to read. The space bar is looked up as " " but labelled with a word, as a blank would show
  // nothing.
  const auto cap = [&](double x, double y, double width, const std::string& key) {
    const std::size_t s = shade(key);
    page.empty("rect", {{"x", number(x)},
                        {"y", number(y)},
                        {"width", number(width)},
                        {"height", "36"},
                        {"rx", "4"},
                        {"fill", std::string(kShades[s])},
                        {"stroke", "#666"}});
    page.element("text", key == " " ? _("space") : key,
                 {{"x", number(x + width / 2)},
                  {"y", number(y + 23)},
                  {"text-anchor", "middle"},
                  {"font-size", "14"},
                  {"fill", s >= 3 ? "#fff" : "#111"}});
  };
  // Rows lie 40 units apart and each begins 14 further right than the one above, like the slant of
  // a real keyboard: the third starts at x 32, y 84. Keys are 36 wide and 40 apart, which leaves a
  // gap of 4.
  for (std::size_t r = 0; r < layout.rows.size(); ++r) {
    const double y = 4 + 40.0 * static_cast<double>(r);
    double x = 4 + 14.0 * static_cast<double>(r);
    for (const keyboard::Key& key : layout.rows[r]) {
      // The label is also what the shade is looked up by, so it has to be spelt as keys_of spells
      // its keys.
      cap(x, y, 36, keyboard::key_label(key));
      x += 40;
    }
  }
  // The space bar is drawn apart from the layout's rows, at 4 + 40 * 4 = 164, where a fifth row
  // would begin.
  cap(160, 164, 240, " ");
  page.close("svg");
}

// How a race ended, as the table of races says it.
const char* outcome_text(journal::Outcome outcome) {
  switch (outcome) {
    case journal::Outcome::kFinished:
      // TRANSLATORS: how a race ended, in the table of a learner's last races.
      return _("finished");
    case journal::Outcome::kCaught:
      return _("caught");
    // Leaves the switch for the return below it, which also answers for a value that has no case.
    case journal::Outcome::kStopped:
      break;
  }
  return _("stopped");
}

void races_table(HtmlWriter& page, const LearnerFigures& l, const NumberStyle& numbers) {
  page.open("table", {{"class", "races"}}).open("tr");
  // TRANSLATORS: the heads of the table of a learner's last races: when the race ended, the
  // course, the level, the chaser's speed, how it ended, the speed in words of five and of six
  // characters, the accuracy and the keys missed.
  for (const char* heading : {N_("Ended"), N_("Course"), N_("Level"), N_("Chaser"), N_("Outcome"),
                              N_("wpm (5)"), N_("wpm"), N_("Accuracy %"), N_("Missed")})
    page.element("th", _(heading));
  page.close("tr");
  // Goes through the races backwards, so the last one in the list heads the table.
  for (auto race = l.last_races.rbegin(); race != l.last_races.rend(); ++race) {
    page.open("tr");
    // Cuts the date and the minutes out of the race's time: 2027-01-04T09:00:00+01:00 becomes
    // "2027-01-04 09:00", in the race's own local time. substr throws when it starts past the end,
    // so a time needs at least 11 characters.
    page.element("td", race->time.substr(0, 10) + " " + race->time.substr(11, 5),
                 {{"class", "text"}});
    page.element("td", race->course, {{"class", "text"}});
    page.element("td", std::to_string(race->level));
    page.element("td", std::to_string(race->speed));
    page.element("td", outcome_text(race->outcome), {{"class", "text"}});
    // The heads above are a separate list, so the cells must keep its order: words of five
    // characters come before those of six.
    page.element("td", decimal_text(journal::wpm5_10(*race), numbers));
    page.element("td", decimal_text(race->wpm_10, numbers));
    page.element("td", decimal_text(race->accuracy_10, numbers));
    page.element("td", race->missed, {{"class", "text"}});
    page.close("tr");
  }
  page.close("table");
}

}  // namespace

std::string class_page(const ClassReport& report, const keyboard::Layout& layout) {
  // A path that ends in a slash has an empty filename: for "/srv/4b/" the name is taken from the
  // parent path "/srv/4b", giving "4b".
  const std::string name = report.folder.filename().empty()
                               ? report.folder.parent_path().filename().string()
                               : report.folder.filename().string();
  HtmlWriter page;
  const std::string title = platform::printed(_("Class report: %s"), name.c_str());
  // TRANSLATORS: the code of the language of this translation, as HTML names it ("fr").
  page.markup("<!DOCTYPE html>\n").open("html", {{"lang", C_("HTML lang", "en")}}).open("head");
  page.empty("meta", {{"charset", "utf-8"}});
  page.element("title", title).markup("\n").markup(kStyle).close("head").open("body");
  page.element("h1", title);
  std::string about = report.since.empty()
                          ? platform::printed(_("Report of %s."), report.today.c_str())
                          : platform::printed(_("Report of %s, races from %s on."),
                                              report.today.c_str(), report.since.c_str());
  about += " ";
  about += report.pass ? platform::printed(_("Pass mark %s: wpm (5) and accuracy of the last ten "
                                             "races."),
                                           pass_mark_text(*report.pass).c_str())
                       : std::string(_("No pass mark."));
  page.element("p", about);
  page.open("table", {{"class", "class"}}).open("tr");
  // The heads and the cells both run over this one list, so a column added there appears in each
  // without a change here.
  const std::vector<ClassColumn>& columns = class_columns();
  // The page declares itself UTF-8, so the signs used in numbers have to be in it as well.
  const NumberStyle numbers = in_utf8(number_style());
  for (const ClassColumn& c : columns) page.element("th", _(c.heading));
  page.close("tr");
  for (std::size_t i = 0; i < report.learners.size(); ++i) {
    const LearnerFigures& l = report.learners[i];
    page.open("tr");
    for (const ClassColumn& c : columns) {
      // Tells the first column by its address, which works because `c` is a reference into
      // `columns`; with a copy the test would never hold and the links would be gone.
      if (&c == &columns.front()) {
        // The link uses the learner's place in the report, counted from 1, and not the name, which
        // might hold characters unfit for an address. The sections below must number the same list
        // in the same way.
        page.open("td", {{"class", "text"}})
            .open("a", {{"href", "#learner-" + std::to_string(i + 1)}});
        page.text(shown_cell(c, l, numbers)).close("a").close("td");
      } else {
        page.element("td", shown_cell(c, l, numbers));
      }
    }
    page.close("tr").markup("\n");
  }
  page.close("table");
  if (report.damaged > 0)
    page.element("p",
                 platform::printed(ngettext("%ld damaged line skipped (never guessed).",
                                            "%ld damaged lines skipped (never guessed).",
                                            static_cast<unsigned long>(report.damaged)),
                                   static_cast<long>(report.damaged)),
                 {{"class", "foot"}});
  for (std::size_t i = 0; i < report.learners.size(); ++i) {
    const LearnerFigures& l = report.learners[i];
    page.open("section", {{"id", "learner-" + std::to_string(i + 1)}}).element("h2", l.name);
    // Without this check speed_chart would read the first week of an empty list.
    if (l.weeks.empty()) {
      page.element("p", _("No race yet."));
    } else {
      speed_chart(page, l);
      keyboard_map(page, l, layout);
      races_table(page, l, numbers);
    }
    // Stands outside the choice above, so a learner's error is shown whether or not there are
    // races.
    if (!l.error.empty()) page.element("p", l.error, {{"class", "foot"}});
    page.close("section").markup("\n");
  }
  page.close("body").close("html").markup("\n");
  return page.str();
}

}  // namespace kw::hub
