#include "ui/ownfileopendlg.h"

#include "foundation/restext.h"

namespace {
constexpr int kAllFiles = -1;
}  // namespace

CString PictureFileFilter(std::vector<int>& codes) {
    CString filter;
    for (int type = kFileBMP; type <= kFileJPG; ++type) {
        filter += GetFileTypeFilterEntry(type, false) + "|";
        codes.push_back(type);
    }
    codes.push_back(kAllFiles);
    return filter + "(*.*) All Files|*.*||";
}
