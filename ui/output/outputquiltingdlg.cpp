#include <algorithm>
#include <cstring>

#include "foundation/restext.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/output/outputdlgs.h"

namespace {

constexpr UINT kIdMaxStep = 1005, kIdMinStep = 1018, kIdJumpStep = 1019;
constexpr UINT kIdSpaceLL = 1006, kIdSpaceLR = 1007, kIdPairs = 1265, kIdRows = 1267, kIdShownRows = 1269;
constexpr UINT kIdRowSpace[4] = {1273, 1275, 1277, 1279};  // rows 2 to 5
constexpr UINT kIdMultiNeedle = 5319, kIdSingleNeedle = 5320, kIdL2000 = 5328;
constexpr UINT kIdSpaceLabel = 5329, kIdLetterLabel = 5330, kIdSpaceNote = 5331;
constexpr UINT kIdOutline = 1012, kIdSaveDefaults = 1231;
constexpr UINT kStrSingle = 4411, kStrQuilter = 4286;
constexpr UINT kStrLettersL2000 = 5181, kStrLetters = 5180, kStrHeadSpace = 5183, kStrSpaceLL = 5182;
constexpr const char* kZeroSpace = "0.0";

bool IsRowLetter(char c) { return c == 'L' || c == 'O' || c == 'R' || c == 'T'; }

// An L2000 multi-needle machine has no left-right needle spacing: what is kept
// and saved is the 0.0 its edit shows.
void TakeL2000Spacing(OutputQuiltingPart& q) {
    if (q.MacType == 0 && q.L2K) q.NeedleLRSpace = 0.0;
}

// The row as the machine reads it: 'l', 'o', 'r', 't' in capitals, every
// other character (a typed '0' included, any non-ASCII one as a whole) 'O'.
CString FilteredRow(const CString& text) {
    CString out;
    const char* s = text.c_str();
    for (size_t i = 0; s[i];) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 1;
        if (c >= 0x80)
            while ((static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        const char up = c < 0x80 ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : 0;
        out += IsRowLetter(up) ? up : 'O';
        i += n;
    }
    return out;
}

}  // namespace

constexpr UINT COutputQuiltingDlg::kRowIds[];

BEGIN_MESSAGE_MAP(COutputQuiltingDlg, COutputParamsDlg)
ON_EN_CHANGE(COutputQuiltingDlg::kRowIds[0], &COutputQuiltingDlg::OnRow1)
ON_EN_CHANGE(COutputQuiltingDlg::kRowIds[1], &COutputQuiltingDlg::OnRow2)
ON_EN_CHANGE(COutputQuiltingDlg::kRowIds[2], &COutputQuiltingDlg::OnRow3)
ON_EN_CHANGE(COutputQuiltingDlg::kRowIds[3], &COutputQuiltingDlg::OnRow4)
ON_EN_CHANGE(COutputQuiltingDlg::kRowIds[4], &COutputQuiltingDlg::OnRow5)
ON_CONTROL(EN_VALUECOMMITTED, kIdRows, &COutputQuiltingDlg::OnRowCount)
ON_BN_CLICKED(kIdMultiNeedle, &COutputQuiltingDlg::OnMultiNeedle)
ON_BN_CLICKED(kIdSingleNeedle, &COutputQuiltingDlg::OnSingleNeedle)
ON_BN_CLICKED(kIdL2000, &COutputQuiltingDlg::OnL2000)
ON_BN_CLICKED(kIdSaveDefaults, &COutputQuiltingDlg::OnSaveDefaults)
END_MESSAGE_MAP()

COutputQuiltingDlg::COutputQuiltingDlg(CWnd* pParent, OutputParams* pParams)
    : COutputParamsDlg(IDD, pParent, pParams) {
    OutputQuiltingPart& q = m_params.quilting;
    AddField(kIdMaxStep, 0.04, 10.0, 2, &q.MaxStep, nullptr);
    AddField(kIdMinStep, 0.04, 10.0, 2, &q.MinStep, nullptr);
    AddField(kIdJumpStep, 0.04, 10.0, 2, &q.JumpStep, nullptr);
    AddField(kIdSpaceLL, 0.1, 1000.0, 2, &q.NeedleLLSpace, nullptr);
    AddField(kIdSpaceLR, 0.0, 1000.0, 2, &q.NeedleLRSpace, nullptr);
    AddField(kIdPairs, 1, 96, 0, nullptr, &q.MaxNeedlePairNum);
    AddField(kIdRows, 1, 3, 0, nullptr, &q.nRowNum);
    AddField(kIdShownRows, 1, 10, 0, nullptr, &q.nDisplayRowPeriodNum);
    for (int i = 0; i < 4; ++i) AddField(kIdRowSpace[i], 0.1, 10000.0, 2, &q.RowSpace[i], nullptr);
}

void COutputQuiltingDlg::DoDataExchange(CDataExchange* pDX) {
    OutputQuiltingPart& q = m_params.quilting;
    // While the dialog is open the 0.0 shown under L2000 is no typed value: switching
    // L2000 off or to the single-needle machine shows the spacing again.
    const double keptLR = q.NeedleLRSpace;
    ExchangeNumbers(pDX);
    if (pDX->m_bSaveAndValidate && q.MacType == 0 && q.L2K) q.NeedleLRSpace = keptLR;
    DDX_Check(pDX, 1009, q.bDelRepeatRun);
    DDX_Check(pDX, 1010, q.bDelEmpty);
    DDX_Check(pDX, 1011, q.bDelTinyStitch);
    DDX_Check(pDX, 1012, q.bOutStitchObjOutline);
}

BOOL COutputQuiltingDlg::OnInitDialog() {
    SetDlgItemText(kIdSingleNeedle, LoadResString(kStrSingle, 0) + LoadResString(kStrQuilter, 0));
    PlaceNumericEdits();
    CBaseDialog::OnInitDialog();
    const OutputQuiltingPart& q = m_params.quilting;
    for (int i = 0; i < kRowEdits; ++i) {
        const NeedlePeriodRecord& row = q.NeedlePeriod[i];
        const int n = std::clamp(row.NeedlePeriodNum, 0, NeedlePeriodRecord::kLetters);
        auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(kRowIds[i])));
        if (!edit) continue;
        edit->SetLimitText(NeedlePeriodRecord::kLetters);
        edit->SetWindowText(FilteredRow(CString(row.NeedlePeriodID, n)));
    }
    CheckItem(kIdL2000, q.L2K != 0);
    ApplyControlRule();
    m_bReady = 1;
    return TRUE;
}

void COutputQuiltingDlg::ApplyControlRule() {
    const OutputQuiltingPart& q = m_params.quilting;
    const bool multi = q.MacType == 0;
    EnableItem(kIdOutline, m_params.machine.nDataFormat != kFileNC);
    CheckItem(kIdMultiNeedle, multi);
    CheckItem(kIdSingleNeedle, q.MacType == 1);
    for (UINT id : {kIdPairs, kIdRows, kIdSpaceLL, kIdSpaceLR, kIdShownRows}) EnableItem(id, multi);
    const int rows = multi ? std::clamp(q.nRowNum, 0, kRowEdits) : 0;
    for (int i = 0; i < kRowEdits; ++i) EnableItem(kRowIds[i], i < rows);
    for (int i = 0; i < 4; ++i) EnableItem(kIdRowSpace[i], i + 1 < rows);
    CGeneralEditDlg* lr = NumericEdit(kIdSpaceLR);
    if (!multi) {
        ShowItem(kIdL2000, false);
        EnableItem(kIdL2000, false);
        if (lr) lr->SetValue(q.NeedleLRSpace);
        return;
    }
    ShowItem(kIdL2000, true);
    EnableItem(kIdL2000, true);
    SetDlgItemText(kIdLetterLabel, LoadResString(q.L2K ? kStrLettersL2000 : kStrLetters, 0));
    SetDlgItemText(kIdSpaceLabel, LoadResString(q.L2K ? kStrHeadSpace : kStrSpaceLL, 0));
    EnableItem(kIdSpaceNote, !q.L2K);
    EnableItem(kIdSpaceLR, !q.L2K);
    if (!lr) return;
    if (q.L2K) lr->SetWindowText(kZeroSpace);
    else lr->SetValue(q.NeedleLRSpace);
}

void COutputQuiltingDlg::FilterRow(UINT id) {
    if (!m_bReady) return;
    auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id)));
    if (!edit) return;
    const CString text = edit->GetWindowText();
    const CString filtered = FilteredRow(text);
    if (filtered == text) return;
    int start = 0, end = 0;
    edit->GetSel(start, end);
    m_bReady = 0;
    edit->SetWindowText(filtered);
    edit->SetSel(start, end);
    m_bReady = 1;
}

void COutputQuiltingDlg::ReadRows() {
    for (int i = 0; i < kRowEdits; ++i) {
        NeedlePeriodRecord& row = m_params.quilting.NeedlePeriod[i];
        CWnd* edit = GetDlgItem(static_cast<int>(kRowIds[i]));
        const CString text = edit ? FilteredRow(edit->GetWindowText()) : CString();
        std::memset(row.NeedlePeriodID, 0xFF, sizeof row.NeedlePeriodID);
        row.NeedlePeriodNum = std::min(text.GetLength(), NeedlePeriodRecord::kLetters);
        std::memcpy(row.NeedlePeriodID, text.c_str(), static_cast<size_t>(row.NeedlePeriodNum));
    }
}

void COutputQuiltingDlg::OnRowCount() {
    if (!m_bReady) return;
    UpdateData(TRUE);
    ApplyControlRule();
}

void COutputQuiltingDlg::OnMultiNeedle() {
    UpdateData(TRUE);
    m_params.quilting.MacType = 0;
    m_params.ApplyMacTypePrecision();
    ApplyControlRule();
}

void COutputQuiltingDlg::OnSingleNeedle() {
    UpdateData(TRUE);
    m_params.quilting.MacType = 1;
    m_params.ApplyMacTypePrecision();
    ApplyControlRule();
}

void COutputQuiltingDlg::OnL2000() {
    UpdateData(TRUE);
    m_params.quilting.L2K = !m_params.quilting.L2K;
    CheckItem(kIdL2000, m_params.quilting.L2K != 0);
    ApplyControlRule();
}

void COutputQuiltingDlg::OnDataAccepted() {
    if (!m_pParams) return;
    ReadRows();
    TakeL2000Spacing(m_params.quilting);
    *m_pParams = m_params;
}

void COutputQuiltingDlg::OnSaveDefaults() {
    UpdateData(TRUE);
    ReadRows();
    TakeL2000Spacing(m_params.quilting);
    SaveWorkingCopyAsDefaults();
}
