/*
 * Builds HTML by appending to one string, in the order of the calls. Texts and attribute values
 * pass through `html_escaped`; element names, attribute names and markup go in as given. Nothing
 * keeps track of open elements, so the caller must close each one, innermost first.
 */
#include "hub/html_text.h"

namespace kw::hub {

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // The cast matters where `char` is signed: the bytes of UTF-8 letters, 0x80 and up, would
        // be negative there, count as below 0x20 and be replaced.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
            c == 0x7f) {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Leaves the tag without its end, so that `open` can add ">" and `empty` "/>".
void HtmlWriter::tag(std::string_view tag, HtmlAttributes attributes) {
  out_.append("<").append(tag);
  for (const auto& [name, value] : attributes)
    out_.append(" ").append(name).append("=\"").append(html_escaped(value)).append("\"");
}

HtmlWriter& HtmlWriter::open(std::string_view name, HtmlAttributes attributes) {
  tag(name, attributes);
  out_ += ">";
  return *this;
}

HtmlWriter& HtmlWriter::empty(std::string_view name, HtmlAttributes attributes) {
  tag(name, attributes);
  out_ += "/>";
  return *this;
}

HtmlWriter& HtmlWriter::close(std::string_view name) {
  out_.append("</").append(name).append(">");
  return *this;
}

HtmlWriter& HtmlWriter::text(std::string_view text) {
  out_ += html_escaped(text);
  return *this;
}

HtmlWriter& HtmlWriter::element(std::string_view name, std::string_view text,
                                HtmlAttributes attributes) {
  return open(name, attributes).text(text).close(name);
}

HtmlWriter& HtmlWriter::markup(std::string_view markup) {
  out_ += markup;
  return *this;
}

}  // namespace kw::hub
