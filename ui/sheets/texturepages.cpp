#include "ui/sheets/texturepages.h"

#include <algorithm>
#include <map>

#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/ddx.h"
#include "shell/mainframe.h"
#include "shell/objectproperties.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/sheets/slanttexturesheet.h"
#include "view/drawingview.h"
#include "view/objectlistview.h"

IMPLEMENT_DYNAMIC(COutlineTextPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CMainTextPage, CPropertyPage)

namespace {

constexpr int kRoleOutlineAlt = 12;
constexpr int kRoleVectorTexture = 16;
constexpr int kRoleSatinTexture = 17;
constexpr int kTatamiType = 209;
constexpr int kAstroidType = 219;

constexpr UINT kIdsOutline = 5160;        // "轮廓"
constexpr UINT kIdsVectorTexture = 3787;  // "矢量纹理"
constexpr UINT kIdsSatinTexture = 2816;   // "挨针"
constexpr UINT kIdsTwill = 3639;          // "斜纹"
constexpr UINT kIdsVectorPattern = 3636;  // "矢量图案"
constexpr UINT kIdsPattern = 4034;        // "图案"
constexpr UINT kIdsBitmapPattern = 3637;  // "点阵图案"
constexpr UINT kIdsMotif = 2868;          // "主题花纹"

bool IsPatternRole(int role) {
    return role == kTypeVectorPattern || role == kTypeBitmapPattern || role == kTypeSlantTexture ||
           role == kTypeMotif;
}

CObjectParamSet& ParamsInForce() { return GetObjectParamsIf(GetActiveDrawingView()); }

CMainFrame* Frame() { return GetMainFrame(); }
CVectorPattern* CurrentPatternClip() {
    CMainFrame* frame = Frame();
    return frame ? frame->GetCurPatternClip() : nullptr;
}
bool PatternClipboardEmpty() {
    CMainFrame* frame = Frame();
    return !frame || frame->m_patternClips.IsEmpty();
}

// Opens the pattern clipboard on the frame's list; OK makes the chosen item
// the frame's current one.
void ChooseCurrentPattern(CWnd* parent) {
    CMainFrame* frame = Frame();
    if (!frame) return;
    CPatternDlg dlg(parent, frame->m_patternClips, &frame->m_posCurPattern);
    if (dlg.DoModal() == IDOK) frame->SetCurPatternClip(dlg.m_posResult);
}

void Enable(CWnd* page, std::initializer_list<UINT> ids, bool on) {
    for (UINT id : ids)
        if (CWnd* w = page->GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

// The selected state of the object, or else its node-edit state, given to
// the one that takes its place.
void CarryState(const CObject* from, CObject* to) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(from, selected, editing);
    if (selected) SetObjectSelectEdit(to, 1, 1, 0, 0, nullptr);
    else SetObjectSelectEdit(to, 0, 0, 1, editing, nullptr);
    const ObjectStyle* style = GetObjectRoleField(from);
    if (ObjectStyle* target = GetObjectRoleField(to); style && target) *target = *style;
}

// Removes the patterns that no pattern guide refers to any more.
void RemoveUnusedPatterns(CObList* guides, CObList* patterns) {
    if (!patterns) return;
    for (POSITION pos = patterns->GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* pattern = patterns->GetNext(pos);
        bool used = false;
        for (POSITION g = guides ? guides->GetHeadPosition() : nullptr; g && !used;) {
            const ObjectStyle* s = GetObjectRoleField(guides->GetNext(g));
            used = s && IsPatternRole(s->role) && s->patternLink == at;
        }
        if (used) continue;
        patterns->RemoveAt(at);
        delete pattern;
    }
}

bool InList(const CObList* list, POSITION pos) { return list && pos && IndexOfPosition(*list, pos) >= 0; }

}  // namespace

// ---------------------------------------------------------------- shared

TexturePageBinding TextureBindingOf(CObject* object, int allowSubSheets) {
    TexturePageBinding b;
    b.allowSubSheets = allowSubSheets;
    b.object = object;
    if (!object) return b;
    b.guides = static_cast<CObList*>(GetObjectPart(object, kPartGuides));
    if (dynamic_cast<CStitchFill*>(object)) b.patterns = static_cast<CObList*>(GetObjectPart(object, kPartPatterns));
    return b;
}

CString PatternKindName(int type) {
    switch (type) {
    case kTypeVectorPattern: return LoadResString(kIdsVectorPattern, 0);
    case kTypeBitmapPattern: return LoadResString(kIdsBitmapPattern, 0);
    case kTypeSlantTexture: return LoadResString(kIdsTwill, 0);
    case kTypeMotif: return LoadResString(kIdsMotif, 0);
    default: return CString();
    }
}

CObject* GuidePattern(CObject* guide, const CObList* patterns, POSITION* at) {
    const ObjectStyle* s = GetObjectRoleField(guide);
    if (!s || !IsPatternRole(s->role) || !InList(patterns, s->patternLink)) return nullptr;
    if (at) *at = s->patternLink;
    return patterns->GetAt(s->patternLink);
}

bool IsMainTextureGuide(const CObject* guide) {
    return GetObjectType(guide) == kTypeCurve && IsEmptyCurve(guide);
}

void ShowGuidePreview(CWnd* page, CStatic& control, CBitmap& bitmap, const CObList& list, POSITION current) {
    if (!control.GetSafeHwnd()) return;
    // The cell is the control's smaller side (less 10 above 20 pixels), as
    // the thumbnails take it by default.
    ThumbnailStyle style;
    style.colourMode = 0;
    style.highlighted = current;
    style.background = RGB(0, 0, 0);
    style.highlight = RGB(255, 0, 0);
    style.normal = RGB(192, 192, 192);
    CClientDC dc(page);
    ShowObjectListThumbnail(list, &control, &bitmap, &dc, style);
}

struct CTextureListBackup::State {
    CObject* object = nullptr;
    std::unique_ptr<CObject> copy;
};

namespace {
std::map<CObject*, std::weak_ptr<CTextureListBackup::State>>& Backups() {
    static std::map<CObject*, std::weak_ptr<CTextureListBackup::State>> backups;
    return backups;
}
}  // namespace

void CTextureListBackup::Keep(CObject* object) {
    if (!object || m_state) return;
    auto& backups = Backups();
    if (auto held = backups[object].lock()) {
        m_state = held;
        return;
    }
    m_state = std::make_shared<State>();
    m_state->object = object;
    m_state->copy.reset(CloneObject(object));
    backups[object] = m_state;
}

void CTextureListBackup::Restore() {
    if (!m_state || !m_state->copy) return;
    CObject* object = m_state->object;
    if (auto* fill = dynamic_cast<CStitchFill*>(object)) {
        fill->CopyGuidesAndPatternsFrom(static_cast<CStitchFill*>(m_state->copy.get()));
    } else if (auto* guides = static_cast<CObList*>(GetObjectPart(object, kPartGuides))) {
        CopyObjectList(*guides, *static_cast<CObList*>(GetObjectPart(m_state->copy.get(), kPartGuides)));
    }
    m_state->copy.reset();
}

void CTextureListBackup::Drop() {
    if (m_state) m_state->copy.reset();
}

// ---------------------------------------------------------------- outline and hole

namespace {
constexpr UINT kIdFirst = 1000, kIdNext = 1046;
constexpr UINT kIdOutlineCombo = 1048, kIdOutlineSheet = 1049, kIdOutlineConvert = 1079;
constexpr UINT kIdOutlineGroup = 1056, kIdOutlineLabel = 1047;
constexpr UINT kIdTextureCombo = 1051, kIdTextureSheet = 1052, kIdPatternSheet = 1054, kIdDelete = 1001;
constexpr UINT kIdTextureConvert = 1080, kIdTextureGroup = 1057, kIdTextureLabel = 1050;
constexpr UINT kIdKindLabel = 1010, kIdKind = 1011;
constexpr UINT kIdChangeCombo = 1076, kIdChangeParams = 1055, kIdChange = 1002;
constexpr UINT kIdChangeGroup = 1077, kIdChangeLabel = 1078, kIdPreview = 1081;

bool IsConvertibleShape(int type) {
    switch (type) {
    case kTypeRectangle: case kTypeEllipse: case kTypePolygon: case kTypePolyLine: case kTypeSpline:
    case kTypeBezier: case kTypeArc3: case kTypeCircle: case kTypeTrapezia: return true;
    default: return false;
    }
}

bool IsTwoRailKind(int type) {
    return (type >= 202 && type <= 208) || (type >= 213 && type <= 218) || type == 221 || type == 223;
}

int CountRole(const CObList& guides, int role) {
    int n = 0;
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        const ObjectStyle* s = GetObjectRoleField(guides.GetNext(pos));
        if (s && s->role == role) ++n;
    }
    return n;
}
}  // namespace

void COutlineTextPage::Bind(const TexturePageBinding& b) {
    m_bAllowSubSheets = b.allowSubSheets;
    m_pObject = b.object;
    m_pGuideList = b.guides;
    m_pPatternList = b.patterns;
}

void COutlineTextPage::ResetState() {
    m_bOutlineMode = 1;
    m_bHasPattern = 0;
    m_nPatternType = -1;
    m_nBoundaryType = -1;
    m_nRole = 0;
    m_pBoundary = nullptr;
    m_pPattern = nullptr;
    m_posBoundary = m_posPattern = nullptr;
}

void COutlineTextPage::Search(POSITION start) {
    if (!m_pGuideList || !start) return;
    m_posBoundary = m_posPattern = m_posNext = nullptr;
    if (m_pGuideList->IsEmpty()) return;
    if (!InList(m_pGuideList, start)) {
        start = m_posCurrent && InList(m_pGuideList, m_posCurrent) ? m_posCurrent : nullptr;
        if (start) m_pGuideList->GetNext(start);
        if (!start) start = m_pGuideList->GetHeadPosition();
    }
    for (POSITION pos = start; pos;) {
        const POSITION at = pos;
        CObject* guide = m_pGuideList->GetNext(pos);
        m_posCurrent = at;
        m_pBoundary = guide;
        m_nBoundaryType = GetObjectType(guide);
        const ObjectStyle* s = GetObjectRoleField(guide);
        if (!s) continue;
        m_nRole = s->role;
        if (s->role == kRoleOutline || s->role == kRoleOutlineAlt || s->role == kRoleVectorTexture ||
            s->role == kRoleSatinTexture) {
            m_bOutlineMode = s->role == kRoleOutline || s->role == kRoleOutlineAlt;
            m_bHasPattern = 0;
            m_nPatternType = -1;
            m_pPattern = nullptr;
            m_posBoundary = at;
            m_posNext = pos;
            return;
        }
        if (IsPatternRole(s->role)) {
            POSITION patternAt = nullptr;
            CObject* pattern = GuidePattern(guide, m_pPatternList, &patternAt);
            // A pattern guide without nodes is a main texture, not a hole.
            if (!pattern || IsMainTextureGuide(guide)) continue;
            m_bOutlineMode = 0;
            m_bHasPattern = 1;
            m_nPatternType = GetPatternType(pattern);
            m_pPattern = pattern;
            m_posPattern = patternAt;
            m_posBoundary = at;
            m_posNext = pos;
            return;
        }
        m_bOutlineMode = 1;
        m_bHasPattern = 0;
        m_pBoundary = nullptr;
        m_pPattern = nullptr;
    }
    // Nothing found: nothing is shown.
    m_pBoundary = nullptr;
    m_pPattern = nullptr;
    m_bHasPattern = 0;
    m_bOutlineMode = 1;
}

bool COutlineTextPage::Convertible() const {
    return m_posBoundary && m_pBoundary && IsConvertibleShape(GetObjectType(m_pBoundary)) &&
           GetObjectType(m_pObject) != kAstroidType;
}

void COutlineTextPage::UpdateControls() {
    if (!m_posCurrent) return;
    const bool shown = m_posBoundary != nullptr && m_pBoundary != nullptr;
    if (m_bOutlineMode) {
        Enable(this, {kIdOutlineCombo}, shown);
        Enable(this, {kIdOutlineGroup, kIdOutlineLabel, kIdOutlineSheet}, true);
        Enable(this, {kIdOutlineConvert}, Convertible());
        Enable(this, {kIdTextureCombo, kIdTextureSheet, kIdPatternSheet, kIdTextureGroup, kIdTextureLabel, kIdKind,
                      kIdKindLabel, kIdDelete, kIdTextureConvert},
               false);
    } else {
        Enable(this, {kIdTextureCombo, kIdTextureSheet, kIdTextureGroup, kIdTextureLabel, kIdKind, kIdKindLabel,
                      kIdDelete},
               true);
        Enable(this, {kIdPatternSheet}, m_bHasPattern != 0);
        Enable(this, {kIdTextureConvert}, Convertible());
        Enable(this, {kIdOutlineCombo, kIdOutlineGroup, kIdOutlineLabel, kIdOutlineSheet, kIdOutlineConvert}, false);
    }
}

void COutlineTextPage::UpdateKindTexts() {
    ObjectInfo info;
    if (m_posBoundary && m_pBoundary) GetObjectInfo(m_pBoundary, info);
    m_cbOutline.ResetContent();
    m_cbTexture.ResetContent();
    if (!m_posBoundary || !m_pBoundary || info.kind != 0) {
        if (m_bOutlineMode) Enable(this, {kIdOutlineSheet, kIdOutlineGroup, kIdOutlineLabel}, false);
        else
            Enable(this, {kIdTextureSheet, kIdPatternSheet, kIdTextureCombo, kIdTextureGroup, kIdTextureLabel, kIdKind,
                          kIdKindLabel, kIdDelete},
                   false);
        return;
    }
    CComboBox& combo = m_bOutlineMode ? m_cbOutline : m_cbTexture;
    combo.AddString(info.name);
    combo.SetCurSel(0);
    if (m_bOutlineMode) return;
    CString kind;
    if (m_nRole == kRoleVectorTexture) kind = LoadResString(kIdsVectorTexture, 0);
    else if (m_nRole == kRoleSatinTexture) kind = LoadResString(kIdsSatinTexture, 0);
    else kind = PatternKindName(m_nPatternType);
    if (!kind.IsEmpty()) SetDlgItemText(kIdKind, kind);
}

void COutlineTextPage::UpdateChangeGroup() {
    m_cbChange.ResetContent();
    const bool tatami = GetObjectType(m_pObject) == kTatamiType;
    const bool active = tatami && m_pGuideList && !m_pGuideList->IsEmpty() && m_posBoundary && m_pBoundary &&
                        !(m_nRole == kRoleOutline && CountRole(*m_pGuideList, kRoleOutline) == 1);
    if (!active) {
        Enable(this, {kIdChangeCombo, kIdChangeParams, kIdChange, kIdChangeGroup, kIdChangeLabel}, false);
        return;
    }
    const bool closed = IsObjectClosed(m_pBoundary) != 0;
    struct Kind {
        int role;
        UINT text;
        bool closedOnly;
    };
    static constexpr Kind kKinds[] = {{kRoleOutline, kIdsOutline, true},
                                      {kRoleVectorTexture, kIdsVectorTexture, false},
                                      {kRoleSatinTexture, kIdsSatinTexture, true},
                                      {kTypeSlantTexture, kIdsTwill, true},
                                      {kTypeVectorPattern, kIdsVectorPattern, true}};
    for (const Kind& k : kKinds)
        if (k.role != m_nRole && (closed || !k.closedOnly)) m_cbChange.AddString(LoadResString(k.text, 0));
    m_cbChange.SetCurSel(0);
    Enable(this, {kIdChangeCombo}, m_cbChange.GetCount() > 0);
    UpdateChangeButtons();
}

void COutlineTextPage::UpdateChangeButtons() {
    Enable(this, {kIdChangeGroup, kIdChangeLabel}, true);
    CString chosen;
    if (m_cbChange.GetCurSel() >= 0) m_cbChange.GetLBText(m_cbChange.GetCurSel(), chosen);
    const bool pattern = chosen == LoadResString(kIdsVectorPattern, 0);
    const bool twill = chosen == LoadResString(kIdsTwill, 0);
    Enable(this, {kIdChange}, !chosen.IsEmpty() && !(pattern && !CurrentPatternClip()));
    Enable(this, {kIdChangeParams}, twill || (pattern && !PatternClipboardEmpty()));
}

void COutlineTextPage::DrawPreview() {
    if (m_pGuideList) ShowGuidePreview(this, m_preview, m_bmpPreview, *m_pGuideList, m_posCurrent);
}

void COutlineTextPage::Refresh() {
    Enable(this, {kIdNext}, m_posNext != nullptr);
    UpdateControls();
    UpdateKindTexts();
    UpdateChangeGroup();
    DrawPreview();
}

BOOL COutlineTextPage::OnInitDialog() {
    if (GetObjectType(m_pObject) == kTatamiType) m_texture.CopyFrom(ParamsInForce().GetCeedTexture(kTatamiType));
    if (m_pGuideList) Search(m_pGuideList->GetHeadPosition());
    CPropertyPage::OnInitDialog();
    m_cbOutline.SubclassDlgItem(kIdOutlineCombo, this);
    m_cbTexture.SubclassDlgItem(kIdTextureCombo, this);
    m_cbChange.SubclassDlgItem(kIdChangeCombo, this);
    m_preview.SubclassDlgItem(kIdPreview, this);
    Enable(this, {kIdFirst}, m_pGuideList && !m_pGuideList->IsEmpty());
    Refresh();
    return TRUE;
}

void COutlineTextPage::OpenBoundarySheet() {
    if (!m_posBoundary || !m_pBoundary || !m_bAllowSubSheets) return;
    m_backup.Keep(m_pObject);
    ::EditObjectProperties(m_pBoundary, this, 1, 0);
    DrawPreview();
}

void COutlineTextPage::OpenPatternSheet() {
    if (!m_bHasPattern || !m_pPattern || !m_bAllowSubSheets) return;
    m_backup.Keep(m_pObject);
    EditPatternPropertiesSheet(m_pPattern, this, 1);
}

void COutlineTextPage::RemoveBoundary() {
    POSITION next = m_posBoundary;
    m_pGuideList->GetNext(next);
    m_pGuideList->RemoveAt(m_posBoundary);
    delete m_pBoundary;
    m_posNext = next;
    m_posCurrent = nullptr;
    RemoveUnusedPatterns(m_pGuideList, m_pPatternList);
}

void COutlineTextPage::DeleteBoundary() {
    if (!m_pGuideList) return;
    if (m_posBoundary && m_pBoundary && GetObjectRoleField(m_pBoundary)) {
        m_backup.Keep(m_pObject);
        RemoveBoundary();
    }
    const POSITION from = m_posNext;
    ResetState();
    Enable(this, {kIdFirst}, !m_pGuideList->IsEmpty());
    Search(from);
    if (!m_posBoundary) Search(m_pGuideList->GetHeadPosition());
    Refresh();
}

void COutlineTextPage::ConvertToCurves() {
    if (!m_pGuideList || m_pGuideList->IsEmpty() || !Convertible()) return;
    const int objectType = GetObjectType(m_pObject);
    POSITION start = nullptr;
    if (IsTwoRailKind(objectType) && CountRole(*m_pGuideList, kRoleOutline) == 1) {
        CCurve *first = nullptr, *second = nullptr;
        if (!SplitObjectIntoRails(m_pBoundary, &first, &second) || !first || !second) {
            delete first;
            delete second;
            return;
        }
        m_backup.Keep(m_pObject);
        CarryState(m_pBoundary, first);
        CarryState(m_pBoundary, second);
        POSITION next = m_posBoundary;
        m_pGuideList->GetNext(next);
        m_pGuideList->RemoveAt(m_posBoundary);
        delete m_pBoundary;
        if (next) {
            start = m_pGuideList->InsertBefore(next, first);
            m_pGuideList->InsertBefore(start, second);
        } else {
            start = m_pGuideList->AddTail(first);
            m_pGuideList->AddTail(second);
        }
    } else {
        CCurve* curve = GetClosedOutline(m_pBoundary);
        if (!curve) return;
        m_backup.Keep(m_pObject);
        CarryState(m_pBoundary, curve);
        m_pGuideList->SetAt(m_posBoundary, curve);
        delete m_pBoundary;
        start = m_posBoundary;
    }
    ResetState();
    Search(start);
    Refresh();
}

void COutlineTextPage::ChangeBoundary() {
    if (!m_pGuideList || m_cbChange.GetCurSel() < 0 || !m_posBoundary || !m_pBoundary) return;
    CString chosen;
    m_cbChange.GetLBText(m_cbChange.GetCurSel(), chosen);
    const bool pattern = chosen == LoadResString(kIdsVectorPattern, 0);
    // Without a pattern to give it the boundary is not touched.
    if (pattern && !CurrentPatternClip()) return;
    CObject* clone = CloneObject(m_pBoundary);
    if (!clone) return;
    m_backup.Keep(m_pObject);
    CarryState(m_pBoundary, clone);
    RemoveBoundary();
    ObjectStyle* style = GetObjectRoleField(clone);
    if (chosen == LoadResString(kIdsOutline, 0)) style->role = kRoleOutline;
    else if (chosen == LoadResString(kIdsVectorTexture, 0)) style->role = kRoleVectorTexture;
    else if (chosen == LoadResString(kIdsSatinTexture, 0)) style->role = kRoleSatinTexture;
    if (chosen == LoadResString(kIdsTwill, 0) || pattern) {
        CObject* newPattern = pattern ? CloneObject(CurrentPatternClip()) : m_texture.Clone();
        if (!m_pPatternList || !newPattern) {
            delete newPattern;
            delete clone;
            ResetState();
            Refresh();
            return;
        }
        style->role = pattern ? kTypeVectorPattern : kTypeSlantTexture;
        style->patternLink = m_pPatternList->AddTail(newPattern);
    }
    m_pGuideList->AddTail(clone);
    ResetState();
    Search(m_pGuideList->GetTailPosition());
    Refresh();
}

void COutlineTextPage::OpenChangeParameters() {
    CString chosen;
    if (m_cbChange.GetCurSel() >= 0) m_cbChange.GetLBText(m_cbChange.GetCurSel(), chosen);
    if (chosen == LoadResString(kIdsTwill, 0)) {
        CSlantTextureSheet sheet(this, &m_texture);
        sheet.DoModal();
    } else if (chosen == LoadResString(kIdsVectorPattern, 0)) {
        ChooseCurrentPattern(this);
    }
    UpdateChangeButtons();
}

BOOL COutlineTextPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kIdChangeCombo) {
        UpdateChangeButtons();
        return TRUE;
    }
    if (code != BN_CLICKED) return CPropertyPage::OnCommand(wParam, lParam);
    switch (id) {
    case kIdFirst:
        ResetState();
        if (m_pGuideList) Search(m_pGuideList->GetHeadPosition());
        Refresh();
        return TRUE;
    case kIdNext:
        Search(m_posNext);
        Refresh();
        return TRUE;
    case kIdOutlineSheet:
    case kIdTextureSheet: OpenBoundarySheet(); return TRUE;
    case kIdPatternSheet: OpenPatternSheet(); return TRUE;
    case kIdDelete: DeleteBoundary(); return TRUE;
    case kIdOutlineConvert:
    case kIdTextureConvert: ConvertToCurves(); return TRUE;
    case kIdChange: ChangeBoundary(); return TRUE;
    case kIdChangeParams: OpenChangeParameters(); return TRUE;
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
}

void COutlineTextPage::OnOK() {
    m_backup.Drop();
    CPropertyPage::OnOK();
}

void COutlineTextPage::OnReset() {
    m_backup.Restore();
    CPropertyPage::OnReset();
}

// ---------------------------------------------------------------- main texture

namespace {
constexpr UINT kIdMainFirst = 1001, kIdMainNext = 1046, kIdMainKind = 1011, kIdMainKindLabel = 1010;
constexpr UINT kIdMainGroup = 1057, kIdMainSheet = 1054, kIdMainDelete = 1000;
constexpr UINT kIdAddKind = 1035, kIdAddParams = 1055, kIdAdd = 1036;
constexpr int kAddTwill = 0, kAddPattern = 1;
}  // namespace

void CMainTextPage::Bind(const TexturePageBinding& b) {
    m_bAllowSubSheets = b.allowSubSheets;
    m_pObject = b.object;
    m_pGuideList = b.guides;
    m_pPatternList = b.patterns;
}

void CMainTextPage::ResetState() {
    m_nPatternType = -1;
    m_nBoundaryType = -1;
    m_bHasPattern = 0;
    m_pPattern = nullptr;
    m_posNext = nullptr;
    m_posPattern = nullptr;
    m_posTexture = nullptr;
    m_nRole = 16;
}

void CMainTextPage::Search(POSITION start) {
    if (!m_pGuideList || !start) return;
    m_nPatternType = -1;
    m_posPattern = m_posTexture = m_posNext = nullptr;
    m_bHasPattern = 0;
    m_pPattern = nullptr;
    if (m_pGuideList->IsEmpty()) return;
    if (!InList(m_pGuideList, start)) {
        start = m_posCurrent && InList(m_pGuideList, m_posCurrent) ? m_posCurrent : nullptr;
        if (start) m_pGuideList->GetNext(start);
        if (!start) start = m_pGuideList->GetHeadPosition();
    }
    for (POSITION pos = start; pos;) {
        const POSITION at = pos;
        CObject* guide = m_pGuideList->GetNext(pos);
        m_posCurrent = at;
        m_pBoundary = guide;
        if (!guide) continue;
        m_nBoundaryType = GetObjectType(guide);
        const ObjectStyle* s = GetObjectRoleField(guide);
        if (!s) continue;
        m_nRole = s->role;
        POSITION patternAt = nullptr;
        CObject* pattern = IsPatternRole(s->role) ? GuidePattern(guide, m_pPatternList, &patternAt) : nullptr;
        if (pattern && IsMainTextureGuide(guide)) {
            m_nPatternType = GetPatternType(pattern);
            m_bHasPattern = 1;
            m_pPattern = pattern;
            m_posTexture = at;
            m_posNext = pos;
            m_posPattern = patternAt;
            return;
        }
        m_nPatternType = -1;
        m_bHasPattern = 0;
        m_pPattern = nullptr;
    }
    m_pBoundary = nullptr;
}

bool CMainTextPage::AnyMainTexture() const {
    if (!m_pGuideList) return false;
    for (POSITION pos = m_pGuideList->GetHeadPosition(); pos;) {
        CObject* guide = m_pGuideList->GetNext(pos);
        if (IsMainTextureGuide(guide) && GuidePattern(guide, m_pPatternList)) return true;
    }
    return false;
}

void CMainTextPage::UpdateGroup() {
    const bool shown = m_bHasPattern != 0;
    SetDlgItemText(kIdMainKind, shown ? PatternKindName(m_nPatternType) : CString());
    Enable(this, {kIdMainKind, kIdMainSheet, kIdMainGroup, kIdMainKindLabel, kIdMainDelete}, shown);
    Enable(this, {kIdMainNext}, m_posNext != nullptr);
}

void CMainTextPage::UpdateAddButtons() {
    if (m_cbKind.GetCurSel() == kAddPattern) {
        Enable(this, {kIdAddParams}, !PatternClipboardEmpty());
        Enable(this, {kIdAdd}, CurrentPatternClip() != nullptr);
    } else {
        Enable(this, {kIdAddParams, kIdAdd}, true);
    }
}

BOOL CMainTextPage::OnInitDialog() {
    m_bReady = 0;
    if (m_pObject) {
        const CSlantTexture* texture = ParamsInForce().GetTextureFor(GetObjectType(m_pObject));
        if (texture) m_texture.CopyFrom(texture);
    }
    if (m_pGuideList) Search(m_pGuideList->GetHeadPosition());
    CPropertyPage::OnInitDialog();
    m_cbKind.SubclassDlgItem(kIdAddKind, this);
    m_cbKind.AddString(LoadResString(kIdsTwill, 0));
    m_cbKind.AddString(LoadResString(kIdsPattern, 0));
    m_cbKind.SetCurSel(kAddTwill);
    Enable(this, {kIdMainFirst}, m_bHasPattern != 0);
    Enable(this, {kIdAddParams, kIdAdd}, true);
    UpdateGroup();
    m_bReady = 1;
    return TRUE;
}

void CMainTextPage::DeleteTexture() {
    if (!m_bHasPattern || !m_posTexture || !m_pBoundary || !GetObjectRoleField(m_pBoundary)) return;
    m_backup.Keep(m_pObject);
    POSITION next = m_posTexture;
    m_pGuideList->GetNext(next);
    m_pGuideList->RemoveAt(m_posTexture);
    delete m_pBoundary;
    m_pBoundary = nullptr;
    m_posCurrent = nullptr;
    RemoveUnusedPatterns(m_pGuideList, m_pPatternList);
    ResetState();
    Enable(this, {kIdMainFirst}, AnyMainTexture());
    Search(next);
    if (!m_bHasPattern) {
        ResetState();
        Search(m_pGuideList->GetHeadPosition());
    }
    UpdateGroup();
}

void CMainTextPage::AddTexture() {
    if (!m_bReady || !m_pGuideList || !m_pPatternList) return;
    CObject* pattern = nullptr;
    int role = kTypeSlantTexture;
    if (m_cbKind.GetCurSel() == kAddPattern) {
        CVectorPattern* current = CurrentPatternClip();
        if (!current) return;
        pattern = CloneObject(current);
        role = kTypeVectorPattern;
    } else {
        pattern = m_texture.Clone();
    }
    if (!pattern) return;
    m_backup.Keep(m_pObject);
    AddObjectWithPatternLink(*m_pGuideList, *m_pPatternList, pattern, role);
    Search(m_pGuideList->GetTailPosition());
    UpdateGroup();
    Enable(this, {kIdMainFirst}, m_bHasPattern != 0);
}

void CMainTextPage::OpenAddParameters() {
    if (!m_bReady) return;
    if (m_cbKind.GetCurSel() == kAddPattern) {
        ChooseCurrentPattern(this);
    } else {
        CSlantTextureSheet sheet(this, &m_texture);
        sheet.DoModal();
    }
    UpdateAddButtons();
}

BOOL CMainTextPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kIdAddKind) {
        if (m_bReady) UpdateAddButtons();
        return TRUE;
    }
    if (code != BN_CLICKED) return CPropertyPage::OnCommand(wParam, lParam);
    switch (id) {
    case kIdMainFirst:
        ResetState();
        if (m_pGuideList) Search(m_pGuideList->GetHeadPosition());
        UpdateGroup();
        return TRUE;
    case kIdMainNext:
        Search(m_posNext);
        UpdateGroup();
        return TRUE;
    case kIdMainSheet:
        if (m_bHasPattern && m_pPattern && m_bAllowSubSheets) {
            m_backup.Keep(m_pObject);
            EditPatternPropertiesSheet(m_pPattern, this, 1);
        }
        return TRUE;
    case kIdMainDelete: DeleteTexture(); return TRUE;
    case kIdAdd: AddTexture(); return TRUE;
    case kIdAddParams: OpenAddParameters(); return TRUE;
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
}

void CMainTextPage::OnOK() {
    m_backup.Drop();
    CPropertyPage::OnOK();
}

void CMainTextPage::OnReset() {
    m_backup.Restore();
    CPropertyPage::OnReset();
}
