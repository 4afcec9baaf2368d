#pragma once
// The PCB editor's function family, bound by name from the editor module that the host has already
// loaded, with one thin wrapper for each function that the module calls. A wrapper whose function
// the editor does not export answers a fixed default and calls nothing. The family's names, its
// binding, the wrappers, the object kinds and the conversions of the editor's units have headers
// of their own, included here.
#include "bindings/ObjectKinds.h"
#include "bindings/PcbApiBinding.h"
#include "bindings/PcbApiContract.h"
#include "bindings/PcbApiNames.h"
#include "bindings/PcbApiWrappers.h"
#include "bindings/UnitConversions.h"
