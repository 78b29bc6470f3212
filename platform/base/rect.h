// Points, sizes and rectangles with the platform's documented semantics:
// a rectangle includes its left and top edges and excludes right and bottom.
#pragma once
#include <algorithm>
#include "platform/base/wintypes.h"

struct POINT { LONG x, y; };
struct SIZE { LONG cx, cy; };
// The edges have no enforced order: right may be less than left, and IsRectEmpty then reports the
// rectangle as empty.
struct RECT { LONG left, top, right, bottom; };

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(const SIZE& s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
    CSize operator+(const CSize& o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(const CSize& o) const { return CSize(cx - o.cx, cy - o.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x_, int y_) : POINT{x_, y_} {}
    CPoint(const POINT& p) : POINT(p) {}
    // Explicit because CPoint has operators for both sizes and points: an implicit conversion
    // would make adding a plain SIZE ambiguous.
    explicit CPoint(const SIZE& s) : POINT{s.cx, s.cy} {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(const POINT& p) { x += p.x; y += p.y; }
    void SetPoint(int x_, int y_) { x = x_; y = y_; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    CPoint& operator+=(const CSize& s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(const CSize& s) { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(const CPoint& p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(const CPoint& p) { x -= p.x; y -= p.y; return *this; }
    CPoint operator+(const CSize& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const CSize& s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(const CPoint& p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two positions is a distance, hence a CSize: (7, 9) minus (2, 3) is 5 by 6.
    CSize operator-(const CPoint& p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

BOOL PtInRect(const RECT* r, POINT p);
BOOL IsRectEmpty(const RECT* r);
BOOL SetRect(RECT* r, int l, int t, int rt, int b);
BOOL SetRectEmpty(RECT* r);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL InflateRect(RECT* r, int dx, int dy);
BOOL OffsetRect(RECT* r, int dx, int dy);
// Both false and an empty result when either source is empty.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// An empty source is ignored; false and empty when both are empty.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // A corner (10, 20) with a size of 30 by 40 gives right 40 and bottom 60. A negative size
    // yields reversed edges, which are stored as they are.
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    CRect(POINT tl, POINT br) : RECT{tl.x, tl.y, br.x, br.y} {}

    // No + 1 is needed because right is excluded: left 2 and right 5 cover columns 2, 3 and 4, a
    // width of 3. Reversed edges give a negative width.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: edges 1 and 4 give 2, edges -4 and -1 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 9) is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Swaps reversed edges so that width and height become zero or more: (10, 0, 4, 8) becomes (4,
    // 0, 10, 8). Needed before hit tests or intersections if the corners may have come in the
    // wrong order.
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Nothing stops the edges from crossing: a width of 4 deflated by 3 becomes -2, which counts
    // as empty.
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
    // Either source may be this rectangle itself, since the result is worked out before it is
    // stored.
    bool IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    bool UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
    bool operator==(const RECT& o) const { return ::EqualRect(this, &o); }
    bool operator!=(const RECT& o) const { return !::EqualRect(this, &o); }
    // Lets a CRect be passed straight to functions that take a RECT pointer; they work on this
    // object, not on a copy.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};
