// Hit tests, selection and node editing of a text, answered by asking its
// cells, and the object-operation requests of find, replace and batch
// modify.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "lettering/text.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/shapecommon.h"
#include "view/drawcontext.h"

namespace {

// Text operations of the requests: pattern in pointers[0], replacement in
// pointers[1], match case in count.
constexpr int kOpReplaceText = 2;
constexpr int kOpFindText = 403;
constexpr int kSearchInsideOnly = 100;
constexpr int kSearchNodesOnly = 1;
// Node commands that act on every cell (convert, move the picked nodes) and
// those that step the node selection to the previous or next node.
constexpr int kCmdConvertPicked = 11;
constexpr int kCmdMovePicked = 12;
constexpr int kCmdPrevNode = 13;
constexpr int kCmdNextNode = 14;

CWord* CellOf(CObject* obj) { return static_cast<CWord*>(obj); }

bool Holds(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// Distance from the point to the box; 0 inside.
double BoxDistance(const RECT& r, int x, int y) {
    const double dx = x < r.left ? r.left - x : (x > r.right ? x - r.right : 0);
    const double dy = y < r.top ? r.top - y : (y > r.bottom ? y - r.bottom : 0);
    return std::hypot(dx, dy);
}

// Upper case of the ASCII letters only: the bytes of multibyte characters
// stay as they are, so positions agree with the original string.
std::string AsciiUpper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

}  // namespace

// ---- hit tests and selection -----------------------------------------------------------

int CText::HitCellIndex(int x, int y) const {
    if (!Holds(m_header.bounds, x, y)) return -1;
    int index = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos; ++index)
        if (Holds(CellOf(m_chars.GetNext(pos))->m_header.bounds, x, y)) return index;
    return -1;
}

int CText::HitTestCells(int x, int y) const {
    for (POSITION pos = m_chars.GetHeadPosition(); pos;)
        if (IsPointOnObject(m_chars.GetNext(pos), x, y)) return 1;
    return 0;
}

int CText::HitTestPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    if (!IsHeaderVisible(&m_header)) return 0;
    if (mode == shape::kSelectKeep && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    int hit = 0;
    const int kind = request ? request->searchMode : 0;
    if (kind != 0) {
        const int d = std::abs(RoundToNearest(ZoomedHitWidth(request->mapping)));
        RECT r = m_header.bounds;
        InflateRect(&r, d, d);
        if (Holds(r, x, y)) {
            if (kind == kSearchInsideOnly) {
                hit = HitTestCells(x, y);
            } else {
                HitTestInfo info = request->hit;
                hit = HitTestNode(x, y, &request->mapping, info, kind) >= 0;
                if (!hit && kind != kSearchNodesOnly) hit = HitTestCells(x, y);
            }
        }
    } else {
        hit = Holds(m_header.bounds, x, y);
    }
    if (mode == shape::kSelectTestOnly) return hit;
    return ApplySelectionMode(hit, out, mode);
}

int CText::HitTestInRect(const CPolyLine* region, const int* switches, RECT* out, int mode) {
    if (!IsHeaderVisible(&m_header) || !region) return 0;
    if (mode == shape::kSelectKeep && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    int hit = 0;
    if (RectsIntersect(m_header.bounds, region->m_header.bounds)) {
        const int touching = switches ? switches[0] : 0;
        int all = 1, any = 0;
        ForEachCell([&](CWord* cell) {
            if (!cell->IsVisibleChar()) return;
            const int in = cell->OutlinesInRegion(region, touching);
            all &= in;
            any |= in;
        });
        hit = touching ? any : all && any;
    }
    return ApplySelectionMode(hit, out, mode);
}

int CText::SelectInRect(const RECT& area, RECT* out, int mode) {
    if (!IsHeaderVisible(&m_header)) return 0;
    if (mode == shape::kSelectKeep && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    const RECT& b = m_header.bounds;
    return ApplySelectionMode(SegmentInRect(POINT{b.left, b.top}, POINT{b.right, b.bottom}, area), out, mode);
}

int CText::ApplySelectionMode(int hit, RECT* out, int mode) {
    return shape::SelectByMode(m_bSelected, m_header.bounds, hit, out, mode);
}

// ---- node editing, forwarded to the cells --------------------------------------------------

CWord* CText::StoredCell(const HitTestInfo* hit) const {
    // A cell's node hit test makes the cell the owner of the hit record;
    // only one of this text's own cells is taken.
    if (!hit || !hit->owner) return nullptr;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        CObject* obj = m_chars.GetNext(pos);
        if (obj == hit->owner) return CellOf(obj);
    }
    return nullptr;
}

int CText::HitTestNode(int x, int y, const ViewMapping* mapping, HitTestInfo& hit, int searchMode) {
    int result = -1;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        CWord* cell = CellOf(m_chars.GetNext(pos));
        if (result >= 0) {
            if (searchMode != 2 && searchMode != 3) break;
            const double recorded = hit.tolerance.foundDistance;
            const RECT& box = cell->m_header.bounds;
            if (recorded >= 0 && !Holds(box, x, y) && BoxDistance(box, x, y) >= recorded) continue;
        }
        HitTestInfo info = hit;
        const int r = cell->HitTestNode(x, y, mapping, info, searchMode);
        if (r < 0) continue;
        if (result >= 0 && !(info.tolerance.foundDistance < hit.tolerance.foundDistance)) continue;
        hit = info;  // the cell is the record's owner: the stored cell
        result = r;
    }
    return result;
}

int CText::IsNodePicked(const HitTestInfo* hit) const {
    if (CWord* cell = StoredCell(hit)) return cell->IsNodePicked(hit);
    int any = 0;
    ForEachCell([&](CWord* cell) { any |= cell->IsNodePicked(hit); });
    return any;
}

int CText::HasSelectedNodes(int mode, const CObject* owner) const {
    if (!m_nEditing) return 0;
    int any = 0;
    ForEachCell([&](CWord* cell) { any |= cell->HasSelectedNodes(mode, owner); });
    return any;
}

CObject* CText::FindSelectedNode(HitTestInfo* hit, int first) {
    if (!hit) return nullptr;
    if (!first) {
        CWord* cell = StoredCell(hit);
        return cell ? cell->FindSelectedNode(hit, 0) : nullptr;
    }
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        CWord* cell = CellOf(m_chars.GetNext(pos));
        HitTestInfo probe = *hit;
        if (CObject* holder = cell->FindSelectedNode(&probe, 1)) {
            *hit = probe;
            return holder;
        }
    }
    return nullptr;
}

int CText::ClearNodeSelection(int flag) {
    if (flag) m_nEditing = 0;
    ForEachCell([&](CWord* cell) { cell->ClearNodeSelection(flag); });
    return 1;
}

int CText::DeselectNodes(DrawContext* ctx) {
    ForEachCell([&](CWord* cell) { cell->DeselectNodes(ctx); });
    return 1;
}

int CText::DeletePickedCells(DrawContext* ctx, const HitTestInfo*) {
    if (m_chars.IsEmpty()) return 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CWord* cell = CellOf(m_chars.GetNext(pos));
        if (!cell->m_bMarkerPicked) continue;
        if (ctx && ctx->pDC) {
            cell->Draw(ctx, this);
            cell->DrawMarks(ctx);
        }
        m_chars.RemoveAt(at);
        delete cell;
    }
    UpdateBounds(1);
    return m_chars.IsEmpty() ? 1 : 0;
}

int CText::BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    bool picked = false;
    ForEachCell([&](CWord* cell) { picked |= cell->CanEditNodes(hit) != 0; });
    if (!picked) return 0;
    ForEachCell([&](CWord* cell) { cell->BeginNodeDrag(ctx, hit, x, y); });
    m_header.bounds = RECT{0, 0, 0, 0};
    return 1;
}

int CText::EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    ForEachCell([&](CWord* cell) { cell->EndNodeDrag(ctx, hit, x, y); });
    UpdateBounds(1);
    return 1;
}

int CText::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    int any = 0;
    ForEachCell([&](CWord* cell) { any |= cell->MoveNodes(ctx, hit, x0, y0, x1, y1); });
    return any;
}

int CText::EditNode(DrawContext* ctx, HitTestInfo* hit, int requestMode) {
    if (requestMode == 3) {
        CWord* cell = StoredCell(hit);
        return cell ? cell->EditNode(ctx, hit) : 0;
    }
    int any = 0;
    ForEachCell([&](CWord* cell) { any |= cell->EditNode(ctx, hit); });
    return any;
}

int CText::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    CWord* cell = StoredCell(hit);
    if (!cell) return 0;
    const int before = cell->IsNodePicked(hit);
    const int r = cell->SelectNodeByHit(ctx, hit, mode);
    if (cell->IsNodePicked(hit) == before || mode != shape::kSelectSet) return r;
    ForEachCell([&](CWord* other) {
        if (other != cell) other->DeselectNodes(ctx);
    });
    return r;
}

int CText::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    int any = 0;
    ForEachCell([&](CWord* cell) { any |= cell->SelectNodesInRect(ctx, rect, mode); });
    return any;
}

int CText::SetHitNodeSelected(const HitTestInfo* hit, int value) {
    CWord* cell = StoredCell(hit);
    return cell ? cell->SetHitNodeSelected(hit, value) : 0;
}

void CText::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (CWord* cell = StoredCell(hit)) cell->DrawHitNodeMark(ctx, hit);
}

void* CText::DoNodeCommand(HitTestInfo* hit, const NodeCommand* command) {
    if (!command) return nullptr;
    const int code = command->code;
    void* answer = nullptr;
    if (code == kCmdConvertPicked || code == kCmdMovePicked) {
        ForEachCell([&](CWord* cell) {
            if (void* r = DoObjectNodeCommand(cell, hit, command)) answer = r;
        });
        if (answer) UpdateBounds(0);
        return answer;
    }
    if (code == kCmdPrevNode || code == kCmdNextNode) {
        // The first cell holding a picked node steps its selection; the hit
        // record then names that cell and its part.
        for (POSITION pos = m_chars.GetHeadPosition(); pos && !answer;) {
            CWord* cell = CellOf(m_chars.GetNext(pos));
            HitTestInfo probe = hit ? *hit : HitTestInfo{};
            probe.resultWords[CWord::kHitKindWord] = 0;  // search, do not follow an earlier hit
            answer = DoObjectNodeCommand(cell, &probe, command);
            if (answer && hit) {
                *hit = probe;
                hit->owner = cell;
            }
        }
        return answer;
    }
    CWord* cell = StoredCell(hit);
    return cell ? DoObjectNodeCommand(cell, hit, command) : nullptr;
}

// ---- object-operation requests ------------------------------------------------------------------

int CText::FindText(const CString& pattern, int matchCase) const {
    const std::string text = GetText().str();
    if (matchCase) return text.find(pattern.str()) != std::string::npos;
    return AsciiUpper(text).find(AsciiUpper(pattern.str())) != std::string::npos;
}

int CText::ReplaceText(const CString& pattern, const CString& replacement, int matchCase) {
    // An empty pattern matches everywhere and would never stop.
    if (m_chars.IsEmpty() || pattern.IsEmpty()) return 0;
    const std::string text = GetText().str();
    const std::string searched = matchCase ? text : AsciiUpper(text);
    const std::string wanted = matchCase ? pattern.str() : AsciiUpper(pattern.str());
    std::string result;
    size_t from = 0;
    bool replaced = false;
    for (size_t at = searched.find(wanted); at != std::string::npos; at = searched.find(wanted, from)) {
        result.append(text, from, at - from);
        result += replacement.str();
        from = at + wanted.size();
        replaced = true;
    }
    if (!replaced) return 0;
    result.append(text, from, std::string::npos);
    const std::unique_ptr<CWord> templ(CellOf(m_chars.GetHead())->Clone());
    SetText(CString(result), templ.get());
    return 1;
}

CObject* CText::ApplyDocOp(DocOpRequest* request, int testOnly) {
    if (!request || !IsObjectSelectable(this, request->pFilter)) return nullptr;
    const auto* pattern = static_cast<const CString*>(request->pointers[0]);
    // Only the copy requests carry an object in pointers[0].
    auto sourceText = [&]() -> const CText* {
        const auto* source = static_cast<const CObject*>(request->pointers[0]);
        return source && GetObjectType(source) == kTypeCode ? static_cast<const CText*>(source) : nullptr;
    };
    switch (request->op) {
    case DocOpRequest::kOpTransform:
        if (!testOnly && request->pointers[0]) {
            // An art text keeps its tuned adjust point: the transform turns
            // it with the frame and the shape is redone over it.
            Transform(static_cast<const AffineMatrix*>(request->pointers[0]), GetHandlePoint(), 0, 0);
        }
        return this;
    case kOpReplaceText: {
        const auto* replacement = static_cast<const CString*>(request->pointers[1]);
        if (!pattern || !replacement) return nullptr;
        if (testOnly) return FindText(*pattern, request->count) && !pattern->IsEmpty() ? this : nullptr;
        if (!ReplaceText(*pattern, *replacement, request->count)) return nullptr;
        request->pResult = this;
        return this;
    }
    case DocOpRequest::kOpCopyParams:
        if (const CText* source = testOnly ? nullptr : sourceText()) CopyStyleFrom(source, 1);
        return this;
    case DocOpRequest::kOpCopy:
        if (const CText* source = testOnly ? nullptr : sourceText()) CopyFrom(source);
        return this;
    case DocOpRequest::kOpMatchAny: request->pResult = this; return this;
    case DocOpRequest::kOpUniteBounds: UnionBoundsRect(request->rect, m_header.bounds); return this;
    case kOpFindText:
        if (!pattern || !FindText(*pattern, request->count)) return nullptr;
        request->pResult = this;
        return this;
    case DocOpRequest::kOpMatchType:
        if (request->word != kTypeCode) return nullptr;
        request->pResult = this;
        return this;
    default: return nullptr;
    }
}
