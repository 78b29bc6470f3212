// The system beep with a frequency and a length. The sound itself belongs to
// the window layer, which installs a handler; without one nothing sounds.
#pragma once
#include "platform/base/wintypes.h"

using BeepHandler = void (*)(DWORD frequency, DWORD durationMs);
void SetBeepHandler(BeepHandler handler);

// Hands the tone to the handler; FALSE when none is installed.
BOOL Beep(DWORD frequency, DWORD durationMs);
