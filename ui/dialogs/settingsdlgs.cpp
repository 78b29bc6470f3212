/*
 * Holds two settings dialogs. The colour dialog edits copies of the global display colours and
 * writes them back only in OnDataAccepted; one index ties together each colour's global, its copy,
 * its button and its picture. The machine dialog changes m_params as soon as a list selection
 * changes, and its handlers keep machine type, data format and precision in step by refilling the
 * lists that depend on the one just changed.
 */
#include "ui/dialogs/settingsdlgs.h"

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/sequin.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/base/collections.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "ui/controls/controlpicture.h"
#include "view/drawingview.h"

// ---------------------------------------------------------------- display colours

namespace {

// The colours in the order of the dialog's buttons; the last two are the
// first two sequin kinds'.
COLORREF* DisplayColor(int i) {
    COLORREF* const colors[] = {
        &m_GenHandColor,       &m_ShapeHandColor,   &m_HandLineColor,        &m_EntranceHandColor,
        &m_DirectionHandColor, &m_BaseHandColor,    &m_StitchPtCol,          &m_CodeStitchPtCol,
        &m_StitchPtSelCol,     &m_StitchObjOutlineCol, &m_SatinObjOutline2Col, &m_StitchLineColSel,
        &m_StitchLinkLineCol,  &m_UnEmbStitchColor, &m_SelStitchColor,       &m_CurStitchPtColor,
        &m_EmbStartStitchPtColor, &g_SchiffliBorerPtColor, &g_SequinSettings.colors[0],
        &g_SequinSettings.colors[1],
    };
    // Catches a missing or extra entry but not a wrong order: each position must also fit the
    // button at the same position in kButtonIds. The index passed in must lie from 0 to
    // kColorCount - 1.
    static_assert(sizeof(colors) / sizeof(colors[0]) == CDisplayColorDlg::kColorCount);
    return colors[i];
}

}  // namespace

// The numbers do not run in sequence, so an id cannot be turned into an index by subtraction:
// button 1061 stands at index 3 and thus edits m_EntranceHandColor. Together they fill the range
// 1059 to 1078 that the message map sends to OnColorButton.
const UINT CDisplayColorDlg::kButtonIds[kColorCount] = {1059, 1060, 1067, 1061, 1062, 1068, 1063,
                                                           1074, 1069, 1064, 1076, 1065, 1066, 1070,
                                                           1071, 1072, 1073, 1075, 1077, 1078};

BEGIN_MESSAGE_MAP(CDisplayColorDlg, CBaseDialog)
ON_COMMAND_RANGE(1059, 1078, &CDisplayColorDlg::OnColorButton)
ON_BN_CLICKED(CDisplayColorDlg::kIdLinkLineSwitch, &CDisplayColorDlg::OnLinkLineColorSwitch)
ON_BN_CLICKED(CDisplayColorDlg::kIdDefault, &CDisplayColorDlg::OnDefault)
END_MESSAGE_MAP()

CDisplayColorDlg::CDisplayColorDlg(CWnd* pParent) : CBaseDialog(IDD, pParent) {
    // The member has the same name as the global it copies, so the global needs the :: here and in
    // OnDataAccepted.
    m_bStitchLinkLineCol = ::m_bStitchLinkLineCol;
    for (int i = 0; i < kColorCount; ++i) m_colors[i] = *DisplayColor(i);
}

void CDisplayColorDlg::DoDataExchange(CDataExchange* pDX) {
    CBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdLinkLineSwitch, m_bStitchLinkLineCol);
}

BOOL CDisplayColorDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    RefreshButtons();
    if (CWnd* button = GetDlgItem(kIdLinkLineColor)) button->EnableWindow(m_bStitchLinkLineCol ? TRUE : FALSE);
    return TRUE;
}

void CDisplayColorDlg::OnDataAccepted() {
    ::m_bStitchLinkLineCol = m_bStitchLinkLineCol;
    for (int i = 0; i < kColorCount; ++i) *DisplayColor(i) = m_colors[i];
}

// Looks up the index of the button to find its picture; an id that is not in the table paints
// nothing.
void CDisplayColorDlg::PaintColorButton(COLORREF colour, UINT button) {
    for (int i = 0; i < kColorCount; ++i) {
        if (kButtonIds[i] != button) continue;
        PaintControlPicture(GetDlgItem(button), m_pictures[i], [colour](CDC& dc, int w, int h) {
            dc.FillSolidRect(0, 0, w, h, RGB(191, 191, 191));
            const CRect swatch(3, 4, w / 2 + 4, h - 4);
            dc.FillSolidRect(&swatch, colour);
            CBrush black(RGB(0, 0, 0));
            dc.FrameRect(&swatch, &black);
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            CSelectGuard<CPen> penSel(&dc, &pen);
            // A small arrow pointing down.
            const int cx = 3 * w / 4, cy = h / 2;
            // Four shrinking lines form the arrow. On a button 40 wide and 20 high the centre is
            // (30, 10): the first line runs from x = 34 to 26 at y = 7, the last from 31 to 29 at
            // y = 10.
            for (int k = 0; k < 4; ++k) {
                dc.MoveTo(cx + 4 - k, cy - 3 + k);
                dc.LineTo(cx - 4 + k, cy - 3 + k);
            }
        });
        return;
    }
}

void CDisplayColorDlg::RefreshButtons() {
    for (int i = 0; i < kColorCount; ++i) PaintColorButton(m_colors[i], kButtonIds[i]);
}

// The colour is a reference into m_colors, so OK in the chooser changes the dialog's copy and
// repaints the button, while the global waits for acceptance. Cancel leaves both as they were.
void CDisplayColorDlg::ChooseColor(COLORREF& colour, UINT button) {
    CColorDialog dlg(colour, CC_FULLOPEN | CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK) return;
    colour = dlg.GetColor();
    PaintColorButton(colour, button);
}

void CDisplayColorDlg::OnColorButton(UINT id) {
    for (int i = 0; i < kColorCount; ++i)
        if (kButtonIds[i] == id) ChooseColor(m_colors[i], id);
}

void CDisplayColorDlg::OnLinkLineColorSwitch() {
    // The member is flipped, not read from the check box, so the two must start equal and be
    // changed together, as OnDefault does.
    m_bStitchLinkLineCol = m_bStitchLinkLineCol ? 0 : 1;
    if (CWnd* button = GetDlgItem(kIdLinkLineColor)) button->EnableWindow(m_bStitchLinkLineCol ? TRUE : FALSE);
}

void CDisplayColorDlg::OnDefault() {
    // On a black design the defaults are inverted, as the display resets them.
    const CDrawingView* view = GetActiveDrawingView();
    const CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    // A colour value of 0 is black. Without an active view or document the defaults are used
    // uninverted.
    const bool black = doc && doc->m_header.m_window.color == 0;
    for (int i = 0; i < kColorCount; ++i) {
        // The address of the global tells which colour's default is wanted; the result goes to the
        // copy only, so Cancel can still undo the reset.
        const COLORREF value = DefaultDisplayColor(DisplayColor(i));
        m_colors[i] = black ? InvertColor(value) : value;
    }
    m_bStitchLinkLineCol = 0;
    CheckDlgButton(kIdLinkLineSwitch, BST_UNCHECKED);
    if (CWnd* button = GetDlgItem(kIdLinkLineColor)) button->EnableWindow(FALSE);
    RefreshButtons();
}

// ---------------------------------------------------------------- machine

namespace {
// Both precisions are compared with ==, which works for values set from the same literals but not
// for computed ones: 0.3 - 0.2 does not equal 0.1 in a double.
constexpr double kFinePrecision = 0.04;
constexpr double kTenthPrecision = 0.1;

CString SelectedText(const CComboBox& list) {
    CString text;
    const int at = list.GetCurSel();
    if (at >= 0) list.GetLBText(at, text);
    return text;
}

// An empty or unknown text selects the first entry, so a filled list does not stay without a
// selection.
void SelectText(CComboBox& list, const CString& text) {
    const int at = text.IsEmpty() ? -1 : list.FindStringExact(-1, text);
    list.SetCurSel(at >= 0 ? at : 0);
}
}  // namespace

BEGIN_MESSAGE_MAP(CSetMachineDlg, CBaseDialog)
ON_CBN_SELCHANGE(CSetMachineDlg::kIdMachineType, &CSetMachineDlg::OnMachineTypeChange)
ON_CBN_SELCHANGE(CSetMachineDlg::kIdDataFormat, &CSetMachineDlg::OnFormatChange)
ON_CBN_SELCHANGE(CSetMachineDlg::kIdPrecision, &CSetMachineDlg::OnPrecisionChange)
END_MESSAGE_MAP()

CSetMachineDlg::CSetMachineDlg(CWnd* pParent) : CBaseDialog(IDD, pParent) { m_machine.SetDefaults(); }

void CSetMachineDlg::DoDataExchange(CDataExchange* pDX) {
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdDataFormat, m_comboFormat);
    DDX_Control(pDX, kIdMachineType, m_comboType);
    DDX_Control(pDX, kIdPrecision, m_comboPrecision);
}

BOOL CSetMachineDlg::OnInitDialog() {
    // The data exchange started by the base class attaches the three combo boxes, so they can be
    // filled only after this call.
    CBaseDialog::OnInitDialog();
    m_params.SelectPexFormat();
    // Copied after SelectPexFormat so that m_machine starts from the parameters as that call
    // leaves them.
    m_machine = m_params.machine;
    m_comboType.ResetContent();
    m_comboType.AddString(GetQuiltMachineTypeName(0));
    m_comboType.AddString(GetQuiltMachineTypeName(1));
    const int type = m_params.quilting.MacType;
    // A type other than 0 or 1 leaves the list without a selection.
    m_comboType.SetCurSel(type == 0 || type == 1 ? type : -1);
    FillFormatList();
    FillPrecisionList();
    return TRUE;
}

// Goes from precision back to type: 0.04 selects type 0 and 0.1 type 1, while another precision
// keeps the stored type. OnInitDialog shows the stored type without this step.
void CSetMachineDlg::FillMachineTypeList() {
    m_comboType.ResetContent();
    m_comboType.AddString(GetQuiltMachineTypeName(0));
    m_comboType.AddString(GetQuiltMachineTypeName(1));
    if (m_params.machine.dPrecision == kFinePrecision) m_params.quilting.MacType = 0;
    else if (m_params.machine.dPrecision == kTenthPrecision) m_params.quilting.MacType = 1;
    const int type = m_params.quilting.MacType;
    m_comboType.SetCurSel(type == 0 || type == 1 ? type : -1);
}

void CSetMachineDlg::FillFormatList() {
    m_comboFormat.ResetContent();
    CStringArray filters;
    // The entries follow the machine type in m_machine, whereas the selection comes from the
    // format in m_params.
    AddMachineFileFilter(m_machine.nType, filters);
    for (int i = 0; i < filters.GetSize(); ++i) m_comboFormat.AddString(filters[i]);
    m_params.SelectPexFormat();
    SelectText(m_comboFormat, GetFileTypeFilterText(m_params.machine.nDataFormat));
}

void CSetMachineDlg::FillPrecisionList() {
    m_comboPrecision.ResetContent();
    CStringArray names;
    GetPrecisionNames(names);
    for (int i = 0; i < names.GetSize(); ++i) m_comboPrecision.AddString(names[i]);
    m_params.SelectPexFormat();
    CString name;
    // Relies on the order of the names, the 0.04 precision first and 0.1 second. Another precision
    // leaves the name empty, so SelectText shows the first entry without changing dPrecision.
    if (names.GetSize() > 1 && m_params.machine.dPrecision == kFinePrecision) name = names[0];
    else if (names.GetSize() > 1 && m_params.machine.dPrecision == kTenthPrecision) name = names[1];
    SelectText(m_comboPrecision, name);
}

void CSetMachineDlg::OnMachineTypeChange() {
    m_machine.nType = kMachineQuilting;
    m_machine.nDataFormat = kFilePEX;
    const CString text = SelectedText(m_comboType);
    if (text.IsEmpty()) return;
    m_params.quilting.MacType =
        static_cast<signed char>(text == GetQuiltMachineTypeName(0) ? 0 : text == GetQuiltMachineTypeName(1) ? 1 : -1);
    m_params.ApplyMacTypePrecision();
    // Shows the precision that the new type has just brought. Selecting an entry from code sends
    // no CBN_SELCHANGE, so the handlers do not set each other off in a circle.
    FillPrecisionList();
}

void CSetMachineDlg::OnFormatChange() {
    const int code = MachineFilterToTypeCode(SelectedText(m_comboFormat));
    // Only these two formats are taken over; with another choice the stored format stays.
    if (code == kFilePEX || code == kFileDST) m_params.machine.nDataFormat = code;
    m_params.SelectPexFormat();
    FillPrecisionList();
    // Reads back the entry that the refilled list has selected, so the stored precision agrees
    // with the one shown. A name that yields no positive value changes nothing.
    const double mm = PrecisionNameToMM(SelectedText(m_comboPrecision));
    if (mm > 0) m_params.machine.dPrecision = mm;
}

void CSetMachineDlg::OnPrecisionChange() {
    const double mm = PrecisionNameToMM(SelectedText(m_comboPrecision));
    if (mm > 0) m_params.machine.dPrecision = mm;
    m_params.SelectPexFormat();
    // The opposite direction to OnMachineTypeChange: here the precision decides the type, so the
    // type list is refilled last, once the new precision is stored.
    FillMachineTypeList();
}
