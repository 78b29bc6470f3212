// The character cell: construction, copies, stored form, modes, transforms,
// link points, counts and the conversion into stitch objects.
#include "lettering/word.h"

#include <cmath>
#include <memory>
#include <string>

#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/records_lettering.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "lettering/charcode.h"
#include "lettering/facelist.h"
#include "lettering/stroke.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"

IMPLEMENT_SERIAL(CWord, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The stroke template of the object-parameter set in force: the offset
// curve of its default edge-satin object.
const CEdCurve* DefaultStrokeTemplate() {
    auto* edge = dynamic_cast<CEdgeSat*>(GetGlobalObjectParams().GetDefaultObject(CEdgeSat::kType));
    return edge ? edge->m_pEdge.get() : nullptr;
}

}  // namespace

template <class F>
void CWord::ForEachSub(F f) const {
    const CObList& list = SubObjects();
    for (POSITION pos = list.GetHeadPosition(); pos;) f(list.GetNext(pos));
}

// ---- construction ----------------------------------------------------------------------

void CWord::Init() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
    m_bPlaced = 0;
    m_nOriginX = m_nOriginY = 0;
    m_bSelected = 0;
    m_nEditing = 0;
    m_bMarkerPicked = 0;
    m_bHandEdited = 0;
    TextFontSpec::Init(m_font);
    m_nCode = 0;
    MatrixIdentity(m_mxGlyph);
    m_nMode = kOutlineMode;
    m_bLinkPoints = 0;
    m_entry.Set(0, 0, CPOINT::kEntryRole);
    m_exit.Set(0, 0, CPOINT::kExitRole);
    m_bDragging = 0;
    m_nMarkerX = m_nMarkerY = 0;
}

CWord::CWord() { Init(); }

CWord::CWord(const CWord* templ) {
    Init();
    if (templ && templ->m_bLinkPoints == 0 && templ->m_nMode == kOutlineMode) {
        m_font = templ->m_font;
        m_style = templ->m_style;
    }
}

CWord::CWord(int code, int library, int build) {
    Init();
    m_nCode = code;
    if (library) m_nMode = kLibraryMode;
    if (build) Rebuild(nullptr);
}

CWord::CWord(int code, const TextFontSpec& font) {
    Init();
    m_nCode = code;
    m_font = font;
}

CWord::CWord(int code, const TextFontSpec& font, int library, int x, int y, int placed) {
    Init();
    m_nCode = code;
    m_font = font;
    if (library) m_nMode = kLibraryMode;
    if (placed) {
        m_header.bounds = RECT{x, y, x, y};
        m_bPlaced = 1;
        m_nOriginX = x;
        m_nOriginY = y;
        MatrixIdentity(m_mxGlyph);
    }
    Rebuild(nullptr);
}

CWord::~CWord() {
    DeleteOutlines();
    DeleteStrokes();
    DeleteAllObjects(m_keptStrokeParams);
}

void CWord::DeleteOutlines() { DeleteAllObjects(m_outlines); }
void CWord::DeleteStrokes() { DeleteAllObjects(m_strokes); }

// ---- copies -------------------------------------------------------------------------------

CWord* CWord::Clone() const {
    auto* copy = new CWord;
    copy->CopyFrom(this);
    return copy;
}

void CWord::CopyFrom(const CWord* source) {
    if (!source || source == this) return;
    m_font = source->m_font;
    m_nCode = source->m_nCode;
    m_mxGlyph = source->m_mxGlyph;
    m_bHandEdited = source->m_bHandEdited;
    m_bPlaced = source->m_bPlaced;
    m_nOriginX = source->m_nOriginX;
    m_nOriginY = source->m_nOriginY;
    m_header = source->m_header;
    m_style = source->m_style;
    m_nMode = source->m_nMode;
    DeleteOutlines();
    for (POSITION pos = source->m_outlines.GetHeadPosition(); pos;)
        if (CObject* c = CloneObject(source->m_outlines.GetNext(pos))) m_outlines.AddTail(c);
    DeleteStrokes();
    for (POSITION pos = source->m_strokes.GetHeadPosition(); pos;)
        m_strokes.AddTail(StrokeOf(source->m_strokes.GetNext(pos))->Clone());
    m_bLinkPoints = source->m_bLinkPoints;
    m_entry.CopyFrom(&source->m_entry);
    m_exit.CopyFrom(&source->m_exit);
}

int CWord::CopyStyle(const CWord* source, int rebuild) {
    if (!source || source->m_bLinkPoints != m_bLinkPoints || source->m_nMode != m_nMode) return 0;
    m_font = source->m_font;
    m_style = source->m_style;
    if (rebuild) Rebuild(nullptr);
    return 1;
}

// ---- state ----------------------------------------------------------------------------------

bool CWord::HasEmptyBox() const { return IsEmptyRect(m_header.bounds); }

int CWord::SetRole(int role) {
    m_style.role = role;
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;) CurveOf(m_outlines.GetNext(pos))->m_style.role = role;
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->SetRole(role);
    if (role == 0) m_bLinkPoints = 0;
    return 1;
}

int CWord::SetColor(COLORREF colour, int paletteIndex) {
    CCurve::SetStyleColor(m_style, colour, paletteIndex);
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;) CurveOf(m_outlines.GetNext(pos))->SetColor(colour, paletteIndex);
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->SetColor(colour, paletteIndex);
    return 1;
}

void CWord::ReapplyStyle() {
    SetRole(m_style.role);
    SetColor(m_style.colour, m_style.paletteIndex);
    ForEachSub([this](CObject* obj) {
        if (m_nMode == kOutlineMode) CurveOf(obj)->SetNodeEditMode(m_nEditing != 0);
        else StrokeOf(obj)->SetEditing(m_nEditing);
    });
    if (m_bLinkPoints) {
        m_entry.SetNodeEditMode(m_nEditing != 0);
        m_exit.SetNodeEditMode(m_nEditing != 0);
    }
}

CString CWord::GetCharString() const { return CString(GbkCodeToUtf8(m_nCode).c_str()); }

double CWord::GetLength() const {
    double sum = 0;
    ForEachSub([&](CObject* obj) {
        sum += m_nMode == kOutlineMode ? CurveOf(obj)->GetLength() : StrokeOf(obj)->GetLength();
    });
    return sum;
}

int CWord::GetSubObjectCount() const {
    if (m_nMode == kOutlineMode) return static_cast<int>(m_outlines.GetCount());
    int n = 0;
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) n += StrokeOf(m_strokes.GetNext(pos))->GetObjectCount();
    return n;
}

int CWord::GetNodeCount() const {
    int n = 0;
    ForEachSub([&](CObject* obj) {
        n += m_nMode == kOutlineMode ? CurveOf(obj)->GetNodeCount() : StrokeOf(obj)->GetNodeCount();
    });
    return n;
}

int CWord::FindFaceInFontList() const { return FindInstalledFace(m_font.face); }

CEdCurve* CWord::GetStrokeTemplate() const {
    if (m_nMode == kStitchMode) return nullptr;
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;)
        if (CEdCurve* e = StrokeOf(m_strokes.GetNext(pos))->GetOffsetCurve()) return e;
    return nullptr;
}

int CWord::AdjustStrokeWidths(const double pair[2], int testOnly) {
    if (!pair || (pair[0] == 0 && pair[1] == 0)) return 0;
    if (m_nMode == kOutlineMode) return 0;
    int any = 0;
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;)
        any |= StrokeOf(m_strokes.GetNext(pos))->AdjustWidths(pair, testOnly) ? 1 : 0;
    if (!testOnly && any) RecalcBounds(0);
    return any;
}

int CWord::ApplyStrokeTemplate(const CEdCurve* templ) {
    if (!templ) return 0;
    int any = 0;
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) any |= StrokeOf(m_strokes.GetNext(pos))->ApplyTemplate(templ);
    if (any) RecalcBounds(0);
    return any;
}

// ---- modes -------------------------------------------------------------------------------------

int CWord::Rebuild(const CEdCurve* strokeTemplate) {
    switch (m_nMode) {
    case kOutlineMode:
        if (!BuildFromSystemFont()) return 0;
        ReapplyStyle();
        m_bHandEdited = 0;
        RecalcBounds(1);
        return 1;
    case kLibraryMode:
        if (!LoadFromFontLibrary()) return 0;
        ReapplyStyle();
        m_bHandEdited = 0;
        RecalcBounds(1);
        return 1;
    case kStitchMode: {
        const int built = BuildFromSystemFont();
        m_nMode = kOutlineMode;
        ToStitchMode(strokeTemplate);
        ReapplyStyle();
        m_bHandEdited = 0;
        return built;
    }
    default: return 0;
    }
}

int CWord::SetMode(int mode, const CEdCurve* strokeTemplate) {
    if (mode == m_nMode) return 0;
    if (mode == kOutlineMode) return ToOutlineMode();
    if (mode == kStitchMode) return ToStitchMode(strokeTemplate);
    if (mode != kLibraryMode) return 0;
    m_nMode = kLibraryMode;
    DeleteStrokes();
    if (m_nCode != 13 && IsInFontLibrary()) LoadFromFontLibrary();
    m_nMode = kLibraryMode;
    ReapplyStyle();
    return 1;
}

int CWord::UseLibrary() {
    if (m_nMode == kLibraryMode) return 0;
    return SetMode(kLibraryMode, nullptr);
}

bool CWord::CanUseLibrary() const { return IsBreakChar() || m_nMode == kLibraryMode || IsInFontLibrary(); }

int CWord::ToOutlineMode() {
    if (m_nMode == kOutlineMode) return 0;
    if (m_nMode == kStitchMode) {
        DeleteOutlines();
        DeleteAllObjects(m_keptStrokeParams);
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;) {
            CStroke* s = StrokeOf(m_strokes.GetNext(pos));
            if (CEdCurve* e = s->GetOffsetCurve()) {
                m_keptStrokeParams.AddTail(new CEdCurve(e));
                auto* c = new CCurve;
                c->m_style = e->m_style;
                c->m_nodes.RemoveAll();
                for (POSITION n = e->m_nodes.GetHeadPosition(); n;) c->m_nodes.AddTail(e->m_nodes.GetNext(n));
                c->m_bClosed = e->m_bClosed;
                c->m_header.type = CCurve::kTypeCode;
                c->RecalcGeometry(TRUE);
                m_outlines.AddTail(c);
            }
        }
        DeleteStrokes();
        m_nMode = kOutlineMode;
    } else {
        DeleteOutlines();
        DeleteStrokes();
        m_nMode = kOutlineMode;
        BuildFromSystemFont();
    }
    RecalcBounds(0);
    return 1;
}

int CWord::ToStitchMode(const CEdCurve* strokeTemplate) {
    if (m_nMode == kStitchMode) return 0;
    if (m_nMode == kLibraryMode) DeleteStrokes();
    m_nMode = kStitchMode;
    if (m_outlines.IsEmpty()) return 1;
    CObList setAside;
    const CEdCurve* fallback = strokeTemplate;
    if (!strokeTemplate) {
        while (!m_strokes.IsEmpty()) setAside.AddTail(m_strokes.RemoveHead());
        fallback = DefaultStrokeTemplate();
    }
    // Without strokes, those that the last switch to mode 0 turned into
    // curves lend their parameters.
    const bool useKept = !strokeTemplate && setAside.IsEmpty();
    POSITION kept = useKept ? m_keptStrokeParams.GetHeadPosition() : nullptr;
    CEdCurve builtIn;
    if (!fallback) fallback = &builtIn;
    POSITION aside = setAside.GetHeadPosition();
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;) {
        const CCurve* curve = CurveOf(m_outlines.GetNext(pos));
        if (curve->GetNodeCount() == 0) continue;
        const CEdCurve* templ = strokeTemplate;
        if (!templ) {
            const CEdCurve* own = nullptr;
            if (aside) own = StrokeOf(setAside.GetNext(aside))->GetOffsetCurve();
            else if (kept) own = static_cast<const CEdCurve*>(m_keptStrokeParams.GetNext(kept));
            templ = own ? own : fallback;
        }
        m_strokes.AddTail(new CStroke(*curve, *templ));
    }
    DeleteOutlines();
    DeleteAllObjects(setAside);
    DeleteAllObjects(m_keptStrokeParams);
    RecalcBounds(0);
    return 1;
}

// ---- geometry -----------------------------------------------------------------------------------

void CWord::RecalcBounds(int setHandle) {
    if (m_nMode == kOutlineMode || m_nMode == kLibraryMode || m_nMode == kStitchMode) {
        RECT box{0, 0, 0, 0};
        ForEachSub([&](CObject* obj) {
            const RECT& r = m_nMode == kOutlineMode ? CurveOf(obj)->m_header.bounds : StrokeOf(obj)->m_header.bounds;
            UnionBoundsRect(box, r);
        });
        m_header.bounds = box;
    }
    DrawObjectHeader::UpdateCentre(&m_header, setHandle);
}

void CWord::Offset(double dx, double dy) {
    if (!m_bDragging && (IsBreakChar() || HasEmptyBox())) return;
    if (dx == 0 && dy == 0) return;
    const int ix = RoundToNearest(dx), iy = RoundToNearest(dy);
    if (m_bLinkPoints) {
        m_entry.Offset(ix, iy);
        m_exit.Offset(ix, iy);
    }
    MatrixOffset(m_mxGlyph, dx, dy);
    ForEachSub([&](CObject* obj) {
        if (m_nMode == kOutlineMode) OffsetObject(obj, ix, iy);
        else StrokeOf(obj)->Offset(ix, iy);
    });
    DrawObjectHeader::Offset(&m_header, ix, iy);
}

void CWord::Transform(const AffineMatrix& m, int hx, int hy, int keepHandle) {
    if (m_nCode == 13) return;
    if (MatrixIsTranslation(m)) {
        Offset(m.m[2][0], m.m[2][1]);
        return;
    }
    if (m_bLinkPoints) {
        m_entry.Transform(m, hx, hy, FALSE);
        m_exit.Transform(m, hx, hy, FALSE);
    }
    MatrixMultiply(m_mxGlyph, m);
    ForEachSub([&](CObject* obj) {
        if (m_nMode == kOutlineMode) TransformObject(obj, &m, nullptr, hx, hy, 0, 0);
        else StrokeOf(obj)->Transform(m);
    });
    RecalcBounds(!keepHandle);
}

void CWord::TransformRebuild(const AffineMatrix& m) {
    if (m_nCode == 13) return;
    if (m_nMode != kLibraryMode) {
        AffineMatrix composed = m_mxGlyph;
        MatrixMultiply(composed, m);
        const double (&c)[3][3] = composed.m;
        const bool skewed = std::fabs(c[0][1]) * 1e-10 > std::fabs(c[0][0]) ||
                            std::fabs(c[1][0]) * 1e-10 > std::fabs(c[1][1]);
        if (!skewed) {
            if (m_bLinkPoints) {
                m_entry.Transform(m, 0, 0, FALSE);
                m_exit.Transform(m, 0, 0, FALSE);
            }
            m_mxGlyph = composed;
            Rebuild(nullptr);
            return;
        }
    }
    Transform(m, 0, 0, 0);
}

// ---- link points -------------------------------------------------------------------------------

void CWord::SetEntry(int x, int y) { m_entry.Set(x, y, CPOINT::kEntryRole); }
void CWord::SetExit(int x, int y) { m_exit.Set(x, y, CPOINT::kExitRole); }

void CWord::SetEntryExit(int x1, int y1, int x2, int y2) {
    SetEntry(x1, y1);
    SetExit(x2, y2);
}

int CWord::GetEndPoints(POINT* first, POINT* last) const {
    const CObList& list = SubObjects();
    // The first sub-object that reports end points, from the head or the tail.
    auto ends = [&](bool fromTail, POINT& out) {
        for (POSITION pos = fromTail ? list.GetTailPosition() : list.GetHeadPosition(); pos;) {
            CObject* obj = fromTail ? list.GetPrev(pos) : list.GetNext(pos);
            POINT a{}, b{};
            const bool ok = m_nMode == kOutlineMode ? CurveOf(obj)->GetEnds(&a, &b) != 0
                                                    : StrokeOf(obj)->GetEndPoints(&a, &b) != 0;
            if (ok) {
                out = fromTail ? b : a;
                return true;
            }
        }
        return false;
    };
    POINT a{}, b{};
    const bool haveFirst = ends(false, a), haveLast = ends(true, b);
    if (haveFirst && first) *first = a;
    if (haveLast && last) *last = b;
    return haveFirst && haveLast ? 1 : 0;
}

// ---- conversion ------------------------------------------------------------------------------------

int CWord::ConvertToStitchObjects(CGroup* group, const CObject* templ) {
    if (!group || IsBreakChar() || HasEmptyBox()) return 0;
    const int t = templ ? GetObjectType(templ) : -1;
    if (templ && t != CRun::kType && t != CSatin::kType && t != CCeed::kType && t != CEdgeSat::kType) return 0;
    if (m_nMode == kOutlineMode) {
        if (t == CSatin::kType || t == CEdgeSat::kType) return 0;
        auto curveCopy = [](CObject* obj) {
            CCurve* c = CurveOf(CloneObject(obj));
            if (c) c->m_style.role = 0;
            return c;
        };
        if (!templ) {
            for (POSITION pos = m_outlines.GetHeadPosition(); pos;) {
                CObject* obj = m_outlines.GetNext(pos);
                if (CurveOf(obj)->GetNodeCount() == 0) continue;
                if (CCurve* c = curveCopy(obj)) group->AddObject(c);
            }
            return 1;
        }
        if (t == CRun::kType) {
            for (POSITION pos = m_outlines.GetHeadPosition(); pos;) {
                CObject* obj = m_outlines.GetNext(pos);
                if (CurveOf(obj)->GetNodeCount() == 0) continue;
                auto* run = new CRun(*static_cast<const CRun*>(templ));
                if (CCurve* c = curveCopy(obj)) run->AddGuide(c, kRoleOutline);
                run->GenerateStitches();
                run->RecalcBounds(1);
                group->AddObject(run);
            }
            return 1;
        }
        // One fill of every outline, so that the counters become holes.
        auto* fill = new CCeed(*static_cast<const CCeed*>(templ));
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;) {
            CObject* obj = m_outlines.GetNext(pos);
            if (CurveOf(obj)->GetNodeCount() == 0) continue;
            if (CCurve* c = curveCopy(obj)) fill->AddGuide(c, kRoleOutline);
        }
        fill->AddGuide(m_entry.Clone(), kRoleEntryPoint);
        fill->AddGuide(m_exit.Clone(), kRoleExitPoint);
        const auto* ceed = static_cast<const CCeed*>(templ);
        for (POSITION pos = ceed->m_guides.GetHeadPosition(); pos;) {
            const CObject* g = ceed->m_guides.GetNext(pos);
            const ObjectStyle* s = GetObjectRoleField(g);
            if (s && s->role == kRoleCrossLine) {
                if (CObject* copy = CloneObject(g)) fill->AddGuide(copy, kRoleCrossLine);
                break;
            }
        }
        fill->GenerateStitches();
        fill->RecalcBounds(1);
        group->AddObject(fill);
        return 1;
    }
    const bool library = m_nMode == kLibraryMode;
    if (templ && t != (library ? CSatin::kType : CEdgeSat::kType)) return 0;
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) {
        CStroke* s = StrokeOf(m_strokes.GetNext(pos));
        if (s->m_objects.IsEmpty()) continue;
        if (!templ) {
            s->ConvertToObjects(group);
            continue;
        }
        CSatin* satin = library ? new CSatin(*static_cast<const CSatin*>(templ))
                                : new CEdgeSat(*static_cast<const CEdgeSat*>(templ));
        for (POSITION o = s->m_objects.GetHeadPosition(); o;) {
            const CObject* g = s->m_objects.GetNext(o);
            const ObjectStyle* st = GetObjectRoleField(g);
            const int role = st ? st->role : 0;
            if (role != kRoleOutline && role != kRoleEntryPoint && role != kRoleExitPoint && role != kRoleCrossLine &&
                !(role == 0 && s->m_style.role == 0))
                continue;
            if (CObject* copy = CloneObject(g)) satin->AddGuide(copy, role == 0 ? kRoleOutline : role);
        }
        satin->GenerateStitches();
        satin->RecalcBounds(1);
        group->AddObject(satin);
    }
    return 1;
}

// ---- stored form ------------------------------------------------------------------------------------

void CWord::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kCurrentVersion;
        SerializeDrawObjectHeader(ar, m_header);
        SerializeObjectStyle(ar, m_style);
        SerializeTextFontParams(ar, m_font);
        ar << m_nCode;
        SerializeMatrix(ar, m_mxGlyph);
        ar << m_bPlaced << m_nOriginX << m_nOriginY;
        ar << m_bHandEdited << m_bLinkPoints << m_nMode;
        SerializeGlyph(ar);
        return;
    }
    // Any version but 0 and 1 fails the load: the fields would be read out
    // of step.
    const int version = CCurve::ExchangeVersion(ar, kCurrentVersion, "CWord");
    DeleteOutlines();
    DeleteStrokes();
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    SerializeTextFontParams(ar, m_font);
    ar >> m_nCode;
    SerializeMatrix(ar, m_mxGlyph);
    if (version >= 1) {
        ar >> m_bPlaced >> m_nOriginX >> m_nOriginY;
    } else {
        m_bPlaced = 0;
        m_nOriginX = m_nOriginY = 0;
    }
    ar >> m_bHandEdited >> m_bLinkPoints >> m_nMode;
    SerializeGlyph(ar);
}

void CWord::SerializeGlyph(CArchive& ar) {
    if (m_nMode == kOutlineMode) m_outlines.Serialize(ar, RUNTIME_CLASS(CCurve));
    else m_strokes.Serialize(ar, RUNTIME_CLASS(CStroke));
    if (m_bLinkPoints) {
        m_entry.Serialize(ar);
        m_exit.Serialize(ar);
    }
    ShowObjectStorageProgress(ar);
}

bool IsTextOwner(const CObject* owner) { return owner && ObjectTypeOf(owner) == ObjectType::Text; }
