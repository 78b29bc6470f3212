// How the punching tools read the user's input, for the whole program: the
// middle button's role while guides are entered (0 to 3).
#pragma once

extern int g_nPunchInputMethod;
