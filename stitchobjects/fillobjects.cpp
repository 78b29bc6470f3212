#include "stitchobjects/fillobjects.h"

#include "platform/base/archive.h"
#include "platform/base/exceptions.h"

IMPLEMENT_SERIAL(CSatin, CStitchFill, 0)
IMPLEMENT_SERIAL(CTASatin, CStitchFill, 0)
IMPLEMENT_SERIAL(CEChar, CStitchFill, 0)
IMPLEMENT_SERIAL(CCeed, CStitchFill, 0)

namespace {
constexpr int kStitchClassVersion = 0;
}  // namespace

void SerializeStitchClassVersion(CArchive& ar, const char* className) {
    if (ar.IsStoring()) {
        ar << kStitchClassVersion;
        return;
    }
    int version = -1;
    ar >> version;
    if (version != kStitchClassVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, className);
}
