#include "ui/doubleedit.h"

void EnablePositionSizeEdits(CWnd* page, int enable) {
    if (!page) return;
    constexpr int kFirstEdit = 1103;
    constexpr int kLastEdit = 1109;
    constexpr int kMirrorBoxes[] = {1000, 1001};
    for (int id = kFirstEdit; id <= kLastEdit; ++id)
        if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    for (int id : kMirrorBoxes)
        if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
}
