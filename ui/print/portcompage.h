// The port page "通讯口" of the plotter sheet: the serial or parallel port
// of the plotter with its line settings, and "发送", which writes the
// active design as a plotter file and sends it through the port with a
// progress bar. The send blocks until the transfer ends.
#pragma once
#include "plot/plotterport.h"
#include "platform/win/dialogs/propsheet.h"

class CProfileAccess;
class CProgressCtrl;

class CPortComPage : public CPropertyPage {
public:
    static constexpr UINT IDD = 373;

    explicit CPortComPage(CProfileAccess& profile);
    ~CPortComPage() override;

    // When the page was shown: the controls' values into the port settings.
    void TakeValues();
    void OnSend();

    // The text last written over the progress bar (the outcome of a send).
    CString m_strShownText;
    CPlotterPort m_port;
    int m_bInitialized = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The outcome over the progress bar: "发送完毕" or why nothing, or not
    // all, went out.
    void ShowOutcome(PlotSendResult result);

    DECLARE_MESSAGE_MAP()
};
