// The system's default language as a Windows language identifier, taken from
// the locale environment (LC_ALL, then LC_MESSAGES, then LANG).
#pragma once
#include "platform/base/wintypes.h"

// 0x0804 Chinese (PRC, also plain "zh"), 0x0404 Taiwan, 0x0C04 Hong Kong,
// 0x1004 Singapore, 0x0C0A Spanish; 0x0409 (English, US) for anything else.
WORD GetSystemDefaultLangID();

// True for the Chinese language identifiers 1028, 2052, 3076 and 4100.
bool IsChineseLangID(WORD langId);
