// CTipWnd: a small topmost popup with one line of text near the pointer,
// shown after a delay, like a tooltip its owner drives by hand. The owner
// keeps it as a member, hides it directly (ShowWindow(SW_HIDE)), and the
// tip hides itself when the pointer moves onto it.
#pragma once
#include "platform/win/cwnd.h"

class CTipWnd : public CWnd {
public:
    static constexpr UINT_PTR kDelayTimer = 1000;

    // Remembers the owner and makes the hidden popup over it.
    BOOL Create(CWnd* owner);
    // Shows text with its top-left corner at (x, y) on the screen, moved so
    // that it lies wholly on the screen; with a delay the latest request is
    // shown that many milliseconds after it. Nothing happens before Create.
    void ShowTip(int x, int y, const CString& text, UINT delay);
    const CString& GetShownText() const { return m_strShown; }

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* m_pOwner = nullptr;
    CString m_strShown;
    CString m_strPending;
    int m_nPendingX = 0;
    int m_nPendingY = 0;
};
