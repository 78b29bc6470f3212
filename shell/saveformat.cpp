#include "shell/saveformat.h"

namespace {
int g_nSaveFormat = -1;
}

namespace saveformat {
int Get() { return g_nSaveFormat; }
void Set(int code) { g_nSaveFormat = code; }
void Clear() { g_nSaveFormat = -1; }
}  // namespace saveformat
