#pragma once
// Wrappers made for editor objects of any kind, by the kind that the editor reports for a handle.
#include <memory>

#include "bindings/PcbApiContract.h"
#include "pcb/PcbObject.h"

namespace qv {

// A new wrapper of the class for the handle's kind, filled from the editor with qmGet; none for a
// kind without a wrapper class. The caller owns the wrapper.
std::unique_ptr<TPCBObject> PcbObjectFromHandle(ObjectHandle handle);
// The text of the object behind a handle: a text object's string, empty for every other kind,
// for a kind without a wrapper class and for handle 0 (which asks the editor nothing).
void GetObjectTextFromHandle(ObjectHandle handle, String255& text);

}  // namespace qv
