#pragma once
// A small reader of s-expressions as KiCad writes them: lists in parentheses, bare atoms and
// double-quoted strings with backslash escapes. Every node remembers the line it starts on, so
// that a reader built on it can say where a file is wrong.
//
// The text may come in pieces of any size (a file read a chunk at a time): the reader keeps only
// the token it is in the middle of and the item it is building, and hands on each item of the
// outermost list whole as soon as it closes, so a board of any size is read in bounded memory.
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

// Reads exactly one s-expression list given a piece at a time. Each item directly inside the
// outermost list (an atom, or a list with everything in it) goes to the handler as soon as it is
// complete; nothing of it is kept afterwards. Refuses unbalanced parentheses, an unterminated
// string, nesting beyond kMaxDepth and text after the end, with the line, wherever the pieces
// were cut.
class StreamParser {
 public:
  class Handler {
   public:
    virtual ~Handler() = default;
    // The outermost list opens on `line`.
    virtual void Open(int line) = 0;
    // The next item of the outermost list, whole.
    virtual void Next(Node&& item) = 0;
  };

  explicit StreamParser(Handler& handler) : handler_(handler) {}

  // Reads the next piece of the text. False once the text is found wrong (Error() tells where
  // and what); every later piece is then ignored.
  bool Feed(std::string_view piece);
  // Ends the text; false when it is wrong (a list or string left open, no list at all).
  bool Finish();
  const ParseError& Error() const { return error_; }

  // From now on the text is only checked: items are neither built nor handed on. For a reader
  // that has already found what it will refuse, but must still report a fault of the text itself
  // first, wherever in the file it lies.
  void StopBuilding();

 private:
  enum class In { Blank, Atom, String };

  bool Fail(int line, std::string message);
  bool OpenList();
  bool CloseList();
  void EndAtom();

  Handler& handler_;
  In in_ = In::Blank;
  bool escape_ = false;  // in a string, right after a backslash
  bool done_ = false;    // the outermost list has closed
  bool failed_ = false;
  bool building_ = true;
  int line_ = 1;
  std::string atom_;  // the atom being read, escapes resolved
  int atomLine_ = 0;
  bool atomQuoted_ = false;
  std::vector<int> openLines_;  // where each open list starts, outermost first
  std::vector<Node> lists_;     // the open lists of the item being built, outermost first
  ParseError error_;
};

// Reads exactly one s-expression list (blanks around it allowed) whole. False with `error` set on
// unbalanced parentheses, an unterminated string, nesting beyond kMaxDepth or text after the end.
bool Parse(std::string_view text, Node& root, ParseError& error);

}  // namespace gorvath::sexpr
