// CSplashWnd: the start-up window (dialog 330, without caption or
// controls): the program's picture (bitmap 269) with its version and
// release date, and one line naming the start-up stage in progress. The
// application makes it before the stages and destroys its window after
// them; the object deletes itself with its window.
#pragma once
#include "platform/base/rect.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/dialog.h"

class CSplashWnd : public CDialog {
public:
    static constexpr UINT IDD = 330;
    static constexpr UINT kIdPicture = 269;
    static constexpr UINT kIdReleaseDate = 4350;  // "发行日期: %1"

    CSplashWnd();
    // The modeless window from the template, without a parent.
    BOOL Create();
    // Replaces the status line and shows it at once.
    void SetStatusText(const char* text);
    const CString& GetStatusText() const { return m_strStatus; }
    const CRect& GetStatusRect() const { return m_rcStatus; }

    // The release date of this version shown under the picture, yyyy-mm-dd.
    static CString ReleaseDate();

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ComposeBitmap(CDC* dc);
    void PaintSplash(CDC* dc);

private:
    CString m_strStatus;
    CRect m_rcStatus{0, 0, 0, 0};
    CBitmap m_bitmap;
    bool m_bComposed = false;
    int m_nTextLeft = 0;
    int m_nStatusTop = 300;
    int m_nLineGap = 5;
};
