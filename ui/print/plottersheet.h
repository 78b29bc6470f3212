// The plotter sheet: by its task the port page, the HPGL page and the
// graphic page. It reopens on the page it last closed on (only when it
// shows more than one page), and the port page has every page store its
// values before it writes a plot.
#pragma once
#include <memory>

#include "platform/win/dialogs/propsheet.h"

class CProfileAccess;
class CPortComPage;
class CHpglPage;
class CRwGraphPage;

class CPlotterSheet : public CPropertySheet {
public:
    // Tasks: 0 the plotter command (port, HPGL and graphic pages), 1 the
    // plotter file's options (HPGL and graphic pages), 2 the graphic page
    // alone.
    static constexpr int kTaskPlotter = 0;
    static constexpr int kTaskPlotFile = 1;
    static constexpr int kTaskGraphic = 2;

    CPlotterSheet(CProfileAccess& profile, LPCTSTR caption, CWnd* pParent, UINT selectPage, int task);
    ~CPlotterSheet() override;

    // Every page of the task stores its values (a page never shown stores
    // nothing).
    void TakeValues();

    int m_nTask = 0;
    std::unique_ptr<CPortComPage> m_pPortPage;
    std::unique_ptr<CHpglPage> m_pHpglPage;
    std::unique_ptr<CRwGraphPage> m_pGraphPage;

protected:
    void OnDestroy() override;

    CProfileAccess& m_profile;
};
