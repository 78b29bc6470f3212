// The output-parameter dialogs, one per machine kind. Each edits a working
// copy of a document's output record and copies it back only on OK; none
// of them is an undo step or marks the document modified.
#pragma once
#include <memory>
#include <vector>

#include "machine/outputparams.h"
#include "ui/dialogs/basedialog.h"

class CDrawingDoc;

// What the three dialogs share: the record, its working copy and the
// numeric edits put in place of the template's plain ones.
class COutputParamsDlg : public CBaseDialog {
public:
    COutputParamsDlg(UINT nIDTemplate, CWnd* pParent, OutputParams* pParams);

    OutputParams* m_pParams = nullptr;
    OutputParams m_params;
    int m_bReady = 0;

protected:
    struct NumericField {
        UINT id;
        double minimum;
        double maximum;
        int decimals;       // 0: integer edit
        double* pDouble;    // one of the two points into m_params
        int* pInt;
    };
    void AddField(UINT id, double minimum, double maximum, int decimals, double* pDouble, int* pInt);
    // Puts the numeric edits in place with their limits.
    void PlaceNumericEdits();
    void ExchangeNumbers(CDataExchange* pDX);
    CGeneralEditDlg* NumericEdit(UINT id);
    void EnableItem(UINT id, bool on);
    void ShowItem(UINT id, bool on);
    void CheckItem(UINT id, bool on);
    // "(%d/4)" with 4 x ratio in the label.
    void ShowRatioLabel(UINT id, int ratio);
    // A committed change of the repeat edit: the controls into the working
    // copy, then the label from the repeat field.
    void TakeRatio(const int& ratio);
    // The working copy as the defaults of new documents (the profile).
    void SaveWorkingCopyAsDefaults();

    std::vector<NumericField> m_fields;
    std::vector<std::unique_ptr<CGeneralEditDlg>> m_edits;
};

class COutputEmbroideryDlg : public COutputParamsDlg {
public:
    static constexpr UINT IDD = 138;
    explicit COutputEmbroideryDlg(CWnd* pParent = nullptr, OutputParams* pParams = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    int m_nCenterIndex = 0;

protected:
    void OnDataAccepted() override;
    void ApplyEnabling();
    void OnTailControl();
    void OnRatioChange();
    void OnSaveDefaults();
    DECLARE_MESSAGE_MAP()
};

class COutputSchiffliDlg : public COutputParamsDlg {
public:
    static constexpr UINT IDD = 342;
    explicit COutputSchiffliDlg(CWnd* pParent = nullptr, OutputParams* pParams = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    int m_nAutoThread = 0;
    int m_bLenLoose = 0;
    int m_bNearLoose = 0;
    int m_bJumpLoose = 0;
    int m_nLoose = 0;
    int m_nArrange = 0;
    // The document the needle table is opened on (its format decides the
    // table's head row); may be null.
    CDrawingDoc* m_pDoc = nullptr;

protected:
    void OnDataAccepted() override;
    void ApplyLooseEnabling();
    void ApplyLooseMode();
    void ApplyArrangement();
    void ToggleAutoThread(int bit, int otherBit, UINT id);
    void OnNearLoose();
    void OnJumpLoose();
    void OnLooseMode(int mode);
    void OnSmartLoose() { OnLooseMode(0); }
    void OnAllLoose() { OnLooseMode(1); }
    void OnCustomLoose() { OnLooseMode(2); }
    void OnLooseStep();
    void OnTightStep();
    void OnSetSmartSteps();
    void OnSmartDefaults();
    void OnRegular();
    void OnIrregular();
    void OnNeedleTable();
    void OnRatioChange();
    void OnSaveDefaults();
    DECLARE_MESSAGE_MAP()
};

class COutputQuiltingDlg : public COutputParamsDlg {
public:
    static constexpr UINT IDD = 343;
    static constexpr int kRowEdits = 5;
    explicit COutputQuiltingDlg(CWnd* pParent = nullptr, OutputParams* pParams = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

protected:
    void OnDataAccepted() override;
    void ApplyControlRule();
    void ReadRows();
    void FilterRow(UINT id);
    void OnRow1() { FilterRow(kRowIds[0]); }
    void OnRow2() { FilterRow(kRowIds[1]); }
    void OnRow3() { FilterRow(kRowIds[2]); }
    void OnRow4() { FilterRow(kRowIds[3]); }
    void OnRow5() { FilterRow(kRowIds[4]); }
    void OnRowCount();
    void OnMultiNeedle();
    void OnSingleNeedle();
    void OnL2000();
    void OnSaveDefaults();
    static constexpr UINT kRowIds[kRowEdits] = {1271, 1272, 1274, 1276, 1278};
    DECLARE_MESSAGE_MAP()
};

// Opens the dialog of the document's machine kind on its record; IDOK when
// the record was changed. Kinds other than 0, 1 and 2 open nothing (-1).
int RunOutputParamsDialog(CDrawingDoc* pDoc, CWnd* pParent = nullptr);
