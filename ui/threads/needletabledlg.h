// The needle-arrangement table: one row per needle pattern of a schiffli
// pattern list, one column per needle, with the selected row's name,
// repeat and code. Row 0 is the format's fixed head pattern, shown but
// never stored; the caller's list changes only on OK.
#pragma once
#include "machine/needlepattern.h"
#include "ui/dialogs/basedialog.h"

class CDocument;
class CListCtrl;

class CNeedleTableDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 381;
    static constexpr int kMaxRows = 255;
    CNeedleTableDlg(CWnd* pParent, NeedlePatternList* pList, CDocument* pDoc);

    BOOL OnInitDialog() override;

    NeedlePatternList* m_pList = nullptr;
    int m_nFormat = -1;  // 2100 or 2105 from the document, else -1
    NeedlePatternList m_work;
    int m_nCurRow = -1;
    CString m_strName;
    double m_dRepeat = 0.0;
    double m_dCode = 0.0;
    int m_bInitialized = 0;

protected:
    void OnDataAccepted() override;
    void OnAdd();
    void OnInsert();
    void OnDelete();
    void OnClear();
    void OnRepeat();
    void OnNameChange();
    void OnRepeatChange();
    void OnCodeChange();
    void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List();
    void FillRow(int row, bool insert);
    void RewriteRowsFrom(int row);
    void SelectRow(int row);
    void RefreshControls();
    bool CurrentRowEditable() const;
    NeedlePattern* CurrentPattern();
    CGeneralEditDlg m_editRepeat;
    CGeneralEditDlg m_editCode;
};
