#include "ui/options/autosavepage.h"

#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/folderdialog.h"

namespace {
constexpr int kIdAutoSave = 1000;
constexpr int kIdInterval = 1001;
constexpr int kIdPrompt = 1002;
constexpr int kIdForeground = 1003;
constexpr int kIdSameFolder = 1016;
constexpr int kIdChosenFolder = 1017;
constexpr int kIdFolder = 1076;
constexpr int kIdBrowse = 1308;
constexpr int kIdSaveTape = 1309;
constexpr int kFolderModeChosen = 1;
constexpr const char* kBrowseTitle = "Select the back-up folder";
}  // namespace

BEGIN_MESSAGE_MAP(CAutoSavePage, CBasePage)
ON_BN_CLICKED(kIdAutoSave, &CAutoSavePage::OnAutoSave)
ON_BN_CLICKED(kIdSameFolder, &CAutoSavePage::OnSameFolder)
ON_BN_CLICKED(kIdChosenFolder, &CAutoSavePage::OnChosenFolder)
ON_BN_CLICKED(kIdBrowse, &CAutoSavePage::OnBrowse)
END_MESSAGE_MAP()

CAutoSavePage::CAutoSavePage()
    : CBasePage(IDD),
      m_bAutoSave(::m_bAutoSave),
      m_dInterval(m_nAutoSaveInterval),
      m_bPrompt(g_bPromptWhenAutoSave),
      m_bForeground(g_bForegroundWhenAutoSave),
      m_strFolder(g_strAutoSaveFolder),
      m_bSaveTapeAsDesign(g_bSaveTapeAsKVDWhenAutoSave),
      m_nFolderMode(g_iAutoSaveFolderMode) {}

void CAutoSavePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdAutoSave, m_bAutoSave);
    DDX_Text(pDX, kIdInterval, m_dInterval);
    DDX_Check(pDX, kIdPrompt, m_bPrompt);
    DDX_Check(pDX, kIdForeground, m_bForeground);
    DDX_Text(pDX, kIdFolder, m_strFolder);
    DDX_Check(pDX, kIdSaveTape, m_bSaveTapeAsDesign);
    DDX_Radio(pDX, kIdSameFolder, m_nFolderMode);
}

BOOL CAutoSavePage::OnInitDialog() {
    CBasePage::OnInitDialog();
    ReplaceDlgItemWithEdit(this, kIdInterval, m_editInterval);
    m_editInterval.SetLimits(kMinInterval, kMaxInterval, 0);
    m_editInterval.SetValue(&m_dInterval);
    UpdateEnabling();
    return TRUE;
}

void CAutoSavePage::UpdateEnabling() {
    const bool on = m_bAutoSave == 1;
    for (int id : {kIdInterval, kIdPrompt, kIdForeground, kIdSaveTape, kIdSameFolder, kIdChosenFolder})
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on);
    const bool folder = on && m_nFolderMode == kFolderModeChosen;
    for (int id : {kIdFolder, kIdBrowse})
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(folder);
}

void CAutoSavePage::OnAutoSave() {
    m_bAutoSave = IsDlgButtonChecked(kIdAutoSave) ? 1 : 0;
    UpdateEnabling();
}

void CAutoSavePage::OnSameFolder() {
    m_nFolderMode = 0;
    UpdateEnabling();
}

void CAutoSavePage::OnChosenFolder() {
    m_nFolderMode = kFolderModeChosen;
    UpdateEnabling();
}

void CAutoSavePage::OnBrowse() {
    CFolderDialog dlg(this, kBrowseTitle, BIF_RETURNONLYFSDIRS, m_strFolder);
    if (dlg.DoModal() != IDOK || dlg.GetFolderPath().IsEmpty()) return;
    m_strFolder = dlg.GetFolderPath();
    SetDlgItemText(kIdFolder, m_strFolder);
}

void CAutoSavePage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    ::m_bAutoSave = m_bAutoSave;
    ::m_nAutoSaveInterval = RoundToNearest(m_dInterval);
    g_bPromptWhenAutoSave = m_bPrompt;
    g_bForegroundWhenAutoSave = m_bForeground;
    g_iAutoSaveFolderMode = m_nFolderMode;
    g_strAutoSaveFolder = m_strFolder;
    g_bSaveTapeAsKVDWhenAutoSave = m_bSaveTapeAsDesign;
    CBasePage::OnOK();
}
