/*
 * Implements the state side of a device context: its target, selected objects, attributes,
 * mapping, clipping, call log and direct pixel access. A context draws to an attached image, to a
 * device or, as a memory context, to its selected bitmap. Whatever SaveDC must bring back lives in
 * the state d->s, which is copied whole; the target pointers and the resolution lie outside it.
 * Clip regions are kept in device pixels, while most callers pass logical coordinates that go
 * through the mapping first. Code that writes pixels itself starts with one of the Begin methods
 * and reports the changed area to EndDirectPixels.
 */
#include "platform/gdi/dc_impl.h"

#include <cstdio>

using namespace gdi_detail;

// ---- construction and target ---------------------------------------------

CDC::CDC() : d(std::make_unique<Impl>(this)) {}
CDC::~CDC() = default;

// Converts the caller's image in place unless it already has one of the two 32-bit formats, which
// BeginDirectPixels relies on. The context keeps the pointer and does not own the image, so the
// image must outlive the attachment.
void CDC::AttachImage(QImage* image) {
    if (image && !image->isNull() && image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_RGB32);
    d->image = image;
    d->device = nullptr;
    d->memoryDC = false;
}

void CDC::AttachDevice(QPaintDevice* device) {
    d->device = device;
    d->image = nullptr;
    d->memoryDC = false;
}

QImage* CDC::GetImage() const { return d->Target(); }
QPaintDevice* CDC::GetDevice() const { return d->device; }

// Turns this context into a memory context. It starts with a 1 by 1 monochrome bitmap, so a real
// bitmap has to be selected before drawing is of use. The resolution is taken over from dc; with a
// null dc the present one stays.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    d->image = nullptr;
    d->device = nullptr;
    d->memoryDC = true;
    if (!d->defaultBitmap.IsValid()) d->defaultBitmap.CreateBitmap(1, 1, 1, 1, nullptr);
    d->s.bitmap = &d->defaultBitmap;
    if (dc) SetDeviceResolution(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    return TRUE;
}

// Drops the target and the saved states, whose copies could still point to a bitmap. Pen, brush,
// font and the other attributes stay as they are.
BOOL CDC::DeleteDC() {
    d->image = nullptr;
    d->device = nullptr;
    d->memoryDC = false;
    d->s.bitmap = nullptr;
    d->saved.clear();
    return TRUE;
}

// ---- objects ---------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen) {
    if (!pen || !pen->IsValid()) return nullptr;
    CPen* old = d->s.pen;
    d->s.pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->IsValid()) return nullptr;
    CBrush* old = d->s.brush;
    d->s.brush = brush;
    return old;
}

// No font may be selected at all; Log then falls back to the default font.
CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->IsValid()) return nullptr;
    CFont* old = d->s.font;
    d->s.font = font;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Only memory DCs hold a bitmap.
    if (!d->memoryDC || !bitmap || !bitmap->IsValid() || !bitmap->Image()) return nullptr;
    CBitmap* old = d->s.bitmap;
    d->s.bitmap = bitmap;
    return old;
}

// Unlike the other overloads this returns the kind of the visible region, not the former object,
// so it cannot be used to restore a clip. SaveDC and RestoreDC do that.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

// The casts pick the overload for the object's real type. An unknown index gives a null object,
// both casts fail and the result is null.
CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* obj = GetStockObject(index);
    if (auto* pen = dynamic_cast<CPen*>(obj)) return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(obj)) return SelectObject(brush);
    return nullptr;
}

CPen* CDC::GetCurrentPen() const { return d->s.pen; }
CBrush* CDC::GetCurrentBrush() const { return d->s.brush; }
CFont* CDC::GetCurrentFont() const { return d->s.font; }
CBitmap* CDC::GetCurrentBitmap() const { return d->memoryDC ? d->s.bitmap : nullptr; }

// Null is accepted here, so a caller can deselect a palette or restore the state of having none.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    CPalette* old = d->s.palette;
    d->s.palette = palette;
    return old;
}
CPalette* CDC::GetCurrentPalette() const { return d->s.palette; }
// True colour: nothing to map.
UINT CDC::RealizePalette() { return 0; }

// ---- attributes --------------------------------------------------------------

int CDC::SetROP2(int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    int old = d->s.rop2;
    d->s.rop2 = mode;
    return old;
}
int CDC::GetROP2() const { return d->s.rop2; }
int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    int old = d->s.bkMode;
    d->s.bkMode = mode;
    return old;
}
int CDC::GetBkMode() const { return d->s.bkMode; }
// Keeps the three colour bytes and drops the top one: 0x02FF8040 is stored as 0xFF8040.
COLORREF CDC::SetBkColor(COLORREF c) { COLORREF o = d->s.bkColor; d->s.bkColor = c & 0xFFFFFF; return o; }
COLORREF CDC::GetBkColor() const { return d->s.bkColor; }
int CDC::SetTextCharacterExtra(int extra) {
    const int old = d->s.charExtra;
    d->s.charExtra = extra;
    return old;
}
int CDC::GetTextCharacterExtra() const { return d->s.charExtra; }
COLORREF CDC::SetTextColor(COLORREF c) { COLORREF o = d->s.textColor; d->s.textColor = c & 0xFFFFFF; return o; }
COLORREF CDC::GetTextColor() const { return d->s.textColor; }
int CDC::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    int old = d->s.polyFill;
    d->s.polyFill = mode;
    return old;
}
int CDC::GetPolyFillMode() const { return d->s.polyFill; }
int CDC::SetArcDirection(int direction) {
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
    // The state that Log attaches to each call has no arc direction, so the change must appear in
    // the log as a call of its own.
    Log("SetArcDirection", {direction});
    const int old = d->s.arcDirection;
    d->s.arcDirection = direction;
    return old;
}
int CDC::GetArcDirection() const { return d->s.arcDirection; }
int CDC::SetStretchBltMode(int mode) { int o = d->s.stretchMode; d->s.stretchMode = mode; return o; }
int CDC::GetStretchBltMode() const { return d->s.stretchMode; }

// Zero or negative values leave that axis unchanged, which keeps a bad value from becoming a
// divisor in GetDeviceCaps.
void CDC::SetDeviceResolution(int dpiX, int dpiY) {
    if (dpiX > 0) d->dpiX = dpiX;
    if (dpiY > 0) d->dpiY = dpiY;
}

int CDC::GetDeviceCaps(int index) const {
    const QRect r = d->TargetRect();
    switch (index) {
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case HORZRES: return r.width();
    case VERTRES: return r.height();
    // Millimetres from pixels, at 25.4 mm to the inch: 960 pixels at 96 dpi give 254.
    case HORZSIZE: return static_cast<int>(std::lround(r.width() * 25.4 / d->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(r.height() * 25.4 / d->dpiY));
    case BITSPIXEL: return (d->memoryDC && d->s.bitmap && d->s.bitmap->IsMonochrome()) ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

// ---- mapping -------------------------------------------------------------------

int CDC::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    int old = d->s.mapMode;
    d->s.mapMode = mode;
    if (mode == MM_TEXT) {
        d->s.winExt = QSize(1, 1);
        d->s.vpExt = QSize(1, 1);
    }
    d->AdjustIsotropic();
    return old;
}
int CDC::GetMapMode() const { return d->s.mapMode; }

// Returns the former extent whether or not the new one was taken, so the result does not show a
// refusal. Zero is refused because it leaves no usable scale; negative extents are accepted.
CSize CDC::SetWindowExt(int cx, int cy) {
    CSize old(d->s.winExt.width(), d->s.winExt.height());
    if (d->s.mapMode == MM_TEXT || cx == 0 || cy == 0) return old;
    d->s.winExt = QSize(cx, cy);
    d->AdjustIsotropic();
    return old;
}
CSize CDC::GetWindowExt() const { return CSize(d->s.winExt.width(), d->s.winExt.height()); }

CSize CDC::SetViewportExt(int cx, int cy) {
    CSize old(d->s.vpExt.width(), d->s.vpExt.height());
    if (d->s.mapMode == MM_TEXT || cx == 0 || cy == 0) return old;
    d->s.vpExt = QSize(cx, cy);
    d->AdjustIsotropic();
    return old;
}
CSize CDC::GetViewportExt() const { return CSize(d->s.vpExt.width(), d->s.vpExt.height()); }

CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old(d->s.winOrg.x(), d->s.winOrg.y());
    d->s.winOrg = QPoint(x, y);
    return old;
}
CPoint CDC::GetWindowOrg() const { return CPoint(d->s.winOrg.x(), d->s.winOrg.y()); }
CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old(d->s.vpOrg.x(), d->s.vpOrg.y());
    d->s.vpOrg = QPoint(x, y);
    return old;
}
CPoint CDC::GetViewportOrg() const { return CPoint(d->s.vpOrg.x(), d->s.vpOrg.y()); }
// Moves the origin by device pixels, whereas OffsetWindowOrg works in logical units and shifts the
// drawing the other way.
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint old = GetViewportOrg();
    d->s.vpOrg += QPoint(dx, dy);
    return old;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    CPoint old = GetWindowOrg();
    d->s.winOrg += QPoint(dx, dy);
    return old;
}

void CDC::LPtoDP(POINT* pts, int count) const {
    for (int i = 0; pts && i < count; ++i) {
        QPoint p = d->ToDevice(pts[i].x, pts[i].y);
        pts[i] = POINT{p.x(), p.y()};
    }
}
// Treats the rectangle as two points, which works because RECT holds left, top, right, bottom in
// the order of two POINTs. The corners are not reordered afterwards, and a null rc is caught by
// the loop condition.
void CDC::LPtoDP(RECT* rc) const { LPtoDP(reinterpret_cast<POINT*>(rc), 2); }
void CDC::DPtoLP(POINT* pts, int count) const {
    for (int i = 0; pts && i < count; ++i) {
        QPoint p = d->ToLogical(pts[i].x, pts[i].y);
        pts[i] = POINT{p.x(), p.y()};
    }
}
void CDC::DPtoLP(RECT* rc) const { DPtoLP(reinterpret_cast<POINT*>(rc), 2); }

// ---- recording -----------------------------------------------------------------

void CDC::Log(const char* name, std::initializer_list<long long> args, const char* text) {
    if (!m_pLog) return;
    GdiCall c;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    if (text) c.text = text;
    if (d->s.pen) {
        c.penStyle = d->s.pen->Style();
        c.penWidth = d->s.pen->Width();
        c.penColor = d->s.pen->Color();
    }
    if (d->s.brush) {
        c.brushStyle = d->s.brush->Style();
        c.brushColor = d->s.brush->Color();
    }
    c.rop2 = d->s.rop2;
    c.font = (d->s.font ? d->s.font : &d->defaultFont)->LogFont();
    c.textColor = d->s.textColor;
    c.bkMode = d->s.bkMode;
    m_pLog->push_back(std::move(c));
}

// Name F with arguments 1 and 2 and text A becomes F(1,2,"A"). The text is put in as it is, with
// no escaping of quotes.
std::string GdiCall::ToString(bool withState) const {
    std::string s = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(args[i]);
    }
    if (!text.empty()) {
        if (!args.empty()) s += ",";
        s += "\"" + text + "\"";
    }
    s += ")";
    if (withState) {
        // Large enough for the worst case: 22 fixed characters, four ints of up to 11 and two hex
        // values of up to 8 make 82, plus the terminator.
        char buf[96];
        std::snprintf(buf, sizeof buf, " pen=%d/%d/#%06x brush=%d/#%06x rop=%d", penStyle, penWidth,
                      static_cast<unsigned>(ToRgb(penColor)), brushStyle,
                      static_cast<unsigned>(ToRgb(brushColor)), rop2);
        s += buf;
    }
    return s;
}

// Sizes below 1 are raised to 1, as a QImage of zero width or height is null and could not be
// drawn on. The image is already RGB32, so attaching it converts nothing, and the log is connected
// last.
CRecordingDC::CRecordingDC(int width, int height, COLORREF background)
    : m_pImage(std::make_unique<QImage>(std::max(1, width), std::max(1, height), QImage::Format_RGB32)) {
    m_pImage->fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    AttachImage(m_pImage.get());
    SetCallLog(&m_calls);
}

// The members, m_calls among them, are destroyed before the base class, so the log is disconnected
// while it still exists.
CRecordingDC::~CRecordingDC() { SetCallLog(nullptr); }

std::vector<std::string> CRecordingDC::CallStrings(bool withState) const {
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const GdiCall& c : m_calls) out.push_back(c.ToString(withState));
    return out;
}

// ---- clipping ------------------------------------------------------------------------

namespace {
int RegionKind(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

// The region is taken as device pixels and replaces the former clip, without passing through the
// mapping as the rectangles of IntersectClipRect do. Null removes the clip, and the whole target
// becomes drawable again.
int CDC::SelectClipRgn(CRgn* rgn) {
    if (!rgn) {
        d->s.SetClip(false, QRegion());
        return RegionKind(d->Visible());
    }
    d->s.SetClip(true, rgn->Region());
    return RegionKind(d->Visible());
}

// The rectangle is converted with the mapping of this moment, so later mapping changes do not move
// the clip. Without a clip the whole target is the starting point: a target 100 wide cut with 50
// to 150 leaves 50 to 100.
int CDC::IntersectClipRect(int l, int t, int r, int b) {
    const QRect dr = d->DeviceRect(l, t, r, b);
    const QRegion base = d->s.hasClip ? d->s.clip : QRegion(d->TargetRect());
    d->s.SetClip(true, base.intersected(dr));
    return RegionKind(d->Visible());
}

// Cutting a hole out of the middle of a single rectangle leaves several rectangles, so the result
// becomes COMPLEXREGION and BeginDirectPixels may refuse from then on.
int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    const QRect dr = d->DeviceRect(l, t, r, b);
    const QRegion base = d->s.hasClip ? d->s.clip : QRegion(d->TargetRect());
    d->s.SetClip(true, base.subtracted(dr));
    return RegionKind(d->Visible());
}

int CDC::GetClipBox(RECT* rc) const {
    const QRegion vis = d->Visible();
    if (!rc) return ERROR;
    if (vis.isEmpty()) {
        *rc = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect b = vis.boundingRect();
    // QRect's right and bottom are the last pixels inside, while RECT excludes its edges, hence
    // the + 1: pixels 0 to 9 give 0 and 10. The minimum and maximum below restore the order when
    // the mapping flips an axis.
    QPoint a = d->ToLogical(b.left(), b.top()), c = d->ToLogical(b.right() + 1, b.bottom() + 1);
    *rc = RECT{std::min(a.x(), c.x()), std::min(a.y(), c.y()), std::max(a.x(), c.x()), std::max(a.y(), c.y())};
    return RegionKind(vis);
}

BOOL CDC::RectVisible(const RECT* rc) const {
    if (!rc) return FALSE;
    const QRect dr = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom);
    return !dr.isEmpty() && d->Visible().intersects(dr) ? TRUE : FALSE;
}

BOOL CDC::PtVisible(int x, int y) const { return d->Visible().contains(d->ToDevice(x, y)) ? TRUE : FALSE; }

// The number returned is the level to hand to RestoreDC, counted from 1.
int CDC::SaveDC() {
    d->saved.push_back(d->s);
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    const int n = static_cast<int>(d->saved.size());
    // A negative number counts back from the newest state: with 3 saved, -1 means level 3 and -3
    // means level 1. Zero stays zero and is refused.
    const int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n) return FALSE;
    d->s = d->saved[static_cast<size_t>(level - 1)];
    // Discards the restored level and those above it: restoring level 1 of 3 leaves none.
    d->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

// ---- stock objects -----------------------------------------------------------------

CGdiObject* GetStockObject(int index) {
    struct Stock {
        CBrush brushes[6];
        CPen pens[3];
        Stock() {
            for (int i = 0; i < 6; ++i) brushes[i].CreateStockObject(i);
            for (int i = 0; i < 3; ++i) pens[i].CreateStockObject(WHITE_PEN + i);
        }
    };
    static Stock stock;
    // Brush numbers start at 0 and index the array directly; pen numbers follow them, so NULL_PEN
    // lands on pens[2].
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return &stock.brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN) return &stock.pens[index - WHITE_PEN];
    return nullptr;
}

// Hands out the raw 32-bit pixels and a single rectangle that bounds the writes. On false the
// caller has to draw in the ordinary way. After writing, it must call EndDirectPixels, since
// nothing else here learns of the change.
bool CDC::BeginDirectPixels(PixelSurface& surface) {
    surface = PixelSurface{};
    QImage* img = d->Target();
    if (!img || img->isNull() || img->depth() != 32) return false;
    if (d->memoryDC && (!d->s.bitmap || d->s.bitmap->IsMonochrome())) return false;
    // Without a clip region the target itself bounds the writes; this runs
    // once per shaded stitch, so the region arithmetic is avoided then.
    QRect b = img->rect();
    // A clip of several rectangles may still be one rectangle once it is limited to the target, so
    // the exact region is worked out before refusing.
    if (d->s.hasClip && d->s.clipRects > 1) {
        const QRegion vis = d->Visible();
        if (vis.rectCount() > 1) return false;
        b = vis.boundingRect();
    } else if (d->s.hasClip) {
        b = d->VisibleBounds();
    }
    // bits() makes a shared QImage take its own copy first, so the pointer belongs to this image
    // alone. It must not be kept after the image is copied, replaced or resized.
    surface.bits = reinterpret_cast<DWORD*>(img->bits());
    // Counted in pixels, not bytes: a row of 400 bytes gives 100.
    surface.stride = static_cast<int>(img->bytesPerLine() / 4);
    surface.width = img->width();
    surface.height = img->height();
    // If nothing is visible the clip keeps its initial value and the call can still succeed.
    if (!b.isEmpty()) surface.clip = RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return surface.bits != nullptr;
}

// The quick way for plain solid lines, where mapping is a mere shift and pixels are overwritten.
// It is refused while calls are being logged, because pixels written directly would not show in
// the log, and under a scaled mapping, which a shift cannot express.
bool CDC::BeginSolidPenPixels(SolidPenSurface& surface) {
    surface = SolidPenSurface{};
    if (m_pLog || !d->DrawsDirect() || d->Scaled() || d->s.rop2 != R2_COPYPEN || d->s.pen->Style() != PS_SOLID)
        return false;
    // Subtracted in 64 bits, as two int origins can differ by more than an int holds. Viewport
    // origin 30 and window origin 10 give 20, so logical x 5 lands on pixel 25.
    const long long shiftX = static_cast<long long>(d->s.vpOrg.x()) - d->s.winOrg.x();
    const long long shiftY = static_cast<long long>(d->s.vpOrg.y()) - d->s.winOrg.y();
    // Logical coordinates a shift this far away do not reach the image.
    constexpr long long kFar = 1LL << 28;
    // Also makes the casts to int below exact.
    if (shiftX < -kFar || shiftX > kFar || shiftY < -kFar || shiftY > kFar) return false;
    if (!BeginDirectPixels(surface.pixels)) return false;
    surface.shiftX = static_cast<int>(shiftX);
    surface.shiftY = static_cast<int>(shiftY);
    surface.pen = PixelSurface::PixelOf(d->s.pen->Color());
    return true;
}

void CDC::EndDirectPixels(const RECT& changed) {
    if (changed.right <= changed.left || changed.bottom <= changed.top) return;
    const QRect r(QPoint(changed.left, changed.top), QPoint(changed.right - 1, changed.bottom - 1));
    if (d->s.hasClip) {
        d->Touched(r);
        return;
    }
    const QRect v = r.intersected(d->TargetRect());
    if (!v.isEmpty()) OnDrawn(RECT{v.left(), v.top(), v.right() + 1, v.bottom() + 1});
}
