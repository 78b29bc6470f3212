// The 12-byte point that outlines, node lists and the computation engines
// exchange. Its layout is stored raw in node lists and design files, so it
// must stay exactly x, y, three code bytes and a pad byte.
#pragma once
#include <cstddef>
#include "platform/base/wintypes.h"

struct AffineMatrix;
struct DrawContext;

struct EnginePoint {
    int x;
    int y;
    BYTE code;   // point code / node kind
    BYTE code2;  // node flags / second engine code
    BYTE code3;  // 1 when the node is selected / third engine code
    BYTE pad;    // never set by the operations; kept as stored

    // Trivial default construction: arrays of points live in arenas and are
    // filled field by field.
    EnginePoint() = default;
    EnginePoint(int x_, int y_, BYTE c, BYTE c2) : x(x_), y(y_), code(c), code2(c2), code3(0), pad(0) {}
    // The code word packs the three code bytes from the lowest byte up.
    EnginePoint(int x_, int y_, int codeWord)
        : x(x_), y(y_),
          code(static_cast<BYTE>(codeWord & 0xFF)),
          code2(static_cast<BYTE>((codeWord >> 8) & 0xFF)),
          code3(static_cast<BYTE>((codeWord >> 16) & 0xFF)),
          pad(0) {}

    void Clear() { x = y = 0; code = code2 = code3 = 0; }
    void Set(int x_, int y_, BYTE c) { x = x_; y = y_; code = c; code2 = 0; code3 = 0; }
    void SetXY(int x_, int y_) { x = x_; y = y_; }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Scale(double factor);
    // Transforms the point itself (rounded) and returns a copy of it.
    EnginePoint Transformed(const AffineMatrix& m);
    void SetSelected(bool selected) { code3 = selected ? 1 : 0; }
    bool IsSelected() const { return code3 != 0; }

    // Node markers of node editing, drawn with the context's device context.
    // The shape follows the point code: a notched square (or, with
    // squareLineNodes, a plain square) for line nodes, a circle with no, a
    // horizontal, a vertical or both bars for the other kinds. Drawn at the
    // given window position in the current pen and brush.
    void DrawNodeMarkShape(DrawContext& context, int windowX, int windowY, bool squareLineNodes) const;
    // Maps the point to the window and draws its marker with the node brush
    // of its selection state; the device context is left as it was found.
    void DrawNodeMark(DrawContext& context, bool squareLineNodes) const;
    // The same in XOR with the shape-node pen: drawing it twice erases it.
    void DrawNodeMarkXor(DrawContext& context, bool squareLineNodes) const;
};

static_assert(sizeof(EnginePoint) == 12, "EnginePoint is a stored 12-byte record");
static_assert(offsetof(EnginePoint, code) == 8, "code bytes follow x and y");

// A node of a node-based curve is the same record in its curve role.
using CurveNode = EnginePoint;

// Refers to the x and y of a point that lives elsewhere.
struct PointRef {
    const int* xy = nullptr;  // xy[0] = x, xy[1] = y
    PointRef() = default;
    explicit PointRef(const EnginePoint& p) : xy(&p.x) {}
    explicit PointRef(const int* p) : xy(p) {}
    bool Equals(int x, int y) const { return xy && xy[0] == x && xy[1] == y; }
};

// qsort comparison of 8-byte records by their first 32-bit word taken as
// unsigned.
int CompareByFirstWord(const void* a, const void* b);
