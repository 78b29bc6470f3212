// CSpecialShape (type 222): the transient object behind the two
// special-shape tools. The user places its defining points; the figure and
// the stitch objects made from them are built by the tools. It never enters
// a design: its stored form is empty. The object-parameter set keeps two
// defaults, the vector tool's (mode 0) and the stitch tool's (mode 1).
#pragma once
#include "platform/base/cobject.h"
#include "platform/base/rect.h"

class CSpecialShape : public CObject {
    DECLARE_SERIAL(CSpecialShape)
public:
    static constexpr int kTypeCode = 222;
    static constexpr int kMaxPoints = 12;
    enum { kVectorMode = 0, kStitchMode = 1 };

    CSpecialShape() = default;
    // Mode, kind, stitch type, ray count and the placed points; colour and
    // the computed fields keep their defaults.
    CSpecialShape(const CSpecialShape& other);
    CSpecialShape& operator=(const CSpecialShape&) = delete;
    void Serialize(CArchive&) override {}

    int m_nMode = kStitchMode;
    int m_nKind = 101;
    int m_nStitchType = 202;
    int m_nRayCount = 4;
    POINT m_points[kMaxPoints] = {};
    int m_nPointCount = 0;
    COLORREF m_color = 0;
    int m_nColorIndex = 1;
    POINT m_startPoint = {0, 0};
    POINT m_endPoint = {0, 0};
    int m_bStartValid = 0;
    int m_bEndValid = 0;
    int m_bDirectionValid = 0;
    POINT m_directionFrom = {0, 0};
    POINT m_directionTo = {0, 0};
};
