#pragma once
// The module "Quorvel". Its exports (ServerFactory, GetGlobalBuffer) are the library's entry,
// Quorvel.cpp; its server module and the list of its units are declared in QuorvelModule.h.
#include "QuorvelModule.h"
