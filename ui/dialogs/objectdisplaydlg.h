// The object display window: which kinds of object the active design window
// draws (and lets the user pick). It mirrors the window's switches at the
// last load; only "应用" hands changes back. Modeless, without a parent.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/ownerdrawlistctrl.h"

class CDrawingView;

class CObjectDisplayDlg : public CDialog {
public:
    static constexpr UINT IDD = 288;
    static constexpr UINT kMsgDestroySelf = WM_USER + 0x132;
    enum : UINT {
        kListVector = 1211, kListStitch = 1212, kAllVector = 1075, kAllStitch = 1089, kHideVector = 1107,
        kInvertVector = 1108, kHideStitch = 1109, kInvertStitch = 1110, kShowAll = 1057, kPictures = 1104,
        kOle = 1105, kGroups = 1106
    };
    // The kinds of the two lists, in their order.
    static const std::vector<int>& VectorTypes();
    static const std::vector<int>& StitchTypes();

    CObjectDisplayDlg();
    // Makes the window; FALSE when it cannot be made.
    BOOL CreateModeless();

    // The active drawing view's switches into the lists and boxes; with
    // repaint the controls show them.
    void LoadFromView(int repaint);
    void UpdateControls();
    // The boxes and lists into the active view's switches.
    void ApplyToView();

    CDrawingView* m_pView = nullptr;
    int m_bModeless = 1;
    int m_bControlsExist = 0;
    std::vector<CString> m_vectorNames, m_stitchNames;
    std::vector<BYTE> m_vectorStates, m_stitchStates;
    int m_bShowAll = 0, m_bAllVector = 0, m_bAllStitch = 0, m_bGroups = 0, m_bPictures = 0, m_bOle = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

private:
    void ReadBoxes();
    void WriteBoxes();
    COwnerDrawListCtrl m_listVector, m_listStitch;
};
