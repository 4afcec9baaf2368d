#pragma once
// The wrapper classes of the PCB editor's objects, each kind in a header of its own: the object
// base, the primitives, the component, the other group objects, classes and rules, the layers, the
// board and the factory that makes a wrapper for a handle. The editor's functions and the board's
// layer types come with them, as the wrappers are used with both.
#include "bindings/PCBProcs.h"
#include "pcb/Board.h"
#include "pcb/ClassesAndRules.h"
#include "pcb/Component.h"
#include "pcb/GroupObjects.h"
#include "pcb/Layers.h"
#include "pcb/ObjectFactory.h"
#include "pcb/PcbObject.h"
#include "pcb/Pcbtypes.h"
#include "pcb/Primitives.h"
