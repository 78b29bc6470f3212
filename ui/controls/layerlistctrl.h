// The list of layers inside the layers window: one owner-drawn row per
// layer in the order of the document's layer list. A row keeps the whole
// visible state of its layer in its cell texts (four flags, the current
// mark, and "name*RGB(r,g,b)s" with the selection character s) and reads it
// back from there; the control holds no layer pointers. Flag clicks go to
// the document, everything else to the layers window.
#pragma once
#include <memory>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/listctrl.h"

class CInPlaceEdit;
class CDrawingDoc;

class CLayerListCtrl : public CListCtrl {
public:
    // Column numbers.
    enum { kColVisible = 0, kColPrintable = 1, kColEditable = 2, kColMain = 3, kColCurrent = 4, kColName = 5 };
    static constexpr int kColumnCount = 6;
    static constexpr int kFlagColumnWidth = 21;
    static constexpr int kNameColumnLeft = 5 * kFlagColumnWidth;  // 105
    // Command notifications sent to the parent.
    static constexpr UINT kNotifyCurrentClicked = 2000;
    static constexpr UINT kNotifyDoubleClicked = 2001;
    static constexpr UINT kNotifySelectionChanged = 2002;
    static constexpr UINT kNameEditorId = 5051;
    // Modes of a drag or pick.
    enum { kModeNone = 0, kModePickMove = 1, kModePickCopy = 2, kModeReorder = 3 };

    CLayerListCtrl();
    ~CLayerListCtrl() override;

    // ---- rows ----
    void InsertLayerRow(int index, int visible, int printable, int editable, int mainLayer, const CString& name,
                        COLORREF colour);
    static CString FormatColor(COLORREF colour);
    static COLORREF ParseColor(const CString& text);
    CString GetRowName(int row) const;
    void SetRowName(int row, const CString& name);
    COLORREF GetRowColor(int row) const;
    void SetRowColor(int row, COLORREF colour);
    int GetSelectedRow() const;
    int GetCurrentRow() const;
    void SetCurrentMark(int row);
    void ClearCurrentMark();
    void MakeRowCurrent(int row);
    void SetSelectionMark(int row);
    void ClearSelectionMark();
    void SelectRow(int row);
    void ToggleCell(int row, int column);
    void SetFlagCell(int row, int column, int value);
    int IsVisibleCell(int row) const { return IsSetCell(row, kColVisible); }
    int IsPrintableCell(int row) const { return IsSetCell(row, kColPrintable); }
    int IsEditableCell(int row) const { return IsSetCell(row, kColEditable); }
    int IsMainLayerCell(int row) const { return IsSetCell(row, kColMain); }
    void MoveRow(int from, int to);

    // ---- drags and picks ----
    // The layers window's move/copy commands: the next release over a row
    // picks it as the target.
    void BeginPick(int mode, int sourceRow);
    int GetMode() const { return m_nMode; }
    int IsDragActive() const { return m_bDragActive; }
    int GetTargetRow() const { return m_nTargetRow; }
    // The open name editor, or null.
    CInPlaceEdit* GetNameEditor() const;
    // Whether the drop line is on the screen, and where (client y, -1 none).
    int DropLineShown() const { return m_nDropLineShown; }
    int GetDropLineY() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Draws the bitmap with the pixels of the transparent colour left out.
    static void DrawTransparentBitmap(CDC* dc, CBitmap* bitmap, int x, int y, COLORREF transparent);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    int IsSetCell(int row, int column) const;
    void SetCell(int row, int column, const char* text);
    void SetSelectionChar(int row, char c);
    void NotifyParent(UINT id);
    CDrawingDoc* ParentDocument() const;
    void DrawDropLine();
    void OpenNameEditor(int row, int column);
    void PlaceLabelEditor(int row, int column);
    void EndNameEditor(const NMLVDISPINFO* info);
    CBitmap* CellPicture(int column, bool set);

    int m_bRecalcWidth = 0;
    int m_nMode = kModeNone;
    int m_bDragActive = 0;
    int m_bPressPending = 0;
    int m_bRenamePending = 0;
    int m_nSourceRow = -1;
    int m_nTargetRow = -1;
    int m_nDropLineShown = 0;
    std::unique_ptr<CInPlaceEdit> m_pNameEditor;
    // Pictures of the flag columns: [column][set].
    CBitmap m_pictures[5][2];
    bool m_bPicturesLoaded = false;
};
