// The installed scalable faces as the lettering offers and recognises them
// (the main frame's face list): read once, refreshed on demand.
#pragma once
#include <vector>

#include "platform/base/cstring.h"

const std::vector<CString>& InstalledFaces();
void ReloadInstalledFaces();
// Index of the face name in the list, compared as text; -1 when absent.
int FindInstalledFace(const CString& face);
