/*
 * Runs the dialogs that send the active design to an embroidery machine, a disk device or a paper
 * tape punch, and that read a tape back into a new design. A send copies the controls into the
 * link object, compiles the design, asks the user to get ready, runs the transfer on a worker
 * thread and then reports the outcome. Meanwhile a nested event loop keeps the dialog responsive.
 * The two threads share the cancel flag and the progress report: the worker stores values under a
 * lock, and a timer on the dialog's side displays them.
 */
#include "shell/devicelinkdlgs.h"

#include <algorithm>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "document/machinebytes.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/win/controls/controls.h"
#include "platform/win/docview.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QEventLoop>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kIdMake = 1267;
constexpr int kIdKind = 1260;
constexpr int kIdFormat = 1261;
constexpr int kIdProgress = 1006;
constexpr int kIdStatus = 1276;
constexpr int kIdSend = 1000;
constexpr int kIdBaud = 1295;
constexpr int kIdPort1 = 1016;
constexpr int kMachinePorts = 7;  // LPT1 to LPT3, COM1 to COM4
constexpr int kDiskPorts = 3;
constexpr int kTapePorts = 4;
// Embroidery machine.
constexpr int kIdAutoDown = 1401;
constexpr int kIdDataBits = 1268;
constexpr int kIdParity = 1269;
constexpr int kIdStopBits = 1270;
constexpr int kIdFlow = 1271;
// Disk-drive device.
constexpr int kIdReadDisk = 1299;
constexpr int kIdFormatDisk = 1300;
// Paper tape.
constexpr int kIdPunch = 1298;
constexpr int kIdReadTape = 1299;
constexpr int kIdBits5 = 1020;
constexpr int kIdBits8 = 1023;
constexpr int kIdOdd = 1024;
constexpr int kIdEven = 1025;
constexpr int kIdNoParity = 1026;
constexpr int kIdStop1 = 1296;
constexpr int kIdStop2 = 1297;
constexpr int kIdBreakLink = 1301;
constexpr int kIdAutoRead = 1302;

constexpr UINT IDS_READY_TO_SEND = 2403;
constexpr UINT IDS_CHECK_MACHINE = 61700;
constexpr UINT IDS_SEND_DONE = 2971;
constexpr UINT IDS_MAKE_KOWA = 4371;
constexpr UINT kMakeIds[] = {4372, 4374, 4375};
constexpr const char* kTapeMake = "Facit N4000";
constexpr int kFirstTapeFormat = 2200;
constexpr int kLastTapeFormat = 2202;
constexpr int kFormat2205 = 2205;
// How often the dialog shows the worker's progress.
constexpr int kShowIntervalMs = 30;

// The lowest and highest entries are also the limits that CEmbMachineDlg::ReadControls clamps a
// typed rate to.
constexpr const char* kMachineBauds[] = {"110",   "300",   "1200",   "2400",   "4800",   "9600",  "19200",
                                         "38400", "57600", "115200", "230400", "460800", "921600"};
constexpr const char* kTapeBauds[] = {"110", "300", "600", "1200", "1800", "2400", "3600", "4800", "9600"};
constexpr const char* kDataBits[] = {"4", "5", "6", "7", "8"};
// The order matters: list positions are turned into parity codes and back by
// ParityCodeFromPosition and ParityPositionFromCode, so moving an entry changes what is stored.
constexpr const char* kParities[] = {"偶校验", "寄校验", "无", "标记", "空格"};
// Stored as position + 1 and not as the number shown: "1.5" is kept as 2 and "2" as 3.
constexpr const char* kStopBits[] = {"1", "1.5", "2"};
// Position is meaningful here too, through FlowCodeFromPosition and FlowPositionFromCode.
constexpr const char* kFlows[] = {"Xon / Xoff", "硬件", "无"};

// Accepts 2200, 2201, 2202 and 2205. The format list offers just the first three, so 2205 can come
// only from a format that was already set.
bool IsSendFormat(int f) { return (f >= kFirstTapeFormat && f <= kLastTapeFormat) || f == kFormat2205; }

// The machine makes of the parallel handshakes, by make number.
std::vector<CString> MachineMakes() {
    CString first = LoadResString(IDS_MAKE_KOWA, 0);
    first.MakeUpper();
    // A make's position in this vector is the number kept in m_nMachineType, so new makes belong
    // at the end.
    std::vector<CString> names = {first};
    for (UINT id : kMakeIds) names.push_back(LoadResString(id, 0));
    return names;
}

}  // namespace

// ---------------------------------------------------------------- CLinkDialogReport

void CLinkDialogReport::SetProgressRange(int lower, int upper) {
    // The setters store values and touch no control, which lets the worker thread call them;
    // ShowOn applies them later on the dialog's thread. A newer value replaces one not yet shown.
    std::lock_guard<std::mutex> hold(m_lock);
    m_lower = lower;
    m_upper = upper;
    m_bRange = true;
}

void CLinkDialogReport::SetProgress(int pos) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_pos = pos;
    m_bPos = true;
}

void CLinkDialogReport::SetStatus(const CString& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_status = text;
    m_bStatus = true;
}

void CLinkDialogReport::ShowOn(CWnd* dialog, int progressId, int statusId) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (auto* bar = dynamic_cast<CProgressCtrl*>(dialog->GetDlgItem(progressId))) {
        // The range goes first because a progress bar judges a position against its current range;
        // 500 would not fit while the range is still 0 to 100.
        if (m_bRange) bar->SetRange32(m_lower, m_upper);
        if (m_bPos) bar->SetPos(m_pos);
    }
    if (m_bStatus && statusId && dialog->GetDlgItem(statusId)) dialog->SetDlgItemText(statusId, m_status);
    // Clearing the flags means the next tick leaves the controls alone unless something new was
    // reported.
    m_bRange = m_bPos = m_bStatus = false;
}

// ---------------------------------------------------------------- CDeviceLinkDlg

BEGIN_MESSAGE_MAP(CDeviceLinkDlg, CDialog)
    ON_CBN_SELCHANGE(kIdKind, &CDeviceLinkDlg::OnMachineChange)
    ON_CBN_SELCHANGE(kIdFormat, &CDeviceLinkDlg::OnDataFormatChange)
END_MESSAGE_MAP()

CDeviceLinkDlg::CDeviceLinkDlg(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}

void CDeviceLinkDlg::OnCancel() {
    // During a transfer the dialog must stay, since the worker is using its members. Cancelling
    // then just raises the flag that the link holds a pointer to; the dialog remains open
    // afterwards and closes on a later cancel.
    if (m_bRunning) {
        m_cancel = true;
        return;
    }
    CDialog::OnCancel();
}

bool CDeviceLinkDlg::RunOnWorker(const std::function<void()>& work) {
    // A cancel left over from an earlier transfer would otherwise stop this one at its start.
    m_cancel = false;
    m_bRunning = true;
    bool failed = false;
    // The lambda may hold references to locals because this method does not return before the
    // thread has ended. The plain bool needs no lock: it is written by the worker and read after
    // wait().
    QThread* thread = QThread::create([&work, &failed] {
        try {
            work();
        } catch (...) {
            failed = true;
        }
    });
    QEventLoop loop;
    // Connected before the start so that the finished signal cannot be missed. It reaches the loop
    // as a queued event, so a thread that ends between the isFinished check and exec() still makes
    // the loop quit.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer show;
    QObject::connect(&show, &QTimer::timeout, [this] { m_report.ShowOn(this, kIdProgress, kIdStatus); });
    show.start(kShowIntervalMs);
    thread->start();
    if (!thread->isFinished()) loop.exec();
    // A QThread must not be destroyed while running, and finished is emitted slightly before the
    // thread is really over.
    thread->wait();
    delete thread;
    show.stop();
    // Shows whatever was reported after the timer's last tick, usually the final position and
    // status.
    m_report.ShowOn(this, kIdProgress, kIdStatus);
    m_bRunning = false;
    return !failed;
}

void CDeviceLinkDlg::OnDestroy() {
    // The child controls must still exist to be read, so this comes before the base class call. It
    // runs after a cancel too, so cancelling does not discard changed settings.
    ReadControls();
    SaveSettings();
    CDialog::OnDestroy();
}

void CDeviceLinkDlg::Attach(LinkSeams& seams) {
    // The link keeps pointers into this dialog. Derived constructors call this once their link
    // member exists; that member is destroyed before the base members it points to.
    seams.cancel = &m_cancel;
    seams.report = &m_report;
}

void CDeviceLinkDlg::ShowPort(int port, int count) {
    // Ports count from 1 and the radio ids are consecutive: port 3 checks 1018. A port outside 1
    // to count checks the first button.
    CheckRadioButton(kIdPort1, kIdPort1 + count - 1, kIdPort1 + (port >= 1 && port <= count ? port - 1 : 0));
}

int CDeviceLinkDlg::CheckedPort(int count) const {
    const int radio = GetCheckedRadioButton(kIdPort1, kIdPort1 + count - 1);
    // The reverse of ShowPort: 1018 gives port 3, and no checked button gives port 1.
    return radio ? radio - kIdPort1 + 1 : 1;
}

void CDeviceLinkDlg::FillMakes(const std::vector<CString>& names, int selected) {
    CComboBox* make = Combo(kIdMake);
    for (const CString& name : names) make->AddString(name);
    // A stored make beyond the list takes the last entry: 9 among four makes selects 3. The names
    // must not be empty, as the upper bound would then be -1, below the lower one.
    make->SetCurSel(std::clamp(selected, 0, make->GetCount() - 1));
}

int CDeviceLinkDlg::SelectionOf(int id) {
    CComboBox* c = Combo(id);
    // A missing combo box and one without a selection both give -1, so callers test once.
    return c ? c->GetCurSel() : -1;
}

void CDeviceLinkDlg::FillMachineLists(OutputMachinePart& part) {
    part.nType = kMachineEmbroidery;
    // Runs after the type is set and before the lists are filled, as the format selected below is
    // looked up from the part.
    part.ValidateFormat();
    CComboBox* kind = Combo(kIdKind);
    kind->ResetContent();
    kind->AddString(GetMachineKindName(part.nType));
    kind->SetCurSel(0);
    CComboBox* format = Combo(kIdFormat);
    format->ResetContent();
    CStringArray filters;
    AddMachineFileFilter(part.nType, filters);
    for (int i = 0; i < filters.GetSize(); ++i) {
        const int code = MachineFilterToTypeCode(filters[i]);
        if (code >= kFirstTapeFormat && code <= kLastTapeFormat) format->AddString(filters[i]);
    }
    // The stored format is found by its filter text, not by its code; if it is not offered, the
    // first entry is selected.
    const int at = format->FindStringExact(-1, GetFileTypeFilterText(part.nDataFormat));
    format->SetCurSel(at >= 0 ? at : 0);
}

void CDeviceLinkDlg::FillLists() {
    // Reads the make back from its combo box, so FillMakes has to run before this. With the box
    // still empty the selection would be -1 and the stored make would become 0.
    Make() = std::max(SelectionOf(kIdMake), 0);
    FillMachineLists(Output());
}

void CDeviceLinkDlg::OnMachineChange() {
    CString text;
    if (const int sel = SelectionOf(kIdKind); sel >= 0) Combo(kIdKind)->GetLBText(sel, text);
    for (int kind = 0; kind <= 2; ++kind)
        if (text == GetMachineKindName(kind)) Output().nType = kind;
    FillLists();
}

void CDeviceLinkDlg::OnDataFormatChange() {
    CString text;
    if (const int sel = SelectionOf(kIdFormat); sel >= 0) Combo(kIdFormat)->GetLBText(sel, text);
    const int code = MachineFilterToTypeCode(text);
    // A text that matches no known format gives -1 and leaves the earlier choice in place.
    if (code != -1) Output().nDataFormat = code;
}

void CDeviceLinkDlg::ShowOutcome(bool ran, int result, const CString& message) {
    // When the worker ended in an exception the link's result and message may be stale, so a
    // general text is shown instead.
    if (!ran) AfxMessageBox(IDS_CHECK_MACHINE, MB_OK | MB_ICONERROR);
    else AfxMessageBox(message, result == kLinkDone ? MB_OK : MB_OK | MB_ICONERROR);
}

std::vector<BYTE> CDeviceLinkDlg::CompileActiveDesign(int format) {
    std::vector<BYTE> bytes;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return bytes;
    int n = 0;
    const char* data = doc->CompileDeviceBytes(format, &n);
    // The bytes are copied into the vector, so the worker does not depend on the document's
    // buffer. Null data or a zero length gives an empty vector, the same as having no design.
    if (data && n > 0) bytes.assign(reinterpret_cast<const BYTE*>(data), reinterpret_cast<const BYTE*>(data) + n);
    return bytes;
}

std::vector<BYTE> CDeviceLinkDlg::ReadyToSend(int format) {
    // Without a design nothing is sent: not the data of an earlier send.
    std::vector<BYTE> bytes = CompileActiveDesign(format);
    // The box is modal, so the transfer starts after the user has dismissed it. The design was
    // compiled before that, on the dialog's own thread.
    AfxMessageBox(IDS_READY_TO_SEND, MB_OK);
    PrepareSend();
    return bytes;
}

void CDeviceLinkDlg::PrepareSend() {
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) {
        bar->SetPos(0);
        // Hides the "done" text that a successful earlier send left on the bar.
        if (auto* q = qobject_cast<QProgressBar*>(bar->ClientWidget())) q->setTextVisible(false);
    }
    // The status control is checked for because this base method serves several dialog layouts.
    if (GetDlgItem(kIdStatus)) SetDlgItemText(kIdStatus, "");
}

// ---------------------------------------------------------------- CEmbMachineDlg

BEGIN_MESSAGE_MAP(CEmbMachineDlg, CDeviceLinkDlg)
    ON_BN_CLICKED(kIdSend, &CEmbMachineDlg::OnSend)
END_MESSAGE_MAP()

CEmbMachineDlg::CEmbMachineDlg(CProfileAccess& profile, CWnd* pParent)
    : CDeviceLinkDlg(IDD, pParent), m_link(profile) {
    Attach(m_link.m_seams);
}

BOOL CEmbMachineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowPort(m_link.m_iPort, kMachinePorts);
    CheckDlgButton(kIdAutoDown, m_link.m_bAutoDown ? 1 : 0);
    FillMakes(MachineMakes(), m_link.m_nMachineType);
    CComboBox* baud = Combo(kIdBaud);
    CString current;
    current.Format("%d", m_link.m_BaudRate);
    // The stored rate becomes the first entry and is selected, so a rate missing from the standard
    // list can still be shown.
    baud->AddString(current);
    for (const char* b : kMachineBauds) baud->AddString(b);
    baud->SetCurSel(0);
    CComboBox* bits = Combo(kIdDataBits);
    for (const char* b : kDataBits) bits->AddString(b);
    CString bitsText;
    bitsText.Format("%d", m_link.m_nDataBit);
    const int bitsAt = bits->FindStringExact(-1, bitsText);
    // A stored count that is not in the list falls back to the last entry, 8.
    bits->SetCurSel(bitsAt >= 0 ? bitsAt : bits->GetCount() - 1);
    CComboBox* parity = Combo(kIdParity);
    for (const char* p : kParities) parity->AddString(p);
    parity->SetCurSel(ParityPositionFromCode(m_link.m_parity));
    CComboBox* stop = Combo(kIdStopBits);
    for (const char* s : kStopBits) stop->AddString(s);
    stop->SetCurSel(std::clamp(m_link.m_nStopBit, 1, 3) - 1);
    CComboBox* flow = Combo(kIdFlow);
    for (const char* f : kFlows) flow->AddString(f);
    flow->SetCurSel(FlowPositionFromCode(m_link.m_fCtrl));
    FillLists();
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) {
        bar->SetRange32(0, 100);
        bar->SetPos(0);
    }
    SetDlgItemText(kIdStatus, "");
    return TRUE;
}

void CEmbMachineDlg::ReadControls() {
    m_link.m_nMachineType = std::max(SelectionOf(kIdMake), 0);
    m_link.m_iPort = CheckedPort(kMachinePorts);
    m_link.m_bAutoDown = IsDlgButtonChecked(kIdAutoDown) ? 1 : 0;
    // The box's text is the chosen item, or what was typed into it.
    CString baud;
    GetDlgItemText(kIdBaud, baud);
    // atoi gives 0 for text that is no number, which the clamp raises to 110; 1000000 comes down
    // to 921600.
    m_link.m_BaudRate = std::clamp(std::atoi(baud), 110, 921600);
    CString bits;
    if (const int sel = SelectionOf(kIdDataBits); sel >= 0) Combo(kIdDataBits)->GetLBText(sel, bits);
    // An empty selection counts as 8 data bits.
    m_link.m_nDataBit = bits.IsEmpty() ? 8 : std::atoi(bits);
    m_link.m_parity = ParityCodeFromPosition(SelectionOf(kIdParity));
    const int stop = SelectionOf(kIdStopBits);
    m_link.m_nStopBit = stop >= 0 ? stop + 1 : 1;
    m_link.m_fCtrl = FlowCodeFromPosition(SelectionOf(kIdFlow));
}

void CEmbMachineDlg::OnSend() {
    // The nested event loop still delivers clicks during a transfer, so a second press could start
    // another one on the same link.
    if (m_bRunning) return;
    CWaitCursor wait;
    ReadControls();
    const int format = IsSendFormat(m_link.m_output.nDataFormat) ? m_link.m_output.nDataFormat : 2201;
    m_link.m_data = ReadyToSend(format);
    const bool ran = RunOnWorker([this] {
        // The destructor closes the port on the worker thread whether Send returns or throws, and
        // before RunOnWorker's catch sees the exception.
        struct Close {
            CMachineLink& link;
            ~Close() { link.ClosePort(); }
        } close{m_link};
        m_link.Send();
    });
    ShowOutcome(ran, m_link.m_nResult, m_link.m_strMessage);
    if (ran && m_link.m_nResult == kLinkDone) {
        if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) {
            // The emptied bar serves as a label for the success text, which stays until
            // PrepareSend hides it.
            bar->SetPos(0);
            if (auto* q = qobject_cast<QProgressBar*>(bar->ClientWidget())) {
                q->setFormat(QString::fromUtf8(LoadResString(IDS_SEND_DONE, 0).c_str()));
                q->setAlignment(Qt::AlignCenter);
                QPalette palette = q->palette();
                palette.setColor(QPalette::Text, Qt::blue);
                palette.setColor(QPalette::WindowText, Qt::blue);
                q->setPalette(palette);
                q->setTextVisible(true);
            }
        }
    }
}

// ---------------------------------------------------------------- CDiskReaderDlg

BEGIN_MESSAGE_MAP(CDiskReaderDlg, CDeviceLinkDlg)
    ON_BN_CLICKED(kIdSend, &CDiskReaderDlg::OnSend)
END_MESSAGE_MAP()

CDiskReaderDlg::CDiskReaderDlg(CProfileAccess& profile, CWnd* pParent)
    : CDeviceLinkDlg(IDD, pParent), m_link(profile) {
    Attach(m_link.m_seams);
}

BOOL CDiskReaderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowPort(m_link.m_iPort, kDiskPorts);
    FillMakes(MachineMakes(), m_link.m_nMachineType);
    FillLists();
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) bar->SetPos(0);
    SetDlgItemText(kIdStatus, "");
    // Reading and formatting disks are not offered here, and no handler is mapped for these two
    // buttons.
    GetDlgItem(kIdReadDisk)->EnableWindow(FALSE);
    GetDlgItem(kIdFormatDisk)->EnableWindow(FALSE);
    return TRUE;
}

void CDiskReaderDlg::ReadControls() {
    m_link.m_nMachineType = std::max(SelectionOf(kIdMake), 0);
    // This link has just a make and a port to read back; the format is stored as soon as it is
    // chosen, by OnDataFormatChange.
    m_link.m_iPort = CheckedPort(kDiskPorts);
}

void CDiskReaderDlg::OnSend() {
    if (m_bRunning) return;
    CWaitCursor wait;
    ReadControls();
    const int format = IsSendFormat(m_link.m_output.nDataFormat) ? m_link.m_output.nDataFormat : 2201;
    m_link.m_data = ReadyToSend(format);
    const bool ran = RunOnWorker([this] { m_link.Send(); });
    ShowOutcome(ran, m_link.m_nResult, m_link.m_strMessage);
}

// ---------------------------------------------------------------- CPaperTapeDlg

BEGIN_MESSAGE_MAP(CPaperTapeDlg, CDeviceLinkDlg)
    ON_BN_CLICKED(kIdPunch, &CPaperTapeDlg::OnPunch)
    ON_BN_CLICKED(kIdReadTape, &CPaperTapeDlg::OnRead)
    ON_BN_CLICKED(kIdBreakLink, &CPaperTapeDlg::OnBreakLink)
END_MESSAGE_MAP()

CPaperTapeDlg::CPaperTapeDlg(CProfileAccess& profile, CWnd* pParent)
    : CDeviceLinkDlg(IDD, pParent), m_link(profile) {
    Attach(m_link.m_seams);
}

BOOL CPaperTapeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowPort(m_link.m_iPort, kTapePorts);
    // Turns data bits into an offset from the first radio button: 5, 6 and 7 give 0, 1 and 2, and
    // any other value gives 3, the button for 8 bits.
    const int bits = m_link.m_nDataBit >= 5 && m_link.m_nDataBit <= 7 ? m_link.m_nDataBit - 5 : 3;
    CheckRadioButton(kIdBits5, kIdBits8, kIdBits5 + bits);
    CheckRadioButton(kIdOdd, kIdNoParity,
                     m_link.m_parity == 0 ? kIdOdd : m_link.m_parity == 1 ? kIdEven : kIdNoParity);
    CheckRadioButton(kIdStop1, kIdStop2, m_link.m_nStopBit == 1 ? kIdStop1 : kIdStop2);
    CheckDlgButton(kIdBreakLink, m_link.m_bBreakLink ? 1 : 0);
    CheckDlgButton(kIdAutoRead, m_link.m_bAutoRead ? 1 : 0);
    FillMakes({CString(kTapeMake)}, m_link.m_nMachineType);
    FillLists();
    CComboBox* baud = Combo(kIdBaud);
    CString current;
    current.Format("%d", m_link.m_BaudRate);
    baud->AddString(current);
    for (const char* b : kTapeBauds) baud->AddString(b);
    baud->SetCurSel(0);
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) {
        bar->SetRange32(0, 100);
        bar->SetPos(0);
    }
    // Automatic reading is available only while the break-link box is unchecked. OnBreakLink
    // applies the same rule after each click; this line covers the opening state.
    GetDlgItem(kIdAutoRead)->EnableWindow(!m_link.m_bBreakLink);
    return TRUE;
}

void CPaperTapeDlg::OnBreakLink() { GetDlgItem(kIdAutoRead)->EnableWindow(!IsDlgButtonChecked(kIdBreakLink)); }

void CPaperTapeDlg::ReadControls() {
    m_link.m_bBreakLink = IsDlgButtonChecked(kIdBreakLink) ? 1 : 0;
    m_link.m_bAutoRead = IsDlgButtonChecked(kIdAutoRead) ? 1 : 0;
    m_link.m_nMachineType = std::max(SelectionOf(kIdMake), 0);
    m_link.m_iPort = CheckedPort(kTapePorts);
    CString baud;
    GetDlgItemText(kIdBaud, baud);
    // If the box was emptied, the first entry is used: the rate that was stored when the dialog
    // opened.
    if (baud.IsEmpty()) Combo(kIdBaud)->GetLBText(0, baud);
    m_link.m_BaudRate = std::atoi(baud);
    const int bits = GetCheckedRadioButton(kIdBits5, kIdBits8);
    // Reverses the mapping in OnInitDialog: button 1021 gives 1021 - 1020 + 5 = 6 bits. No checked
    // button means 8.
    m_link.m_nDataBit = bits ? bits - kIdBits5 + 5 : 8;
    const int parity = GetCheckedRadioButton(kIdOdd, kIdNoParity);
    m_link.m_parity = parity == kIdOdd ? 0 : parity == kIdEven ? 1 : -1;
    m_link.m_nStopBit = IsDlgButtonChecked(kIdStop1) ? 1 : 2;
}

void CPaperTapeDlg::OnPunch() {
    if (m_bRunning) return;
    CWaitCursor wait;
    ReadControls();
    // The fallback format for tape is 2200, where the other two dialogs use 2201.
    const int format = IsSendFormat(m_link.m_output.nDataFormat) ? m_link.m_output.nDataFormat : 2200;
    m_link.m_data = ReadyToSend(format);
    const bool ran = RunOnWorker([this] { m_link.Punch(); });
    ShowOutcome(ran, m_link.m_nResult, m_link.m_strMessage);
}

void CPaperTapeDlg::OnRead() {
    if (m_bRunning) return;
    CWaitCursor wait;
    ReadControls();
    // Emptied first so that bytes of an earlier punch or read cannot be taken for this tape.
    m_link.m_data.clear();
    const bool ran = RunOnWorker([this] { m_link.Read(); });
    // Success shows no message box; the new design is the sign that it worked.
    if (!ran || m_link.m_nResult != kLinkDone) {
        ShowOutcome(ran, m_link.m_nResult, m_link.m_strMessage);
        return;
    }
    // With no bytes or no recognised format there is nothing to import, and the dialog stays open
    // for another try.
    if (m_link.m_data.empty() || m_link.m_nReadFormat == -1) return;
    // The tape becomes a design of its own.
    CWinApp* app = AfxGetApp();
    CDocTemplate* design = app ? app->GetFirstDocTemplate() : nullptr;
    // A null file name asks the template for a new, empty document; the cast makes sure it is a
    // drawing before bytes go into it.
    auto* doc = design ? dynamic_cast<CDrawingDoc*>(design->OpenDocumentFile(nullptr)) : nullptr;
    if (!doc) return;
    ImportMachineBytes(*doc, m_link.m_data.data(), static_cast<int>(m_link.m_data.size()), m_link.m_nReadFormat);
    // The views were created with the empty document, so they need a refresh once the stitches are
    // in.
    doc->UpdateAllViews(nullptr);
    // Closing the dialog leads to OnDestroy, so the tape settings are saved on this path as well.
    EndDialog(IDOK);
}

