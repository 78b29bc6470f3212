/*
 * Runs the two property sheets for the ruler and grid settings and for the guide lines. Each sheet
 * copies its input into its page when constructed, lets the user edit the copies and takes them
 * over only when closed with OK. The ruler sheet leaves its results in its own members for the
 * caller to fetch. The guide-line page keeps a list of entries, each pairing a line of the layer
 * with an editable copy, and the sheet afterwards turns their marks into undoable document
 * changes. Positions of guide lines are shown in millimetres and held in design units.
 */
#include "view/gridsheets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/sheetstartpage.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "view/drawingview.h"

namespace {
constexpr char kRulerGridStartKey[] = "RulerGridSheet_nStartPage";
constexpr char kGuideLineStartKey[] = "GuidLineSheet_nStartPage";
// The sheets carry the names of the commands that open them.
constexpr UINT kIdRulerGridCommand = 32860;
// Both pages number their controls from 1001; the numbers need to be unique only within one
// dialog.
constexpr UINT kIdGuideLineCommand = 32866;
constexpr int kPromptPart = 1;

// Ruler and grid page controls.
constexpr int kIdUnitH = 1001;
constexpr int kIdUnitV = 1002;
constexpr int kIdOriginX = 1003;
constexpr int kIdOriginY = 1004;
constexpr int kIdShowGrid = 1005;
constexpr int kIdSnapGrid = 1006;
// The first radio button of its group: DDX_Radio exchanges the zero-based position within the
// group, which serves directly as the line style.
constexpr int kIdFirstLineStyle = 1007;
// Guide-line page controls.
constexpr int kIdLines = 1001;
// The kind is added to this number, giving 1002 for horizontal, 1003 for vertical and 1004 for
// slanted, so the buttons must stay consecutive and in the order of CGuideLine::Kind.
constexpr int kIdFirstKind = 1002;  // one radio button per kind
constexpr int kIdX = 1005;
constexpr int kIdY = 1006;
constexpr int kIdAngle = 1007;
constexpr int kIdAdd = 1008;
constexpr int kIdModify = 1009;
constexpr int kIdDelete = 1010;
constexpr int kIdSnapGuides = 1011;

// The combo boxes offer the unit codes from 0 to kUnitInch.
constexpr int kRulerUnitCount = kUnitInch + 1;
// Undo steps of the guide-line sheet: operation type, command, step name.
constexpr int kOpCreate = 1000;
constexpr int kOpEdit = 300;
constexpr int kOpDelete = 1004;
constexpr UINT kCmdDelete = 32902;
constexpr UINT kIdEditGuideLineName = 3957;

double MmOf(double design) { return design * g_dDesignUnitMM; }
double DesignOf(double mm) { return mm / g_dDesignUnitMM; }

// A number typed into an edit; false for anything else.
bool ReadNumber(CWnd* page, int id, double& out) {
    CString text;
    page->GetDlgItemText(id, text);
    const char* s = text;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    // strtod also accepts words such as "inf" and "nan", hence the finite test. An empty field
    // stops at its start and is refused.
    if (end == s || !std::isfinite(v)) return false;
    while (*end == ' ') ++end;
    // Only spaces may follow the number: "12.5 " is accepted, "12.5mm" is not. On failure out
    // keeps its value.
    if (*end) return false;
    out = v;
    return true;
}

void SetNumber(CWnd* page, int id, double v) {
    char text[64];
    // Two decimals are shown, so a value displayed and read back is rounded: 12.3456 returns as
    // 12.35.
    std::snprintf(text, sizeof text, "%.2f", v);
    page->SetDlgItemText(id, text);
}
}  // namespace

// ---- ruler and grid ----------------------------------------------------------------

BOOL CRulerGridPage::OnInitDialog() {
    // The lists must be filled before the base class call, which runs DoDataExchange and selects
    // entries by index. Names are added in code order, so that the index equals the unit code.
    for (int id : {kIdUnitH, kIdUnitV}) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
        if (!combo) continue;
        for (int unit = 0; unit < kRulerUnitCount; ++unit) combo->AddString(GetUnitName(unit));
    }
    return CPropertyPage::OnInitDialog();
}

void CRulerGridPage::DoDataExchange(CDataExchange* pDX) {
    DDX_CBIndex(pDX, kIdUnitH, m_nUnitH);
    DDX_CBIndex(pDX, kIdUnitV, m_nUnitV);
    DDX_Text(pDX, kIdOriginX, m_dOriginX);
    DDX_Text(pDX, kIdOriginY, m_dOriginY);
    DDX_Check(pDX, kIdShowGrid, m_bShow);
    DDX_Check(pDX, kIdSnapGrid, m_bSnap);
    DDX_Radio(pDX, kIdFirstLineStyle, m_nLineStyle);
}

CRulerGridSheet::CRulerGridSheet(CDrawingView* view, int hUnit, int vUnit, double originX, double originY,
                                 const CGrid* grid)
    : CPropertySheet(LoadResString(kIdRulerGridCommand, kPromptPart), view) {
    m_page.m_nUnitH = hUnit;
    m_page.m_nUnitV = vUnit;
    m_page.m_dOriginX = originX;
    m_page.m_dOriginY = originY;
    if (grid) {
        // Works on a clone, so the caller's grid stays untouched even after OK; the edited one is
        // m_pGrid.
        m_pGrid.reset(grid->Clone());
        m_page.m_bShow = grid->m_bShow;
        m_page.m_bSnap = grid->m_bSnap;
        m_page.m_nLineStyle = grid->m_nLineStyle;
    } else {
        m_pGrid = std::make_unique<CGrid>();
    }
    AddPage(&m_page);
    // The page must have been added by now, because the page count is passed along with the key.
    m_psh.nStartPage = StoredSheetStartPage(kRulerGridStartKey, GetPageCount());
}

INT_PTR CRulerGridSheet::DoModal() {
    const INT_PTR result = CPropertySheet::DoModal();
    // Stored before the result is examined, so the active page is remembered after a cancel too.
    StoreSheetStartPage(kRulerGridStartKey, GetActiveIndex());
    if (result != IDOK) return result;
    m_nUnitH = m_page.m_nUnitH;
    m_nUnitV = m_page.m_nUnitV;
    m_dOriginX = m_page.m_dOriginX;
    m_dOriginY = m_page.m_dOriginY;
    m_pGrid->m_bShow = m_page.m_bShow;
    m_pGrid->m_bSnap = m_page.m_bSnap;
    m_pGrid->m_nLineStyle = m_page.m_nLineStyle;
    return result;
}

// ---- guide lines -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGuidLinePage, CPropertyPage)
ON_BN_CLICKED(kIdAdd, &CGuidLinePage::OnAdd)
ON_BN_CLICKED(kIdModify, &CGuidLinePage::OnModify)
ON_BN_CLICKED(kIdDelete, &CGuidLinePage::OnDelete)
ON_LBN_SELCHANGE(kIdLines, &CGuidLinePage::OnSelectLine)
END_MESSAGE_MAP()

BOOL CGuidLinePage::OnInitDialog() {
    // The base class call comes first; the entries were already loaded by the sheet's constructor,
    // so the list can be filled right away.
    const BOOL focus = CPropertyPage::OnInitDialog();
    CheckRadioButton(kIdFirstKind, kIdFirstKind + CGuideLine::kSlanted, kIdFirstKind);
    FillList();
    return focus;
}

void CGuidLinePage::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, kIdSnapGuides, m_bSnap); }

// Rebuilds the list and m_rows together. Deleted entries are left out, so rows and entries drift
// apart: with entry 1 of three deleted, m_rows is {0, 2} and row 1 means entry 2. This requires a
// list box that does not sort. The selection is lost on every call.
void CGuidLinePage::FillList() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kIdLines));
    if (!list) return;
    list->ResetContent();
    m_rows.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.deleted) continue;
        const CGuideLine& l = *e.line;
        CString kind;
        // The caption of the matching radio button names the kind, so the list follows the
        // dialog's language; an unknown kind gets no name.
        if (l.m_nKind >= CGuideLine::kHorizontal && l.m_nKind <= CGuideLine::kSlanted)
            GetDlgItemText(kIdFirstKind + l.m_nKind, kind);
        char text[160];
        std::snprintf(text, sizeof text, "%s  %.2f, %.2f  %.0f", static_cast<const char*>(kind), MmOf(l.m_x),
                      MmOf(l.m_y), l.m_angle);
        list->AddString(text);
        m_rows.push_back(static_cast<int>(i));
    }
}

// Null when no row is selected. The pointer goes into m_entries, so it must not be kept across an
// OnAdd, which may reallocate the vector.
CGuidLinePage::Entry* CGuidLinePage::SelectedEntry() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kIdLines));
    const int row = list ? list->GetCurSel() : -1;
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? &m_entries[static_cast<size_t>(m_rows[row])] : nullptr;
}

// All three numbers are read before the line is touched, so refused input leaves it unchanged;
// OnModify depends on that, as it passes the entry's own copy. The angle must be a valid number
// even for kinds that ignore it.
bool CGuidLinePage::ReadFields(CGuideLine& line) {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    for (auto [id, value] : {std::pair{kIdX, &x}, std::pair{kIdY, &y}, std::pair{kIdAngle, &angle}}) {
        if (ReadNumber(this, id, *value)) continue;
        // Puts the focus on the first field that could not be read.
        GotoDlgCtrl(GetDlgItem(id));
        return false;
    }
    line.m_nKind = GetCheckedRadioButton(kIdFirstKind, kIdFirstKind + CGuideLine::kSlanted) - kIdFirstKind;
    // With no button checked the call above returns 0, which makes the kind -1002; the line is
    // then horizontal.
    if (line.m_nKind < CGuideLine::kHorizontal || line.m_nKind > CGuideLine::kSlanted) line.m_nKind = 0;
    line.m_x = DesignOf(x);
    line.m_y = DesignOf(y);
    line.m_angle = line.m_nKind == CGuideLine::kVertical ? 90.0 : FoldAngle(angle);
    if (line.m_nKind == CGuideLine::kHorizontal) line.m_angle = 0.0;
    return true;
}

void CGuidLinePage::ShowFields(const CGuideLine& line) {
    if (line.m_nKind >= CGuideLine::kHorizontal && line.m_nKind <= CGuideLine::kSlanted)
        CheckRadioButton(kIdFirstKind, kIdFirstKind + CGuideLine::kSlanted, kIdFirstKind + line.m_nKind);
    SetNumber(this, kIdX, MmOf(line.m_x));
    SetNumber(this, kIdY, MmOf(line.m_y));
    SetNumber(this, kIdAngle, line.m_angle);
}

void CGuidLinePage::OnAdd() {
    auto line = std::make_unique<CGuideLine>();
    if (!ReadFields(*line)) return;
    // A null original marks a line the document does not have yet.
    m_entries.push_back({nullptr, std::move(line), true, false});
    FillList();
}

void CGuidLinePage::OnModify() {
    Entry* e = SelectedEntry();
    if (!e || !ReadFields(*e->line)) return;
    e->changed = true;
    FillList();
}

void CGuidLinePage::OnDelete() {
    // The entry is only marked, since ApplyChanges still needs its original to delete the line
    // from the document.
    if (Entry* e = SelectedEntry()) e->deleted = true;
    FillList();
}

void CGuidLinePage::OnSelectLine() {
    if (const Entry* e = SelectedEntry()) ShowFields(*e->line);
}

CGuidLineSheet::CGuidLineSheet(CDrawingView* view, CLayer* guideLayer, int snapToGuideLines)
    : CPropertySheet(LoadResString(kIdGuideLineCommand, kPromptPart), view), m_bSnap(snapToGuideLines), m_pView(view) {
    m_page.m_bSnap = snapToGuideLines;
    if (guideLayer) {
        for (POSITION pos = guideLayer->m_objects.GetHeadPosition(); pos;) {
            auto* line = dynamic_cast<CGuideLine*>(guideLayer->m_objects.GetNext(pos));
            // The page edits the clone, so cancelling leaves the layer as it was. The original
            // pointer is not owned and must stay valid until ApplyChanges has run.
            if (line) m_page.m_entries.push_back({line, std::unique_ptr<CGuideLine>(line->Clone()), false, false});
        }
    }
    AddPage(&m_page);
    m_psh.nStartPage = StoredSheetStartPage(kGuideLineStartKey, GetPageCount());
}

INT_PTR CGuidLineSheet::DoModal() {
    const INT_PTR result = CPropertySheet::DoModal();
    StoreSheetStartPage(kGuideLineStartKey, GetActiveIndex());
    if (result == IDOK) {
        m_bSnap = m_page.m_bSnap;
        ApplyChanges();
    }
    return result;
}

// Carries out each marked entry under an undo context of its own. Deletion is tested first, so a
// line both modified and deleted is simply deleted.
void CGuidLineSheet::ApplyChanges() {
    CDrawingDoc* doc = m_pView ? m_pView->GetDrawingDoc() : nullptr;
    if (!doc) return;
    for (CGuidLinePage::Entry& e : m_page.m_entries) {
        if (e.deleted && e.original) {
            doc->SetUndoContext(1, kOpDelete, kCmdDelete);
            doc->DeleteGuideLine(e.original);
        } else if (!e.deleted && e.original && e.changed) {
            doc->SetUndoContext(1, kOpEdit, 0);
            doc->SetUndoName(LoadResString(kIdEditGuideLineName, 0));
            // The entry keeps ownership of the edited copy here, unlike in the case of an added
            // line.
            doc->ModifyGuideLine(e.original, e.line.get());
        } else if (!e.deleted && !e.original) {
            doc->SetUndoContext(1, kOpCreate, 0);
            // On success the document owns the line, so the entry must let go of it or it would be
            // freed twice; on failure the entry still frees it.
            if (doc->AddGuideLine(e.line.get(), 0)) e.line.release();
        } else {
            // Reached by untouched lines and by lines added and deleted again in the same session;
            // neither concerns the document.
            continue;
        }
        // Resets the context after each change, so that it does not carry over to later
        // operations.
        doc->SetUndoContext(0, 0, 0);
    }
    doc->UpdateAllViews(nullptr);
}
