// The picture object of the image subsystem, here only as a page's loaded
// background picture.
#pragma once
#include "platform/base/cobject.h"

class CImage : public CObject {
public:
    static constexpr int kTypeCode = 100;
    // Loads a picture file; 1 on success. The picture codecs are not part
    // of the program yet, so nothing loads.
    int LoadPictureFile(const char* path);
};
