// How the editor's record queries move fields: the checks and moves that need no template.
#include "host/editor/FieldExchange.h"

#include <cstring>

namespace gorvath::exports {

void Ex(bool get, ByteBlock<kPrinterFieldSize>* p, Bytes<kPrinterFieldSize>& field) {
  if (get)
    std::memcpy(p->Bytes, field.data(), field.size());
  else
    std::memcpy(field.data(), p->Bytes, field.size());
}

// A net an object may name: none, or a net of the object's own document.
bool ValidNet(const Object& o, ObjectHandle net) {
  if (net == 0) return true;
  const Object* n = TheEditor().FindObject(net);
  return n && n->kind == kNet && (!o.document || n->document == o.document);
}

}  // namespace gorvath::exports
