#include "stitchobjects/fillobjects.h"

IMPLEMENT_DYNAMIC(CSatin, CStitchFill)
IMPLEMENT_DYNAMIC(CTASatin, CStitchFill)
IMPLEMENT_DYNAMIC(CEChar, CStitchFill)
IMPLEMENT_DYNAMIC(CCeed, CStitchFill)
