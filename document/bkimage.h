// The background of a document's page: a plain page colour or a picture
// file (linked or embedded; centred, tiled or stretched; optionally scaled;
// at a top-left position in design units), and the profile copy of it.
#pragma once
#include <memory>

#include "image/image.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

struct BackgroundImageSettings {
    enum { kModeColour = 0, kModePicture = 1 };
    enum { kDisplayCentred = 0, kDisplayTiled = 1, kDisplayStretched = 2 };
    struct Picture {
        CString sFilePath;
        std::unique_ptr<CImage> pImage;  // the loaded picture, or none
        POINT tlpt = {0, 0};
        int iSourceMode = 0;  // 0 linked, 1 embedded
        int iDisplayMode = kDisplayCentred;
        int bScale = 0;
    };
    int iMode = kModeColour;
    Picture image;

    // Drops the loaded picture.
    void Release() { image.pImage.reset(); }
};

// All fields 0, empty path, no picture.
void ResetBkImageSettings(BackgroundImageSettings& settings);
// Section "SECTION_BKIMAGE_PARA" of the profile.
void LoadBkImageSettings(BackgroundImageSettings& settings);
void SaveBkImageSettings(const BackgroundImageSettings& settings);
// Releases the loaded picture and, for a non-empty path, loads the file;
// the picture is kept only when it loads.
void LoadBkImagePicture(BackgroundImageSettings& settings);
