#pragma once
// A fixed list of the names of a function family, in the order in which they are bound, and the
// position of each name. The lists are written once, as constants, and checked when they compile:
// every name is there exactly once, and a name looked up at compile time must be in the list.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qv::platform {

template <std::size_t N>
class NameTable {
 public:
  // Exactly N names, none empty and none twice; a list that is short of N (which would leave empty
  // names at its end) or repeats a name does not compile.
  consteval NameTable(const std::string_view (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i].empty()) throw "a name of the table is missing";
      for (std::size_t j = 0; j < i; ++j)
        if (names[j] == names[i]) throw "a name stands twice in the table";
      names_[i] = names[i];
    }
  }

  static constexpr std::size_t size() { return N; }
  constexpr std::string_view operator[](std::size_t index) const { return names_[index]; }
  constexpr std::string_view front() const { return names_.front(); }
  constexpr std::string_view back() const { return names_.back(); }
  constexpr auto begin() const { return names_.begin(); }
  constexpr auto end() const { return names_.end(); }

  // The position of `name`; a name that is not in the table does not compile.
  consteval std::size_t IndexOf(std::string_view name) const {
    if (std::optional<std::size_t> index = Find(name)) return *index;
    throw "not a name of the table";
  }
  // The position of `name`, or none.
  constexpr std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i)
      if (names_[i] == name) return i;
    return std::nullopt;
  }

 private:
  std::array<std::string_view, N> names_{};
};

}  // namespace qv::platform
