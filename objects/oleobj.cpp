/*
 * Keeps an embedded document as a rectangle in the drawing plus an item whose stored bytes pass
 * through load, save and copy unchanged. The object owns the item and the item points back at it,
 * so the item's destructor can clear the owner's pointer. An item also enters the list of the
 * drawing document it belongs to. Size flows from the item's cached extent into the object through
 * UpdateExtent. Drawing, picking and outlines work from the header's bounds, while repainting uses
 * m_rcPosition, so code that moves or resizes the object has to change both.
 */
#include "objects/oleobj.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "document/drawingdoc.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/matrix.h"
#include "geometry/rectvisible.h"
#include "document/designinfo.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectrequest.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "document/undorecord.h"

IMPLEMENT_SERIAL(COleItem, CObject, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(COleObj, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr int kFrameBytes = 12;  // the byte count and the signature
constexpr const char* kItemName = "embedded object (COleItem)";

[[noreturn]] void FailItem(int cause, const char* what) {
    CString detail = kItemName;
    detail += ": ";
    detail += what;
    AfxThrowArchiveException(cause, nullptr, detail);
}

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot run into the sign
// bit of an int. Bytes 00 02 00 00 give 512.
DWORD LittleEndian32(const BYTE* b) {
    return static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
           static_cast<DWORD>(b[3]) << 24;
}

void ReadExactly(CArchive& ar, BYTE* p, UINT n) {
    if (n && ar.Read(p, n) != n) FailItem(CArchiveException::endOfFile, "cut short");
}

CObList* ItemListOf(CDocument* document) {
    auto* doc = dynamic_cast<CDrawingDoc*>(document);
    return doc ? &doc->m_embeddedItems : nullptr;
}

}  // namespace

// ---- COleItem ----

COleItem::COleItem(CDocument* document, COleObj* owner) : m_pOwner(owner) { SetDocument(document); }

COleItem::~COleItem() {
    if (m_pOwner && m_pOwner->m_pItem == this) m_pOwner->m_pItem = nullptr;
    SetDocument(nullptr);
}

// The item leaves its old list before it joins the new one, so setting the same document again
// does not list it twice but moves it to the tail.
void COleItem::SetDocument(CDocument* document) {
    if (CObList* items = ItemListOf(m_pDocument))
        if (POSITION pos = items->Find(this)) items->RemoveAt(pos);
    m_pDocument = document;
    if (CObList* items = ItemListOf(m_pDocument)) items->AddTail(this);
}

bool COleItem::GetCachedExtent(SIZE& out) const {
    if (!m_bHasExtent) return false;
    out = m_cachedExtent;
    return true;
}

void COleItem::SetCachedExtent(const SIZE& extent) {
    m_cachedExtent = extent;
    m_bHasExtent = true;
}

int COleItem::UpdateExtent() {
    SIZE extent;
    if (!m_pOwner || !GetCachedExtent(extent)) return 0;
    COleObj& owner = *m_pOwner;
    // m_extent is the extent last applied, so an equal one needs no work. A rectangle that
    // Transform has scaled therefore keeps its size until a different extent arrives.
    if (extent.cx == owner.m_extent.cx && extent.cy == owner.m_extent.cy) return 0;
    // The extent is in 0.01 mm.
    const int w = RoundToNearest(extent.cx * 0.01 / g_dDesignUnitMM);
    const int h = RoundToNearest(extent.cy * 0.01 / g_dDesignUnitMM);
    RECT& r = owner.m_rcPosition;
    if (owner.m_extent.cx != 0 || owner.m_extent.cy != 0) {
        // A known object: an item shown in place keeps its rectangle.
        if (!IsInPlaceActive()) {
            owner.Invalidate();
            r.right = r.left + w;
            r.bottom = r.top + h;
        }
    } else {
        // Both halves are rounded down, so an odd size loses one unit: a width of 41 around centre
        // 50 runs from 30 to 70.
        const int cx = (r.left + r.right) / 2;
        const int cy = (r.top + r.bottom) / 2;
        r = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }
    owner.m_header.bounds = r;
    DrawObjectHeader::UpdateCentre(&owner.m_header, 1);
    owner.m_extent = extent;
    owner.Invalidate();
    return 1;
}

// Copies just the fields that Serialize writes. The owner, the document, the cached extent and the
// item state remain those of this item.
void COleItem::CopyBytesFrom(const COleItem& other) {
    m_leading = other.m_leading;
    m_storage = other.m_storage;
    m_nTrailing = other.m_nTrailing;
}

void COleItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (!m_leading.empty()) ar.Write(m_leading.data(), static_cast<UINT>(m_leading.size()));
        ar << static_cast<DWORD>(m_storage.size());
        if (!m_storage.empty()) ar.Write(m_storage.data(), static_cast<UINT>(m_storage.size()));
        ar << m_nTrailing;
        return;
    }
    if (ar.m_pDocument) SetDocument(ar.m_pDocument);
    // The storage is found by its frame: a byte count followed by the
    // signature; every byte before it is the item's own leading fields.
    std::vector<BYTE> leading;
    BYTE frame[kFrameBytes];
    ReadExactly(ar, frame, kFrameBytes);
    // The frame is a 12-byte window that slides one byte at a time: its first byte goes to the
    // leading fields and a new byte enters at the end. With six leading bytes the signature lines
    // up after six turns, at offset 10 of the item's data.
    while (std::memcmp(frame + 4, kStorageSignature, sizeof kStorageSignature) != 0) {
        if (static_cast<int>(leading.size()) >= kMaxLeadingBytes || ar.GetBytesLeft() == 0)
            FailItem(CArchiveException::generic, "no embedded storage with the compound-file signature");
        leading.push_back(frame[0]);
        std::memmove(frame, frame + 1, kFrameBytes - 1);
        ReadExactly(ar, frame + kFrameBytes - 1, 1);
    }
    const DWORD count = LittleEndian32(frame);
    // The count includes the signature, which the window has already consumed: a count of 512
    // needs 504 more bytes. The lower limit is tested first, or a count below 8 would wrap in the
    // unsigned subtraction.
    if (count < sizeof kStorageSignature || count - sizeof kStorageSignature > ar.GetBytesLeft())
        FailItem(CArchiveException::badCount, "storage byte count beyond the data");
    std::vector<BYTE> storage(count);
    std::memcpy(storage.data(), frame + 4, sizeof kStorageSignature);
    ReadExactly(ar, storage.data() + sizeof kStorageSignature, count - static_cast<UINT>(sizeof kStorageSignature));
    int trailing = 0;
    if (ar.GetBytesLeft() < sizeof trailing) FailItem(CArchiveException::endOfFile, "cut short");
    ar >> trailing;
    // The byte members change only once all the reads have succeeded, so a failed load leaves the
    // item's earlier bytes in place.
    m_leading = std::move(leading);
    m_storage = std::move(storage);
    m_nTrailing = trailing;
}

// ---- COleObj ----

COleObj::COleObj() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

// Sets only m_rcPosition. The header's bounds, which Draw and the picking use, are filled later,
// for example by UpdateExtent or by the header copy in Clone.
COleObj::COleObj(const RECT& rect) : COleObj() { m_rcPosition = rect; }

COleObj::~COleObj() {
    DeleteHistoryList(m_history);
    // The item's destructor reads and clears m_pItem through its owner pointer, so it has to run
    // while this object's members still exist.
    delete m_pItem;
    m_pItem = nullptr;
    while (!m_attached.IsEmpty()) delete m_attached.RemoveTail();
}

void COleObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion;
        SerializeDrawObjectHeader(ar, m_header);
        SerializeObjectStyle(ar, m_style);
        ar << m_rcPosition.left << m_rcPosition.top << m_rcPosition.right << m_rcPosition.bottom;
        ar << m_extent.cx << m_extent.cy;
        ar.WriteObject(m_pItem);
    } else {
        int version = 0;
        ar >> version;
        if (version != kVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "COleObj");
        m_pDocument = ar.m_pDocument;
        SerializeDrawObjectHeader(ar, m_header);
        SerializeObjectStyle(ar, m_style);
        ar >> m_rcPosition.left >> m_rcPosition.top >> m_rcPosition.right >> m_rcPosition.bottom;
        ar >> m_extent.cx >> m_extent.cy;
        CObject* item = ar.ReadOwnedObject(RUNTIME_CLASS(COleItem));
        if (!item) AfxThrowArchiveException(CArchiveException::badClass, nullptr, "COleObj without its item");
        delete m_pItem;
        m_pItem = static_cast<COleItem*>(item);
        // The back pointer is not stored. Without it UpdateExtent would do nothing and the item's
        // destructor could not clear m_pItem.
        m_pItem->m_pOwner = this;
    }
    CCurve::ReportSerializeProgress(ar, kTypeCode);
}

void COleObj::Draw(DrawContext* ctx) {
    if (!ctx || !ctx->pDC) return;
    if (ctx->pSwitches && ctx->pSwitches->shadedPicture) return;
    if (!IsObjectDrawable(&m_header, nullptr, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 0)) return;
    if (!m_pItem) return;
    RECT r = m_header.bounds;
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return;
    if (ctx->bMapWithScroll) MapDocToClientRect(r, ctx->mapping);
    else MapDocToClientRectNoScroll(r, ctx->mapping);
    // The item cannot draw itself here: its place is shown instead, in
    // black or white, whichever stands out from the window. The style's
    // colour cannot serve: nothing sets it for an embedded object, so it
    // keeps its initial white and would vanish on the usual background.
    const COLORREF bg = ctx->background;
    // Brightness times 1000, from 0 to 255000, with the switch at about half. Pure red gives 299 *
    // 255 = 76245 and a white pen, pure green 149685 and a black one.
    const int luma = 299 * GetRValue(bg) + 587 * GetGValue(bg) + 114 * GetBValue(bg);
    CPen pen(PS_SOLID, 1, luma >= 128000 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen* old = ctx->pDC->SelectObject(&pen);
    const POINT frame[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    ctx->pDC->Polyline(frame, 5);
    ctx->pDC->MoveTo(r.left, r.top);
    ctx->pDC->LineTo(r.right, r.bottom);
    ctx->pDC->MoveTo(r.right, r.top);
    ctx->pDC->LineTo(r.left, r.bottom);
    // The pen is a local object, so it must be out of the DC before it is destroyed at the end of
    // the function.
    ctx->pDC->SelectObject(old);
}

// Selection, editing state, attached objects and history are not carried over; the copy starts
// with its own defaults.
COleObj* COleObj::Clone() const {
    if (!m_pItem) return nullptr;
    auto* copy = new COleObj(m_rcPosition);
    copy->m_pItem = new COleItem(m_pItem->GetDocument(), copy);
    copy->m_pItem->CopyBytesFrom(*m_pItem);
    copy->m_header = m_header;
    copy->m_style = m_style;
    copy->m_pDocument = m_pDocument;
    copy->m_extent = m_extent;
    return copy;
}

void COleObj::CopyFrom(const COleObj& other) {
    delete m_pItem;
    m_pItem = nullptr;
    m_rcPosition = other.m_rcPosition;
    // A source without an item passes on its rectangle alone and leaves this object without an
    // item.
    if (!other.m_pItem) return;
    m_pItem = new COleItem(other.m_pItem->GetDocument(), this);
    m_pItem->CopyBytesFrom(*other.m_pItem);
    m_header = other.m_header;
    m_style = other.m_style;
    m_pDocument = other.m_pDocument;
    m_extent = other.m_extent;
}

void COleObj::Offset(int dx, int dy) {
    OffsetRect(&m_rcPosition, dx, dy);
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

void COleObj::Transform(const AffineMatrix& m, int, int, int) {
    // A pure shift moves both rectangles by whole units and keeps their size. Any other matrix
    // ends in an upright rectangle, since the object stores no rotation or slant.
    const bool translation = IsNearOne(m.m[0][0]) && IsNearZero(m.m[0][1]) && IsNearZero(m.m[1][0]) &&
                             IsNearOne(m.m[1][1]);
    if (translation) {
        Offset(RoundToNearest(m.m[2][0]), RoundToNearest(m.m[2][1]));
        return;
    }
    RECT r = m_header.bounds;
    TransformRectBounds(r, m);
    // Edges that come out exchanged are put back in order: left 100 and right 20 become 20 and
    // 100. Draw skips a rectangle whose width or height is not positive.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    m_header.bounds = r;
    m_rcPosition = r;
    DrawObjectHeader::UpdateCentre(&m_header, 1);
}

void COleObj::Invalidate() {
    if (!m_pDocument || IsRectEmpty(&m_rcPosition)) return;
    // The hint lives on the stack, so it is valid only during this call. The null sender means
    // that no view is left out.
    CRectHint hint(m_rcPosition);
    m_pDocument->UpdateAllViews(nullptr, kHintDesignRect, &hint);
}

// ---- selection and outline ----

int COleObj::GetOutlinePolyline(CPolyLine& out) const {
    const RECT& b = m_header.bounds;
    const POINT corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    out.m_nodes.RemoveAll();
    for (const POINT& p : corners) out.m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
    out.ResetNodes();
    out.Close(nullptr);
    return 1;
}

void COleObj::CollectOutlineCurves(CObList& out) const {
    const RECT& b = m_header.bounds;
    const POINT corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
    auto* poly = new CPolyLine(corners, 5);
    poly->m_bClosed = 1;
    out.AddTail(poly);
}

int COleObj::PtInside(int x, int y) const {
    CPolyLine poly;
    return GetOutlinePolyline(poly) ? (poly.PtInPolygon(x, y) ? 1 : 0) : 0;
}

int COleObj::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    if (request && request->second) return 0;
    // Searching never widens the bounds of an embedded object: a point
    // outside them misses before the outline is looked at.
    const POINT p{x, y};
    const bool inBounds = PtInRect(&m_header.bounds, p) != 0;
    const auto hit = [&](int* kind, const ViewMapping*, HitTestInfo* info) {
        if (!inBounds) return -1;
        CPolyLine poly;
        GetOutlinePolyline(poly);
        return poly.HitTest(x, y, kind, 0, info, -1);
    };
    const auto inside = [&] { return inBounds ? PtInside(x, y) : 0; };
    // During a search, a point outside the bounds is settled here. A test-only call answers 0 and
    // leaves the flag alone, and other modes go through SelectByMode with result 0. An object
    // already selected in keep mode goes on to the shared routine instead.
    if (request && request->searchMode != 0 && !inBounds && !(mode == shape::kSelectKeep && m_bSelected))
        return mode == shape::kSelectTestOnly ? 0 : shape::SelectByMode(m_bSelected, m_header.bounds, 0, out, mode);
    return shape::SelectAtPoint(m_bSelected, m_header, x, y, out, mode, request, hit, inside);
}

int COleObj::SelectInRect(const RECT& rect, RECT* out, int mode) {
    return shape::SelectInRect(m_bSelected, m_header, rect, out, mode);
}

int COleObj::SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode) {
    return shape::SelectInLasso(m_bSelected, m_header, lasso, flags, out, mode,
                                [this](CPolyLine& poly) { return GetOutlinePolyline(poly) != 0; });
}

DesignStatistics* COleObj::AddToStatistics(DesignStatistics* stats) const {
    // An object without an item is not counted. The pointer comes back as given, null included.
    if (stats && m_pItem) {
        ++stats->nOutlines;
        ++stats->nOle;
    }
    return stats;
}

COleObj* COleObj::ApplyRequest(DocOpRequest* request, int testOnly) {
    // An embedded object takes no parameters and no copy from another.
    if (!request || request->op == DocOpRequest::kOpCopyParams || request->op == DocOpRequest::kOpCopy) return nullptr;
    const auto none = [](const COleObj*) {};
    return static_cast<COleObj*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(*m, 0, 0, 0); }, none, none));
}
