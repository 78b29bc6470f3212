// The go-to dialog of the stitch browser (dialog 228): pick what to look
// for in the list (stitch number, jump, function code, colour, needle
// arrangement table), then walk to a typed stitch number or find the
// previous or next such point. Its input box is made at run time: an edit
// box, or a list of the machine's function codes.
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CStitchCursor;

class CGoToStitchDlg : public CDialog {
public:
    static constexpr UINT IDD = 228;
    static constexpr int kIdKinds = 1004, kIdMachine = 1007, kIdPrevious = 1002, kIdNext = 1000;
    static constexpr int kIdInput = 5048;
    // The kinds of the list, in its order.
    enum { kStitchNumber, kJump, kFunctionCode, kColour, kNeedleTable, kKindCount };

    CGoToStitchDlg(CStitchCursor* cursor, CWnd* pParent = nullptr);

    int GetKind() const { return m_nKind; }

protected:
    BOOL OnInitDialog() override;
    void OnKindChanged();
    void OnPrevious();
    void OnNextButton();
    DECLARE_MESSAGE_MAP()

private:
    CStitchCursor* m_pCursor;
    int m_nKind = -1;  // the kind shown last
    CListBox m_kinds;
    CEdit m_edit;
    CComboBox m_codes;
    BYTE m_codeOf[256] = {};

    void ShowKind(int kind);
    // The input box's place: beside the list, its top level with the list's.
    CRect InputRect(int height) const;
    void ShowCurrentNumber();
    // The code of the chosen function-code entry; -1 when none is chosen.
    int ChosenCode() const;
    template <class Move>
    void Move(Move move);
};
