// The segmentation page ("分段") of satin objects: splits a satin column
// across its width into two to five strips (equal, by ratios, or fixed
// widths at both edges), optionally staggering the needle points of
// neighbouring rows. It serves in the satin property sheets and as the only
// page of the segment sheet that the property bar's buttons open.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"

class CObject;

// Where the page puts its block on OK: the segment sheet's own block, or
// the block of the object a satin property sheet edits.
class CSegHost {
public:
    virtual ~CSegHost() = default;
    virtual void TakeSegmentation(const SatinSplitParams& block) = 0;
};

class CSegPage : public CBasePage {
public:
    static constexpr UINT IDD = 110;
    enum : int {
        kIdTypeLabel = 1044, kIdType = 1109, kIdCountLabel = 1110, kIdCount = 1111, kIdCountSpin = 1020,
        kIdFirstRatio = 1113, kIdFirstRatioSpin = 1127, kIdFirstRatioLabel = 1132, kIdRatioGroup = 1120,
        kIdLength1 = 1118, kIdLength2 = 1119, kIdLengthLabel1 = 1137, kIdLengthLabel2 = 1138,
        kIdLengthGroup = 1126, kIdInterval = 1274, kIdEveryOtherRow = 1291, kIdAlternating = 1292,
    };
    static constexpr int kMinCount = 2, kMaxCount = 5;
    static constexpr int kRatios = 5;
    static constexpr int kMinRatio = 1, kMaxRatio = 100;
    static constexpr double kMinLength = 0.1;

    CSegPage();

    // Enables the controls for a type and a count of segments.
    void EnableControls(int type, int count);

    SatinSplitParams m_block;  // the working copy
    // An object whose segmentation the page reads when it opens and writes
    // on OK itself; null: the block given is the page's.
    CObject* m_pObject = nullptr;
    int m_bInitialised = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    void OnTypeChanged();
    void OnCountChanged();
    void OnIntervalClicked();
    void Enable(int id, bool on);
    int SelectedType();

    CComboBox m_comboType;
    CPageIntEdit m_editCount;
    CPageIntEdit m_editRatios[kRatios];
    CDoubleEdit m_editLength1;
    CDoubleEdit m_editLength2;
};

// The segment sheet: one segmentation page over its own copy of a block;
// after OK the caller copies m_block back into its object.
class CSegSheet : public CPropertySheet, public CSegHost {
public:
    static constexpr UINT kIdsCaption = 2419;

    CSegSheet(CWnd* parent, SatinSplitParams block);
    void TakeSegmentation(const SatinSplitParams& block) override { m_block = block; }

    SatinSplitParams m_block;
    CSegPage m_page;
};
