/*
 * Collects what is needed to store a letter in a library: library name, character, base point,
 * reference size and spacing. ProposeValues fills the members first and OnInitDialog shows them;
 * afterwards typing (through TakeValues) and clicks in the preview change the members, and
 * GetRefRectPoints turns them into the rectangle that DrawPreview shows. The members hold
 * millimetres, the letter's box design units, with y growing downward. m_bReady is 0 while code
 * fills the edits, so that their change messages are not taken for typing. OnOK writes the name
 * and code into the letter itself, and WindowedSaveLetterDialog carries the results to the
 * lettering.
 */
#include "ui/dialogs/savesatinletterdlg.h"

#include <cmath>
#include <string>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "lettering/charcode.h"
#include "lettering/facelist.h"
#include "lettering/word.h"
#include "objects/curves/polyline.h"
#include "platform/base/collections.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "view/objectlistview.h"

namespace {
constexpr int kIdLetter = 1042;
constexpr int kIdLibrary = 1041;
constexpr int kIdLibraryList = 1089;
constexpr int kIdPreview = 1081;
constexpr int kIdBaseX = 1181;
constexpr int kIdBaseY = 1182;
constexpr int kIdRefWidth = 1183;
constexpr int kIdRefHeight = 1184;
constexpr int kIdActualWidth = 1185;
constexpr int kIdActualHeight = 1186;
constexpr int kIdSpacing = 1187;
constexpr double kBaseLimit = 1000.0;  // mm either way
constexpr double kRefSizeMin = 1.0;    // mm
constexpr double kRefSizeMax = 1000.0;
constexpr int kMaxSpacing = 100;
constexpr UINT kIdSaveFailed = 3728;     // "存放到字母库失败!"
constexpr UINT kIdNotInCharset = 61851;  // the typed character has no GBK code
constexpr COLORREF kLetterColour = RGB(255, 0, 0);
constexpr COLORREF kRectColour = RGB(0, 255, 0);

double RoundToHundredths(double v) { return std::round(v * 100.0) / 100.0; }

// The factor that brings a reference size to the letter's, when they differ
// by more than a tenth and the factor is sane; 0 otherwise.
double ScaleBetween(double letter, double reference) {
    if (letter <= 0.0 || reference <= 0.0) return 0.0;
    const double k = std::fabs(letter / reference);
    // A 20 mm letter against a 10 mm reference gives 2. At 10.5 mm the ratio is 1.05, inside the
    // tenth, so the answer is 0, which the callers read as "leave the sizes alone".
    return std::fabs(k - 1.0) > 0.1 && k > 0.01 && k < 1000.0 ? k : 0.0;
}

// The windowed dialog as the lettering's save interface.
class WindowedSaveLetterDialog : public ISaveLetterDialog {
public:
    bool Run(CWord& cell, SaveLetterValues& values) override {
        CSaveSatinLetterDlg dlg(AfxGetMainWnd());
        dlg.m_pLetter = &cell;
        // OnOK overwrites the cell's face and code, so both are remembered before the dialog runs.
        // The values are filled only after OK, while the restoring below happens after Cancel as
        // well.
        const CString face = cell.m_font.face;
        const int code = cell.m_nCode;
        const bool ok = dlg.DoModal() == IDOK;
        if (ok) {
            values.face = cell.m_font.face;
            values.code = cell.m_nCode;
            values.refX = dlg.m_dBaseX;
            values.refY = dlg.m_dBaseY;
            values.refWidth = dlg.m_dRefWidth;
            values.refHeight = dlg.m_dRefHeight;
            values.spacing = dlg.m_nSpacing;
        }
        // The lettering sets the cell's face and code itself from the values.
        cell.m_font.face = face;
        cell.m_nCode = code;
        return ok;
    }
};
}  // namespace

BEGIN_MESSAGE_MAP(CSaveSatinLetterDlg, CBaseDialog)
ON_LBN_SELCHANGE(kIdLibraryList, &CSaveSatinLetterDlg::OnLibraryChosen)
ON_EN_CHANGE(kIdBaseX, &CSaveSatinLetterDlg::OnValueChanged)
ON_EN_CHANGE(kIdBaseY, &CSaveSatinLetterDlg::OnValueChanged)
ON_EN_CHANGE(kIdRefWidth, &CSaveSatinLetterDlg::OnValueChanged)
ON_EN_CHANGE(kIdRefHeight, &CSaveSatinLetterDlg::OnValueChanged)
ON_EN_CHANGE(kIdSpacing, &CSaveSatinLetterDlg::OnValueChanged)
END_MESSAGE_MAP()

CSaveSatinLetterDlg::CSaveSatinLetterDlg(CWnd* pParent) : CBaseDialog(IDD, pParent) {}

// Only the two names and the spacing pass through here; the four millimetre values travel by
// SetValue and TakeValues. A spacing outside 0 to 100 makes UpdateData fail, which keeps OnOK from
// closing the dialog.
void CSaveSatinLetterDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kIdLetter, m_strLetter);
    DDX_Text(pDX, kIdLibrary, m_strLibrary);
    DDX_Text(pDX, kIdSpacing, m_nSpacing);
    DDV_MinMaxInt(pDX, m_nSpacing, 0, kMaxSpacing);
}

// Tries three sources for the base line in turn: the letter's own library record, the origin it
// was placed at, and a fresh glyph of the same installed face. If none serves, the base line stays
// at the bottom of the box. Needs m_pLetter to be set.
void CSaveSatinLetterDlg::ProposeValues() {
    CWord& letter = *m_pLetter;
    const RECT& box = letter.m_header.bounds;
    const double boxHeight = (box.bottom - box.top) * g_dDesignUnitMM;
    const double h = letter.m_font.size;
    m_strLibrary = letter.m_font.face;
    m_strLetter = GbkCodeToUtf8(letter.m_nCode).c_str();
    m_dBaseX = 0.0;
    // The base point is measured from the top-left corner of the box, so a y equal to the box
    // height puts it on the bottom edge.
    m_dBaseY = boxHeight;
    m_dRefWidth = (box.right - box.left) * g_dDesignUnitMM;
    m_dRefHeight = boxHeight;
    FontLibRecordHeader record;
    if (letter.ReadOwnRecordHeader(record)) {
        // The record keeps the box relative to the base point.
        m_dBaseX = -record.left * g_dDesignUnitMM;
        m_dBaseY = record.negTop * g_dDesignUnitMM;
        m_dRefWidth = record.refWidth * g_dDesignUnitMM;
        m_dRefHeight = record.refHeight * g_dDesignUnitMM;
        m_nSpacing = record.spacing;
        // Brings the record's size to that of the letter. With a record height of 10 mm, width 8
        // and base y 9, a letter of size 20 gives k = 2, so the base y becomes 18, the height 20
        // and the width 16.
        if (const double k = ScaleBetween(h, m_dRefHeight); k > 0.0 && m_dRefHeight != h) {
            m_dBaseY = RoundToHundredths(k * m_dBaseY);
            m_dRefHeight = RoundToHundredths(k * m_dRefHeight);
            m_dRefWidth = RoundToHundredths(k * m_dRefWidth);
        }
        return;
    }
    // Without a record the reference height is the font size, no longer the height of the box; the
    // width stays that of the box.
    m_dRefHeight = h;
    if (letter.m_bPlaced) {
        POINT base = {letter.m_nOriginX, letter.m_nOriginY};
        // The glyph matrix carries the origin into the coordinates of the box. It is accepted only
        // if it lies between the top and bottom edges, both included; otherwise the probe below is
        // tried.
        TransformPoint(base, letter.m_mxGlyph);
        if (base.y >= box.top && base.y <= box.bottom) {
            m_dBaseY = (base.y - box.top) * g_dDesignUnitMM;
            return;
        }
    }
    if (FindInstalledFace(letter.m_font.face) >= 0) {
        TextFontSpec font;
        font.face = letter.m_font.face;
        // The probe is the same character in a plain font spec that takes over only the face. Its
        // base line is taken to be y = 0, so -top is the distance from the top of its box down to
        // the base line.
        const CWord probe(letter.m_nCode, font);
        const RECT& p = probe.m_header.bounds;
        m_dBaseY = -p.top * g_dDesignUnitMM;
        if (const double k = ScaleBetween(boxHeight, (p.bottom - p.top) * g_dDesignUnitMM); k > 0.0) {
            m_dBaseY = k * m_dBaseY;
            m_dRefHeight = RoundToHundredths(k * m_dRefHeight);
        }
    }
}

BOOL CSaveSatinLetterDlg::OnInitDialog() {
    m_bReady = 0;
    // Must come before the base class's OnInitDialog, whose data exchange shows the library name,
    // character and spacing proposed here.
    if (m_pLetter) ProposeValues();
    const struct {
        int id;
        CGeneralEditDlg* edit;
        double minimum, maximum;
    } edits[] = {{kIdBaseX, &m_edBaseX, -kBaseLimit, kBaseLimit},
                 {kIdBaseY, &m_edBaseY, -kBaseLimit, kBaseLimit},
                 {kIdRefWidth, &m_edRefWidth, kRefSizeMin, kRefSizeMax},
                 {kIdRefHeight, &m_edRefHeight, kRefSizeMin, kRefSizeMax}};
    // The numeric edits get their limits before any value is set; the spin step of 0.01 matches
    // their two decimals.
    for (const auto& e : edits) {
        ReplaceDlgItemWithEdit(this, e.id, *e.edit);
        e.edit->SetLimits(e.minimum, e.maximum, 2);
        e.edit->m_dSpinStep = 0.01;
    }
    CBaseDialog::OnInitDialog();
    m_stPreview.SubclassDlgItem(kIdPreview, this);
    m_edSpacing.SubclassDlgItem(kIdSpacing, this);
    m_lbLibraries.SubclassDlgItem(kIdLibraryList, this);
    for (const CString& name : ListFontLibraries()) m_lbLibraries.AddString(name);
    m_lbLibraries.SelectString(-1, m_strLibrary);
    // These calls change the edits' text while m_bReady is still 0, so OnValueChanged ignores the
    // messages they cause and the proposed values stay as computed.
    m_edBaseX.SetValue(m_dBaseX);
    m_edBaseY.SetValue(m_dBaseY);
    m_edRefWidth.SetValue(m_dRefWidth);
    m_edRefHeight.SetValue(m_dRefHeight);
    CString actual = "0.00";
    if (m_pLetter) actual.Format("%.2f", (m_pLetter->m_header.bounds.right - m_pLetter->m_header.bounds.left) * g_dDesignUnitMM);
    SetDlgItemText(kIdActualWidth, actual);
    if (m_pLetter) actual.Format("%.2f", (m_pLetter->m_header.bounds.bottom - m_pLetter->m_header.bounds.top) * g_dDesignUnitMM);
    SetDlgItemText(kIdActualHeight, actual);
    DrawPreview();
    m_bReady = 1;
    return TRUE;
}

void CSaveSatinLetterDlg::TakeValues() {
    // Half-typed or out-of-range text keeps the last good value; OK checks.
    double v = 0.0;
    if (m_edBaseX.ReadText(v)) m_dBaseX = v;
    if (m_edBaseY.ReadText(v)) m_dBaseY = v;
    if (m_edRefWidth.ReadText(v)) m_dRefWidth = v;
    if (m_edRefHeight.ReadText(v)) m_dRefHeight = v;
    const CString spacing = m_edSpacing.GetWindowText();
    double s = 0.0;
    // The spacing sits in a plain edit without limits of its own, so it is checked here: "12" is
    // taken, while "12.5" and "101" leave m_nSpacing as it was.
    if (stitchora::win::ParseDouble(spacing.c_str(), s) && s >= 0 && s <= kMaxSpacing && s == std::floor(s))
        m_nSpacing = static_cast<int>(s);
}

// If a design unit were 0.1 mm, a box at (100, 200) with base (5, 20) mm and reference size 30 x
// 20 mm would give (150, 400), (450, 400), (450, 200), (150, 200) and the first point again, which
// closes the outline. Width and height are rounded apart from the base point, so moving the base
// does not change the rectangle's size.
BOOL CSaveSatinLetterDlg::GetRefRectPoints(POINT points[5]) const {
    if (!m_pLetter) return FALSE;
    const RECT& box = m_pLetter->m_header.bounds;
    const POINT p = {box.left + RoundToNearest(m_dBaseX / g_dDesignUnitMM),
                     box.top + RoundToNearest(m_dBaseY / g_dDesignUnitMM)};
    const int w = RoundToNearest(m_dRefWidth / g_dDesignUnitMM);
    const int h = RoundToNearest(m_dRefHeight / g_dDesignUnitMM);
    points[0] = p;
    points[1] = POINT{p.x + w, p.y};
    points[2] = POINT{p.x + w, p.y - h};
    points[3] = POINT{p.x, p.y - h};
    points[4] = p;
    return TRUE;
}

void CSaveSatinLetterDlg::DrawPreview() {
    if (!m_stPreview.GetSafeHwnd()) return;
    CObList list;
    POINT corners[5];
    // Declared outside the condition because the list holds bare pointers: the polyline must live
    // until the thumbnail has been drawn. The list owns neither object and is emptied before the
    // polyline goes.
    std::unique_ptr<CPolyLine> rect;
    if (GetRefRectPoints(corners)) {
        rect = std::make_unique<CPolyLine>(corners, 5);
        list.AddTail(m_pLetter);
        list.AddTail(rect.get());
    }
    ThumbnailStyle style;
    style.colourMode = 0;
    // The head of the list is the letter, so it gets the highlight colour and the rectangle the
    // normal one. Without a letter the list is empty and there is nothing to highlight.
    style.highlighted = list.GetHeadPosition();
    style.background = RGB(0, 0, 0);
    style.highlight = kLetterColour;
    style.normal = kRectColour;
    CClientDC dc(this);
    ShowObjectListThumbnail(list, &m_stPreview, &m_bmpPreview, &dc, style);
    list.RemoveAll();
}

void CSaveSatinLetterDlg::OnLibraryChosen() {
    if (!m_bReady) return;
    const int at = m_lbLibraries.GetCurSel();
    if (at < 0) return;
    m_lbLibraries.GetText(at, m_strLibrary);
    // The edit has to follow the list, because OnOK reads the library name from the edit and not
    // from the list's selection.
    SetDlgItemText(kIdLibrary, m_strLibrary);
}

void CSaveSatinLetterDlg::OnValueChanged() {
    if (!m_bReady) return;
    TakeValues();
    DrawPreview();
}

void CSaveSatinLetterDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    CRect r;
    m_stPreview.GetWindowRect(&r);
    CPoint screen(point);
    ClientToScreen(&screen);
    POINT corners[5];
    // The hit test is done in screen coordinates, since the click comes in the dialog's
    // coordinates and the preview is a window of its own.
    if (m_bReady && r.PtInRect(screen) && GetRefRectPoints(corners)) {
        auto rect = std::make_unique<CPolyLine>(corners, 5);
        CObList list;
        list.AddTail(m_pLetter);
        list.AddTail(rect.get());
        POINT click{};
        // The conversion gets the same letter and rectangle that DrawPreview shows, as the scale
        // of the thumbnail depends on what is in the list.
        ThumbnailPointFromWindow(POINT{screen.x - r.left, screen.y - r.top}, click, list, &m_stPreview, 0, 0);
        list.RemoveAll();
        const RECT& box = m_pLetter->m_header.bounds;
        const POINT base = corners[0];
        bool changed = false;
        // Without this, setting the base x would run TakeValues, which would read the old base y
        // from its edit and overwrite the new one before it is shown.
        m_bReady = 0;
        // Ctrl wins when both keys are held. A width is taken only to the right of the base point
        // and a height only above it, where y is smaller, so neither can become zero or negative;
        // other clicks change nothing.
        if (nFlags & MK_CONTROL) {
            if (click.x > base.x) {
                m_dRefWidth = (click.x - base.x) * g_dDesignUnitMM;
                m_edRefWidth.SetValue(m_dRefWidth);
                changed = true;
            }
        } else if (nFlags & MK_SHIFT) {
            if (click.y < base.y) {
                m_dRefHeight = (base.y - click.y) * g_dDesignUnitMM;
                m_edRefHeight.SetValue(m_dRefHeight);
                changed = true;
            }
        } else {
            m_dBaseX = (click.x - box.left) * g_dDesignUnitMM;
            m_dBaseY = (click.y - box.top) * g_dDesignUnitMM;
            m_edBaseX.SetValue(m_dBaseX);
            m_edBaseY.SetValue(m_dBaseY);
            changed = true;
        }
        m_bReady = 1;
        if (changed) DrawPreview();
    }
    CBaseDialog::OnLButtonDown(nFlags, point);
}

void CSaveSatinLetterDlg::OnOK() {
    // The numeric edits check themselves as the focus leaves them; then the
    // names and the spacing go through the data exchange.
    m_bPermitOK = 1;
    // Enter can start OK while the focus is still in a number edit, whose check has then not run.
    // Moving the focus to the OK button forces that check before m_bPermitOK is read.
    if (CWnd* focus = CWnd::GetFocus(); dynamic_cast<CGeneralEditDlg*>(focus) && focus->GetParent() == this) {
        if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
    }
    if (!m_bPermitOK) return;
    if (!UpdateData(TRUE)) return;
    // Runs after the exchange has accepted the spacing, and brings the four millimetre members up
    // to date with their edits.
    TakeValues();
    m_strLibrary.Trim();
    // The name becomes a file name: only a bare name may name a library.
    if (!IsBareLibraryName(m_strLibrary)) {
        AfxMessageBox(LoadResString(kIdSaveFailed, 0), MB_ICONWARNING);
        GetDlgItem(kIdLibrary)->SetFocus();
        return;
    }
    // Zero stands for an empty character field, in which case the letter keeps the code it has.
    int code = 0;
    if (!m_strLetter.IsEmpty()) {
        int index = 0, ignored = 0;
        GetNextCharCode(m_strLetter, &index, &ignored);
        // Only the first character counts. The index is left on its last byte, so index + 1 is its
        // length: a character of three UTF-8 bytes ends at index 2 and gives a string of 3 bytes.
        code = Utf8CharToGbkCode(std::string(m_strLetter.c_str(), static_cast<size_t>(index + 1)));
        if (code <= 0) {
            AfxMessageBox(LoadResString(kIdNotInCharset, 0), MB_ICONWARNING);
            GetDlgItem(kIdLetter)->SetFocus();
            return;
        }
    }
    // Reached only when the name and the character have both passed, so a refused OK leaves the
    // letter untouched.
    if (m_pLetter) {
        m_pLetter->m_font.face = m_strLibrary;
        if (code > 0) m_pLetter->m_nCode = code;
    }
    EndDialog(IDOK);
}

void UseSaveLetterDialog() {
    // Static because only its address is registered and it has to outlive this call.
    static WindowedSaveLetterDialog dialog;
    if (!GetSaveLetterDialog()) SetSaveLetterDialog(&dialog);
}
