// The colour-to-needle table (which of seven needles sews each colour
// number of a design) and the loose-thread colour table (how loose threads
// are coloured). Both edit working copies; the caller's table or pen set
// changes only on OK.
#pragma once
#include <memory>

#include "document/designinfo.h"
#include "foundation/colors.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/controls/listctrl.h"
#include "ui/threads/colorlistctrl.h"

class CColorNeedleDlg;
class CInPlaceEdit;

// The needle list: a row is made current by a first press; a second press
// in the needle column of the current row opens an editor at release.
class CColorNeedleList : public CListCtrl {
public:
    static constexpr int kNeedleColumn = 2;
    CColorNeedleList();
    ~CColorNeedleList() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Whether the row shows a colour the design does not use while the
    // mask switch is on (grey and read-only).
    bool IsRowMasked(int row) const;
    CInPlaceEdit* GetEditor() const;

    CColorNeedleDlg* m_pDlg = nullptr;
    int m_nCurRow = -1;
    int m_bArmed = 0;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnBeginLabelEdit(const NMLVDISPINFO* info);
    void OnEndLabelEdit(const NMLVDISPINFO* info);
    void PlaceEditor(int row, int column);
    void RedrawRow(int row);

    std::unique_ptr<CInPlaceEdit> m_pEditor;
};

class CColorNeedleDlg : public CDialog {
public:
    static constexpr UINT IDD = 339;
    static constexpr int kColors = 100;
    static constexpr int kNeedles = 7;
    explicit CColorNeedleDlg(CWnd* pParent);
    ~CColorNeedleDlg() override;

    // The caller's table (needle index 0..6 of colour numbers 1..100).
    int* m_pTable = nullptr;
    int m_table[kColors] = {};
    std::unique_ptr<ColourUsage> m_pUsage;
    int m_bMaskUnused = 1;
    int m_bHideUnused = 1;
    CColorNeedleList m_list;

    // Whether the design uses colour index i (always true without a design).
    bool IsColorUsed(int i) const;
    // The design's thread colour of colour index i; black without a design.
    COLORREF ThreadColor(int i) const;
    void FillList();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnMaskUnused();
    void OnHideUnused();
    void OnDefault();
    DECLARE_MESSAGE_MAP()
};

class CLooseThreadColorDlg : public CDialog {
public:
    static constexpr UINT IDD = 347;
    static constexpr int kRows = 100;
    CLooseThreadColorDlg(const COLORREF* threadColors, COutlinePenSet* pCallerSet, CWnd* pParent);

    int m_nRadio = 0;
    COLORREF m_threadColors[kRows] = {};
    COLORREF m_shownColors[kRows] = {};
    int m_nRows = kRows;
    COutlinePenSet m_work;
    COutlinePenSet* m_pCallerSet = nullptr;
    CLooseColorListCtrl m_list;
    CImageList m_images;

    // "RGB(255,0,0)".
    static CString ColorText(COLORREF c);
    void AddRow(int i, COLORREF thread, COLORREF shown);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSingleColor();
    void OnUserColors();
    void OnAutoEnhance();
    void OnSameAsThread();
    void SetMode(int mode);
    void ComputeShownColors();
    void RebuildRows();
    DECLARE_MESSAGE_MAP()
};
