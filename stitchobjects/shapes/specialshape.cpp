#include "stitchobjects/shapes/specialshape.h"

IMPLEMENT_SERIAL(CSpecialShape, CObject, VERSIONABLE_SCHEMA | 0)

CSpecialShape::CSpecialShape(const CSpecialShape& other)
    : CObject(),
      m_nMode(other.m_nMode),
      m_nKind(other.m_nKind),
      m_nStitchType(other.m_nStitchType),
      m_nRayCount(other.m_nRayCount),
      m_nPointCount(other.m_nPointCount) {
    for (int i = 0; i < kMaxPoints; ++i) m_points[i] = other.m_points[i];
}
