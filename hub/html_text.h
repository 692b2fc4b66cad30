#pragma once
// Writing HTML (and the SVG within it) with every text escaped in one place: markup is given as
// tags and attributes, texts only through `text` and attribute values, which escape them.
//
//     HtmlWriter page;
//     page.open("td", {{"class", "name"}}).text(learner_name).close("td");

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace kw::hub {

/// `text` with &, <, >, " and ' as character references, and the control characters HTML does
/// not allow (all but tab, line feed and carriage return) as U+FFFD.
std::string html_escaped(std::string_view text);

using HtmlAttributes = std::initializer_list<std::pair<std::string_view, std::string>>;

class HtmlWriter {
 public:
  /// `<tag name="value"...>`, the values escaped.
  HtmlWriter& open(std::string_view tag, HtmlAttributes attributes = {});
  /// `<tag name="value".../>`, for the elements of SVG that hold nothing.
  HtmlWriter& empty(std::string_view tag, HtmlAttributes attributes = {});
  HtmlWriter& close(std::string_view tag);
  /// `text`, escaped.
  HtmlWriter& text(std::string_view text);
  /// `<tag ...>text</tag>`.
  HtmlWriter& element(std::string_view tag, std::string_view text, HtmlAttributes attributes = {});
  /// Markup written by this program itself (the doctype, a style sheet): never a text from
  /// outside.
  HtmlWriter& markup(std::string_view markup);
  const std::string& str() const { return out_; }

 private:
  void tag(std::string_view tag, HtmlAttributes attributes);
  std::string out_;
};

}  // namespace kw::hub
