/*
 * Keeps one shared list of faces, filled on first use and replaced in place on reload, so earlier
 * references show the new list while older indexes may no longer fit.
 */
#include "lettering/facelist.h"

#include <mutex>

#include "platform/gdi/glyphs.h"

namespace {
std::vector<CString>& Faces() {
    static std::vector<CString> faces = EnumInstalledScalableFaces();
    return faces;
}
}  // namespace

const std::vector<CString>& InstalledFaces() { return Faces(); }

void ReloadInstalledFaces() { Faces() = EnumInstalledScalableFaces(); }

int FindInstalledFace(const CString& face) {
    const std::vector<CString>& faces = Faces();
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i] == face) return static_cast<int>(i);
    return -1;
}
