// The pattern and motif clipboard dialogs: the main frame's clipboard list
// to choose the current item from and to delete items of. Changes reach the
// caller's list at once; Cancel puts copies of the items as they were at
// opening back into it, with the item current at opening.
#pragma once
#include <memory>

#include "platform/base/collections.h"
#include "platform/win/listctrl.h"
#include "ui/basedialog.h"

class CClipListDlg;

// The dialog's list view: Delete removes the selected item, a right click
// chooses the item under the pointer.
class CClipListView : public CListCtrl {
protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;

private:
    CClipListDlg* Dialog() const;
};

class CClipListDlg : public CBaseDialog {
public:
    // The list's head becomes the caller's current item when there is none.
    CClipListDlg(UINT idd, UINT listId, UINT deleteId, const UINT (&spacingIds)[4], CWnd* parent, CObList& list,
                 POSITION* current);
    ~CClipListDlg() override;

    // The selected item's position after OK, null when none was selected.
    POSITION m_posResult = nullptr;
    // The selected row, -1 for none.
    int m_nSelected = -1;
    // The spacing and offset edits, in millimetres: row spacing, row
    // offset, column spacing, column offset.
    enum { kRowSpacing, kRowOffset, kColumnSpacing, kColumnOffset, kSpacingEdits };
    CDDEdit m_spacing[kSpacingEdits];

    // Removes and deletes the selected item; the item now at its row (the
    // first when it was the last) becomes the selection.
    void DeleteSelected();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Renaming in place: the editor starts with the item's name, which the
    // edited text replaces; the label is built again from it.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // OK (once the focused edit accepted its value): the chosen item is the
    // result.
    void OnDataAccepted() override;
    void OnCancel() override;
    // The label of an item in the list view, its name and its name changed.
    virtual CString ItemLabel(const CObject* item) const = 0;
    virtual CString ItemName(const CObject* item) const = 0;
    virtual void SetItemName(CObject* item, const CString& name) const = 0;
    // The item's spacing or offset field (design units) of an edit.
    virtual double* TileField(CObject* item, int which) const = 0;

private:
    CObject* SelectedItem() const;
    // The selected item's values into the edits, or the edits disabled.
    void ShowSelected();
    void OnSpacingChanged(int which);
    void FillList();
    void ReadSelection();
    void UpdateButtons();

    UINT m_nListId;
    UINT m_nDeleteId;
    CObList& m_list;
    POSITION* m_pCurrent;
    CObList m_backup;  // owned copies of the items at opening
    int m_nOpening = -1;
    int m_bStartingEdit = 0;
    int m_bFilling = 0;  // cleared while the dialog writes the edits
    UINT m_spacingIds[kSpacingEdits];
    CClipListView m_listView;
};

class CPatternDlg : public CClipListDlg {
public:
    static constexpr UINT IDD = 131;
    static constexpr UINT kListId = 1074;
    static constexpr UINT kDeleteId = 1017;
    CPatternDlg(CWnd* parent, CObList& patterns, POSITION* current);

protected:
    CString ItemLabel(const CObject* item) const override;
    CString ItemName(const CObject* item) const override;
    void SetItemName(CObject* item, const CString& name) const override;
    double* TileField(CObject* item, int which) const override;
};

class CMotifDlg : public CClipListDlg {
public:
    static constexpr UINT IDD = 180;
    static constexpr UINT kListId = 1000;
    static constexpr UINT kDeleteId = 1002;
    CMotifDlg(CWnd* parent, CObList& motifs, POSITION* current);

protected:
    CString ItemLabel(const CObject* item) const override;
    CString ItemName(const CObject* item) const override;
    void SetItemName(CObject* item, const CString& name) const override;
    double* TileField(CObject* item, int which) const override;
};
