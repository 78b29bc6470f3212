// Services of the application: other programs, the maker's web pages and
// bringing a window forward.
#include <sys/stat.h>

#include "foundation/restext.h"
#include "platform/base/langid.h"
#include "platform/base/profile.h"
#include "platform/win/launch.h"
#include "platform/win/cwnd.h"
#include "platform/win/menu.h"
#include "platform/win/singleinstance.h"
#include "shell/stitchoraapp.h"

namespace {

constexpr UINT IDS_LAUNCH_FAILED = 4314;
// The addresses of the web commands, a read-only file of the program:
// section "WEB", key the command id, with "<id>_zh" for the page of Chinese
// systems where the command has one.
constexpr const char* kWebFile = "weblinks.ini";
constexpr const char* kWebSection = "WEB";
// The commands with a page of their own for Chinese systems.
constexpr UINT kWebHome = 57671;
constexpr UINT kWebFeedback = 57672;
constexpr const char* kDefaultTempName = "KTTemp";
constexpr mode_t kPrivateFolderMode = 0700;

}  // namespace

BEGIN_MESSAGE_MAP(CStitchoraApp, CWinApp)
    ON_COMMAND(ID_FILE_OPEN, &CStitchoraApp::OnFileOpen)
    ON_COMMAND_RANGE(ID_WEB_FIRST, ID_WEB_LAST, &CStitchoraApp::OnWebCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WEB_FIRST, ID_WEB_LAST, &CStitchoraApp::OnUpdateWebCommand)
END_MESSAGE_MAP()

long long CStitchoraApp::LaunchProgram(const char* path, const std::vector<CString>& args, BOOL bReport) {
    const long long pid = stitchora::win::LaunchProgram(CString(path ? path : ""), args);
    if (pid > 0) {
        m_programs.push_back(pid);
        return pid;
    }
    if (bReport) {
        CString text = LoadResString(IDS_LAUNCH_FAILED, 0);
        text.Replace("%1", path ? path : "");
        AfxMessageBox(text, MB_OK);
    }
    return 0;
}

BOOL CStitchoraApp::EnsureFolder(const char* path, BOOL bCreate) {
    if (!path || !*path) return FALSE;
    struct stat st {};
    if (::stat(path, &st) == 0) return S_ISDIR(st.st_mode) ? TRUE : FALSE;
    return bCreate && ::mkdir(path, kPrivateFolderMode) == 0 ? TRUE : FALSE;
}

BOOL CStitchoraApp::GetDriveTempFolder(CString& name) {
    if (name.IsEmpty()) name = kDefaultTempName;
    // A name is one folder below the private runtime folder, never a path.
    if (name.Find('/') >= 0 || name == "." || name == "..") return FALSE;
    const CString base = stitchora::win::CSingleInstance::DefaultFolder();
    if (base.IsEmpty()) return FALSE;
    name = base + "/" + name;
    return EnsureFolder(name, TRUE);
}

BOOL CStitchoraApp::ActivateWindow(CWnd* pWnd) {
    if (!pWnd) pWnd = m_pMainWnd;
    if (!pWnd || !pWnd->GetSafeHwnd()) return FALSE;
    if (!pWnd->IsWindowVisible()) pWnd->ShowWindow(SW_SHOW);
    pWnd->SetFocus();
    return TRUE;
}

CString CStitchoraApp::GetWebAddress(UINT nID) const {
    if (nID < ID_WEB_FIRST || nID > ID_WEB_LAST) return CString();
    const CString file = CString(stitchora::win::ResourceDir()) + "/" + kWebFile;
    CString key;
    key.Format("%u", nID);
    CString address;
    if ((nID == kWebHome || nID == kWebFeedback) && IsChineseLangID(m_wSystemLangId))
        address = GetPrivateProfileString(kWebSection, key + "_zh", "", file);
    if (address.IsEmpty()) address = GetPrivateProfileString(kWebSection, key, "", file);
    return stitchora::win::IsSecureWebAddress(address) ? address : CString();
}

void CStitchoraApp::OnWebCommand(UINT nID) {
    const CString address = GetWebAddress(nID);
    if (!address.IsEmpty()) stitchora::win::OpenWebAddress(address);
}

void CStitchoraApp::OnUpdateWebCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetWebAddress(pCmdUI->m_nID).IsEmpty()); }
