#pragma once
// Help-aware forms, server dialogs and the placement of the module's windows on the monitor where
// the user works, each in a header of its own: the help files and their id files, the forms that
// show their topics, the server dialogs, and the interceptions of the form layer.
#include "services/FormHooks.h"
#include "services/FormWithHelp.h"
#include "services/HelpFiles.h"
#include "services/ServerDialog.h"
