// Design-to-window mapping of a drawing context. A design coordinate v maps
// to v × zoomNum / zoomDen − scroll + origin; the "NoScroll" forms leave the
// scroll out (off-screen bitmaps and printing). Integer results are rounded
// with RoundToNearest.
#pragma once
#include <cstring>

#include "foundation/units.h"
#include "platform/base/rect.h"

struct ViewMapping {
    int scrollX = 0;
    int scrollY = 0;
    int originX = 0;
    int originY = 0;
    double zoomNum = 1.0;
    double zoomDen = 1.0;
};

// One design coordinate to window (inline: the drawing maps every point).
inline int MapDocToClientCoord(int v, int scroll, int origin, const ViewMapping& vm) {
    return RoundToNearest(v * vm.zoomNum / vm.zoomDen - scroll + origin);
}

// Design to window, with scroll.
inline CPoint MapDocToClientXY(int x, int y, const ViewMapping& vm) {
    return CPoint(MapDocToClientCoord(x, vm.scrollX, vm.originX, vm), MapDocToClientCoord(y, vm.scrollY, vm.originY, vm));
}
void MapDocToClient(POINT& p, const ViewMapping& vm);

// A paint maps the same design coordinates over and over: every stitch point
// in the line pass and again in the marks pass, and the stitches of a design
// share their columns and rows. This keeps, per axis, the window coordinate
// of each design coordinate for the last mapping asked, so a repeat costs a
// look-up instead of a division. Every answer is MapDocToClientXY's (or, for
// withScroll false, MapDocToClientNoScrollXY's) own, computed by it once.
class MappedCoordMemo {
public:
    MappedCoordMemo() = default;
    MappedCoordMemo(const MappedCoordMemo&) = delete;
    MappedCoordMemo& operator=(const MappedCoordMemo&) = delete;

    CPoint Map(int x, int y, const ViewMapping& vm, bool withScroll) {
        if (!SameKey(vm, withScroll)) Rekey(vm, withScroll);
        return MapKeyed(x, y);
    }
    // For a loop that maps many points with one mapping and asks for no
    // other meanwhile: Key once, then MapKeyed skips the comparison of the
    // mapping record that Map makes for every point.
    void Key(const ViewMapping& vm, bool withScroll) {
        if (!SameKey(vm, withScroll)) Rekey(vm, withScroll);
    }
    CPoint MapKeyed(int x, int y) {
        return CPoint(Axis(m_x, x, m_key.scrollX, m_key.originX), Axis(m_y, y, m_key.scrollY, m_key.originY));
    }

private:
    // 32768 coordinates a side: a design up to 327 mm across maps every
    // coordinate once; a larger one only shares slots.
    static constexpr int kBits = 15;
    static constexpr unsigned kMask = (1u << kBits) - 1;
    struct Slot {
        int v = 0;
        int mapped = 0;
        unsigned generation = 0;  // 0: never filled
    };
    // Bit for bit: equal doubles of another sign or a NaN must not pass as
    // the same mapping, nor a NaN fail to.
    bool SameKey(const ViewMapping& vm, bool withScroll) const {
        return m_generation != 0 && withScroll == m_withScroll && std::memcmp(&vm, &m_asked, sizeof vm) == 0;
    }
    void Rekey(const ViewMapping& vm, bool withScroll);
    int Axis(Slot* table, int v, int scroll, int origin) {
        Slot& slot = table[static_cast<unsigned>(v) & kMask];
        if (slot.generation == m_generation && slot.v == v) return slot.mapped;
        const int mapped = MapDocToClientCoord(v, scroll, origin, m_key);
        slot.v = v;
        slot.mapped = mapped;
        slot.generation = m_generation;
        return mapped;
    }

    ViewMapping m_key;  // scroll already 0 for the no-scroll form
    ViewMapping m_asked;  // the record as given, to recognise it again
    bool m_withScroll = false;
    unsigned m_generation = 0;  // 0 until a mapping is asked
    Slot m_x[kMask + 1];
    Slot m_y[kMask + 1];
};

// The calling thread's memo (painting may run on more than one thread); the
// pointer is a plain one so that reaching it costs no guard on every point.
extern thread_local constinit MappedCoordMemo* t_pMappedCoordMemo;
MappedCoordMemo& MakeThreadMappedCoordMemo();
inline MappedCoordMemo& ThreadMappedCoordMemo() {
    return t_pMappedCoordMemo ? *t_pMappedCoordMemo : MakeThreadMappedCoordMemo();
}
void MapDocToClientRect(RECT& r, const ViewMapping& vm);
void MapDocToClientQuad(POINT* quad, const ViewMapping& vm);
void MapDocToClientLength(double& v, const ViewMapping& vm);
// Design to window, without scroll.
inline CPoint MapDocToClientNoScrollXY(int x, int y, const ViewMapping& vm) {
    return CPoint(MapDocToClientCoord(x, 0, vm.originX, vm), MapDocToClientCoord(y, 0, vm.originY, vm));
}
void MapDocToClientNoScroll(POINT& p, const ViewMapping& vm);
void MapDocToClientRectNoScroll(RECT& r, const ViewMapping& vm);
void MapDocToClientQuadNoScroll(POINT* quad, const ViewMapping& vm);
void MapDocToClientEx(POINT& p, bool withScroll, const ViewMapping& vm);
// Window to design.
CPoint MapClientToDocXY(int x, int y, const ViewMapping& vm);
void MapClientToDoc(POINT& p, const ViewMapping& vm);
void MapClientToDocRect(RECT& r, const ViewMapping& vm);
void MapClientToDocD(double x, double y, double& outX, double& outY, const ViewMapping& vm);
void MapClientToDocLength(double& v, const ViewMapping& vm);
CPoint MapClientToDocNoScrollXY(int x, int y, const ViewMapping& vm);
void MapClientToDocRectNoScroll(RECT& r, const ViewMapping& vm);

void OffsetRectByScroll(RECT& r, const ViewMapping& vm);
void OffsetRectByNegScroll(RECT& r, const ViewMapping& vm);

double MulDivD(double a, double b, double c);
void MulDivInPlace(double& v, double a, double b);
