/*
 * Runs the modal About box and sends its three buttons to a web page. OnInitDialog fills the
 * texts, reads one address into three members and trims the window; each click handler then passes
 * its own member to OpenWebPage, which checks it before calling the opener. The trimmed height is
 * kept per process, not per dialog, and OnGetMinMaxInfo holds the window to it.
 */
#include "shell/aboutdlg.h"

#include "foundation/restext.h"
#include "platform/base/rect.h"
#include "platform/win/launch.h"
#include "platform/win/winapp.h"
#include "platform/win/winres.h"
#include "shell/stitchoraapp.h"

namespace {

constexpr UINT IDS_APP_TITLE = 57352;
constexpr UINT kIdProgramIcon = 128;
constexpr UINT IDS_VISIT = 57357;
constexpr UINT IDS_GO_SEE = 57358;
constexpr UINT IDS_DOWNLOAD = 57359;
constexpr UINT IDS_SALES = 57361;

// The shown height, measured at the first opening of the run: a template
// of another language later must not change it.
struct Measure {
    bool taken = false;
    CRect full;
    CRect cut;
};
// The function-local static outlives each dialog, so a second About box finds the height already
// taken.
Measure& Measured() {
    static Measure m;
    return m;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_BN_CLICKED(CAboutDlg::kIdIcon, &CAboutDlg::OnIconClicked)
ON_BN_CLICKED(CAboutDlg::kIdGoSee, &CAboutDlg::OnGoSee)
ON_BN_CLICKED(CAboutDlg::kIdDownload, &CAboutDlg::OnDownload)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD, nullptr), m_opener(&stitchora::win::OpenWebAddress) {}

CString CAboutDlg::ReadWebAddress() const {
    auto* app = dynamic_cast<CStitchoraApp*>(AfxGetApp());
    return app ? app->GetWebAddress(CStitchoraApp::ID_WEB_FIRST) : CString();
}

bool CAboutDlg::OpenWebPage(const CString& address) {
    // Calling an empty std::function would throw, so a cleared opener is refused first.
    if (!m_opener || !stitchora::win::IsSecureWebAddress(address)) return false;
    return m_opener(address);
}

BOOL CAboutDlg::OnInitDialog() {
    SetWindowText(LoadResString(IDS_APP_TITLE, 0));
    CDialog::OnInitDialog();
    SetDlgItemText(kIdTitle, ProgramNameAndVersion());
    CutHeight();
    // Every link opens the same page.
    m_strWebAddress = ReadWebAddress();
    m_strGoSeeAddress = m_strWebAddress;
    m_strDownloadAddress = m_strWebAddress;
    m_strVisitText = LoadResString(IDS_VISIT, 0);
    m_strSalesText = LoadResString(IDS_SALES, 0);
    m_strGoSeeText = LoadResString(IDS_GO_SEE, 0);
    m_strDownloadText = LoadResString(IDS_DOWNLOAD, 0);
    SetDlgItemText(kIdVisitLabel, m_strVisitText);
    SetDlgItemText(kIdSales, m_strSalesText);
    SetDlgItemText(kIdGoSee, m_strGoSeeText);
    SetDlgItemText(kIdDownload, m_strDownloadText);
    m_btnIcon.SubclassDlgItem(kIdIcon, this);
    m_btnIcon.SetIcon(LoadIconResource(kIdProgramIcon));
    return TRUE;
}

void CAboutDlg::CutHeight() {
    Measure& m = Measured();
    CRect window;
    GetWindowRect(&window);
    if (!m.taken) {
        CWnd* edge = GetDlgItem(kIdCutAt);
        // Without the edge control nothing is marked as taken, so the template's height stays and
        // the next opening measures again.
        if (!edge) return;
        CRect at;
        edge->GetWindowRect(&at);
        m.full = window;
        m.cut = window;
        // With the window from 100 to 500 and the control's top at 380, the height falls from 400
        // to 280.
        m.cut.bottom = at.top;
        m.taken = true;
    }
    // Only the height comes from the stored rectangle; position and width are this window's own.
    MoveWindow(window.left, window.top, window.Width(), m.cut.Height());
}

void CAboutDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDialog::OnGetMinMaxInfo(lpMMI);
    const Measure& m = Measured();
    // Size queries can arrive before CutHeight has measured; the base class's limits then stand.
    if (!m.taken || !lpMMI) return;
    lpMMI->ptMinTrackSize.y = m.cut.Height();
    lpMMI->ptMaxTrackSize.y = m.cut.Height();
}

void CAboutDlg::OnIconClicked() { OpenWebPage(m_strWebAddress); }
void CAboutDlg::OnGoSee() { OpenWebPage(m_strGoSeeAddress); }
void CAboutDlg::OnDownload() { OpenWebPage(m_strDownloadAddress); }

void CStitchoraApp::OnAppAbout() {
    CAboutDlg dlg;
    dlg.DoModal();
}
