// The pattern and motif clipboard dialogs: the main frame's clipboard list
// as thumbnails to choose the current item from, to rename, resize, space
// out, give a reference, delete, copy to the system clipboard and show on
// another background. Changes reach the caller's list at once; Cancel puts
// copies of the items as they were at opening back into it, with the item
// current at opening. After a deletion and after Cancel the main frame's
// current items are given to the fills again (CMainFrame::
// PublishCurrentClips); after OK the caller makes the result current.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/base/collections.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/controls/listctrl.h"
#include "ui/dialogs/basedialog.h"
#include "ui/controls/editex.h"

class CClipListDlg;

// The dialog's list view: Delete removes the selected item, a click
// chooses the focused item, a right click the item under the pointer and
// then opens the dialog's context menu.
class CClipListView : public CListCtrl {
protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;

private:
    CClipListDlg* Dialog() const;
};

// Control and resource ids of one of the two dialogs.
struct ClipDlgIds {
    UINT idd;
    UINT list, preview;
    // Width, height, row spacing, row offset, column spacing, column offset.
    UINT values[6];
    UINT references[4], spins[4];
    int referenceCount;
    UINT deleteButton, layoutButton, inputButton;  // input 0: none
    UINT menu, menuDelete, menuCopy, menuColour;
};

class CClipListDlg : public CBaseDialog {
public:
    enum Value { kWidth, kHeight, kRowSpacing, kRowOffset, kColumnSpacing, kColumnOffset, kValueEdits };
    static constexpr UINT kColourButton = 1018;
    static constexpr UINT kKeepRatioCheck = 1257;

    // The list's head becomes the caller's current item when there is none.
    CClipListDlg(const ClipDlgIds& ids, CWnd* parent, CObList& list, POSITION* current, COLORREF* background);
    ~CClipListDlg() override;

    // The selected item's position after OK, null when none was selected.
    POSITION m_posResult = nullptr;
    // The selected row, -1 for none.
    int m_nSelected = -1;
    CDDEdit m_values[kValueEdits];
    CIntEdit m_references[4];
    CSpinButtonCtrl m_spins[4];
    int m_bKeepRatio = 0;

    // Removes and deletes the selected item; the item now at its row (the
    // first when it was the last) becomes the selection.
    void DeleteSelected();
    // The row becomes the selection (state image 2) and is shown.
    void ChooseRow(int row);
    // The context menu at a screen point; hit tells whether an item lay
    // under the pointer. Nothing without an active drawing view.
    void ShowContextMenu(CPoint screen, bool hit);
    // The selected item's objects, centred on the active view's visible
    // area, on the system clipboard in the program's own format.
    void CopySelectedToClipboard();
    // The colour dialog; the chosen colour becomes the list's background.
    void ChooseBackground();
    // The reference-line dialog over the selected motif.
    void InputReferenceLine();
    CClipListView& ListView() { return m_listView; }
    // The item's label as the list shows it.
    virtual CString ItemLabel(const CObject* item) const = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // OK (once the focused edit accepted its value): the chosen item is the
    // result.
    void OnDataAccepted() override;
    void OnCancel() override;
    // The text the label editor starts with, and a new name given.
    virtual CString ItemName(const CObject* item) const = 0;
    virtual void SetItemName(CObject* item, const CString& name) const = 0;
    // The item's record written back.
    virtual void StoreTile(CObject* item, const PatternTileParams& tile) const = 0;
    // Scales the item about the origin (a kind that cannot be scaled stays).
    virtual void ScaleItem(CObject* item, double sx, double sy) const = 0;
    // The objects a copy to the system clipboard takes; null for none.
    virtual const CObList* CopyableObjects(CObject* item) const = 0;
    // The reference fields of a record, in the order of the edits.
    virtual int* ReferenceField(PatternTileParams& tile, int which) const = 0;

    CObject* SelectedItem() const;

private:
    void FillList();
    void ShowItem(int row);
    void BlankPreview();
    void DrawPreview();
    void EnableValues(BOOL enable);
    void OnValueChanged(int which);
    void OnSizeChanged(int which);
    void OnReferenceChanged(int which);
    // The thumbnail and label of the row made again.
    void RefreshRow(int row);

    ClipDlgIds m_ids;
    CObList& m_list;
    POSITION* m_pCurrent;
    COLORREF* m_pBackground;
    CObList m_backup;  // owned copies of the items at opening
    int m_nOpening = -1;
    PatternTileParams m_opening;  // the keep-ratio base
    int m_bStartingEdit = 0;
    int m_bFilling = 0;  // cleared while the dialog writes the edits
    int m_bReady = 0;    // cleared while one size edit writes the other
    double m_dScale = 0.0;
    CClipListView m_listView;
    CImageList m_states;
    CImageList m_thumbnails;
    CBitmap m_preview;
};

class CPatternDlg : public CClipListDlg {
public:
    static constexpr UINT IDD = 131;
    static constexpr UINT kListId = 1074;
    static constexpr UINT kDeleteId = 1017;
    static constexpr UINT kPreviewId = 1032;
    CPatternDlg(CWnd* parent, CObList& patterns, POSITION* current);
    CString ItemLabel(const CObject* item) const override;

protected:
    CString ItemName(const CObject* item) const override;
    void SetItemName(CObject* item, const CString& name) const override;
    void StoreTile(CObject* item, const PatternTileParams& tile) const override;
    void ScaleItem(CObject* item, double sx, double sy) const override;
    const CObList* CopyableObjects(CObject* item) const override;
    int* ReferenceField(PatternTileParams& tile, int which) const override;
    void OnMenuDelete() { DeleteSelected(); }
    void OnMenuCopy() { CopySelectedToClipboard(); }
    void OnMenuColour() { ChooseBackground(); }
    DECLARE_MESSAGE_MAP()
};

class CMotifDlg : public CClipListDlg {
public:
    static constexpr UINT IDD = 180;
    static constexpr UINT kListId = 1000;
    static constexpr UINT kDeleteId = 1002;
    static constexpr UINT kPreviewId = 1003;
    CMotifDlg(CWnd* parent, CObList& motifs, POSITION* current);
    CString ItemLabel(const CObject* item) const override;

protected:
    CString ItemName(const CObject* item) const override;
    void SetItemName(CObject* item, const CString& name) const override;
    void StoreTile(CObject* item, const PatternTileParams& tile) const override;
    void ScaleItem(CObject* item, double sx, double sy) const override;
    const CObList* CopyableObjects(CObject* item) const override;
    int* ReferenceField(PatternTileParams& tile, int which) const override;
    void OnMenuDelete() { DeleteSelected(); }
    void OnMenuCopy() { CopySelectedToClipboard(); }
    void OnMenuColour() { ChooseBackground(); }
    DECLARE_MESSAGE_MAP()
};
