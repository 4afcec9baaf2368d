// A small reader of s-expressions as KiCad writes them, a piece of text at a time.
#include "host/editor/Sexpr.h"

#include <algorithm>

#include "host/editor/Progress.h"

namespace gorvath::sexpr {

std::string_view Node::Head() const {
  // Empty for an atom, for an empty list, and for a list whose first item is itself a list.
  if (!list || items.empty() || items.front().list) return {};
  return items.front().text;
}

const Node* Node::Find(std::string_view head) const {
  // Only direct items are searched, and the first match wins.
  for (const Node& n : items)
    if (n.list && n.Head() == head) return &n;
  return nullptr;
}

bool Node::HasFlag(std::string_view atom) const {
  // Starts after the keyword; quoted atoms never count, so a quoted "hide" is not a flag.
  for (std::size_t i = 1; i < items.size(); ++i)
    if (!items[i].list && !items[i].quoted && items[i].text == atom) return true;
  return false;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// What ends a bare atom.
bool EndsAtom(char c) {
  return IsBlank(c) || c == '(' || c == ')' || c == '"';
}

}  // namespace

// Drops any partly built item. Feed and Finish return false at once after this, because they check
// `failed_` first.
bool StreamParser::Fail(int line, std::string message) {
  failed_ = true;
  error_.line = line;
  error_.message = std::move(message);
  lists_.clear();
  return false;
}

void StreamParser::StopBuilding() {
  building_ = false;
  lists_.clear();
}

bool StreamParser::OpenList() {
  if (done_) return Fail(line_, "text after the end of the outermost list");
  // The depth counts every open list, the outermost included.
  if (static_cast<int>(openLines_.size()) >= kMaxDepth)
    return Fail(line_, "lists nested deeper than " + std::to_string(kMaxDepth) + " levels");
  openLines_.push_back(line_);
  // The outermost list is only announced, never built, since its items go to the handler one by
  // one. Deeper lists are built only while `building_` holds.
  if (openLines_.size() == 1) {
    handler_.Open(line_);
  } else if (building_) {
    Node& n = lists_.emplace_back();
    n.list = true;
    n.line = line_;
  }
  return true;
}

bool StreamParser::CloseList() {
  if (done_) return Fail(line_, "text after the end of the outermost list");
  if (openLines_.empty()) return Fail(line_, "')' closes no list");
  openLines_.pop_back();
  if (openLines_.empty()) {
    // Once the outermost list closes, only blanks may follow; OpenList, CloseList and the start of
    // an atom all refuse more text.
    done_ = true;
  } else if (building_) {
    Node n = std::move(lists_.back());
    lists_.pop_back();
    // An empty `lists_` after the pop means the closed list sat directly in the outermost list, so
    // it is handed on whole. Otherwise it becomes an item of its parent.
    if (lists_.empty())
      handler_.Next(std::move(n));
    else
      lists_.back().items.push_back(std::move(n));
  }
  return true;
}

void StreamParser::EndAtom() {
  in_ = In::Blank;
  if (!building_) return;
  Node n;
  n.quoted = atomQuoted_;
  n.line = atomLine_;
  n.text = std::move(atom_);
  atom_.clear();
  // An atom straight inside the outermost list goes to the handler; any other atom joins the
  // innermost list being built.
  if (lists_.empty())
    handler_.Next(std::move(n));
  else
    lists_.back().items.push_back(std::move(n));
}

bool StreamParser::Feed(std::string_view piece) {
  if (failed_) return false;
  const char* p = piece.data();
  const std::size_t size = piece.size();
  std::size_t i = 0;
  while (i < size) {
    switch (in_) {
      case In::Blank: {
        char c = p[i++];
        if (c == '\n') {
          ++line_;
        } else if (IsBlank(c)) {
          continue;
        } else if (c == '(') {
          if (!OpenList()) return false;
        } else if (c == ')') {
          if (!CloseList()) return false;
        } else {
          if (done_) return Fail(line_, "text after the end of the outermost list");
          // An atom before any '(' is refused.
          if (openLines_.empty()) return Fail(line_, "expected '(' at the start");
          atomLine_ = line_;
          // A double quote starts a string and is not kept in the text; any other character is the
          // bare atom's first.
          atomQuoted_ = c == '"';
          in_ = atomQuoted_ ? In::String : In::Atom;
          if (!atomQuoted_) atom_ += c;
        }
        break;
      }
      case In::Atom: {
        std::size_t start = i;
        while (i < size && !EndsAtom(p[i])) ++i;
        atom_.append(p + start, i - start);
        if (i < size) EndAtom();  // the delimiter is read as the next token
        break;
      }
      case In::String: {
        // A backslash that ended the previous piece is resolved here, from the first character of
        // this piece.
        if (escape_) {
          escape_ = false;
          char e = p[i++];
          switch (e) {
            case 'n':
              atom_ += '\n';
              break;
            case 't':
              atom_ += '\t';
              break;
            case 'r':
              atom_ += '\r';
              break;
            case '\n':
              ++line_;
              atom_ += e;
              break;
            default:
              atom_ += e;  // \" \\ and any other escaped character stand for themselves
          }
          break;
        }
        std::size_t start = i;
        while (i < size && p[i] != '"' && p[i] != '\\' && p[i] != '\n') ++i;
        atom_.append(p + start, i - start);
        // The piece ended inside the string; the string continues in the next piece.
        if (i == size) break;
        char d = p[i++];
        if (d == '"') {
          EndAtom();
        } else if (d == '\n') {
          ++line_;
          atom_ += d;
        } else {
          escape_ = true;
        }
        break;
      }
    }
  }
  return true;
}

bool StreamParser::Finish() {
  if (failed_) return false;
  // A string left open is reported at the line it began on.
  if (in_ == In::String) return Fail(atomLine_, "string is never closed by '\"'");
  // A bare atom that runs to the very end of the text had no delimiter to end it, so it is ended
  // here.
  if (in_ == In::Atom) EndAtom();
  // An unclosed list is reported at the line of the innermost list still open, together with how
  // many are open.
  if (!openLines_.empty())
    return Fail(openLines_.back(), "'(' is never closed (" + std::to_string(openLines_.size()) +
                                       (openLines_.size() == 1 ? " list" : " lists") +
                                       " open at the end)");
  if (!done_) return Fail(line_, "no list found");
  return true;
}

namespace {

// Keeps the whole list: its line and every item.
class WholeList : public StreamParser::Handler {
 public:
  explicit WholeList(Node& root) : root_(root) {}
  void Open(int line) override {
    root_ = Node{};
    root_.list = true;
    root_.line = line;
  }
  void Next(Node&& item) override { root_.items.push_back(std::move(item)); }

 private:
  Node& root_;
};

}  // namespace

bool Parse(std::string_view text, Node& root, ParseError& error) {
  Node whole;
  WholeList handler(whole);
  StreamParser parser(handler);
  Progress progress("reading", text.size());
  // In pieces, so that progress is told as the text is read.
  constexpr std::size_t kPiece = 1 << 16;
  // Progress is updated before each 64 KiB piece. Feeding stops at the first fault, and Finish
  // then reports it. `root` is assigned only on success, so it is left untouched on failure.
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    progress.Update(at);
    if (!parser.Feed(text.substr(at, kPiece))) break;
  }
  if (!parser.Finish()) {
    error = parser.Error();
    return false;
  }
  root = std::move(whole);
  return true;
}

}  // namespace gorvath::sexpr
