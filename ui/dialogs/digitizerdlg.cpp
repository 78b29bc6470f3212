/*
 * Edits the digitizer settings: the document's mapping (scales, angle, registration) and the
 * program-wide device parameters. Opening copies both into members, then into controls; most
 * communication values are only shown, as they follow from the chosen model and paper size. A
 * change of model is tried on a scratch copy, and the shared g_digitizerParams is written only on
 * OK. The window also folds at a separator line, and after each folding the controls are enabled
 * anew from what is visible and what may be edited.
 */
#include "ui/dialogs/digitizerdlg.h"

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "platform/win/dialogs/ddx.h"
#include "shell/mainframe.h"

namespace {
const char* const kPaperSizes[] = {"A00 (60 X 44 inch)", "A0  (48 X 36 inch)", "A1  (36 X 24 inch)",
                                   "A2  (24 X 18 inch)", "A3  (18 X 12 inch)", "A4  (12 X 12 inch)"};
// Has to equal the number of entries above, because it bounds the page type that is used as a
// position in that list.
constexpr int kPaperCount = 6;
const char* const kBaudRates[] = {"110", "300", "600", "1200", "1800", "2400", "3600", "4800", "9600"};
constexpr double kScaleLow = 0.01, kScaleHigh = 1000.0;
constexpr int kScaleDecimals = 5;
constexpr double kAngleLow = 0.0, kAngleHigh = 360.0;
constexpr int kAngleDecimals = 2;

// The controls that only show what the model implies.
constexpr int kShownOnly[] = {1295, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1296, 1297,
                              1259, 1260, 1261, 1262, 1222, 1223, 1226};

// These turn device values into radio button positions. Anything unlisted lands on the last button
// for data bits and parity, and on the first in ZeroOrOne, so a bad setting cannot select a button
// outside its group.
int DataBitsIndex(int bits) { return bits == 5 ? 0 : bits == 6 ? 1 : bits == 7 ? 2 : 3; }
int ParityIndex(int parity) { return parity == 0 ? 0 : parity == 1 ? 1 : 2; }
int ZeroOrOne(int v) { return v == 0 || v == 1 ? v : 0; }

// The program's profile (the frame's), or one whose writes are dropped.
CProfileAccess& ProgramProfile() {
    // Static because the function returns a reference, which must stay valid after the call.
    static CProfileAccess none;
    CMainFrame* frame = GetMainFrame();
    CProfileAccess* profile = frame ? frame->GetProfile() : nullptr;
    return profile ? *profile : none;
}
}  // namespace

BEGIN_MESSAGE_MAP(CSetDigitizerDlg, CDialog)
ON_BN_CLICKED(CSetDigitizerDlg::kIdUseAngle, &CSetDigitizerDlg::OnAngleSwitch)
ON_BN_CLICKED(CSetDigitizerDlg::kIdMore, &CSetDigitizerDlg::OnExpand)
ON_CBN_SELCHANGE(CSetDigitizerDlg::kIdModel, &CSetDigitizerDlg::OnModelChange)
ON_CBN_SELCHANGE(CSetDigitizerDlg::kIdPaperSize, &CSetDigitizerDlg::OnModelChange)
END_MESSAGE_MAP()

CSetDigitizerDlg::CSetDigitizerDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CSetDigitizerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdAdjustDesign, m_bAdjustDesign);
    DDX_Radio(pDX, kIdSetScreen, m_nScreenArea);
    DDX_Check(pDX, kIdUseAngle, m_bUseAngle);
    DDX_Radio(pDX, kIdRegisterMenu, m_nMenuTable);
    DDX_Text(pDX, kIdAngle, m_dAngle);
    // Each range check directly follows the exchange of its own field, since a failed check is
    // reported against the control exchanged last.
    DDV_MinMaxDouble(pDX, m_dAngle, kAngleLow, kAngleHigh);
    DDX_Text(pDX, kIdScaleAlong, m_dScaleAlong);
    DDV_MinMaxDouble(pDX, m_dScaleAlong, kScaleLow, kScaleHigh);
    DDX_Text(pDX, kIdScaleAcross, m_dScaleAcross);
    DDV_MinMaxDouble(pDX, m_dScaleAcross, kScaleLow, kScaleHigh);
    DDX_Radio(pDX, kIdRegisterPaper, m_nPaper);
    DDX_Radio(pDX, kIdPort, m_nPort);
    DDX_Radio(pDX, kIdStopBits, m_nStopBits);
    DDX_Radio(pDX, kIdDataBits, m_nDataBits);
    DDX_Radio(pDX, kIdParity, m_nParity);
    DDX_Text(pDX, kIdTransferRate, m_nTransferRate);
    DDX_Text(pDX, kIdXResolution, m_nXResolution);
    DDX_Text(pDX, kIdYResolution, m_nYResolution);
    DDX_Radio(pDX, kIdDataFormat, m_nDataFormat);
    DDX_Radio(pDX, kIdOrigin, m_nOrigin);
}

// Used both on opening and for the scratch copy in OnModelChange, so both show the same positions.
// Stop bits have two buttons: 1 gives the first, any other number the second.
void CSetDigitizerDlg::TakeCommunication(const DigitizerSettings& d) {
    m_nDataBits = DataBitsIndex(d.m_nDataBit);
    m_nParity = ParityIndex(d.m_parity);
    m_nStopBits = d.m_nStopBit == 1 ? 0 : 1;
    m_nTransferRate = d.iTransferRate;
    m_nXResolution = d.xResolution;
    m_nYResolution = d.yResolution;
    m_nDataFormat = ZeroOrOne(d.iDataFormat);
    m_nOrigin = ZeroOrOne(d.iOriginLocation);
}

void CSetDigitizerDlg::ReplaceWithNumericEdit(CDlgEditEx& edit, UINT id, double low, double high, int decimals,
                                              double value) {
    // The limits and decimals are set before the value, so the value is shown under the rules of
    // its own field.
    edit.SetMinimum(low);
    edit.SetMaximum(high);
    edit.SetDecimals(decimals);
    edit.SetSpinDivisor(1.0);
    edit.SetValue(value);
}

BOOL CSetDigitizerDlg::OnInitDialog() {
    const DigitizerSettings& d = g_digitizerParams;
    // Without a document the mapping members keep the values they had before opening.
    if (m_pDoc) {
        const InputMapping& map = m_pDoc->m_inputMap;
        m_dScaleAlong = map.scaleAlong;
        m_dScaleAcross = map.scaleAcross;
        m_bUseAngle = map.useAngle;
        m_dAngle = map.angle;
        // Position 2 is the third button of its group; the menu and screen area groups below use
        // the same two positions.
        m_nPaper = map.registered ? 2 : 0;
    }
    m_nMenuTable = d.bRegisterMenu ? 2 : 0;
    m_nScreenArea = d.bRegisterScrRgn ? 2 : 0;
    // Ports are stored from 1 and buttons count from 0: port 3 selects position 2, and anything
    // outside 1 to 4 the first button. OnOK adds the 1 again.
    m_nPort = d.m_iPort >= 1 && d.m_iPort <= 4 ? d.m_iPort - 1 : 0;
    TakeCommunication(d);

    // The numeric edits take the template edits' places before the values
    // go into the controls.
    ReplaceDlgItem(&m_editScaleAlong, kIdScaleAlong, this);
    ReplaceDlgItem(&m_editScaleAcross, kIdScaleAcross, this);
    ReplaceDlgItem(&m_editAngle, kIdAngle, this);
    m_comboModel.SubclassDlgItem(kIdModel, this);
    m_comboPaper.SubclassDlgItem(kIdPaperSize, this);
    m_comboButtons.SubclassDlgItem(kIdButtons, this);
    m_comboBaud.SubclassDlgItem(kIdBaudRate, this);
    // The base call moves the members into the controls, so they must be complete by now. The
    // lists are filled only afterwards, as they take no part in that exchange.
    CDialog::OnInitDialog();

    for (int i = 0; i < kModelCount; ++i) m_comboModel.AddString(DigitizerModelName(i));
    // The position in the list is the model number, so names are added in model order. A negative
    // type shows the first model; one past the known models gets an extra entry of its own.
    int model = m_pDoc ? (d.nType < 0 ? 0 : d.nType) : 0;
    if (model >= kModelCount) model = m_comboModel.AddString(kUnknownModel);
    m_comboModel.SetCurSel(model);

    for (const char* size : kPaperSizes) m_comboPaper.AddString(size);
    m_comboPaper.SetCurSel(d.nPageType >= 1 && d.nPageType < kPaperCount ? d.nPageType : 0);

    m_comboButtons.AddString("4");
    m_comboButtons.AddString("16");
    m_comboButtons.SetCurSel(d.nMouseType == 1 ? 1 : 0);

    ReplaceWithNumericEdit(m_editScaleAlong, kIdScaleAlong, kScaleLow, kScaleHigh, kScaleDecimals, m_dScaleAlong);
    ReplaceWithNumericEdit(m_editScaleAcross, kIdScaleAcross, kScaleLow, kScaleHigh, kScaleDecimals, m_dScaleAcross);
    ReplaceWithNumericEdit(m_editAngle, kIdAngle, kAngleLow, kAngleHigh, kAngleDecimals, m_dAngle);

    CString baud;
    // The current rate goes in first so that position 0 selects it even when the table lacks it. A
    // rate that is in the table, such as 9600, then appears twice.
    baud.Format("%d", d.nBaudrate);
    m_comboBaud.AddString(baud);
    for (const char* rate : kBaudRates) m_comboBaud.AddString(rate);
    m_comboBaud.SetCurSel(0);

    m_bExpand = ProgramProfile().GetProfileIntText(kSection, kKeyExpand, 0) ? 1 : 0;
    ApplyExpand(m_bExpand);
    return TRUE;
}

void CSetDigitizerDlg::ApplyExpand(BOOL expanded) {
    // The first call finds the window at its full size and records both sizes. It therefore has to
    // come before anything else resizes the window; the folded height ends at the top of the
    // separator.
    if (m_rectFull.IsRectEmpty()) {
        GetWindowRect(&m_rectFull);
        m_rectCollapsed = m_rectFull;
        if (CWnd* separator = GetDlgItem(kIdSeparator)) {
            CRect line;
            separator->GetWindowRect(&line);
            m_rectCollapsed.bottom = line.top;
        }
    }
    // Old arrows are stripped before new ones are added, so they do not pile up: "More>>" becomes
    // "<<More" when unfolded and "More>>" again when folded.
    CString text;
    if (CWnd* more = GetDlgItem(kIdMore)) text = more->GetWindowText();
    while (!text.IsEmpty() && text[0] == '<') text = text.Mid(1);
    while (!text.IsEmpty() && text[text.GetLength() - 1] == '>') text = text.Left(text.GetLength() - 1);

    // The top-left corner stays where it is; only the height changes.
    CRect now;
    GetWindowRect(&now);
    const CRect& size = expanded ? m_rectFull : m_rectCollapsed;
    MoveWindow(now.left, now.top, size.Width(), size.Height());
    text = expanded ? CString("<<") + text : text + ">>";
    // This must follow the move, as it compares the controls with the window's new rectangle. It
    // enables all that is inside, so the fixed controls have to be disabled after it.
    EnableVisibleControls();
    DisableFixedControls();
    if (CWnd* more = GetDlgItem(kIdMore)) more->SetWindowText(text);
}

void CSetDigitizerDlg::EnableVisibleControls() {
    CRect window;
    GetWindowRect(&window);
    // A control that is only partly inside still counts as visible, since any overlap is enough.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
        CRect r, meet;
        child->GetWindowRect(&r);
        // What the folded window cuts off is out of reach as well as out of
        // sight.
        const BOOL inside = meet.IntersectRect(&r, &window) ? TRUE : FALSE;
        child->EnableWindow(inside);
        child->ShowWindow(inside ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
}

void CSetDigitizerDlg::DisableFixedControls() {
    // Reads the check box and not the member, so the switch has to be filled before the first
    // call.
    if (CWnd* angle = GetDlgItem(kIdAngle)) angle->EnableWindow(IsDlgButtonChecked(kIdUseAngle) ? TRUE : FALSE);
    for (int id : kShownOnly)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
}

void CSetDigitizerDlg::OnAngleSwitch() {
    // Only the switch is taken: a half-typed scale is checked on OK, not
    // by a click on the switch.
    m_bUseAngle = IsDlgButtonChecked(kIdUseAngle) ? 1 : 0;
    if (CWnd* angle = GetDlgItem(kIdAngle)) angle->EnableWindow(m_bUseAngle ? TRUE : FALSE);
}

void CSetDigitizerDlg::OnExpand() {
    m_bExpand = m_bExpand ? 0 : 1;
    ApplyExpand(m_bExpand);
    // Stored at the click, so the folded state is kept even if the dialog is cancelled.
    ProgramProfile().WriteProfileIntText(kSection, kKeyExpand, m_bExpand);
}

void CSetDigitizerDlg::OnModelChange() {
    // Works on a copy, so that trying out models leaves the shared settings alone until OK.
    DigitizerSettings scratch = g_digitizerParams;
    const int model = m_comboModel.GetCurSel();
    if (model >= 0) {
        scratch.nType = model;
        // The name goes along with the number, so ApplyDigitizerModel gets a matching pair here
        // just as in OnOK.
        m_comboModel.GetLBText(model, scratch.strName);
    }
    const int paper = m_comboPaper.GetCurSel();
    scratch.nPageType = paper >= 0 && paper < kPaperCount ? paper : 0;
    ApplyDigitizerModel(scratch);
    TakeCommunication(scratch);
    // Only the shown values change: the edits the user types keep theirs.
    CheckRadioButton(kIdDataBits, kIdDataBits + 3, kIdDataBits + m_nDataBits);
    CheckRadioButton(kIdParity, kIdParity + 2, kIdParity + m_nParity);
    CheckRadioButton(kIdStopBits, kIdStopBits + 1, kIdStopBits + m_nStopBits);
    CheckRadioButton(kIdDataFormat, kIdDataFormat + 1, kIdDataFormat + m_nDataFormat);
    CheckRadioButton(kIdOrigin, kIdOrigin + 1, kIdOrigin + m_nOrigin);
    SetDlgItemInt(kIdXResolution, m_nXResolution);
    SetDlgItemInt(kIdYResolution, m_nYResolution);
    SetDlgItemInt(kIdTransferRate, m_nTransferRate);
}

void CSetDigitizerDlg::OnOK() {
    // A value out of range keeps the dialog open, with the shared settings still untouched.
    if (!UpdateData(TRUE)) return;
    DigitizerSettings& d = g_digitizerParams;
    const int model = m_comboModel.GetCurSel();
    if (model >= 0) {
        d.nType = model;
        m_comboModel.GetLBText(model, d.strName);
    }
    const int paper = m_comboPaper.GetCurSel();
    d.nPageType = paper >= 0 && paper < kPaperCount ? paper : 0;
    d.nMouseType = m_comboButtons.GetCurSel() == 1 ? 1 : 0;
    d.m_iPort = m_nPort + 1;
    // Comes last because it works from the model and page type stored above. The scales and the
    // angle stay in the dialog's members, where UpdateData put them.
    ApplyDigitizerModel(d);
    EndDialog(IDOK);
}
