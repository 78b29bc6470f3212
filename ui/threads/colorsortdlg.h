// The colour-sort dialog (358): the design's colour blocks, or its objects,
// as thumbnails that the user drags into a new order; single moves are
// undone and redone in the dialog, and the order is applied to the design
// as one undo step.
#pragma once
#include <memory>
#include <vector>

#include "document/colorblocks.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/controls/listctrl.h"

class CColorSortDlg;
class CProfileAccess;

class CColorSortListCtrl : public CListCtrl {
public:
    // Thumbnails again from the dialog's blocks; the history starts anew.
    void Rebuild();
    // Moves item s to place t (the items between shift by one) and the
    // block copy alike; 1 when moved.
    int MoveItem(int s, int t);
    // The same, recorded in the history (undone entries are dropped first).
    int MoveItemAndRecord(int s, int t);
    int CanMergeColours() const;
    // Gathers the blocks of each colour behind the first of them, one
    // recorded move at a time.
    void MergeColours();
    int CanRedo() const { return !m_history.empty() && m_nPos >= 0 && m_nPos < int(m_history.size()); }
    int CanUndo() const { return !m_history.empty() && m_nPos > 0 && m_nPos <= int(m_history.size()); }
    void Redo();
    void Undo();
    // The done moves again from the start (after the thumbnails were
    // rebuilt), keeping the history as it was.
    void ReplayHistory();

    std::vector<int> m_history;  // (target << 16) | source, 16 bits each
    int m_nPos = 0;              // entries done
    std::vector<int> m_map;      // item -> block index at rebuild time

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    CColorSortDlg* Dialog() const;
    int ColourOfItem(int item) const;
    // Every thumbnail shows the first state image.
    void InsertThumbnail(int at, const CString& label, int image);
    void DrawDragOutline();
    CImageList m_images;
    CImageList m_states;
    int m_nDragItem = -1;
    int m_bDragging = 0;
    CPoint m_dragPoint;
    CSize m_dragOffset;  // from the pointer to the dragged thumbnail's corner
    std::unique_ptr<ColorBlockList> m_pCopy;
};

class CColorSortDlg : public CDialog {
public:
    static constexpr UINT IDD = 358;
    static constexpr const char* kSection = "DIALOG";
    static constexpr const char* kBackColorKey = "CColorSortDlg::m_BackColor";
    enum { kColourBlocks = 0, kSingleObjects = 1 };

    explicit CColorSortDlg(CProfileAccess& profile, CWnd* pParent = nullptr);

    // A deep copy of the blocks becomes the dialog's list.
    void SetBlocks(const ColorBlockList& blocks);
    // The done moves applied to the document as one undo step.
    void ApplyOrder();
    void UpdateButtons();

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nMode = kColourBlocks;
    std::unique_ptr<ColorBlockList> m_pBlocks;
    COLORREF m_BackColor = 0;
    CColorSortListCtrl m_list;

protected:
    void OnBackColor();
    void OnRedo();
    void OnUndo();
    void OnMerge();
    void OnApply();
    void OnPathOptimize();
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    CProfileAccess& m_profile;
    int m_bLaidOut = 0;
    CRect m_rcClient;
    CRect m_rcList;
    CRect m_rcButtons[7];
    CRect m_rcGrip;  // where the size grip was last painted
    static CRect GripRect(int cx, int cy);
};
