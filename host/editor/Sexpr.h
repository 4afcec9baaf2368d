#pragma once
// A small reader of s-expressions as KiCad writes them: lists in parentheses, bare atoms and
// double-quoted strings with backslash escapes. Every node remembers the line it starts on, so
// that a reader built on it can say where a file is wrong.
#include <string>
#include <string_view>
#include <vector>

namespace gorvath::sexpr {

struct Node {
  bool list = false;
  bool quoted = false;  // an atom written as a quoted string
  int line = 0;
  std::string text;         // an atom's text, escapes resolved
  std::vector<Node> items;  // a list's items

  // The first item's text when it is an atom (the list's keyword), else empty.
  std::string_view Head() const;
  // The first list item whose keyword is `head`; none when there is none.
  const Node* Find(std::string_view head) const;
  // True when one of the atoms after the keyword is `atom` (unquoted), e.g. "hide".
  bool HasFlag(std::string_view atom) const;
};

// Deepest nesting the reader accepts; KiCad's files stay far below it.
constexpr int kMaxDepth = 512;

struct ParseError {
  int line = 0;
  std::string message;
};

// Reads exactly one s-expression list (blanks around it allowed). False with `error` set on
// unbalanced parentheses, an unterminated string, nesting beyond kMaxDepth or text after the end.
bool Parse(std::string_view text, Node& root, ParseError& error);

}  // namespace gorvath::sexpr
