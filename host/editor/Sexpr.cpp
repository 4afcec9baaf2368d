// A small reader of s-expressions as KiCad writes them.
#include "host/editor/Sexpr.h"

#include "host/editor/Progress.h"

namespace gorvath::sexpr {

std::string_view Node::Head() const {
  if (!list || items.empty() || items.front().list) return {};
  return items.front().text;
}

const Node* Node::Find(std::string_view head) const {
  for (const Node& n : items)
    if (n.list && n.Head() == head) return &n;
  return nullptr;
}

bool Node::HasFlag(std::string_view atom) const {
  for (std::size_t i = 1; i < items.size(); ++i)
    if (!items[i].list && !items[i].quoted && items[i].text == atom) return true;
  return false;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

bool Parse(std::string_view text, Node& root, ParseError& error) {
  std::vector<Node> open;  // the lists not yet closed, outermost first
  bool done = false;
  int line = 1;
  std::size_t i = 0;
  Progress progress("reading", text.size());
  auto fail = [&](int at, std::string message) {
    error.line = at;
    error.message = std::move(message);
    return false;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      progress.Update(i);
      continue;
    }
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    if (done) return fail(line, "text after the end of the outermost list");
    if (c == '(') {
      if (static_cast<int>(open.size()) >= kMaxDepth)
        return fail(line, "lists nested deeper than " + std::to_string(kMaxDepth) + " levels");
      Node n;
      n.list = true;
      n.line = line;
      open.push_back(std::move(n));
      ++i;
      continue;
    }
    if (c == ')') {
      if (open.empty()) return fail(line, "')' closes no list");
      Node n = std::move(open.back());
      open.pop_back();
      if (open.empty()) {
        root = std::move(n);
        done = true;
      } else {
        open.back().items.push_back(std::move(n));
      }
      ++i;
      continue;
    }
    if (open.empty()) return fail(line, "expected '(' at the start");
    Node atom;
    atom.line = line;
    if (c == '"') {
      atom.quoted = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\n') ++line;
        if (d == '\\' && i < text.size()) {
          char e = text[i++];
          switch (e) {
            case 'n':
              atom.text += '\n';
              break;
            case 't':
              atom.text += '\t';
              break;
            case 'r':
              atom.text += '\r';
              break;
            case '\n':
              ++line;
              atom.text += e;
              break;
            default:
              atom.text += e;  // \" \\ and any other escaped character stand for themselves
          }
          continue;
        }
        atom.text += d;
      }
      if (!closed) return fail(atom.line, "string is never closed by '\"'");
    } else {
      std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != '(' && text[i] != ')' &&
             text[i] != '"')
        ++i;
      atom.text = std::string(text.substr(start, i - start));
    }
    open.back().items.push_back(std::move(atom));
  }
  if (!open.empty())
    return fail(open.back().line, "'(' is never closed (" + std::to_string(open.size()) +
                                      (open.size() == 1 ? " list" : " lists") +
                                      " open at the end)");
  if (!done) return fail(line, "no list found");
  return true;
}

}  // namespace gorvath::sexpr
