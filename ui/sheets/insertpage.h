// The split-stitch page ("插针") of the satin family: whether the satin
// generator inserts extra stitches into the column, on which side, how many,
// of which kind and with which length ratios. The page keeps its controls
// consistent with the chosen state and types, checks what is typed and
// composes the record on OK.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"

class CObject;
class CSatinInsertPage;

// A ratio or coefficient edit of the page: the page checks it when it is
// left.
class CInsertValueEdit : public CDFocEdit {
public:
    CSatinInsertPage* m_pPage = nullptr;
    int m_nSide = 0;
    int m_nIndex = 0;  // 0 to 2

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
};

class CSatinInsertPage : public CBasePage {
    DECLARE_DYNAMIC(CSatinInsertPage)
public:
    static constexpr UINT IDD = 112;
    static constexpr int kRatios = 10;
    static constexpr int kMaxOffset = 6;
    enum InsertState { kNone = 0, kAuto = 1, kFirst = 2, kSecond = 3, kBoth = 4 };
    enum InsertType { kShort = 1, kRandom = 2, kAllRandom = 3 };

    CSatinInsertPage();

    // The ratio text of a value edit.
    static CString FormatRatio(double value);
    // Checks a value edit of a side that is being left for pNewWnd.
    void CheckValue(CInsertValueEdit& edit, CWnd* pNewWnd);

    CObject* m_pObject = nullptr;
    SatinInsertParams m_rec;  // the object's record as it was when the page opened
    int m_offset[2] = {0, 0};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    struct Side;
    const Side& SideOf(int side) const;
    EdgeInsertParams& Edge(int side) { return side == 0 ? m_rec.edge1 : m_rec.edge2; }
    int State() const;
    int TypeOf(int side) const;  // the type its combo shows
    int CountOf(int side) const;
    bool Active(int side, int state) const;
    // The list the side's fourth edit stands for; null for none.
    double* CurrentList(int side);
    void Enable(UINT id, bool on);
    // Fills the side's labels and value texts for its type.
    void ShowSideTexts(int side, int type);
    void InitControls();
    void UpdateForState(int state);
    void ApplyEnabling(int state);
    // A random type chosen: the mode back to "一般" and "两边都插" offered.
    void ForceGeneralMode();
    void OnModeChanged();
    void OnTypeChanged(int side);
    void OnCountChanged(int side);
    void ShowRatioWindow(int side, int offset);
    void StoreFourth(int side);
    // Both sides random: one coefficient, shown in both third edits.
    void MirrorCoefficient(int from);

    double m_autoList[kRatios], m_side1List[kRatios], m_side2List[kRatios];
    double m_dThreshold = 0.4;
    int m_nCount[2] = {2, 2};
    double m_values[2][4] = {};
    int m_bReady = 0;
    int m_bSideTexts[2] = {1, 1};

    CComboBox m_state, m_mode, m_type[2];
    CDoubleEdit m_threshold;
    CInsertValueEdit m_value[2][3];
    CDoubleEdit m_fourth[2];
    CPageIntEdit m_count[2];
    CSpinButtonCtrl m_spin[2];
};

// Hands the split-stitch page the object and a copy of its record.
void BindInsertPage(CSatinInsertPage& page, CObject* object);
