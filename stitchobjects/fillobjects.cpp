#include "stitchobjects/fillobjects.h"

IMPLEMENT_SERIAL(CSatin, CStitchFill, 0)
IMPLEMENT_SERIAL(CTASatin, CStitchFill, 0)
IMPLEMENT_SERIAL(CEChar, CStitchFill, 0)
IMPLEMENT_SERIAL(CCeed, CStitchFill, 0)
