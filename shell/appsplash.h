// CSplashWnd: the window that shows the start-up stages (dialog 330). It
// lives only while the stages run; without its template nothing is shown
// and the texts are only kept.
#pragma once
#include "platform/win/dialog.h"

class CSplashWnd : public CDialog {
public:
    static constexpr UINT IDD = 330;
    // The static text that shows the stage.
    static constexpr int kTextId = 1000;

    explicit CSplashWnd(CWnd* pParent = nullptr);
    BOOL CreateSplash();
    void SetText(const char* text);
    const CString& GetText() const { return m_strText; }

private:
    CString m_strText;
    bool m_bShown = false;
};
