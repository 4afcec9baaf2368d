#pragma once
// The addresses that a module exports under the names of a name table: one entry per name, none
// where the module does not export the name. A family's functions are found this way once, when
// the library loads, and called through their entries afterwards.
#include <array>
#include <cstddef>
#include <string>

#include "platform/Module.h"
#include "platform/NameTable.h"

namespace qv::platform {

template <std::size_t N>
struct SymbolTable {
  std::array<SymbolAddress, N> Entries{};

  // Looks every name up in `module`; with no module every entry is none.
  void Bind(ModuleHandle module, const NameTable<N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
      const std::string name(names[i]);
      Entries[i] = FindSymbol(module, name.c_str());
    }
  }
  void Clear() { Entries.fill(nullptr); }

  // The entry at `index`; none for an index past the table.
  SymbolAddress At(std::size_t index) const { return index < N ? Entries[index] : nullptr; }
  // The entry at `index` as the function type `Proc` that the module exports it with.
  template <class Proc>
  Proc Get(std::size_t index) const {
    return reinterpret_cast<Proc>(At(index));
  }
};

}  // namespace qv::platform
