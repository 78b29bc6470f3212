// The sheet that edits one vector pattern ("图案").
#pragma once
#include "objects/fillpatterns.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/sheetframe.h"

// "图案": one vector pattern. The page edits a copy: a size typed rescales
// the copy from the pattern as it was opened (or chosen), OK copies the
// copy whole into the pattern, Cancel leaves the pattern as it was.
class CVectorPatternPage : public CBasePage {
    DECLARE_DYNAMIC(CVectorPatternPage)
public:
    static constexpr UINT IDD = 162;
    CVectorPatternPage() : CBasePage(IDD) {}

    CVectorPattern* m_pTarget = nullptr;
    // The working copy and the state sizes are taken from.
    CVectorPattern m_work;
    CVectorPattern m_base;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnReset() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    enum { kWidth, kHeight, kRowSpacing, kRowOffset, kColumnSpacing, kColumnOffset, kLengths };
    void TakeValues(const CVectorPattern& pattern);
    void SizeChanged();
    void ShowMember();
    void DrawPreview();
    void OnChoose();
    void OnMemberSheet();

    CDoubleEdit m_edits[kLengths];
    double m_dLengths[kLengths] = {};
    int m_nRefX = 0, m_nRefY = 0;
    CString m_strName;
    CPageIntEdit m_refEdits[2];
    CSpinButtonCtrl m_spins[2];
    CStatic m_preview;
    CBitmap m_bmpPreview;
    POSITION m_posMember = nullptr;
    int m_bReady = 0;
};

class CVectorpatternSheet : public CObjectSheet {
public:
    CVectorpatternSheet(CWnd* parent, CVectorPattern* pattern);
    CVectorPatternPage m_page;
};
