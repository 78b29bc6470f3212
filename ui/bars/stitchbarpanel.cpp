/*
 * Turns an object's guide list into a numbered list of elements and lets the user move, size,
 * scale and turn the chosen one through edits on the property bar. Create builds the bar items in
 * a fixed order and Update refills the same controls for another object; both rely on
 * SelectElement to set the current element and pattern that later steps read. The chosen index
 * survives these calls, while the element and pattern pointers lead into the object's lists and
 * are looked up again. Notifications enter at OnControlNotify, and the apply methods check the
 * typed text and pass a change to ChangeElement, which copies the object first for undo. With
 * enable 0 the page serves a tool's default: the list holds texture kinds and the choice goes to
 * the main frame's parameters. m_bReady and m_bDestroying keep handlers quiet while controls are
 * being filled or torn down.
 */
#include "ui/bars/stitchbarpanel.h"

#include <cmath>
#include <memory>

#include "document/objectparamset.h"
#include "geometry/matrix.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/docview.h"
#include "shell/mainframe.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/shapebarpanel.h"
#include "ui/bars/twopagepanel.h"
#include "view/drawingview.h"

namespace {

constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16;
constexpr int kPairWidth = 83, kRotateWidth = 68, kDropHeight = 120;
constexpr int kElementLabelWidth = 54, kElementWidth = 90, kGraphicLabelWidth = 30, kGraphicWidth = 72;
constexpr int kSheetButtonWidth = 16, kSheetButtonHeight = 14;
// The rotation limit is in degrees, so 3600000 allows 10000 full turns either way.
constexpr double kPlaceDivisor = 10, kScaleDivisor = 0.2, kScaleMaximum = 99999, kRotateLimit = 3600000;

// Roles of a stitch object's guides that are elements, and their names.
constexpr int kRoleVectorTexture = 16, kRoleSatinTexture = 17;
constexpr int kRolePattern = 700, kRoleBitmapPattern = 701, kRoleSlant = 703, kRoleMotif = 704;
struct ElementRole {
    int role;
    UINT name;
};
// A row's index is also its counter in FillElementList. Pattern and bitmap pattern share a name
// but are separate rows, so each is numbered from 1 by itself. The row order does not affect the
// list, which follows the object's guides.
constexpr ElementRole kElementRoles[] = {
    {kRoleOutline, 3788}, {kRoleVectorTexture, 3787}, {kRoleSatinTexture, 3789}, {kRolePattern, 3791},
    {kRoleBitmapPattern, 3791}, {kRoleSlant, 3790}, {kRoleMotif, 4042},
};
// The texture kinds a tool's default object may take.
constexpr UINT kTextureKinds[] = {2387, 2816, 2817, 2818, 2819};

// Gives -1 for a null guide or one without a style; no table row has that role, so such a guide
// never counts as an element.
int RoleOf(const CObject* guide) {
    const ObjectStyle* style = guide ? GetObjectRoleField(guide) : nullptr;
    return style ? style->role : -1;
}

int ElementRoleIndex(int role) {
    for (int i = 0; i < static_cast<int>(std::size(kElementRoles)); ++i)
        if (kElementRoles[i].role == role) return i;
    return -1;
}

bool IsElement(const CObject* guide) { return ElementRoleIndex(RoleOf(guide)) >= 0; }

// Guides of these roles can carry a patternLink into the object's pattern list. SelectElement
// follows that link and RemoveElementAt uses the same test to decide which patterns are still in
// use, so a new pattern role must be added here as well as in the table.
bool IsPatternArea(int role) {
    return role == kRolePattern || role == kRoleBitmapPattern || role == kRoleSlant || role == kRoleMotif;
}

// The list is the object's own, not a copy: removing a guide from it changes the object. A null
// object gives a null list, which callers test for.
CObList* GuidesOf(CObject* object) {
    return object ? static_cast<CObList*>(GetObjectPart(object, kPartGuides)) : nullptr;
}
CObList* PatternsOf(CObject* object) {
    return object ? static_cast<CObList*>(GetObjectPart(object, kPartPatterns)) : nullptr;
}

}  // namespace

CStitchBarPanel::CStitchBarPanel(CPropertyBar* bar, std::vector<UINT> ids) : m_pBar(bar), m_ids(std::move(ids)) {
    // Missing ids are padded with 0 so that Id can index any position. OnControlNotify rejects id
    // 0 first, which keeps a padded place from matching a notification.
    m_ids.resize(kIdCount, 0);
    m_header.centreX = m_header.centreY = 0;
    m_header.bounds = RECT{0, 0, 0, 0};
}

CStitchBarPanel::~CStitchBarPanel() {
    // A panel that is still ready calls its bar from here to save the state, so the bar has to
    // outlive the panel.
    DestroyControls();
    for (CBitmap* b : {&m_bmpElement, &m_bmpGraphic, &m_bmpSize, &m_bmpRotate, &m_bmpMirrorH, &m_bmpMirrorV,
                       &m_bmpDelete})
        b->DeleteObject();
}

// Stores bare pointers and takes no ownership. The element and pattern still refer to the former
// object afterwards, so ClearElement must follow before anything reads them, as Create and Refresh
// see to.
void CStitchBarPanel::Take(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    m_pView = view;
    m_pFrame = mainFrame;
    m_bEnable = enable;
    m_pObject = object;
}

// Leaves m_nElement alone on purpose: Refresh uses the old index to choose the same place in the
// next object's list.
void CStitchBarPanel::ClearElement() {
    m_bNotOutline = m_bPatternArea = m_bEmptyCurve = 0;
    m_pElement = nullptr;
    m_pPattern = nullptr;
    m_nElementType = m_nPatternType = -1;
}

// ---- building ----

int CStitchBarPanel::AddElementGroup() {
    CPropertyBar& b = *m_pBar;
    if (!b.AddLabel(2, LoadResString(kElementLabel, 0), m_stcElement, kElementLabelWidth, 1) ||
        !b.AddCombo(3, m_cmbElement, Id(kElement), kElementWidth, kDropHeight))
        return 0;
    // An object of the design lists its own elements; a tool's default lists the texture kinds
    // with the stored kind selected, or the first when the frame is not the main frame.
    if (m_bEnable) {
        m_cmbElement.SetFont(&b.SmallFont());
        FillElementList();
        if (m_cmbElement.GetCount() > 0) m_cmbElement.SetCurSel(0);
    } else {
        auto* frame = dynamic_cast<CMainFrame*>(m_pFrame);
        FillTextureKinds(frame ? frame->GetObjectParams().m_nStitchEleType : 0);
    }
    // The item number is set again before each separator, so the places that follow do not depend
    // on what AddSeparator leaves in the variable.
    int gap = 4;
    if (!b.AddSeparator(gap, 4) || !b.AddBitmapButton(5, m_btnElement, Id(kElementButton), kSheetButtonWidth,
                                                      kSheetButtonHeight))
        return 0;
    b.SetItemBitmap(kButtonBitmap, Id(kElementButton), 1, m_bmpElement);
    gap = 6;
    if (!m_bmpElement || !b.AddSeparator(gap, 2) ||
        !b.AddBitmapButton(7, m_btnDeleteElement, Id(kDelete), kSheetButtonWidth, kSheetButtonHeight))
        return 0;
    b.SetItemBitmap(kDeleteBitmap, Id(kDelete), 1, m_bmpDelete);
    return m_bmpDelete ? 1 : 0;
}

int CStitchBarPanel::AddGraphicGroup() {
    CPropertyBar& b = *m_pBar;
    if (!b.AddLabel(9, LoadResString(kGraphicLabel, 0), m_stcGraphic, kGraphicLabelWidth, 1) ||
        !b.AddCombo(10, m_cmbGraphic, Id(kGraphic), kGraphicWidth, kDropHeight))
        return 0;
    m_cmbGraphic.SetFont(&b.SmallFont());
    // Reads m_pElement, so Create has to call SelectElement before this group is added.
    ShowGraphicName();
    int gap = 11;
    if (!b.AddSeparator(gap, 4) ||
        !b.AddBitmapButton(12, m_btnGraphic, Id(kGraphicButton), kSheetButtonWidth, kSheetButtonHeight))
        return 0;
    b.SetItemBitmap(kButtonBitmap, Id(kGraphicButton), 1, m_bmpGraphic);
    return m_bmpGraphic ? 1 : 0;
}

int CStitchBarPanel::AddPositionGroup() {
    CPropertyBar& b = *m_pBar;
    // The starting values come from m_header, which Create fills from the chosen element just
    // before. With no element it keeps what it held, zeros in a new panel.
    if (!b.AddTwoLineLabel(14, m_stcX, m_stcY, "x:", "y:", 12, 1) ||
        !b.AddEditPairWithSpins(15, DesignToDisplayUnits(m_header.centreX, true),
                                DesignToDisplayUnits(m_header.centreY, true), m_editX, Id(kX), m_editY, Id(kY),
                                m_spinX, Id(kXSpin), m_spinY, Id(kYSpin), kPairWidth))
        return 0;
    m_editX.SetSpinDivisor(kPlaceDivisor);
    m_editY.SetSpinDivisor(kPlaceDivisor);
    int gap = 16;
    return b.AddSeparator(gap, 4);
}

int CStitchBarPanel::AddSizeGroup() {
    CPropertyBar& b = *m_pBar;
    if (!b.AddBitmapStatic(17, kSizeIcon, m_stcSize)) return 0;
    b.SetItemBitmap(kBitmapSize, kSizeIcon, 0, m_bmpSize);
    const RECT& r = m_header.bounds;
    if (!m_bmpSize || !b.AddEditPairWithSpins(18, DesignToDisplayUnitsInt(r.right - r.left, true),
                                              DesignToDisplayUnitsInt(r.bottom - r.top, true), m_editWidth, Id(kWidth),
                                              m_editHeight, Id(kHeight), m_spinWidth, Id(kWidthSpin), m_spinHeight,
                                              Id(kHeightSpin), kPairWidth))
        return 0;
    for (CEditEx* e : {&m_editWidth, &m_editHeight}) {
        e->SetSpinDivisor(kPlaceDivisor);
        e->SetMinimum(0);
    }
    int gap = 19;
    return b.AddSeparator(gap, 4);
}

int CStitchBarPanel::AddScaleGroup() {
    CPropertyBar& b = *m_pBar;
    // Percentages are relative to the element's present size, so both start at 100, meaning no
    // change.
    if (!b.AddEditPairWithSpins(20, 100, 100, m_editScaleX, Id(kScaleX), m_editScaleY, Id(kScaleY), m_spinScaleX,
                                Id(kScaleXSpin), m_spinScaleY, Id(kScaleYSpin), kPairWidth))
        return 0;
    for (CEditEx* e : {&m_editScaleX, &m_editScaleY}) {
        e->SetSpinDivisor(kScaleDivisor);
        e->SetMaximum(kScaleMaximum);
        e->SetMinimum(0);
    }
    int gap = 22;
    return b.AddTwoLineLabel(21, m_stcScaleX, m_stcScaleY, "%", "%", 12, 1) && b.AddSeparator(gap, 2);
}

int CStitchBarPanel::AddRotationGroup() {
    CPropertyBar& b = *m_pBar;
    if (!b.AddBitmapStatic(23, kRotateIcon, m_stcRotate)) return 0;
    b.SetItemBitmap(kBitmapRotate, kRotateIcon, 0, m_bmpRotate);
    // The angle is a turn to add, not a stored direction, so it starts at 0.
    if (!m_bmpRotate ||
        !b.AddHalfEditWithSpin(24, 0, m_editRotate, Id(kRotate), m_spinRotate, Id(kRotateSpin), kRotateWidth))
        return 0;
    m_editRotate.SetSpinDivisor(1);
    m_editRotate.SetMaximum(kRotateLimit);
    m_editRotate.SetMinimum(-kRotateLimit);
    int gap = 26;
    return b.AddTopLabel(25, m_stcDegree, "o", 0) && b.AddSeparator(gap, 4);
}

int CStitchBarPanel::Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    Take(view, object, mainFrame, enable);
    ClearElement();
    // Stays 0 until the last step has succeeded, so IsShown denies a page that stopped half-way,
    // while DestroyControls still removes the windows it left.
    m_bReady = 0;
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    CPropertyBar& b = *m_pBar;
    b.SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    // All 29 places, 0 to 28, start as placeholders apart from the button back to the own page.
    // The groups then fill them by fixed number, so inserting an item means renumbering the ones
    // after it in every later group.
    std::vector<UINT> items(kItemCount, CPropertyBar::kPlaceholder);
    items[0] = Id(kParam);
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(items.data(), kItemCount)) return 0;
    int gap = 1;
    if (!b.AddSeparator(gap, 8) || !AddElementGroup()) return 0;
    gap = 8;
    if (!b.AddSeparator(gap, 12)) return 0;
    // Has to stand between the element group and the graphic group: the groups from here on show
    // the name and measures of the element chosen now.
    m_nElementType = SelectElement(m_nElement);
    if (!AddGraphicGroup()) return 0;
    gap = 13;
    if (!b.AddSeparator(gap, 8)) return 0;
    // Copied before the position and size groups, which take their first values from m_header and
    // not from the element.
    if (const DrawObjectHeader* h = m_pElement ? GetObjectHeader(m_pElement) : nullptr) m_header = *h;
    if (!AddPositionGroup() || !AddSizeGroup() || !AddScaleGroup() || !AddRotationGroup()) return 0;
    if (!b.AddTwoButtons(27, m_btnMirrorH, Id(kMirrorH), m_btnMirrorV, Id(kMirrorV))) return 0;
    b.SetItemBitmap(kBitmapMirrorH, Id(kMirrorH), 1, m_bmpMirrorH);
    b.SetItemBitmap(kBitmapMirrorV, Id(kMirrorV), 1, m_bmpMirrorV);
    if (!m_bmpMirrorH || !m_bmpMirrorV) return 0;
    m_cmbGraphic.EnableWindow(enable ? TRUE : FALSE);
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(0);
    m_bReady = 1;
    return 1;
}

int CStitchBarPanel::Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    if (m_bDestroying) return 0;
    Take(view, object, mainFrame, enable);
    // Held at 0 while Refresh writes the controls. Setting a percentage edit to 100 raises
    // EN_CHANGE, and the percentage handlers ignore it as long as the flag is 0; otherwise filling
    // the page would look like typing.
    m_bReady = 0;
    Refresh();
    return 1;
}

void CStitchBarPanel::Refresh() {
    if (m_bDestroying) return;
    ClearElement();
    m_cmbElement.ResetContent();
    if (m_bEnable) {
        FillElementList();
        // An index the new list does not reach falls back to the first element. With three
        // entries, index 2 stays (3 < 3 is false) and index 3 becomes 0 (3 < 4).
        if (m_cmbElement.GetCount() < m_nElement + 1 || m_nElement < 0) m_nElement = 0;
        m_cmbElement.SetCurSel(m_nElement);
    } else {
        auto* frame = dynamic_cast<CMainFrame*>(m_pFrame);
        FillTextureKinds(frame ? frame->GetObjectParams().m_nStitchEleType : 0);
    }
    m_nElementType = SelectElement(m_nElement);
    ShowGraphicName();
    ShowElement();
    m_bReady = 1;
}

void CStitchBarPanel::ShowGraphicName() {
    // The combo holds just one entry, the current graphic's name, rebuilt on each call. Without
    // its window there is nothing to fill.
    if (!m_cmbGraphic.GetSafeHwnd()) return;
    ObjectInfo info;
    GetObjectInfo(m_pElement, info);
    m_cmbGraphic.ResetContent();
    m_cmbGraphic.AddString(info.name);
    m_cmbGraphic.SetCurSel(0);
}

int CStitchBarPanel::ShowElement() {
    if (m_bDestroying) return 0;
    if (const DrawObjectHeader* h = m_pElement ? GetObjectHeader(m_pElement) : nullptr) m_header = *h;
    ShowGraphicName();
    // The header is already refreshed at this point, so a call made before the edits exist still
    // succeeds and leaves the values ready for them.
    if (!m_editX.GetSafeHwnd()) return 1;
    const RECT& r = m_header.bounds;
    m_editX.SetValue(DesignToDisplayUnits(m_header.centreX, true));
    m_editY.SetValue(DesignToDisplayUnits(m_header.centreY, true));
    m_editWidth.SetValue(DesignToDisplayUnitsInt(r.right - r.left, true));
    m_editHeight.SetValue(DesignToDisplayUnitsInt(r.bottom - r.top, true));
    // Percentages and angle describe a change from the element as it is now, so they return to 100
    // and 0 whenever its values are shown; leaving the old figures would ask for the same change a
    // second time.
    m_editScaleX.SetWindowText("100");
    m_editScaleY.SetWindowText("100");
    m_editRotate.SetWindowText("0");
    return 1;
}

// ---- elements ----

void CStitchBarPanel::FillElementList() {
    CObList* guides = GuidesOf(m_pObject);
    if (!guides) return;
    // Numbers run separately for each role. Guides with the roles outline, motif, outline give
    // "1-" and "2-" before the outline name and "1-" before the motif name.
    int counts[std::size(kElementRoles)] = {};
    for (POSITION pos = guides->GetHeadPosition(); pos;) {
        const int i = ElementRoleIndex(RoleOf(guides->GetNext(pos)));
        // Guides that are no elements get no entry. SelectElement, IndexOfElement and
        // FindElementPosition skip them too, so an index counts elements and not guides.
        if (i < 0) continue;
        CString entry;
        entry.Format("%d-", ++counts[i]);
        m_cmbElement.AddString(entry + LoadResString(kElementRoles[i].name, 0));
    }
}

// The selection is the parameter set's element kind, the entry's index (not
// the guide role it stands for).
void CStitchBarPanel::FillTextureKinds(int selection) {
    // Only adds entries, so a list that was filled before must be emptied first, as Refresh does.
    // With five kinds the valid selections are 0 to 4.
    for (UINT id : kTextureKinds) m_cmbElement.AddString(LoadResString(id, 0));
    if (m_pBar) m_cmbElement.SetFont(&m_pBar->LabelFont());
    m_cmbElement.SetCurSel(selection);
}

int CStitchBarPanel::SelectElement(int index) {
    CObList* guides = GuidesOf(m_pObject);
    if (!guides || guides->IsEmpty()) return -1;
    int examined = 0, type = -1;
    // Every element passed on the way becomes current, so an index past the end settles on the
    // last one. With outline, a guide of no element role and motif, index 1 skips the middle guide
    // and stops at the motif; index 5 ends there as well. A negative index never enters the loop
    // and leaves the current element as it was.
    for (POSITION pos = guides->GetHeadPosition(); pos && examined < index + 1;) {
        CObject* guide = guides->GetNext(pos);
        type = GetObjectType(guide);
        const int role = RoleOf(guide);
        if (ElementRoleIndex(role) < 0) continue;
        ++examined;
        m_pElement = guide;
        // Clears what a pattern area earlier in the same walk has set, so the flags and the
        // pattern describe the last element reached and no former one.
        if (!IsPatternArea(role)) {
            m_bNotOutline = role == kRoleOutline ? 0 : 1;
            m_bPatternArea = m_bEmptyCurve = 0;
            m_pPattern = nullptr;
            m_nPatternType = -1;
            continue;
        }
        m_bNotOutline = m_bPatternArea = 1;
        m_bEmptyCurve = type == kTypeCurve && IsEmptyCurve(guide) ? 1 : 0;
        m_pPattern = nullptr;
        m_nPatternType = -1;
        const ObjectStyle* style = GetObjectRoleField(guide);
        CObList* patterns = PatternsOf(m_pObject);
        // patternLink is a position in this object's pattern list, so it holds only while that
        // pattern stays in the list. An area without a link keeps a null pattern and type -1.
        if (style && style->patternLink && patterns) {
            m_pPattern = patterns->GetAt(style->patternLink);
            m_nPatternType = GetPatternType(m_pPattern);
        }
    }
    return type;
}

int CStitchBarPanel::IndexOfElement(POSITION guide) const {
    CObList* guides = GuidesOf(m_pObject);
    if (!guide || !guides) return -1;
    int count = 0;
    for (POSITION pos = guides->GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the guide being looked at is kept first for the
        // comparison.
        const POSITION at = pos;
        const bool element = IsElement(guides->GetNext(pos));
        // The count so far is the number of elements before this guide. For outline, a guide of no
        // element role and motif, the motif gives 1 and the middle guide falls through to -1.
        if (at == guide && element) return count;
        if (element) ++count;
    }
    return -1;
}

// Past the last element there is none: a delete then takes nothing away.
POSITION CStitchBarPanel::FindElementPosition(int index) const {
    CObList* guides = GuidesOf(m_pObject);
    if (!guides || index < 0) return nullptr;
    int count = 0;
    for (POSITION pos = guides->GetHeadPosition(); pos;) {
        const POSITION at = pos;
        // The count rises only for elements, because the second operand is not evaluated for other
        // guides. Looking for index 1, the first element compares 0 and the second compares 1 and
        // is returned.
        if (IsElement(guides->GetNext(pos)) && count++ == index) return at;
    }
    return nullptr;
}

int CStitchBarPanel::SelectElementAt(POSITION guide) {
    if (m_bDestroying || !GuidesOf(m_pObject)) return 0;
    const int index = IndexOfElement(guide);
    // A position that is no element leaves the former selection untouched.
    if (index < 0) return 0;
    m_nElement = index;
    m_nElementType = SelectElement(m_nElement);
    // Selecting from code sends no CBN_SELCHANGE, so OnElementSelChange does not run and the
    // element has to be selected and shown here.
    if (m_cmbElement.GetSafeHwnd()) m_cmbElement.SetCurSel(m_nElement);
    return ShowElement();
}

void CStitchBarPanel::DeleteElement(int index) {
    if (const POSITION guide = FindElementPosition(index)) RemoveElementAt(guide);
}

// A null position removes no guide and only clears out unused patterns. No undo copy is made here,
// unlike in ChangeElement, and the list control keeps its old entries until Refresh.
void CStitchBarPanel::RemoveElementAt(POSITION guide) {
    CObList* guides = GuidesOf(m_pObject);
    CObList* patterns = PatternsOf(m_pObject);
    // Without guides no pattern can be in use, so the whole pattern list goes.
    if (!guides || guides->IsEmpty()) {
        if (patterns) patterns->RemoveAndDeleteAll();
        return;
    }
    if (!patterns || patterns->IsEmpty()) return;
    if (guide) {
        CObject* gone = guides->GetAt(guide);
        if (!GetObjectRoleField(gone)) return;
        guides->RemoveAt(guide);
        // The panel's pointers are dropped before the guide is deleted, so none is left on freed
        // memory.
        if (gone == m_pElement) ClearElement();
        delete gone;
    }
    // Drops each pattern to which no remaining pattern area links. When two areas share one
    // pattern, deleting the first area keeps it and deleting the second removes it. GetNext has
    // already moved on, so taking out the entry at the saved position does not disturb the walk.
    for (POSITION pos = patterns->GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* pattern = patterns->GetNext(pos);
        bool used = false;
        for (POSITION g = guides->GetHeadPosition(); g && !used;) {
            const ObjectStyle* style = GetObjectRoleField(guides->GetNext(g));
            used = style && IsPatternArea(style->role) && style->patternLink == at;
        }
        if (used) continue;
        patterns->RemoveAt(at);
        // The pattern may still be the current one even though its guide is gone, so the pointer
        // is cleared before the delete.
        if (pattern == m_pPattern) m_pPattern = nullptr;
        delete pattern;
    }
}

void CStitchBarPanel::DestroyControls() {
    // Destroying the edit that has the focus can send EN_KILLFOCUS; with this flag set the apply
    // methods return at once instead of changing the object during the teardown.
    m_bDestroying = 1;
    // A Create that stopped half-way leaves windows too: they go as well.
    if (m_bReady && m_pBar) m_pBar->SaveStateAndClose();
    {
        barpanel::DestroyWindows({&m_stcElement, &m_cmbElement, &m_btnElement, &m_btnDeleteElement, &m_stcGraphic,
                                  &m_cmbGraphic, &m_btnGraphic, &m_stcX, &m_stcY, &m_editX, &m_editY, &m_spinX,
                                  &m_spinY, &m_stcSize, &m_editWidth, &m_editHeight, &m_spinWidth, &m_spinHeight,
                                  &m_stcScaleX, &m_stcScaleY, &m_editScaleX, &m_editScaleY, &m_spinScaleX,
                                  &m_spinScaleY, &m_stcRotate, &m_editRotate, &m_spinRotate, &m_stcDegree,
                                  &m_btnMirrorH, &m_btnMirrorV});
        // The bitmaps go after the windows that show them.
        for (CBitmap* b : {&m_bmpElement, &m_bmpGraphic, &m_bmpDelete, &m_bmpSize, &m_bmpRotate, &m_bmpMirrorH,
                           &m_bmpMirrorV})
            b->DeleteObject();
    }
    // Both flags are cleared at the end, so Create can build the page again on the same panel.
    m_bReady = 0;
    m_bDestroying = 0;
}

// ---- what the controls change ----

bool CStitchBarPanel::OnControlNotify(UINT id, UINT code) {
    // Id 0 marks a place without a control and would otherwise match any padded entry.
    if (!id) return false;
    if (id == Id(kElement)) {
        if (code == CBN_SELCHANGE) OnElementSelChange();
        return code == CBN_SELCHANGE;
    }
    // Only the percentages react to each keystroke, and then just the size edit follows. Changes
    // to the object wait for EN_KILLFOCUS below, so a half-typed number is not applied.
    if (code == EN_CHANGE) {
        if (id == Id(kScaleX)) OnWidthPercentChange();
        else if (id == Id(kScaleY)) OnHeightPercentChange();
        else return false;
        return true;
    }
    if (code != EN_KILLFOCUS) return false;
    if (id == Id(kX) || id == Id(kY)) ApplyPositionEdits();
    else if (id == Id(kWidth) || id == Id(kHeight)) ApplySizeEdits();
    else if (id == Id(kScaleX) || id == Id(kScaleY)) ApplyScalePercentEdits();
    else if (id == Id(kRotate)) ApplyRotationEdit();
    else return false;
    return true;
}

void CStitchBarPanel::OnElementSelChange() {
    if (m_bDestroying || !m_cmbElement.GetSafeHwnd()) return;
    m_nElement = barpanel::ComboChoice(m_cmbElement);
    // The same list has two meanings: for a design object the index picks an element, for a tool's
    // default it is stored as the element kind that Refresh later selects again.
    if (m_bEnable) {
        m_nElementType = SelectElement(m_nElement);
        ShowElement();
        return;
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pFrame)) frame->GetObjectParams().m_nStitchEleType = m_nElement;
}

namespace {

bool ReadEdit(const CEditEx& edit, double& value) { return ReadWholeNumber(edit.GetWindowText().c_str(), value); }

}  // namespace

void CStitchBarPanel::OnWidthPercentChange() {
    // The ready test drops the EN_CHANGE that comes from writing 100 into the edit while the page
    // is being filled.
    if (m_bDestroying || !m_bReady || !m_pElement || !GetObjectHeader(m_pElement)) return;
    const RECT& r = GetObjectHeader(m_pElement)->bounds;
    // Only controls and the present width are passed, so the element itself stays unchanged until
    // ApplyScalePercentEdits runs.
    CShapeBarPanel::FollowPercentage(m_editScaleX, m_spinScaleX, m_editWidth, r.right - r.left);
}

void CStitchBarPanel::OnHeightPercentChange() {
    if (m_bDestroying || !m_bReady || !m_pElement || !GetObjectHeader(m_pElement)) return;
    const RECT& r = GetObjectHeader(m_pElement)->bounds;
    CShapeBarPanel::FollowPercentage(m_editScaleY, m_spinScaleY, m_editHeight, r.bottom - r.top);
}

// The body is visible only in this source, so calls with new kinds of change have to be made from
// here.
template <class Change>
void CStitchBarPanel::ChangeElement(Change change) {
    auto* view = dynamic_cast<CDrawingView*>(m_pView);
    if (!m_bEnable || !view || !m_pObject || !m_pElement) return;
    // The copy is of the whole object, not just the element, and must be made before the change,
    // which works on the element in place. It belongs to this function and is deleted when the
    // function returns.
    const std::unique_ptr<CObject> before(CloneObject(m_pObject));
    change(m_pElement);
    view->Editing().ApplyToSelection(before.get(), 1);
}

void CStitchBarPanel::ApplyPositionEdits() {
    if (m_bDestroying) return;
    const DrawObjectHeader* h = m_pElement ? GetObjectHeader(m_pElement) : nullptr;
    double x = 0, y = 0;
    // One unreadable edit puts both back to the present values, so a position is never applied
    // with only half of it valid.
    if (!h || !ReadEdit(m_editX, x) || !ReadEdit(m_editY, y)) {
        ShowElement();
        return;
    }
    // Compared in display units, as shown and typed, so leaving an edit without altering it makes
    // no undo step. This has to come before the conversion, which overwrites x and y with design
    // units.
    if (IsNearZero(DesignToDisplayUnits(h->centreX, true) - x) && IsNearZero(DesignToDisplayUnits(h->centreY, true) - y))
        return;
    DisplayToDesignUnits(x);
    DisplayToDesignUnits(y);
    ChangeElement([&](CObject* element) { MoveObjectTo(element, x, y); });
}

void CStitchBarPanel::ApplySizeEdits() {
    if (m_bDestroying) return;
    const DrawObjectHeader* h = m_pElement ? GetObjectHeader(m_pElement) : nullptr;
    TransformRequest request;
    const int asked = h ? CShapeBarPanel::SizeEditRequest(*h, m_editWidth, m_editHeight, request) : -1;
    // A negative result, also used when there is no header, puts the present values back; zero
    // leaves everything as it is; only a positive one scales the element.
    if (asked < 0) ShowElement();
    if (asked <= 0) return;
    ChangeElement([&](CObject* element) { ScaleObjectAboutCentre(element, request.scaleX, request.scaleY); });
}

void CStitchBarPanel::ApplyScalePercentEdits() {
    if (m_bDestroying) return;
    const DrawObjectHeader* h = m_pElement ? GetObjectHeader(m_pElement) : nullptr;
    TransformRequest request;
    if (!h) return;
    const int asked = CShapeBarPanel::ScalePercentRequest(*h, m_editScaleX, m_editScaleY, request);
    if (asked < 0) ShowElement();
    if (asked <= 0) return;
    ChangeElement([&](CObject* element) { ScaleObjectAboutCentre(element, request.scaleX, request.scaleY); });
}

// A positive angle turns the element clockwise on the screen.
void CStitchBarPanel::ApplyRotationEdit() {
    if (m_bDestroying) return;
    double degrees = 0;
    if (!ReadEdit(m_editRotate, degrees)) {
        ShowElement();
        return;
    }
    // An angle of 0 would change nothing, so no undo step is made for it.
    if (IsNearZero(degrees)) return;
    // asin(1) is a quarter of a full turn in radians, half of pi, hence the factor 2.
    static const double kPi = 2.0 * std::asin(1.0);
    // Degrees become radians with the sign reversed: a typed 90 reaches RotateObject as about
    // -1.5708.
    ChangeElement([&](CObject* element) { RotateObject(element, -degrees * kPi / 180.0); });
}
