/*
 * Moves the line settings between the controls and the CPlotterPort member, and runs a plot
 * through that port. OnInitDialog fills the controls from the port settings, and TakeValues reads
 * them back and has the port validate them. OnSend first collects the values of the whole sheet,
 * then writes the plot file, sends it with BarProgress repainting the bar, and hands the result to
 * ShowOutcome. Only OnOK saves the settings here.
 */
#include "ui/print/portcompage.h"

#include <cstdlib>

#include "foundation/restext.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/docview.h"
#include "platform/win/winapp.h"
#include "plot/exchangeplot.h"
#include "foundation/devsettings.h"
#include "ui/print/plottersheet.h"

namespace {

constexpr int kIdProgress = 1006;
constexpr int kIdPort1 = 1016;
constexpr int kIdBits5 = 1020;
constexpr int kIdOdd = 1024;
constexpr int kIdBaud = 1295;
constexpr int kIdStop1 = 1296;
constexpr int kIdSend = 1380;
constexpr int kNoParityRadio = 2;

constexpr UINT IDS_SEND_DONE = 2971;
constexpr UINT IDS_PORT_FAILED = 61930;
constexpr UINT IDS_PLOT_UNREADABLE = 61931;
constexpr UINT IDS_PLOT_EMPTY = 61932;
constexpr UINT IDS_PLOTTER_REFUSED = 61933;
constexpr COLORREF kOutcomeColour = RGB(0, 0, 255);

constexpr const char* kBauds[] = {"75",   "110",  "134",  "150",   "300",   "600",   "1200",
                                  "1800", "2400", "3600", "4800",  "7200",  "9600",  "14400",
                                  "19200", "38400", "57600", "115200", "128000"};

// The progress bar repainted at each step of a blocking transfer.
class BarProgress : public IPlotProgress {
public:
    explicit BarProgress(CProgressCtrl* bar) : m_bar(bar) {}
    void SetProgress(int percent) override {
        if (!m_bar) return;
        m_bar->SetPos(percent);
        // The blocking transfer leaves no message loop to repaint the bar, so each step paints at
        // once.
        m_bar->UpdateWindow();
    }

private:
    CProgressCtrl* m_bar;
};

}  // namespace

BEGIN_MESSAGE_MAP(CPortComPage, CPropertyPage)
    ON_BN_CLICKED(kIdSend, &CPortComPage::OnSend)
END_MESSAGE_MAP()

CPortComPage::CPortComPage(CProfileAccess& profile) : CPropertyPage(IDD), m_port(profile) {}

CPortComPage::~CPortComPage() { m_port.Close(); }

BOOL CPortComPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const int port = m_port.m_iPort >= 0 && m_port.m_iPort < CPlotterPort::kPorts ? m_port.m_iPort : 0;
    // Radio indexes 0 to 3 stand for 5 to 8 data bits: 7 gives 2, and a value outside 5 to 7 gives
    // 3, the 8 bit button.
    int bits = m_port.m_nDataBit >= 5 && m_port.m_nDataBit <= 7 ? m_port.m_nDataBit - 5 : 3;
    int parity = m_port.m_parity == 0 ? 0 : m_port.m_parity == 1 ? 1 : kNoParityRadio;
    int stop = m_port.m_nStopBit == 1 ? 0 : 1;
    int portRadio = port;
    CDataExchange dx(this, FALSE);
    DDX_Radio(&dx, kIdPort1, portRadio);
    DDX_Radio(&dx, kIdBits5, bits);
    DDX_Radio(&dx, kIdOdd, parity);
    DDX_Radio(&dx, kIdStop1, stop);
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kIdBaud))) {
        CString current;
        // The current rate goes in ahead of the standard ones, so a rate outside that list can
        // still be chosen; a standard rate is added twice.
        current.Format("%d", m_port.m_BaudRate);
        combo->AddString(current);
        for (const char* b : kBauds) combo->AddString(b);
        combo->SetCurSel(0);
    }
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) {
        bar->SetRange32(0, 100);
        bar->SetPos(0);
    }
    m_bInitialized = 1;
    return TRUE;
}

void CPortComPage::TakeValues() {
    // Without this test a page never shown would overwrite the loaded settings with the defaults
    // below.
    if (!m_bInitialized || !GetSafeHwnd()) return;
    int port = 0, bits = 3, parity = kNoParityRadio, stop = 0;
    CDataExchange dx(this, TRUE);
    DDX_Radio(&dx, kIdPort1, port);
    DDX_Radio(&dx, kIdBits5, bits);
    DDX_Radio(&dx, kIdOdd, parity);
    DDX_Radio(&dx, kIdStop1, stop);
    // A group with no button checked reads as -1, and the port then stays as it was.
    if (port >= 0) m_port.m_iPort = port;
    m_port.m_nDataBit = static_cast<BYTE>(bits >= 0 && bits <= 3 ? 5 + bits : 8);
    m_port.m_nStopBit = static_cast<BYTE>(stop == 1 ? 2 : 1);
    // No parity is held as -1, while its button is the third, index 2; a group with nothing
    // checked also ends as no parity.
    m_port.m_parity = static_cast<signed char>(parity == 0 ? 0 : parity == 1 ? 1 : -1);
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kIdBaud))) {
        CString text;
        // A list selection wins; the edit text counts only when no entry is selected.
        const int sel = combo->GetCurSel();
        if (sel >= 0) combo->GetLBText(sel, text);
        else combo->GetWindowText(text);
        // The number the text begins with; a text that is none keeps the rate.
        char* end = nullptr;
        const long rate = std::strtol(text, &end, 10);
        if (end != static_cast<const char*>(text)) m_port.m_BaudRate = static_cast<int>(rate);
    }
    m_port.Validate();
}

void CPortComPage::OnOK() {
    TakeValues();
    m_port.SaveSettings();
    CPropertyPage::OnOK();
}

void CPortComPage::OnSend() {
    CWaitCursor wait;
    if (auto* sheet = dynamic_cast<CPlotterSheet*>(GetParent())) sheet->TakeValues();
    else TakeValues();
    // When no plot file is written, the page returns without an outcome text and the port is not
    // touched.
    CString path;
    // The plot starts at the lower-left corner whatever the initial point.
    if (!WriteExchangePlot(path, [](PlotterFileSettings& s) { s.PLT_iw_ori = 0; })) return;
    auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress));
    BarProgress progress(bar);
    const PlotSendResult result = m_port.SendPlotFile(path, &progress);
    ShowOutcome(result);
}

void CPortComPage::ShowOutcome(PlotSendResult result) {
    UINT id = IDS_SEND_DONE;
    switch (result) {
    case PlotSendResult::Sent: break;
    case PlotSendResult::FileUnreadable: id = IDS_PLOT_UNREADABLE; break;
    case PlotSendResult::FileEmpty: id = IDS_PLOT_EMPTY; break;
    case PlotSendResult::PortFailed: id = IDS_PORT_FAILED; break;
    case PlotSendResult::WriteFailed: id = IDS_PLOTTER_REFUSED; break;
    }
    // Set before the bar is looked up, so the outcome is kept even when the dialog has no bar.
    m_strShownText = LoadResString(id, 0);
    auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress));
    if (!bar) return;
    // The bar is emptied after every transfer; the text over it tells how
    // the transfer ended until the bar moves again.
    bar->SetPos(0);
    bar->ShowText(m_strShownText, kOutcomeColour);
}
