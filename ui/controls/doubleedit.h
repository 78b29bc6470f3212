// The numeric edits of property pages: the decimal edit (two decimals,
// -99.99 to 999.99 meaning no limit unless told otherwise), its twin
// without a check, and the integer edit (-999 to 9999 meaning no limit).
// A wrong value is told when the user leaves the edit, the page comes to
// the front and refuses its next OK or Apply once; the text stays.
#pragma once
#include "ui/dialogs/basedialog.h"

class CDoubleEdit : public CDDEdit {
    DECLARE_DYNAMIC(CDoubleEdit)
public:
    static constexpr double kDefaultMinimum = CDDEdit::kDefaultMinimum;
    static constexpr double kDefaultMaximum = CDDEdit::kDefaultMaximum;
    static constexpr int kDefaultDecimals = CDDEdit::kDecimals;

    // The text as a double (0 when it is no number).
    double ParseValue() const { return CDlgEditEx::ReadText(); }

protected:
    bool BringsPageForward() const override { return true; }
};

// The decimal edit that checks nothing when left.
class CDFocEdit : public CDoubleEdit {
    DECLARE_DYNAMIC(CDFocEdit)

protected:
    void OnKillFocus(CWnd* pNewWnd) override { CDlgEditEx::OnKillFocus(pNewWnd); }
};

class CPageIntEdit : public CEdit {
    DECLARE_DYNAMIC(CPageIntEdit)
public:
    static constexpr int kNoMaximum = 9999;
    static constexpr int kNoMinimum = -999;
    // atoi of the text; 0 without a window.
    int GetInt() const;

    int m_nMaximum = kNoMaximum;
    int m_nMinimum = kNoMinimum;
    int m_bCheckArmed = 1;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};

// What an integer edit with these limits (kNoMinimum and kNoMaximum: none)
// says of its text: an empty or unfinished number asks for one in range, a
// number out of range says so; empty when the value passes.
CString PageIntRangeMessage(const CString& text, int minimum, int maximum);

// Enables (1) or disables (0) a page's size, position and rotation edits
// (1103 to 1109) and its mirror boxes 1000 and 1001.
void EnablePositionSizeEdits(CWnd* page, int enable);
