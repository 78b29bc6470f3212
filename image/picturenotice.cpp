/*
 * Counts the open quiet scopes, and both notice functions return before showing a box while that
 * count is above zero.
 */
#include "image/picturenotice.h"

#include "platform/win/winapp.h"

namespace {
// A count, not a flag: when an inner scope ends, the outer one still keeps notices quiet.
int g_nQuietDepth = 0;
// What the system's message box shows when it is given no caption.
constexpr char kSystemCaption[] = "Error";
}

bool PictureNoticesQuiet() { return g_nQuietDepth > 0; }

QuietPictureNotices::QuietPictureNotices() { ++g_nQuietDepth; }
QuietPictureNotices::~QuietPictureNotices() { --g_nQuietDepth; }

void ShowPictureNotice(const char* text, UINT type, bool systemCaption) {
    if (PictureNoticesQuiet()) return;
    if (systemCaption) MessageBox(nullptr, text, kSystemCaption, type);
    else AfxMessageBox(text, type);
}

void ShowPictureNotice(UINT id, UINT type) {
    if (PictureNoticesQuiet()) return;
    AfxMessageBox(id, type);
}
