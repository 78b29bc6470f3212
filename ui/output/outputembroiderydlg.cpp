#include "platform/win/dialogs/ddx.h"
#include "ui/output/outputdlgs.h"

namespace {

constexpr UINT kIdJumpsForTrim = 1021, kIdMaxStep = 1005, kIdMinStep = 1018, kIdJumpStep = 1019;
constexpr UINT kIdRatio = 1265, kIdRepeats = 1269, kIdNeedleSpace = 1270, kIdRatioLabel = 1273;
constexpr UINT kIdTailLink = 1020, kIdTailToCentre = 1195, kIdTailToStart = 1196;
constexpr UINT kIdCentreFirst = 1197, kIdCentreLast = 1199;
constexpr UINT kIdSaveDefaults = 1231;
// nTailCenterType of the radio index 0, 1, 2.
constexpr int kFirstCenterType = 5;
constexpr int kCenterTypes = 3;
constexpr int kMinJumpsForTrim = 1, kMaxJumpsForTrim = 127;

// No placement radio checked counts as the first.
int CenterType(int index) { return kFirstCenterType + (index >= 0 && index < kCenterTypes ? index : 0); }

}  // namespace

BEGIN_MESSAGE_MAP(COutputEmbroideryDlg, COutputParamsDlg)
ON_BN_CLICKED(kIdTailLink, &COutputEmbroideryDlg::OnTailControl)
ON_BN_CLICKED(kIdTailToCentre, &COutputEmbroideryDlg::OnTailControl)
ON_BN_CLICKED(kIdTailToStart, &COutputEmbroideryDlg::OnTailControl)
ON_CONTROL(EN_VALUECOMMITTED, kIdRatio, &COutputEmbroideryDlg::OnRatioChange)
ON_BN_CLICKED(kIdSaveDefaults, &COutputEmbroideryDlg::OnSaveDefaults)
END_MESSAGE_MAP()

COutputEmbroideryDlg::COutputEmbroideryDlg(CWnd* pParent, OutputParams* pParams)
    : COutputParamsDlg(IDD, pParent, pParams) {
    const int type = m_params.embroidery.nTailCenterType;
    m_nCenterIndex = type >= kFirstCenterType && type < kFirstCenterType + kCenterTypes ? type - kFirstCenterType : 0;
    OutputEmbroideryPart& e = m_params.embroidery;
    AddField(kIdJumpsForTrim, 1, 127, 0, nullptr, &e.nJumpNumForCut);
    AddField(kIdMaxStep, 0.1, 12.7, 2, &e.MaxStep, nullptr);
    AddField(kIdMinStep, 0.1, 12.7, 2, &e.MinStep, nullptr);
    AddField(kIdJumpStep, 0.1, 12.7, 2, &e.JumpStep, nullptr);
    AddField(kIdRatio, 1, 127, 0, nullptr, &e.nRatio);
    AddField(kIdRepeats, 3, 127, 0, nullptr, &e.nDisplayRepNum);
    AddField(kIdNeedleSpace, 0.001, 9999.0, 2, &e.NeedleSpace, nullptr);
}

void COutputEmbroideryDlg::DoDataExchange(CDataExchange* pDX) {
    OutputEmbroideryPart& e = m_params.embroidery;
    ExchangeNumbers(pDX);
    DDX_Radio(pDX, kIdTailToCentre, e.nTailAutoLinkType);
    DDX_Radio(pDX, kIdCentreFirst, m_nCenterIndex);
    const struct {
        UINT id;
        int* field;
    } checks[] = {{1020, &e.bTailAutoLink},  {1022, &e.bStartAutoLink},     {1006, &e.bLockForeJmp},
                  {1007, &e.bLockBehindJmp}, {1008, &e.bLockForeTrim},      {1009, &e.bDelRepeatRun},
                  {1010, &e.bDelEmpty},      {1011, &e.bDelTinyStitch},     {1012, &e.bAddChgColorAtTail},
                  {1013, &e.bAddCutAtTail},  {1671, &e.bAutoSequinOff}};
    for (const auto& c : checks) DDX_Check(pDX, static_cast<int>(c.id), *c.field);
}

BOOL COutputEmbroideryDlg::OnInitDialog() {
    PlaceNumericEdits();
    CBaseDialog::OnInitDialog();
    ShowRatioLabel(kIdRatioLabel, m_params.embroidery.nRatio);
    ApplyEnabling();
    m_bReady = 1;
    return TRUE;
}

void COutputEmbroideryDlg::ApplyEnabling() {
    const OutputEmbroideryPart& e = m_params.embroidery;
    const bool link = e.bTailAutoLink != 0;
    EnableItem(kIdTailToCentre, link);
    EnableItem(kIdTailToStart, link);
    for (UINT id = kIdCentreFirst; id <= kIdCentreLast; ++id) EnableItem(id, link && e.nTailAutoLinkType == 0);
}

void COutputEmbroideryDlg::OnTailControl() {
    UpdateData(TRUE);
    ApplyEnabling();
}

void COutputEmbroideryDlg::OnRatioChange() { TakeRatio(m_params.embroidery.nRatio); }

void COutputEmbroideryDlg::OnDataAccepted() {
    if (!m_pParams) return;
    m_params.embroidery.nTailCenterType = CenterType(m_nCenterIndex);
    *m_pParams = m_params;
}

void COutputEmbroideryDlg::OnSaveDefaults() {
    UpdateData(TRUE);
    m_params.embroidery.nTailCenterType = CenterType(m_nCenterIndex);
    const int jumps = m_params.embroidery.nJumpNumForCut;
    if (jumps < kMinJumpsForTrim || jumps > kMaxJumpsForTrim) return;
    SaveWorkingCopyAsDefaults();
}
