// The program-wide registrations of the digitizer tablet that its event
// handling reads: the command menu table laid on the tablet and the tablet
// area that stands for the screen. Tablet units.
#pragma once
#include "platform/base/rect.h"

struct DigitizerRegistration {
    int menuOn = 0;
    POINT menuTopLeft = {0, 0};
    POINT menuBottomLeft = {0, 0};
    POINT menuBottomRight = {0, 0};
    int screenOn = 0;
    POINT screenTopLeft = {0, 0};
    POINT screenBottomRight = {0, 0};
};

inline DigitizerRegistration g_digitizerRegistration;

// 1 while the digitizer is connected (its monitor runs).
inline int g_bDigitizerConnected = 0;
