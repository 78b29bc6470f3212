/*
 * Maps points, rectangles, quads and lengths between design and window coordinates, and resets the
 * cache that spares repeated forward mappings. Forward work goes through the inline
 * MapDocToClientCoord, backward work through ClientToDoc, and the no-scroll forms pass 0 as the
 * scroll. MappedCoordMemo calls Rekey when the mapping or scroll mode asked for changes; each
 * thread's memo is built on its first request and then reached through a plain pointer.
 */
#include "foundation/viewmapping.h"

#include <memory>

#include "foundation/units.h"

namespace {

// Undoes the offset before the zoom, the reverse of the forward order. With scroll 40, origin 10
// and zoom 2/1, window 110 gives 140 / 2 = 70, and 70 maps forward to 140 - 40 + 10 = 110. zoomNum
// must not be zero.
int ClientToDoc(int w, int scroll, int origin, const ViewMapping& vm) {
    return RoundToNearest(static_cast<double>(w + scroll - origin) / vm.zoomNum * vm.zoomDen);
}

}  // namespace

void MapDocToClient(POINT& p, const ViewMapping& vm) { p = MapDocToClientXY(p.x, p.y, vm); }

// The key is compared byte for byte: the record must hold no padding.
static_assert(sizeof(ViewMapping) == 4 * sizeof(int) + 2 * sizeof(double));

void MappedCoordMemo::Rekey(const ViewMapping& vm, bool withScroll) {
    m_asked = vm;
    m_key = vm;
    // Only the working key loses its scroll. SameKey compares against m_asked, so zeroing that too
    // would force a rekey on every no-scroll call whose record has a scroll.
    if (!withScroll) m_key.scrollX = m_key.scrollY = 0;
    m_withScroll = withScroll;
    // A new generation empties every slot at once; when the counter comes
    // round, the slots are emptied by hand so an old one cannot pass.
    if (++m_generation == 0) {
        for (Slot& slot : m_x) slot.generation = 0;
        for (Slot& slot : m_y) slot.generation = 0;
        // Restarts at 1 because 0 marks both an unfilled slot and a memo with no mapping yet.
        m_generation = 1;
    }
}

thread_local constinit MappedCoordMemo* t_pMappedCoordMemo = nullptr;

MappedCoordMemo& MakeThreadMappedCoordMemo() {
    // Owned here, so the thread's memo goes with the thread, and the plain
    // pointer is cleared first.
    struct Owner {
        // On the heap because the two tables hold 65536 slots, too much to place directly in every
        // thread's local storage.
        std::unique_ptr<MappedCoordMemo> memo = std::make_unique<MappedCoordMemo>();
        ~Owner() { t_pMappedCoordMemo = nullptr; }
    };
    thread_local Owner owner;
    t_pMappedCoordMemo = owner.memo.get();
    return *owner.memo;
}

// Each edge is rounded by itself, so rectangles sharing an edge still share it, but equal widths
// may differ by a pixel: at zoom 2/5, 0..1 becomes 0..0 while 1..2 becomes 0..1.
void MapDocToClientRect(RECT& r, const ViewMapping& vm) {
    r.left = MapDocToClientCoord(r.left, vm.scrollX, vm.originX, vm);
    r.right = MapDocToClientCoord(r.right, vm.scrollX, vm.originX, vm);
    r.top = MapDocToClientCoord(r.top, vm.scrollY, vm.originY, vm);
    r.bottom = MapDocToClientCoord(r.bottom, vm.scrollY, vm.originY, vm);
}

// quad must point to at least four points, which are overwritten in place.
void MapDocToClientQuad(POINT* quad, const ViewMapping& vm) {
    for (int i = 0; i < 4; ++i) MapDocToClient(quad[i], vm);
}

// A length has no position, so neither scroll nor origin enters, and the result stays unrounded.
void MapDocToClientLength(double& v, const ViewMapping& vm) { v = v * vm.zoomNum / vm.zoomDen; }

void MapDocToClientNoScroll(POINT& p, const ViewMapping& vm) { p = MapDocToClientNoScrollXY(p.x, p.y, vm); }

void MapDocToClientRectNoScroll(RECT& r, const ViewMapping& vm) {
    r.left = MapDocToClientCoord(r.left, 0, vm.originX, vm);
    r.right = MapDocToClientCoord(r.right, 0, vm.originX, vm);
    r.top = MapDocToClientCoord(r.top, 0, vm.originY, vm);
    r.bottom = MapDocToClientCoord(r.bottom, 0, vm.originY, vm);
}

void MapDocToClientQuadNoScroll(POINT* quad, const ViewMapping& vm) {
    for (int i = 0; i < 4; ++i) MapDocToClientNoScroll(quad[i], vm);
}

void MapDocToClientEx(POINT& p, bool withScroll, const ViewMapping& vm) {
    if (withScroll)
        MapDocToClient(p, vm);
    else
        MapDocToClientNoScroll(p, vm);
}

CPoint MapClientToDocXY(int x, int y, const ViewMapping& vm) {
    return CPoint(ClientToDoc(x, vm.scrollX, vm.originX, vm), ClientToDoc(y, vm.scrollY, vm.originY, vm));
}

void MapClientToDoc(POINT& p, const ViewMapping& vm) { p = MapClientToDocXY(p.x, p.y, vm); }

void MapClientToDocRect(RECT& r, const ViewMapping& vm) {
    r.left = ClientToDoc(r.left, vm.scrollX, vm.originX, vm);
    r.right = ClientToDoc(r.right, vm.scrollX, vm.originX, vm);
    r.top = ClientToDoc(r.top, vm.scrollY, vm.originY, vm);
    r.bottom = ClientToDoc(r.bottom, vm.scrollY, vm.originY, vm);
}

// Keeps the fraction that the integer forms round away.
void MapClientToDocD(double x, double y, double& outX, double& outY, const ViewMapping& vm) {
    outX = (x + vm.scrollX - vm.originX) / vm.zoomNum * vm.zoomDen;
    outY = (y + vm.scrollY - vm.originY) / vm.zoomNum * vm.zoomDen;
}

void MapClientToDocLength(double& v, const ViewMapping& vm) { v = v / vm.zoomNum * vm.zoomDen; }

CPoint MapClientToDocNoScrollXY(int x, int y, const ViewMapping& vm) {
    return CPoint(ClientToDoc(x, 0, vm.originX, vm), ClientToDoc(y, 0, vm.originY, vm));
}

void MapClientToDocRectNoScroll(RECT& r, const ViewMapping& vm) {
    r.left = ClientToDoc(r.left, 0, vm.originX, vm);
    r.right = ClientToDoc(r.right, 0, vm.originX, vm);
    r.top = ClientToDoc(r.top, 0, vm.originY, vm);
    r.bottom = ClientToDoc(r.bottom, 0, vm.originY, vm);
}

// Scroll is in window units, so it is added without zoom: this turns a scrolled window rectangle
// into its no-scroll form.
void OffsetRectByScroll(RECT& r, const ViewMapping& vm) { ::OffsetRect(&r, vm.scrollX, vm.scrollY); }
void OffsetRectByNegScroll(RECT& r, const ViewMapping& vm) { ::OffsetRect(&r, -vm.scrollX, -vm.scrollY); }

double MulDivD(double a, double b, double c) { return a * b / c; }
void MulDivInPlace(double& v, double a, double b) { v = a * v / b; }
