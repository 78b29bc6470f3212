// CSpecialShape (type 222): the transient object behind the two
// special-shape tools. From the points the user places it builds arcs,
// circles, ellipses, rings and asterisk lines, and in stitch mode turns the
// figure into stitch objects of a chosen type. It never enters a design.
#pragma once
#include <vector>

#include "platform/base/cobject.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CGroup;
class CObjectParamSet;
class CStitchRun;

struct DrawContext;

class CSpecialShape : public CObject {
    DECLARE_SERIAL(CSpecialShape)
public:
    static constexpr int kType = 222;
    static constexpr int kMaxPoints = 12;
    enum Mode { kVectorMode = 0, kStitchMode = 1 };

    CSpecialShape() = default;
    // Mode, kind, stitch type, ray count and the points; the colour and the
    // computed fields keep their defaults.
    CSpecialShape(const CSpecialShape& source);
    CSpecialShape& operator=(const CSpecialShape&) = delete;
    // Never stored: a design holds the objects made from it.
    void Serialize(CArchive&) override {}

    // Whether enough points are placed to finish; loose accepts two points
    // for the ellipse and ring kinds.
    int IsComplete(int loose) const;
    // The figure of the points placed so far (a vector object or a group of
    // them, owned by the caller) or null; with withConstruction the
    // construction lines come back as a group of their own.
    CObject* BuildFigure(CGroup** construction, int withConstruction);
    // In stitch mode a new object of the stitch type made from the set's
    // default of that type; null in vector mode and for other types.
    CStitchRun* MakeStitchObject(const CObjectParamSet& set) const;
    // The finished shape as the objects the tool inserts: the coloured figure
    // in vector mode, else the stitch objects with their guides. Empty when
    // nothing can be made.
    std::vector<CObject*> BuildInsertion(const CObjectParamSet& set);
    // The tool's preview: the figure in the object's colour and editing
    // state, the construction lines in the background's inverse, then the
    // points. Drawn with XOR by the tool, so a second draw erases it.
    void Draw(DrawContext* ctx);
    // Each placed point as an XOR marker in the handle pen and node brush.
    void DrawPoints(DrawContext* ctx) const;

    // The lists of the bar: kinds of the object's mode, stitch types in
    // stitch mode. pos advances and becomes -1 after the last item.
    int GetKindItem(int& pos, UINT& bitmap, CString& text) const;
    int GetStitchTypeItem(int& pos, CString& text) const;
    int KindToIndex(int kind) const;
    int IndexToKind(int index) const;
    int StitchTypeToIndex(int type) const;
    int IndexToStitchType(int index) const;

    int m_nMode = kStitchMode;
    int m_nKind = 101;
    int m_nStitchType = 202;
    int m_nRayCount = 4;
    POINT m_points[kMaxPoints] = {};
    int m_nPointCount = 0;
    COLORREF m_color = 0;
    int m_nColorIndex = 1;
    POINT m_start = {0, 0};
    POINT m_end = {0, 0};
    int m_bStartValid = 0;
    int m_bEndValid = 0;
    int m_bDirectionValid = 0;
    POINT m_direction[2] = {};

private:
    class CCircle* SetupCircle(class CCircle* circle, POINT centre, POINT reference);
    CObject* SplitEllipseForColumn(CObject* figure) const;
    int Family() const;
};
