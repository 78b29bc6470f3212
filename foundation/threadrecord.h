// One 124-byte entry of a thread table: number, code, brand, description,
// colour and density; texts are NUL-terminated inside their fields.
#pragma once
#include "platform/base/wintypes.h"

struct ThreadRecord {
    int number = 0;
    char code[16] = {};
    char brand[32] = {};
    char explain[64] = {};
    COLORREF color = 0;
    int density = 0;
};
