// The rich edit: a multi-line edit whose characters carry a format (face,
// height in twips, bold, italic, colour...). Its text breaks lines with
// CR LF. It reports EN_CHANGE only when the event mask asks for it.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"

constexpr DWORD CFM_BOLD = 0x1;
constexpr DWORD CFM_ITALIC = 0x2;
constexpr DWORD CFM_UNDERLINE = 0x4;
constexpr DWORD CFM_STRIKEOUT = 0x8;
constexpr DWORD CFM_PROTECTED = 0x10;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x1;
constexpr DWORD CFE_ITALIC = 0x2;
constexpr DWORD CFE_UNDERLINE = 0x4;
constexpr DWORD CFE_STRIKEOUT = 0x8;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
constexpr DWORD ENM_NONE = 0x0;
constexpr DWORD ENM_CHANGE = 0x1;
constexpr DWORD ENM_SELCHANGE = 0x80000;
constexpr int kTwipsPerPoint = 20;

struct CHARFORMAT {
    UINT cbSize = sizeof(CHARFORMAT);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;  // twips
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[LF_FACESIZE] = {};
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

class CRichEditCtrl : public CEdit {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The format of text without a format of its own (all text, and what
    // is typed next).
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    // The format of the selected characters (of the first of them on
    // reading).
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    DWORD SetEventMask(DWORD dwEventMask);
    DWORD GetEventMask() const { return m_dwEventMask; }
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    long GetTextLength() const;
    void SetSel(long nStartChar, long nEndChar) { CEdit::SetSel(static_cast<int>(nStartChar), static_cast<int>(nEndChar)); }
    void SetSel(CHARRANGE& cr) { SetSel(cr.cpMin, cr.cpMax); }
    void GetSel(CHARRANGE& cr) const;
    void GetSel(long& nStartChar, long& nEndChar) const;
    CString GetSelText() const;
    void LimitText(long nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Applies cf to the selection, or to all text and the typing format.
    void ApplyFormat(const CHARFORMAT& cf, bool bWhole);
    CHARFORMAT m_cfDefault;
    DWORD m_dwEventMask = ENM_NONE;
    COLORREF m_crBackground = 0;
};
