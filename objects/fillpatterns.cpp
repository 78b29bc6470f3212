#include "objects/fillpatterns.h"

#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CVectorPattern, CObject, 0)
IMPLEMENT_SERIAL(CBitmapPattern, CObject, 0)
IMPLEMENT_SERIAL(CSlantTexture, CObject, 0)

namespace {

constexpr int kPatternVersion = 0;
constexpr char kDefaultPatternName[] = "draw";

void SerializePatternVersion(CArchive& ar, const char* what) { CCurve::ExchangeVersion(ar, kPatternVersion, what); }

}  // namespace

// ---- vector pattern --------------------------------------------------------

CVectorPattern::CVectorPattern() { Reset(); }

CVectorPattern::CVectorPattern(CObject* object) {
    Reset();
    if (object) m_objects.AddTail(object);
    RecalcExtent(1);
}

CVectorPattern::~CVectorPattern() { DeleteAllObjects(m_objects); }

void CVectorPattern::Reset() {
    m_params = PatternHeader{};
    m_params.name = kDefaultPatternName;
}

void CVectorPattern::Serialize(CArchive& ar) {
    SerializePatternVersion(ar, "CVectorPattern");
    SerializePatternHeader(ar, m_params);
    SerializeObjectList(ar, m_objects);
}

CVectorPattern* CVectorPattern::Clone() const {
    auto* copy = new CVectorPattern;
    copy->CopyFrom(this);
    return copy;
}

void CVectorPattern::CopyFrom(const CVectorPattern* source) {
    if (!source || source == this) return;
    m_params = source->m_params;
    CopyObjectList(m_objects, source->m_objects);
}

int CVectorPattern::CountObjects() const { return CountListElements(m_objects); }

bool CVectorPattern::MoveToOrigin(RECT& bounds) {
    bounds = GetListBounds(m_objects);
    if (bounds.left == bounds.right && bounds.top == bounds.bottom) return false;
    if (bounds.left == bounds.right || bounds.top == bounds.bottom) {
        ++bounds.right;
        ++bounds.bottom;
    }
    if (bounds.left != 0 || bounds.top != 0) {
        AffineMatrix m;
        MatrixIdentity(m);
        MatrixOffset(m, -bounds.left, -bounds.top);
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            TransformObject(m_objects.GetNext(pos), &m, nullptr, 0, 0, 0, 0);
        bounds = GetListBounds(m_objects);
    }
    m_params.width = bounds.right - bounds.left;
    m_params.height = bounds.bottom - bounds.top;
    return true;
}

void CVectorPattern::RecalcExtent(int setAll) {
    if (m_objects.IsEmpty()) return;
    RECT b;
    if (!MoveToOrigin(b) || !setAll) return;
    m_params.rowSpacing = m_params.height;
    m_params.rowOffset = 0.0;
    m_params.columnSpacing = m_params.width;
    m_params.columnOffset = 0.0;
    m_params.refPoint = {0, 0};
    m_params.p1 = {b.left, b.bottom};
    m_params.p2 = {b.right, b.bottom};
}

int CVectorPattern::DrawInColour(DrawContext* ctx, COLORREF colour) {
    int answer = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        SetObjectColor(obj, colour, -1);
        answer = DrawObject(obj, ctx);
    }
    return answer;
}

int CVectorPattern::TransformToOrigin(const AffineMatrix* m) {
    if (m_objects.IsEmpty() || !m) return 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        TransformObject(m_objects.GetNext(pos), m, nullptr, 0, 0, 0, 0);
    RECT b;
    MoveToOrigin(b);
    return 1;
}

// ---- bitmap pattern --------------------------------------------------------

void CBitmapPattern::Serialize(CArchive& ar) {
    SerializePatternVersion(ar, "CBitmapPattern");
    SerializePatternHeader(ar, m_params);
    if (ar.IsStoring()) {
        ar << m_nWord1 << m_nWord2;
    } else {
        m_array1.RemoveAll();
        m_array2.RemoveAll();
        ar >> m_nWord1 >> m_nWord2;
    }
    m_array1.Serialize(ar);
    m_array2.Serialize(ar);
}

CBitmapPattern* CBitmapPattern::Clone() const {
    auto* copy = new CBitmapPattern;
    copy->CopyFrom(this);
    return copy;
}

void CBitmapPattern::CopyFrom(const CBitmapPattern* source) {
    if (!source || source == this) return;
    m_params = source->m_params;
    // The two words belong to the pattern as much as the arrays: copies,
    // undo records and later saves keep them.
    m_nWord1 = source->m_nWord1;
    m_nWord2 = source->m_nWord2;
    m_array1.Copy(source->m_array1);
    m_array2.Copy(source->m_array2);
}

// ---- slant texture ---------------------------------------------------------

void CSlantTexture::Serialize(CArchive& ar) {
    SerializePatternVersion(ar, "CSlantTexture");
    SerializeSlantTextureParams(ar, m_params);
}

void CSlantTexture::FillEngineRecord(SlantTextureEngineRecord& out) const {
    out.roundedStep = RoundToNearest(m_params.step);
    out.step = m_params.step;
    out.offsetA = m_params.offsetA;
    out.offsetB = m_params.offsetB;
    out.repeat = m_params.repeat;
    out.refX = m_params.refX;
    out.refY = m_params.refY;
}
