/*
 * Builds the property sheet for the plotter settings and brings it back on the page last used. The
 * constructor adds the pages its task calls for, then picks the start page from the profile.
 * TakeValues repeats the same task conditions, so a change to the page list must be made in both.
 * OnDestroy stores the active index together with the task, because the same index means different
 * pages in different tasks.
 */
#include "ui/print/plottersheet.h"

#include "foundation/profileaccess.h"
#include "foundation/sheetstartpage.h"
#include "ui/print/hpglpage.h"
#include "ui/print/portcompage.h"
#include "ui/print/rwgraphpage.h"

namespace {
constexpr char kPlotterSheetSection[] = "SECTION_SHEET_COMMON_PARA";
constexpr char kPlotterStartPageKey[] = "PlotterSheet_nStartPage";
constexpr char kTaskKey[] = "PlotterSheet_iTask";
}  // namespace

CPlotterSheet::CPlotterSheet(CProfileAccess& profile, LPCTSTR caption, CWnd* pParent, UINT selectPage, int task)
    : CPropertySheet(caption, pParent, selectPage),
      m_nTask(task),
      m_pPortPage(std::make_unique<CPortComPage>(profile)),
      m_pHpglPage(std::make_unique<CHpglPage>()),
      m_pGraphPage(std::make_unique<CRwGraphPage>()),
      m_profile(profile) {
    if (task == kTaskPlotter) AddPage(m_pPortPage.get());
    if (task == kTaskPlotter || task == kTaskPlotFile) AddPage(m_pHpglPage.get());
    AddPage(m_pGraphPage.get());
    if (GetPageCount() > 1) {
        // The stored page counted in the sheet of the stored task: the port
        // page stands in front only in the plotter command's sheet.
        const int stored = StoredSheetStartPage(kPlotterStartPageKey, GetPageCount() + 1);
        const int storedTask = profile.GetProfileIntText(kPlotterSheetSection, kTaskKey, kTaskPlotter);
        // The HPGL page stored as 1 by the plotter command gives 1 + 0 - 1 = 0 in the plotter
        // file's sheet. A stored port page gives -1 there, so the caller's selectPage stands.
        const int start = stored + (task == kTaskPlotter ? 1 : 0) - (storedTask == kTaskPlotter ? 1 : 0);
        if (start >= 0 && start < GetPageCount()) m_psh.nStartPage = static_cast<UINT>(start);
    }
}

CPlotterSheet::~CPlotterSheet() = default;

void CPlotterSheet::TakeValues() {
    if (m_nTask == kTaskPlotter) m_pPortPage->TakeValues();
    if (m_nTask == kTaskPlotter || m_nTask == kTaskPlotFile) m_pHpglPage->TakeValues();
    m_pGraphPage->TakeValues();
}

void CPlotterSheet::OnDestroy() {
    if (GetPageCount() > 1) {
        StoreSheetStartPage(kPlotterStartPageKey, GetActiveIndex());
        m_profile.WriteProfileIntText(kPlotterSheetSection, kTaskKey, m_nTask);
    }
    CPropertySheet::OnDestroy();
}
