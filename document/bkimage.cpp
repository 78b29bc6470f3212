/*
 * Resets, loads and saves a page's background settings as entries of one profile section, and
 * loads the picture they name. Loading the settings brings in the path and the numbers only, so
 * LoadBkImagePicture has to follow before the picture matches the path. The entry names in the
 * load and save functions must stay the same, or a saved value is not found again.
 */
#include "document/bkimage.h"

#include "foundation/profileaccess.h"

namespace {
constexpr const char* kSection = "SECTION_BKIMAGE_PARA";
}

void ResetBkImageSettings(BackgroundImageSettings& s) {
    s.Release();
    s.iMode = 0;
    s.image.sFilePath = "";
    s.image.tlpt = {0, 0};
    s.image.iSourceMode = 0;
    s.image.iDisplayMode = 0;
    s.image.bScale = 0;
}

void LoadBkImageSettings(BackgroundImageSettings& s) {
    CProfileAccess p;
    // Each field's present value is passed as the default for a missing entry, so the caller
    // decides the defaults by what it puts in the settings beforehand.
    s.iMode = p.GetProfileIntText(kSection, "iMode", s.iMode);
    s.image.sFilePath = p.GetProfileText(kSection, "image.sFilePath", s.image.sFilePath.c_str());
    s.image.tlpt.x = p.GetProfileIntText(kSection, "image.tlpt.x", s.image.tlpt.x);
    s.image.tlpt.y = p.GetProfileIntText(kSection, "image.tlpt.y", s.image.tlpt.y);
    s.image.iSourceMode = p.GetProfileIntText(kSection, "image.iSourceMode", s.image.iSourceMode);
    s.image.iDisplayMode = p.GetProfileIntText(kSection, "image.iDisplayMode", s.image.iDisplayMode);
    s.image.bScale = p.GetProfileIntText(kSection, "image.bScale", s.image.bScale);
}

void SaveBkImageSettings(const BackgroundImageSettings& s) {
    // Written on the user's request: start-up is over by then.
    CProfileAccess p;
    p.SetStartupComplete(true);
    p.WriteProfileIntText(kSection, "iMode", s.iMode);
    p.WriteProfileText(kSection, "image.sFilePath", s.image.sFilePath.c_str());
    p.WriteProfileIntText(kSection, "image.tlpt.x", s.image.tlpt.x);
    p.WriteProfileIntText(kSection, "image.tlpt.y", s.image.tlpt.y);
    p.WriteProfileIntText(kSection, "image.iSourceMode", s.image.iSourceMode);
    p.WriteProfileIntText(kSection, "image.iDisplayMode", s.image.iDisplayMode);
    p.WriteProfileIntText(kSection, "image.bScale", s.image.bScale);
}

void LoadBkImagePicture(BackgroundImageSettings& s) {
    s.Release();
    if (s.image.sFilePath.IsEmpty()) return;
    // The picture is held locally until the file has loaded; on failure it is freed here and
    // pImage stays empty. iMode plays no part, so a path is loaded in colour mode too.
    auto picture = std::make_unique<CImage>();
    if (picture->LoadPictureFile(s.image.sFilePath.c_str())) s.image.pImage = std::move(picture);
}
