// The check of command ids that menu, toolbar and key resources name. The
// window layer knows no commands of its own: the program installs a lookup
// (from its command table) and every loader asks it before it takes an item.
// An item whose id the lookup does not know is left out, noted for the
// checks, and reported in a debug build.
#pragma once
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace stitchora::win {

// Whether a number is one of the program's commands.
using CommandLookup = bool (*)(UINT id);

// Installs the lookup; null takes it away (every id is then accepted, as in
// the window layer's own tests).
void SetCommandLookup(CommandLookup lookup);
CommandLookup GetCommandLookup();

// True when the lookup knows the id (or none is installed). Otherwise notes
// "<resource> <id>" among the refused ids and reports it in a debug build.
bool AcceptResourceCommand(UINT id, const char* resource);

// The ids refused since the last call, each as "<resource> <id>"; the list
// is emptied.
std::vector<std::string> TakeRefusedCommands();

}  // namespace stitchora::win
