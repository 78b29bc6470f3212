// The dialogs of the device links: the paper-tape punch and reader (363),
// the disk-drive device (364) and the embroidery machine (365). Each owns
// its link and runs a send or read on a worker thread while the dialog
// shows its progress; Esc, the exit button or closing the dialog stop it.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>

#include "machine/diskreaderlink.h"
#include "machine/machinelink.h"
#include "machine/papertapelink.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CProfileAccess;

// The progress and status of a link, handed from its worker thread to the
// dialog's controls.
class CLinkDialogReport : public ILinkReport {
public:
    void SetProgressRange(int lower, int upper) override;
    void SetProgress(int pos) override;
    void SetStatus(const CString& text) override;
    // Shows what changed on the dialog's progress bar and status text
    // (either may be missing).
    void ShowOn(CWnd* dialog, int progressId, int statusId);

private:
    std::mutex m_lock;
    int m_lower = 0, m_upper = 100, m_pos = 0;
    CString m_status;
    bool m_bRange = false, m_bPos = false, m_bStatus = false;
};

// The common part of the three dialogs: the worker run, the cancel, the
// machine kind and format lists.
class CDeviceLinkDlg : public CDialog {
public:
    CDeviceLinkDlg(UINT idd, CWnd* pParent);
    // Esc and the exit button stop a running send or read; otherwise they
    // close the dialog.
    void OnCancel() override;
    bool IsRunning() const { return m_bRunning; }
    // Closing keeps the dialog's settings.
    void OnDestroy() override;
    // The make list's choice, then the kind and format lists.
    void FillLists();
    void OnMachineChange();
    void OnDataFormatChange();

protected:
    // Runs the work on a worker thread while the dialog keeps answering;
    // false when the work failed with an exception (the device failed).
    bool RunOnWorker(const std::function<void()>& work);
    // The output part's kind becomes the embroidery machine; the kind list
    // gets its name and the format list its formats 2200 to 2202.
    void FillMachineLists(OutputMachinePart& part);
    // The link's output part and make, its settings read from the controls
    // and stored.
    virtual OutputMachinePart& Output() = 0;
    virtual int& Make() = 0;
    virtual void ReadControls() = 0;
    virtual void SaveSettings() = 0;
    // The dialog's cancel flag and progress become the link's.
    void Attach(LinkSeams& seams);
    void DestroyLinkWindow() {
        if (GetSafeHwnd()) DestroyWindow();
    }
    // The port radios (count of them from 1016): the stored port, or the
    // first when it is none of them; the checked one.
    void ShowPort(int port, int count);
    int CheckedPort(int count) const;
    void FillMakes(const std::vector<CString>& names, int selected);
    // The result of a send or read: 61700 when the device failed, else the
    // link's message (with the error icon unless it succeeded).
    static void ShowOutcome(bool ran, int result, const CString& message);
    // The active design compiled for the format; empty without a design or
    // when nothing compiles.
    static std::vector<BYTE> CompileActiveDesign(int format);
    // Progress 0 and an empty status before a send.
    void PrepareSend();
    // The design's data for a send, once the user has been told to start
    // the device.
    std::vector<BYTE> ReadyToSend(int format);
    CComboBox* Combo(int id) { return static_cast<CComboBox*>(GetDlgItem(id)); }
    int SelectionOf(int id);

    std::atomic<bool> m_cancel{false};
    CLinkDialogReport m_report;
    bool m_bRunning = false;

    DECLARE_MESSAGE_MAP()
};

class CEmbMachineDlg : public CDeviceLinkDlg {
public:
    static constexpr UINT IDD = 365;
    explicit CEmbMachineDlg(CProfileAccess& profile, CWnd* pParent = nullptr);
    // The window goes while the link it saves its settings to is alive.
    ~CEmbMachineDlg() override { DestroyLinkWindow(); }

    BOOL OnInitDialog() override;
    void OnSend();
    void ReadControls() override;

    CMachineLink m_link;

protected:
    OutputMachinePart& Output() override { return m_link.m_output; }
    int& Make() override { return m_link.m_nMachineType; }
    void SaveSettings() override { m_link.SaveSettings(); }

    DECLARE_MESSAGE_MAP()
};

class CDiskReaderDlg : public CDeviceLinkDlg {
public:
    static constexpr UINT IDD = 364;
    explicit CDiskReaderDlg(CProfileAccess& profile, CWnd* pParent = nullptr);
    // The window goes while the link it saves its settings to is alive.
    ~CDiskReaderDlg() override { DestroyLinkWindow(); }

    BOOL OnInitDialog() override;
    void OnSend();
    void ReadControls() override;

    CDiskReaderLink m_link;

protected:
    OutputMachinePart& Output() override { return m_link.m_output; }
    int& Make() override { return m_link.m_nMachineType; }
    void SaveSettings() override { m_link.SaveSettings(); }

    DECLARE_MESSAGE_MAP()
};

class CPaperTapeDlg : public CDeviceLinkDlg {
public:
    static constexpr UINT IDD = 363;
    explicit CPaperTapeDlg(CProfileAccess& profile, CWnd* pParent = nullptr);
    // The window goes while the link it saves its settings to is alive.
    ~CPaperTapeDlg() override { DestroyLinkWindow(); }

    BOOL OnInitDialog() override;
    void OnPunch();
    void OnRead();
    void OnBreakLink();
    void ReadControls() override;

    CPaperTapeLink m_link;

protected:
    OutputMachinePart& Output() override { return m_link.m_output; }
    int& Make() override { return m_link.m_nMachineType; }
    void SaveSettings() override { m_link.SaveSettings(); }

    DECLARE_MESSAGE_MAP()
};
