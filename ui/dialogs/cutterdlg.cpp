/*
 * Keeps the cutter's settings in step between profile, controls and job, and sends the active
 * design as a plot to a cutter driver. On opening, stored values overlay the defaults, are
 * corrected and then shown. A send runs the other way: controls to members, correction, plot file,
 * file bytes, job. The members sit in the middle, so they have to be taken from the controls and
 * validated before use. Closing the window takes, corrects and stores them once more, whichever
 * button closed it. The driver's completion message ends the driver's life.
 */
#include "ui/dialogs/cutterdlg.h"

#include <climits>
#include <cmath>
#include <vector>

#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/base/file.h"
#include "platform/win/controls/controls.h"
#include "platform/win/winapp.h"
#include "plot/exchangeplot.h"
#include "ui/print/plottersheet.h"

namespace {

constexpr char kSection[] = "CUTTER_PARA_DEFAULT";
constexpr int kIdSend = 1000;
constexpr int kIdPort = 1261;
constexpr int kIdScanMode = 1262;
// The mode buttons run from 1631 to 1634 and m_iMode is the distance from the first, so the ids
// must stay consecutive. 1633 has no name here but still counts as mode 2.
constexpr int kIdModeOutline = 1631;
constexpr int kIdModeSweep = 1632;
constexpr int kIdModeForbidden = 1634;
constexpr int kIdSpeed1 = 1635;
constexpr int kIdSpeed2 = 1636;
constexpr int kIdLightness = 1637;
constexpr int kIdPrecision = 1638;
constexpr int kIdCompensate = 1639;
constexpr int kIdCutterType = 1640;
constexpr int kIdOutPointDefault = 1641;
constexpr int kIdOutPointCurrent = 1642;
constexpr int kIdGraphic = 1643;

constexpr UINT IDS_SEND_DONE = 2971;
constexpr int kDecimals = 6;
constexpr int kCompensateDecimals = 2;
constexpr double kMaxPercent = 100.0;
// The lower end of 1 also keeps the plot unit that OnSend derives from the precision above zero.
constexpr double kMinPrecision = 1.0, kMaxPrecision = 99999.0;
constexpr double kMaxCompensate = 0.5;
// The plot has to hold at least a few commands to be worth a job.
constexpr ULONGLONG kMinPlotBytes = 10;

// The profile stores positions in these lists, so reordering entries changes what a saved number
// selects. Their lengths match the ranges in Validate, and kSweepCodes runs parallel to
// kScanModes.
constexpr const char* kCutterTypes[] = {"科瓦", "粤铭"};
constexpr const char* kPorts[] = {"COM1", "COM2", "COM3", "COM4", "USB1", "USB2", "USB3", "USB4"};
constexpr const char* kScanModes[] = {" 单向水平", " 双向水平", " 单向垂直", " 双向垂直"};
constexpr uint8_t kSweepCodes[] = {11, 22, 33, 44};

// Brings an integer into its range; true when it was outside.
bool FixInt(int& v, int lo, int hi, BOOL correct) {
    if (v >= lo && v <= hi) return false;
    // Without correct the value stays as it is and only the result tells. With it, a port of 9 in
    // 0 to 7 becomes 7 and -3 becomes 0.
    if (correct) v = v < lo ? lo : hi;
    return true;
}

// The same for a double; one that is no number becomes `otherwise`.
bool FixDouble(double& v, double lo, double hi, double otherwise, BOOL correct) {
    // NaN fails every comparison, so without this test it would fall through to the last line and
    // come out as hi.
    if (std::isnan(v)) {
        if (correct) v = otherwise;
        return true;
    }
    if (v >= lo && v <= hi) return false;
    if (correct) v = v < lo ? lo : hi;
    return true;
}

// Cuts off the fraction (99.9 gives 99) and keeps only the low eight bits, so the value has to be
// in its 0 to 100 range already.
uint8_t Byte(double v) { return static_cast<uint8_t>(static_cast<int>(v)); }

// Null when the control is missing or is no combo box; callers test for both at once.
CComboBox* Combo(CWnd* dlg, int id) { return dynamic_cast<CComboBox*>(dlg->GetDlgItem(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CCutterDlg, CBaseDialog)
    ON_BN_CLICKED(kIdSend, &CCutterDlg::OnSend)
    ON_BN_CLICKED(kIdGraphic, &CCutterDlg::OnGraphic)
    ON_MESSAGE(WM_CUTTER_JOB_DONE, &CCutterDlg::OnSendComplete)
END_MESSAGE_MAP()

std::unique_ptr<CutterDriver> OpenCutterFileDriver() {
    CString folder;
    if (!CutterJobFolder(folder)) return nullptr;
    return std::make_unique<CutterFileDriver>(folder);
}

CCutterDlg::CCutterDlg(CProfileAccess& profile, CWnd* pParent)
    : CBaseDialog(IDD, pParent), openDriver(OpenCutterFileDriver), m_profile(profile) {}

CCutterDlg::~CCutterDlg() {
    // The window has to go while this class is still whole: its OnDestroy reads the controls and
    // writes to the profile, which therefore must outlive the dialog.
    if (GetSafeHwnd()) DestroyWindow();
    m_pDriver.reset();
}

void CCutterDlg::SetDefaults() {
    m_iCutterType = 0;
    m_iPort = 2;
    m_iMode = 0;
    m_iScanMode = 1;
    m_dSpeed1 = m_dSpeed2 = m_dLightness = 0.0;
    m_dPrecision = 1000.0;
    m_dCompensate = 0.0;
    m_iOutPointMethod = 0;
}

// Each member's present value serves as the fallback for a missing key, hence SetDefaults comes
// first. Nothing is range-checked here; OnInitDialog calls Validate right after.
void CCutterDlg::LoadSettings() {
    CProfileAccess& p = m_profile;
    m_iCutterType = p.GetProfileIntText(kSection, "m_iCutterType", m_iCutterType);
    m_iPort = p.GetProfileIntText(kSection, "m_iPort", m_iPort);
    m_iMode = p.GetProfileIntText(kSection, "m_iMode", m_iMode);
    m_iScanMode = p.GetProfileIntText(kSection, "m_iScanMode", m_iScanMode);
    m_dSpeed1 = p.GetProfileDouble(kSection, "m_dSpeed1", m_dSpeed1, kDecimals);
    m_dSpeed2 = p.GetProfileDouble(kSection, "m_dSpeed2", m_dSpeed2, kDecimals);
    m_dLightness = p.GetProfileDouble(kSection, "m_dLightness", m_dLightness, kDecimals);
    m_dPrecision = p.GetProfileDouble(kSection, "m_dPrecision", m_dPrecision, kDecimals);
    m_dCompensate = p.GetProfileDouble(kSection, "m_dCompensate", m_dCompensate, kDecimals);
    m_iOutPointMethod = p.GetProfileIntText(kSection, "m_iOutPointMethod", m_iOutPointMethod);
}

// Writes the members as they stand, in or out of range; OnDestroy corrects them beforehand.
void CCutterDlg::SaveSettings() {
    Validate(FALSE);
    CProfileAccess& p = m_profile;
    p.WriteProfileIntText(kSection, "m_iCutterType", m_iCutterType);
    p.WriteProfileIntText(kSection, "m_iPort", m_iPort);
    p.WriteProfileIntText(kSection, "m_iMode", m_iMode);
    p.WriteProfileIntText(kSection, "m_iScanMode", m_iScanMode);
    p.WriteProfileDouble(kSection, "m_dSpeed1", m_dSpeed1, kDecimals);
    p.WriteProfileDouble(kSection, "m_dSpeed2", m_dSpeed2, kDecimals);
    p.WriteProfileDouble(kSection, "m_dLightness", m_dLightness, kDecimals);
    p.WriteProfileDouble(kSection, "m_dPrecision", m_dPrecision, kDecimals);
    p.WriteProfileDouble(kSection, "m_dCompensate", m_dCompensate, kDecimals);
    p.WriteProfileIntText(kSection, "m_iOutPointMethod", m_iOutPointMethod);
}

// The |= operator does not short-circuit, so every field is checked and corrected even after one
// has failed. The result is 0 also when the correction succeeded: it tells how the values were
// found.
int CCutterDlg::Validate(BOOL correct) {
    bool outside = false;
    outside |= FixInt(m_iCutterType, 0, 1, correct);
    outside |= FixInt(m_iPort, 0, 7, correct);
    outside |= FixInt(m_iMode, 0, 3, correct);
    outside |= FixInt(m_iScanMode, 0, 3, correct);
    outside |= FixDouble(m_dSpeed1, 0.0, kMaxPercent, 0.0, correct);
    outside |= FixDouble(m_dSpeed2, 0.0, kMaxPercent, 0.0, correct);
    outside |= FixDouble(m_dLightness, 0.0, kMaxPercent, 0.0, correct);
    // A precision that is no number goes back to 1000, since 0 lies outside this range.
    outside |= FixDouble(m_dPrecision, kMinPrecision, kMaxPrecision, 1000.0, correct);
    // A compensation outside its range becomes +0.5 whichever side it left.
    const bool compensationIsNumber = !std::isnan(m_dCompensate);
    if (FixDouble(m_dCompensate, -kMaxCompensate, kMaxCompensate, 0.0, correct)) {
        outside = true;
        // FixDouble has just turned -0.7 into -0.5; this makes it 0.5. A value that was no number
        // has become 0 and stays so, which is why that was noted before the call.
        if (correct && compensationIsNumber) m_dCompensate = kMaxCompensate;
    }
    outside |= FixInt(m_iOutPointMethod, 0, 1, correct);
    // During OnInitDialog the first validation comes before the controls are ready, so only later
    // corrections are shown at once.
    if (outside && correct && m_bInitialized && GetSafeHwnd()) UpdateControls();
    return outside ? 0 : 1;
}

// The order matters: values are settled first, then the edits are replaced and the lists filled,
// and only then does UpdateControls select entries by position.
BOOL CCutterDlg::OnInitDialog() {
    SetDefaults();
    LoadSettings();
    Validate(TRUE);
    CBaseDialog::OnInitDialog();
    struct Edit {
        int id;
        CGeneralEditDlg& edit;
        double lo, hi;
        int decimals;
    };
    // The limits repeat those of Validate, so the edits and the check have to be changed together.
    for (const Edit& e : {Edit{kIdSpeed1, m_editSpeed1, 0.0, kMaxPercent, 0},
                          Edit{kIdSpeed2, m_editSpeed2, 0.0, kMaxPercent, 0},
                          Edit{kIdLightness, m_editLightness, 0.0, kMaxPercent, 0},
                          Edit{kIdPrecision, m_editPrecision, kMinPrecision, kMaxPrecision, 0},
                          Edit{kIdCompensate, m_editCompensate, -kMaxCompensate, kMaxCompensate, kCompensateDecimals}}) {
        ReplaceDlgItemWithEdit(this, e.id, e.edit);
        e.edit.SetLimits(e.lo, e.hi, e.decimals);
    }
    if (CComboBox* c = Combo(this, kIdCutterType))
        for (const char* t : kCutterTypes) c->AddString(t);
    if (CComboBox* c = Combo(this, kIdPort))
        for (const char* t : kPorts) c->AddString(t);
    if (CComboBox* c = Combo(this, kIdScanMode))
        for (const char* t : kScanModes) c->AddString(t);
    if (CComboBox* c = Combo(this, kIdCutterType); c && m_iCutterType >= c->GetCount()) m_iCutterType = 0;
    if (CComboBox* c = Combo(this, kIdScanMode); c && m_iScanMode >= c->GetCount()) m_iScanMode = 0;
    m_bInitialized = 1;
    // Only the outline works with this cutter: the other modes stay off.
    m_iMode = 0;
    UpdateControls();
    EnableModeControls();
    return TRUE;
}

void CCutterDlg::EnableModeControls() {
    for (int id = kIdModeSweep; id <= kIdModeForbidden; ++id)
        if (CWnd* w = GetDlgItem(id)) {
            CheckDlgButton(id, 0);
            w->EnableWindow(FALSE);
        }
    // Outside the sweep modes these three controls are only greyed: their values are still taken,
    // saved and put into the job.
    const bool sweeping = m_iMode == 1 || m_iMode == 2;
    for (int id : {kIdScanMode, kIdSpeed2, kIdCompensate})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(sweeping);
}

void CCutterDlg::UpdateControls() {
    if (!GetSafeHwnd()) return;
    if (CComboBox* c = Combo(this, kIdCutterType)) c->SetCurSel(m_iCutterType);
    if (CComboBox* c = Combo(this, kIdPort)) c->SetCurSel(m_iPort);
    if (CComboBox* c = Combo(this, kIdScanMode)) c->SetCurSel(m_iScanMode);
    CheckRadioButton(kIdModeOutline, kIdModeForbidden, kIdModeOutline + m_iMode);
    // All five edits are created together in OnInitDialog, so the first one's handle speaks for
    // the rest.
    if (m_editSpeed1.GetSafeHwnd()) {
        m_editSpeed1.SetValue(m_dSpeed1);
        m_editSpeed2.SetValue(m_dSpeed2);
        m_editLightness.SetValue(m_dLightness);
        m_editPrecision.SetValue(m_dPrecision);
        m_editCompensate.SetValue(m_dCompensate);
    }
    CheckRadioButton(kIdOutPointDefault, kIdOutPointCurrent, m_iOutPointMethod ? kIdOutPointCurrent : kIdOutPointDefault);
}

void CCutterDlg::TakeControls() {
    // Before the controls are filled, reading them would overwrite the loaded settings with
    // blanks.
    if (!m_bInitialized || !GetSafeHwnd()) return;
    // A list without a selection returns -1 and leaves the member unchanged; the same holds for
    // the two lists below.
    if (CComboBox* c = Combo(this, kIdCutterType); c && c->GetCurSel() >= 0) m_iCutterType = c->GetCurSel();
    if (CComboBox* c = Combo(this, kIdPort); c && c->GetCurSel() >= 0) m_iPort = c->GetCurSel();
    if (CComboBox* c = Combo(this, kIdScanMode); c && c->GetCurSel() >= 0) m_iScanMode = c->GetCurSel();
    for (int id = kIdModeOutline; id <= kIdModeForbidden; ++id)
        if (IsDlgButtonChecked(id)) m_iMode = id - kIdModeOutline;
    struct Edit {
        CGeneralEditDlg& edit;
        double& value;
    };
    for (const Edit& e : {Edit{m_editSpeed1, m_dSpeed1}, Edit{m_editSpeed2, m_dSpeed2},
                          Edit{m_editLightness, m_dLightness}, Edit{m_editPrecision, m_dPrecision},
                          Edit{m_editCompensate, m_dCompensate}}) {
        // Text that cannot be read as a number keeps the member's previous value. What is read may
        // still be out of range, so callers validate next.
        double v = 0.0;
        if (e.edit.GetSafeHwnd() && e.edit.ReadText(v)) e.value = v;
    }
    m_iOutPointMethod = IsDlgButtonChecked(kIdOutPointCurrent) ? 1 : 0;
}

// Expects validated members, as the casts drop fractions and high bits. Scan mode 1, for example,
// gives sweep code 22; the lightness goes into two fields of the record.
CutterJobParams CCutterDlg::JobParams() const {
    CutterJobParams p;
    p.precision = static_cast<int32_t>(m_dPrecision);
    p.lightness = Byte(m_dLightness);
    p.mode = static_cast<uint8_t>(m_iMode);
    p.sweepCode = m_iScanMode >= 0 && m_iScanMode <= 3 ? kSweepCodes[m_iScanMode] : kSweepCodes[0];
    p.sweepSpeed = Byte(m_dSpeed2);
    p.outlineSpeed = Byte(m_dSpeed1);
    p.lightness2 = Byte(m_dLightness);
    return p;
}

// Any step that fails ends the send without a message, and no job reaches the driver.
void CCutterDlg::OnSend() {
    CWaitCursor wait;
    TakeControls();
    Validate(TRUE);
    CString path;
    // Cut to a whole number just as in JobParams, so that plot and job name the same resolution:
    // 1000.7 gives 1000 in both.
    const int unit = static_cast<int>(m_dPrecision);
    // The cutter takes absolute HPGL at its scan resolution from the
    // lower-left corner, on one endless page; the end offsets stay.
    const bool written = WriteExchangePlot(path, [unit](PlotterFileSettings& s) {
        s.PLT_iw_Plotter = -1;
        s.PLT_iw_unit = unit;
        s.PLT_iw_ori = 0;
        s.PLT_iw_end = 0;
        s.PLT_dw_xPage = 0.0;
        s.PLT_iw_cdtype = 0;
        s.PLT_iw_type = 0;
        s.PLT_bw_rpCmd = 0;
    });
    if (!written) return;
    std::vector<BYTE> plot;
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return;
        try {
            const ULONGLONG length = file.GetLength();
            // The upper limit is there because the job carries its length as an int.
            if (length < kMinPlotBytes || length > static_cast<ULONGLONG>(INT_MAX)) return;
            plot.resize(static_cast<size_t>(length));
            if (file.Read(plot.data(), static_cast<UINT>(length)) != length) return;
        } catch (...) {
            return;
        }
    }
    if (!m_pDriver && openDriver) m_pDriver = openDriver();
    if (!m_pDriver) return;
    CutterJob job;
    job.completionTarget = this;
    job.plotLength = static_cast<int>(plot.size());
    job.compensation = static_cast<float>(m_dCompensate);
    job.outPointMethod = static_cast<BYTE>(m_iOutPointMethod & 0xFF);
    job.port = m_iPort + 1;
    // Points into the local buffer, which is freed when this method returns; Send must have
    // finished with the bytes or copied them by then.
    job.plot = plot.data();
    job.params = JobParams();
    m_pDriver->Send(job);
}

void CCutterDlg::OnGraphic() {
    CPlotterSheet sheet(m_profile, GetFileTypeName(0), this, 0, CPlotterSheet::kTaskGraphic);
    sheet.DoModal();
}

LRESULT CCutterDlg::OnSendComplete(WPARAM, LPARAM) {
    // Dropped before the message appears, so the next send opens a new driver.
    m_pDriver.reset();
    CString caption;
    GetWindowText(caption);
    MessageBox(this, LoadResString(IDS_SEND_DONE, 0), caption, MB_OK);
    return 0;
}

void CCutterDlg::OnDestroy() {
    // The child controls still exist at this point, so the last edits can be read before saving.
    TakeControls();
    Validate(TRUE);
    SaveSettings();
    // A job holds this dialog as its completion target, so the driver goes before the window does.
    m_pDriver.reset();
    m_bInitialized = 0;
    CBaseDialog::OnDestroy();
}
