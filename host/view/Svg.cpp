// A small writer of SVG documents.
#include "host/view/Svg.h"

#include <cmath>
#include <cstdio>

namespace qvview {

namespace {

// The length of a valid UTF-8 sequence at `text[i]`, 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // Reads bytes as unsigned so that 0x80 to 0xFF compare as large values in the shifts and tests
  // below, not as negative ones.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  // The lead byte's high bits fix the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx
  // gives 4. An ASCII byte or a continuation byte 10xxxxxx gives 0.
  std::size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // A sequence cut off by the end of the text counts as none, so its lead byte is then escaped as
  // \xNN.
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  unsigned char d = byte(i + 1);
  // Lead bytes C0 and C1 could only encode code points below U+0080, which is an overlong form
  // that UTF-8 forbids.
  if (n == 2 && c < 0xC2) return 0;
  // E0 followed by a byte below A0 is an overlong three-byte form. ED followed by A0 or more
  // encodes a UTF-16 surrogate. Neither is valid UTF-8.
  if (n == 3 && ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0))) return 0;
  // U+FFFE and U+FFFF are no XML characters either.
  if (n == 3 && c == 0xEF && d == 0xBF && byte(i + 2) >= 0xBE) return 0;
  // F0 followed by a byte below 90 is overlong. F4 followed by 90 or more, and any lead byte above
  // F4, lie past U+10FFFF.
  if (n == 4 && ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90) || c > 0xF4)) return 0;
  return n;
}

}  // namespace

std::string XmlText(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // A valid sequence is copied whole. An invalid lead byte drops through to the switch, where
      // that byte alone is escaped and the next byte is tried afresh.
      if (std::size_t n = Utf8Length(text, i)) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
    }
    ++i;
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
        out += "&apos;";
        break;
      default:
        // Tab and newline are escaped as well, so for example the bytes 0x09 and 0xFF come out as
        // \x09 and \xFF.
        if (c < 0x20 || c == 0x7F || c >= 0x80) {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string Number(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  // Rounds to four decimals and then trims: 1.5 prints as 1.5000 and becomes 1.5, while 2 prints
  // as 2.0000, then becomes 2. and then 2.
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A small negative value such as -0.00001 rounds to -0.0000, which the trimming turns into -0.
  if (text == "-0") text = "0";
  return text;
}

Element& Element::Attribute(std::string_view name, std::string_view value) {
  attributes_ += ' ';
  attributes_ += name;
  attributes_ += "=\"";
  attributes_ += XmlText(value);
  attributes_ += '"';
  return *this;
}

Element& Element::Attribute(std::string_view name, double value) {
  return Attribute(name, Number(value));
}

SvgDocument::SvgDocument(double width, double height, std::string_view title) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The root stays open on the stack, so the title lands inside it and Finish closes the root
  // last.
  Begin(Element("svg")
            .Attribute("xmlns", "http://www.w3.org/2000/svg")
            .Attribute("version", "1.1")
            .Attribute("width", width)
            .Attribute("height", height)
            .Attribute("viewBox", "0 0 " + Number(width) + " " + Number(height)));
  AddText(Element("title"), title);
}

void SvgDocument::Indent() {
  out_.append(open_.size() * 2, ' ');
}

void SvgDocument::Begin(const Element& element) {
  Indent();
  // Indent runs before the push, so the opening tag sits at its parent's depth and its children
  // sit one level deeper.
  out_ += '<' + element.Name() + element.Attributes() + ">\n";
  open_.push_back(element.Name());
}

void SvgDocument::End() {
  // Pops before Indent, so the closing tag lines up with its opening tag.
  std::string name = open_.back();
  open_.pop_back();
  Indent();
  out_ += "</" + name + ">\n";
}

void SvgDocument::Add(const Element& element) {
  Indent();
  out_ += '<' + element.Name() + element.Attributes() + "/>\n";
}

void SvgDocument::AddText(const Element& element, std::string_view text) {
  Indent();
  out_ += '<' + element.Name() + element.Attributes() + '>' + XmlText(text) + "</" +
          element.Name() + ">\n";
}

std::string SvgDocument::Finish() {
  while (!open_.empty()) End();
  return out_;
}

}  // namespace qvview
