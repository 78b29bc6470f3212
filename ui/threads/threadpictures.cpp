// The pictures of the thread dialogs: colour swatches and the state images
// of the thread table's library list.
#include <algorithm>

#include <QImage>
#include <QPainter>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/winres.h"
#include "ui/threads/threadeditdlg.h"
#include "ui/threads/threadtabledlg.h"

namespace {
constexpr UINT kStateBitmap = 158;
constexpr int kStatePicture = 16;  // width of each picture of the bitmap
constexpr int kStateImage = 28;    // width of a state image of the list
constexpr COLORREF kStateMask = RGB(255, 0, 0);
}  // namespace

void CThreadTableDlg::MakeStateImages(CImageList& images) {
    CBitmap pictures;
    if (!LoadBitmapResource(pictures, kStateBitmap) || !pictures.Image()) return;
    const QImage& strip = *pictures.Image();
    const int height = strip.height();
    QImage padded(kStateImage * 2, height, QImage::Format_RGB32);
    padded.fill(QColor(GetRValue(kStateMask), GetGValue(kStateMask), GetBValue(kStateMask)));
    {
        QPainter p(&padded);
        for (int i = 0; i < 2; ++i)
            p.drawImage(i * kStateImage + (kStateImage - kStatePicture) / 2, 0, strip, i * kStatePicture, 0,
                        kStatePicture, height);
    }
    CBitmap bitmap;
    if (!bitmap.CreateFromImage(padded)) return;
    images.Create(kStateImage, height, ILC_COLOR24 | ILC_MASK, 2, 0);
    images.Add(&bitmap, kStateMask);
}

void ShowColourSwatch(CWnd* dialog, int id, CBitmap& bitmap, COLORREF colour) {
    auto* swatch = dialog ? DYNAMIC_DOWNCAST(CStatic, dialog->GetDlgItem(id)) : nullptr;
    if (!swatch) return;
    CRect r;
    swatch->GetClientRect(&r);
    // Inside the control's sunken frame, one pixel on each side.
    QImage picture(std::max(1, r.Width() - 2), std::max(1, r.Height() - 2), QImage::Format_RGB32);
    picture.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    bitmap.DeleteObject();
    if (bitmap.CreateFromImage(picture)) swatch->SetBitmap(&bitmap);
}

// Qt's keyword macro would empty the thread table's slots member in the files
// compiled after this one in a batch.
#undef slots
