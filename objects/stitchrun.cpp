#include "objects/stitchrun.h"

#include "document/designinfo.h"
#include "document/undorecord.h"
#include "foundation/hittest.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "lettering/text.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CStitchRun, CObject, 0)

namespace {

constexpr int kStitchRunVersion = 0;

// The version words of the object: 0 stored, any other read fails the load.
void SerializeVersion(CArchive& ar, const char* what) { CCurve::ExchangeVersion(ar, kStitchRunVersion, what); }

}  // namespace

CStitchRun::CStitchRun(int typeCode) {
    m_header.type = typeCode;
    m_stitch.SetOwner(this);
}

CStitchRun::~CStitchRun() {
    DeleteHistoryList(m_history);
    m_guides.RemoveAndDeleteAll();
}

CStitchRun* CStitchRun::Clone() const { return CloneInto(new CStitchRun(m_header.type)); }

CStitchRun* CStitchRun::CloneInto(CStitchRun* copy) const {
    copy->CopyFrom(this);
    return copy;
}

void CStitchRun::CopyFrom(const CStitchRun* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    m_link = source->m_link;
    m_compensation = source->m_compensation;
    m_dStitchRange[0] = source->m_dStitchRange[0];
    m_dStitchRange[1] = source->m_dStitchRange[1];
    m_stitch.CopyFrom(source->m_stitch);
    CopyObjectList(m_guides, source->m_guides);
}

void CStitchRun::SerializeRecords(CArchive& ar) {
    SerializeVersion(ar, "CStitchRun");
    SerializeDrawObjectHeader(ar, m_header);
    SerializeLinkLineParams(ar, m_link);
    SerializeCompensationParams(ar, m_compensation);
}

void CStitchRun::SerializeStitchesAndRange(CArchive& ar) {
    m_stitch.Serialize(ar);
    SerializeVersion(ar, "CStitchRun range");
    if (ar.IsStoring()) ar << m_dStitchRange[0] << m_dStitchRange[1];
    else ar >> m_dStitchRange[0] >> m_dStitchRange[1];
}

void CStitchRun::Serialize(CArchive& ar) {
    SerializeRecords(ar);
    SerializeObjectList(ar, m_guides);
    SerializeStitchesAndRange(ar);
}

int CStitchRun::SetVisibleState(int state) {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) SetObjectVisibleState(m_guides.GetNext(pos), state);
    if (state) {
        m_header.bounds = {0, 0, 0, 0};
        m_stitch.EmptyBounds();
    } else {
        RecalcBounds(1);
    }
    return 1;
}

int CStitchRun::GetGuideCount() const { return CountListElements(m_guides); }

double CStitchRun::GetGuideLength() const {
    double total = 0.0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* g = m_guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        if (!s || s->role < 1 || s->role > 3) continue;
        double unused = 0.0, length = 0.0;
        if (GetObjectLength(g, &unused, &length)) total += length;
    }
    return total;
}

int CStitchRun::TransformGuides(const AffineMatrix* m) {
    int any = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;)
        if (TransformObject(m_guides.GetNext(pos), m, nullptr, 0, 0, 0, 0) == 1) any = 1;
    return any;
}

int CStitchRun::MoveBy(int dx, int dy) {
    int any = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;)
        if (OffsetObject(m_guides.GetNext(pos), dx, dy) == 1) any = 1;
    if (any) Offset(dx, dy);
    return any;
}

int CStitchRun::Offset(double dx, double dy) {
    const int x = RoundToNearest(dx), y = RoundToNearest(dy);
    m_stitch.Offset(x, y);
    DrawObjectHeader::Offset(&m_header, x, y);
    return 1;
}

int CStitchRun::GetEndPoints(POINT* first, POINT* last) const {
    // The last point comes from the last role-1 guide that has end points, so
    // a trailing cross line or entry point never leaves it unset.
    bool found = false;
    POINT a, b, tail;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const CObject* g = m_guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        if (!s || s->role != kRoleOutline || !GetObjectEndPoints(g, &a, &b)) continue;
        if (!found && first) *first = a;
        found = true;
        tail = b;
    }
    if (!found) return 0;
    if (last) *last = tail;
    return 1;
}

int CStitchRun::PickGuideNode(int x, int y, int* hitKind, const ViewMapping* mapping, HitTestInfo& info, int flags) {
    info.Init(this);
    POSITION at = nullptr;
    const int result = HitTestObjectList(m_guides, x, y, hitKind, mapping, info, &at, flags);
    info.hitObject = at;
    return result;
}

CompiledSection* CStitchRun::AppendGuideOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects,
                                                       int* records, CompiledSection* last, int convert) {
    if (m_guides.IsEmpty()) return nullptr;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* g = m_guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        if (!s || s->role != kRoleOutline) continue;
        if (CompiledSection* written = AppendObjectOutlineRecords(g, arena, out, objects, records, last, convert))
            last = written;
    }
    return last;
}

RECT CStitchRun::RecalcBounds(int setHandle) {
    RECT bounds = GetListBounds(m_guides);
    m_stitch.RecalcBounds();
    UnionBoundsRect(bounds, m_stitch.GetBounds());
    m_header.bounds = bounds;
    DrawObjectHeader::UpdateCentre(&m_header, setHandle);
    return bounds;
}

int CStitchRun::Select(int state, RECT* rectOut, int mode) {
    switch (mode) {
    case 0: m_bSelected = state ? 1 : 0; break;
    case 1:
        if (!m_bSelected) m_bSelected = state ? 1 : 0;
        break;
    case 2:
        if (m_bSelected && state) m_bSelected = 0;
        else if (m_bSelected || state) m_bSelected = 1;
        break;
    default: break;
    }
    if (m_bSelected && rectOut) *rectOut = m_header.bounds;
    SetSelected(m_bSelected);
    return m_bSelected;
}

void CStitchRun::SetSelected(int on) {
    m_bSelected = on ? 1 : 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) SelectDrawObject(m_guides.GetNext(pos), m_bSelected, nullptr);
}

int CStitchRun::SetEditing(int on) {
    m_bEditing = on;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) SetObjectEditing(m_guides.GetNext(pos), on, nullptr);
    return on;
}

void CStitchRun::CopyGuidesFrom(const CStitchRun* source) {
    if (source && source != this) CopyObjectList(m_guides, source->m_guides);
}

POSITION CStitchRun::AddGuide(CObject* guide, int role) {
    AddObjectWithRole(m_guides, guide, role);
    return m_guides.GetTailPosition();
}

int CStitchRun::CountGuidesOfRole(int role) const { return CountObjectsByRole(m_guides, role); }

CObject* CStitchRun::GetGuideOfRole(int role) const { return FindFirstObjectByRole(m_guides, role); }

CObject* CStitchRun::GetNthGuideOfRole(int role, int n) const { return FindNthObjectByRole(m_guides, role, n); }

CText* CStitchRun::GetTextGuide() const { return FindFirstTextOfRole1(m_guides); }

int CStitchRun::HasTextGuideWith(const CString& text, int options) const {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const auto* guide = dynamic_cast<const CText*>(m_guides.GetNext(pos));
        if (guide && guide->FindText(text, options)) return 1;
    }
    return 0;
}

int CStitchRun::ApplyToTextGuides(const CString& find, const CString& replacement, int options, int regenerate) {
    int changed = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        auto* guide = dynamic_cast<CText*>(m_guides.GetNext(pos));
        if (guide && guide->ReplaceText(find, replacement, options)) changed = 1;
    }
    if (changed && regenerate) GenerateStitches();
    return changed;
}

int CStitchRun::RemoveLastGuide(DrawContext* ctx) {
    if (m_guides.IsEmpty()) return 0;
    CObject* guide = m_guides.RemoveTail();
    if (ctx) {
        DrawObject(guide, ctx);
        DrawObjectGuides(guide, ctx);
    }
    // A pattern goes with the last guide that links it.
    if (IsKindOf(RUNTIME_CLASS(CStitchFill))) static_cast<CStitchFill*>(this)->RemovePatternLinkedBy(guide);
    delete guide;
    return 1;
}

void CStitchRun::SetGuidesColor(COLORREF colour, int colourNumber) {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) SetObjectColor(m_guides.GetNext(pos), colour, colourNumber);
}

void CStitchRun::SetAutoSequinParams(const AutoSequinParams* params) {
    m_pAutoSequin = params ? std::make_unique<AutoSequinParams>(*params) : nullptr;
}

int CStitchRun::AddToStatistics(DesignInfo& info) const {
    info.stats.AddStitchObject(GetObjectType(this), m_stitch.GetPointCount(), GetGuideCount(), true);
    m_stitch.AddToStatistics(info);
    return 1;
}
