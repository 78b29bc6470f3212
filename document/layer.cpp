/*
 * Holds a named list of drawing objects that the layer owns, with flags, a colour and a pen made
 * from it. Two rectangles are kept beside the list: the object bounds in the header and the stitch
 * rectangle. Adding an object only grows them, while the recalculating methods rebuild them from
 * the list. Drawing checks the flags and bounds first, then either draws the objects or only
 * carries the drawing state past them. The layer's flags reach the objects' own headers only when
 * PropagateFlagsToObjects is called.
 */
#include "document/layer.h"

#include "foundation/restext.h"
#include "foundation/objectlist.h"
#include "foundation/progress.h"
#include "geometry/distance.h"
#include "geometry/rectvisible.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/wduplicate.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/base/archive.h"
#include "platform/win/winapp.h"
#include "view/drawcontext.h"
#include "view/grid.h"

IMPLEMENT_SERIAL(CLayer, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr UINT kIdLayerName = 3568;         // "第%1层"
constexpr UINT kIdBuiltinDisplay = 3576;    // grid, guide-line, desktop: 3576..3578
constexpr UINT kIdCannotComplete = 3720;    // "不能完成此操作"
constexpr UINT kIdLayerWord = 3721;         // "层"
constexpr UINT kIdLockedOrHidden = 3722;    // "被锁住或不可见"
// Each call consumes one of the zeros that Serialize stores, one at the start and one after the
// header, so calls and zeros must stay paired.
void ReadVersion0(CArchive& ar) {
    int version = 0;
    ar >> version;
    // Reading on after another version would take the design out of step.
    if (version != 0) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CLayer");
}

}  // namespace

CLayer::CLayer() {
    DrawObjectHeader::Init(&m_header);
    SetDefaults();
}

CLayer::CLayer(const CString& name) : CLayer() { m_strName = name; }

CLayer::CLayer(int kind, COLORREF colour) : CLayer() {
    m_colour = colour;
    // The delegated constructor has already made a pen in the default colour, so it is made again
    // for this one.
    RecreatePen();
    if (kind != kGridLayer && kind != kGuideLineLayer) kind = kDesktopLayer;
    m_strName = BuiltinName(kind);
    m_flags[kMain] = 1;
    // Each return leaves a kind with fewer rights: the desktop keeps the default flags, guide
    // lines lose printing, and the grid loses editing too and receives its grid object.
    if (kind == kDesktopLayer) return;
    m_flags[kPrintable] = 0;
    if (kind == kGuideLineLayer) return;
    m_flags[kEditable] = 0;
    auto* grid = new CGrid(colour);
    grid->LoadProfileFlags();
    // The grid's saved shown state moves to the layer's flag, and the grid itself is then set to
    // shown. Otherwise a grid saved as hidden would stay hidden after its layer was switched on.
    m_flags[kVisible] = grid->m_bShow ? 1 : 0;
    grid->m_bShow = 1;
    AddObject(grid);
}

CLayer::~CLayer() {
    DeleteAllObjects(m_objects);
    m_rcStitch = {0, 0, 0, 0};
}

// These names are fixed text rather than resources because GetDisplayName recognises a built-in
// layer by comparing them. The array is indexed by kind, so its order must follow the kinds; a
// kind out of range gives the desktop's name.
const CString& CLayer::BuiltinName(int kind) {
    static const CString names[] = {"栅格层", "向导线层", "桌面层"};
    return names[kind >= kGridLayer && kind <= kDesktopLayer ? kind : kDesktopLayer];
}

void CLayer::SetDefaults() {
    // The "1" is the number put into the name pattern, giving "第1层".
    m_strName = "1";
    FormatResString1(m_strName, kIdLayerName);
    const BYTE defaults[kFlagCount] = {1, 1, 1, 0, 0, 0};
    for (int i = 0; i < kFlagCount; ++i) m_flags[i] = defaults[i];
    m_colour = kDefaultColour;
    m_header.type = -1;
    m_header.centreX = 0.0;
    m_header.centreY = 0.0;
    m_header.bounds = {0, 0, 0, 0};
    m_header.refX = 0;
    m_header.refY = 0;
    m_rcStitch = {0, 0, 0, 0};
    RecreatePen();
}

// Must follow every change of m_colour, since the pen does not track it. The old pen is deleted
// first so that the same CPen can take a new handle.
void CLayer::RecreatePen() {
    m_pen.DeleteObject();
    m_pen.CreatePen(PS_SOLID, 1, m_colour);
}

// Loading must read the fields in exactly the order they are stored, or everything after the first
// mismatch is misread.
void CLayer::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << 0;
        SerializeDrawObjectHeader(ar, m_header);
        ar << 0 << m_strName;
        for (BYTE f : m_flags) ar << f;
        ar << m_colour;
        m_objects.Serialize(ar, nullptr);
        return;
    }
    ReadVersion0(ar);
    // The layer may already hold objects; they are deleted so that the loaded list replaces them.
    DeleteAllObjects(m_objects);
    SerializeDrawObjectHeader(ar, m_header);
    ReadVersion0(ar);
    ar >> m_strName;
    for (BYTE& f : m_flags) ar >> f;
    ar >> m_colour;
    RecreatePen();
    // Older files may hold repeat records among the objects: kept as they are.
    ReadDrawingObjectList(ar, m_objects, RUNTIME_CLASS(WDuplicate));
    // The object rectangle is the stored one; only the stitch rectangle is
    // derived from the objects.
    RecalcStitchRect(0);
}

// The caller owns the returned layer.
CLayer* CLayer::Clone() const {
    auto* layer = new CLayer;
    layer->CopyFrom(*this);
    return layer;
}

void CLayer::CopyFrom(const CLayer& s) {
    CopyAttributes(s);
    m_header = s.m_header;
    CopyObjectList(m_objects, s.m_objects);
    m_rcStitch = s.m_rcStitch;
}

// Copies the look and rights only: the objects, both rectangles and the header's other fields stay
// as they were. CopyFrom adds those.
int CLayer::CopyAttributes(const CLayer& s) {
    m_strName = s.m_strName;
    for (int i = 0; i < kFlagCount; ++i) m_flags[i] = s.m_flags[i];
    m_colour = s.m_colour;
    m_header.visible = s.m_header.visible;
    m_header.printable = s.m_header.printable;
    m_header.editable = s.m_header.editable;
    m_header.locked = s.m_header.locked;
    RecreatePen();
    return 1;
}

// The layer takes ownership of the object and deletes it in its destructor. An object that reports
// no rectangle joins the list without changing the bounds.
POSITION CLayer::AddObject(CObject* obj) {
    const POSITION pos = m_objects.AddTail(obj);
    RECT r;
    if (GetObjectRect(obj, r)) UnionBoundsRect(m_header.bounds, r);
    if (GetGroupOrStitchRect(obj, r)) UnionBoundsRect(m_rcStitch, r);
    return pos;
}

void CLayer::UniteRect(const RECT& rect) { UnionBoundsRect(m_header.bounds, rect); }
void CLayer::UniteStitchRect(const RECT& rect) { UnionBoundsRect(m_rcStitch, rect); }

// A full rebuild is the way to shrink the bounds after objects are removed or changed, as
// AddObject and UniteRect can only enlarge them.
const RECT& CLayer::RecalcRect() {
    m_header.bounds = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        RECT r;
        if (GetObjectRect(m_objects.GetNext(pos), r)) UnionBoundsRect(m_header.bounds, r);
    }
    RecalcStitchRect(0);
    return m_header.bounds;
}

void CLayer::RecalcStitchRect(int countedOnly) {
    m_rcStitch = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        // With countedOnly set, an object for which this call returns 0 is left out of the
        // rectangle.
        if (countedOnly && !SetGroupOrStitchState(obj, 0)) continue;
        RECT r;
        if (GetGroupOrStitchRect(obj, r)) UnionBoundsRect(m_rcStitch, r);
    }
}

int CLayer::GetObjectIndex(POSITION pos) const { return IndexOfPosition(m_objects, pos); }

void CLayer::Offset(int dx, int dy) {
    if (m_objects.IsEmpty()) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) OffsetObject(m_objects.GetNext(pos), dx, dy);
    DrawObjectHeader::Offset(&m_header, dx, dy);
    const RECT zero = {0, 0, 0, 0};
    // An all-zero rectangle stands for no stitches. Shifting it by 5, 5 would give {5, 5, 5, 5},
    // which no longer compares as empty, so it is rebuilt from the objects instead.
    if (EqualRect(&m_rcStitch, &zero)) {
        RecalcStitchRect(0);
    } else {
        OffsetRect(&m_rcStitch, dx, dy);
    }
}

void CLayer::Transform(const AffineMatrix* m) {
    if (m_objects.IsEmpty()) return;
    // The bounds are gathered from the rectangles the objects report after the transformation;
    // transforming the old rectangle would give too large a box after a rotation.
    m_header.bounds = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        RECT r = {0, 0, 0, 0};
        if (TransformObject(m_objects.GetNext(pos), m, &r, 0, 0, 0, 0)) UnionBoundsRect(m_header.bounds, r);
    }
    RecalcStitchRect(0);
}

void CLayer::PropagateFlagsToObjects(int mask) {
    // A copy of the header carries the layer's three flags down, so the layer's own header is not
    // altered. Fields not overwritten here, such as locked, go along as the header has them.
    DrawObjectHeader flags = m_header;
    flags.visible = m_flags[kVisible];
    flags.printable = m_flags[kPrintable];
    flags.editable = m_flags[kEditable];
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) == ObjectType::Group) {
            // A group passes the flags on to its members, which a change to its own header alone
            // would not reach.
            static_cast<CGroup*>(obj)->SetHeaderFlagsDeep(&flags, mask);
        } else if (DrawObjectHeader* h = GetObjectHeader(obj)) {
            DrawObjectHeader::ApplyLayerFlags(h, &flags, mask);
        }
        // A guide line keeps its own shown and editable flags and colour.
        if (ObjectTypeOf(obj) == ObjectType::GuideLine)
            static_cast<CGuideLine*>(obj)->ApplyLayerFlags(flags.visible, flags.editable, m_colour, mask);
    }
}

void CLayer::MatchObjectColours(const COLORREF* table, int count) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SnapObjectColorToTable(m_objects.GetNext(pos), table, count);
}

bool CLayer::HoldsGuideLine() const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (t == ObjectType::GuideLine) return true;
        // A guide line inside a group counts too, so a layer holding only groups can still answer
        // true.
        if (t == ObjectType::Group && static_cast<const CGroup*>(obj)->ContainsGuideLine()) return true;
    }
    return false;
}

bool CLayer::IsHiddenFrom(const DrawContext& ctx) const {
    // A visible layer that is not printable is drawn on screen but hidden while printing.
    return !m_flags[kVisible] || (!m_flags[kPrintable] && ctx.bPrinting);
}

bool CLayer::DrawsInFull(const DrawContext* ctx) const {
    if (m_objects.IsEmpty() || !ctx || IsHiddenFrom(*ctx)) return false;
    // A shaded picture skips the test against the painted area, but not the hidden test above.
    if (ctx->pSwitches && ctx->pSwitches->shadedPicture) return true;
    // The grid and the guide lines reach beyond the layer's rectangle.
    const RECT none = {0, 0, 0, 0};
    // All-zero bounds say nothing about where the objects lie, so such a layer is drawn rather
    // than left out.
    return EqualRect(&m_header.bounds, &none) || IsRectVisibleInContext(*ctx, m_header.bounds, 1) || IsGridLayer() ||
           (IsGuideLineLayer() && HoldsGuideLine());
}

void CLayer::DrawObjects(DrawContext* ctx, int* counter, int total) {
    if (m_objects.IsEmpty() || !ctx) return;
    if (DrawsInFull(ctx)) {
        // Set for each layer, to null as well, so that one layer's monochrome pen does not carry
        // over to the next.
        ctx->pFixedPen = m_flags[kMonochrome] ? &m_pen : nullptr;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            // The counter belongs to the caller and keeps running from layer to layer, so total
            // must cover all the layers drawn.
            if (counter) ShowProgressRatio(++*counter, total);
            DrawObject(m_objects.GetNext(pos), ctx);
        }
        return;
    }
    // A hidden layer's stitches are not passed through; one merely outside
    // the painted area still draws the connections across it.
    if (!IsHiddenFrom(*ctx)) AdvanceListDrawState(m_objects, *ctx);
    CaptureListDrawEndState(m_objects, *ctx);
    ListCodePass(m_objects, *ctx);
}

void CLayer::Draw(DrawContext* ctx) { DrawObjects(ctx, nullptr, 0); }

void CLayer::DrawWithProgress(DrawContext* ctx, int& counter, int total) { DrawObjects(ctx, &counter, total); }

int CLayer::CheckEditable(int showMessage) const {
    if (IsVisibleAndEditable()) return 1;
    if (showMessage) {
        // For a layer named A the message reads "不能完成此操作", then on a new line "层'A'被锁住或不可见".
        CString text = LoadResString(kIdCannotComplete, 0);
        text += "\n";
        text += LoadResString(kIdLayerWord, 0);
        text += "'" + m_strName + "'";
        text += LoadResString(kIdLockedOrHidden, 0);
        AfxMessageBox(text, MB_ICONERROR);
    }
    return 0;
}

int CLayer::HasSelectedObject() const {
    // On a hidden or locked layer no selection counts, even if an object still carries the state.
    if (!m_flags[kEditable] || !m_flags[kVisible] || m_objects.IsEmpty()) return 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        int selected = 0;
        int editing = 0;
        GetObjectStateFlags(m_objects.GetNext(pos), selected, editing);
        // An object being edited counts as selected.
        if (selected || editing) return 1;
    }
    return 0;
}

CString CLayer::GetDisplayName() const {
    // The resource ids follow the order of the kinds: the grid has 3576 and the desktop, two
    // further on, 3578. Other layers show their stored name.
    for (int kind = kGridLayer; kind <= kDesktopLayer; ++kind)
        if (m_strName == BuiltinName(kind)) return LoadResString(kIdBuiltinDisplay + kind, 0);
    return m_strName;
}

// Starts from the changes open to each layer and adds the conditional ones. An ordinary editable
// layer with a selection gets every bit named here; once made non-editable it loses deletion and
// the selection bit but keeps kLayerChangeEditable, so it can be unlocked again.
int CLayer::GetAllowedChanges(int& mask) const {
    const bool builtin = IsBuiltin();
    mask = kLayerChangePrintable | kLayerChangeVisible | kLayerChangeColour | kLayerChangeSpare |
           kLayerChangeMonochrome;
    if (!builtin) mask |= kLayerChangeMain | kLayerChangeName;
    if (!IsGridLayer()) mask |= kLayerChangeEditable;
    if (!builtin && m_flags[kEditable]) mask |= kLayerChangeDelete;
    if (HasSelectedObject()) mask |= kLayerChangeSelected;
    return mask;
}

// Returns the first grid in the list, still owned by the layer, or null when there is none.
CGrid* CLayer::GetGridObject() const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) == ObjectType::Grid) return static_cast<CGrid*>(obj);
    }
    return nullptr;
}

void CLayer::ApplyColourToBuiltinObjects() {
    // Only grid and guide-line layers impose their colour on their objects; elsewhere this leaves
    // the objects' own colours alone.
    if ((!IsGridLayer() && !IsGuideLineLayer()) || m_objects.IsEmpty()) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SetObjectColor(m_objects.GetNext(pos), m_colour, -1);
}
