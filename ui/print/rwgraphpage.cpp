#include "ui/print/rwgraphpage.h"

#include "foundation/devsettings.h"
#include "platform/win/dialogs/ddx.h"

namespace {
constexpr int kIdOutline = 1394;
constexpr int kIdNeedlePos = 1395;
constexpr int kIdClosed = 1396;
constexpr int kIdStitches = 1397;
}  // namespace

CRwGraphPage::CRwGraphPage()
    : CBasePage(IDD),
      m_bOutline(g_graphSettings.rwPara_bSObjOutline),
      m_bNeedlePos(g_graphSettings.rwPara_bRunSP),
      m_bStitches(g_graphSettings.rwPara_bStitch),
      m_bClosed(g_graphSettings.rwPara_bClose) {}

void CRwGraphPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdOutline, m_bOutline);
    DDX_Check(pDX, kIdNeedlePos, m_bNeedlePos);
    DDX_Check(pDX, kIdStitches, m_bStitches);
    DDX_Check(pDX, kIdClosed, m_bClosed);
}

BOOL CRwGraphPage::OnInitDialog() {
    CBasePage::OnInitDialog();
    m_bInitialized = 1;
    return TRUE;
}

void CRwGraphPage::TakeValues() {
    if (!m_bInitialized) return;
    if (GetSafeHwnd()) UpdateData(TRUE);
    g_graphSettings.rwPara_bSObjOutline = m_bOutline;
    g_graphSettings.rwPara_bRunSP = m_bNeedlePos;
    g_graphSettings.rwPara_bStitch = m_bStitches;
    g_graphSettings.rwPara_bClose = m_bClosed;
}

void CRwGraphPage::OnOK() {
    TakeValues();
    CBasePage::OnOK();
}
