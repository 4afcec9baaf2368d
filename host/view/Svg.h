#pragma once
// A small writer of SVG 1.1 documents: elements with attributes, nested groups and texts, every
// text and attribute value escaped, so that any footprint name or text gives valid XML. Numbers
// are written with at most four decimals.
#include <string>
#include <string_view>
#include <vector>

namespace qvview {

// `text` as XML character data or attribute value: & < > " ' as entities, and what XML cannot
// hold (control characters, bytes that are not UTF-8) shown as \xNN.
std::string XmlText(std::string_view text);
// A number as SVG writes it: at most four decimals, no trailing zeros, never "-0".
std::string Number(double value);

// One element's opening: its name and attributes.
class Element {
 public:
  explicit Element(std::string_view name) : name_(name) {}
  Element& Attribute(std::string_view name, std::string_view value);
  Element& Attribute(std::string_view name, double value);
  const std::string& Name() const { return name_; }
  const std::string& Attributes() const { return attributes_; }

 private:
  std::string name_;
  std::string attributes_;
};

class SvgDocument {
 public:
  // The root element, `width` by `height` user units (pixels), with a title.
  SvgDocument(double width, double height, std::string_view title);
  // An element holding others, until the matching End.
  void Begin(const Element& element);
  void End();
  // An element holding nothing.
  void Add(const Element& element);
  // An element holding text.
  void AddText(const Element& element, std::string_view text);
  // The document, every open element closed.
  std::string Finish();

 private:
  void Indent();
  std::string out_;
  std::vector<std::string> open_;
};

}  // namespace qvview
