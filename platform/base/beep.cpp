#include "platform/base/beep.h"

namespace {
BeepHandler g_beep = nullptr;
}

void SetBeepHandler(BeepHandler handler) { g_beep = handler; }

BOOL Beep(DWORD frequency, DWORD durationMs) {
    if (!g_beep) return FALSE;
    g_beep(frequency, durationMs);
    return TRUE;
}
