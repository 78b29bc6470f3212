/*
 * Sorts two opposite corners into a normalised rectangle, so (9, 2) and (1, 7) give left 1, top 2,
 * right 9, bottom 7.
 */
#include "objects/rectangle.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRectangle, CObject)

CRectangle::CRectangle() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

void CRectangle::SetFromCorners(int x1, int y1, int x2, int y2, int) {
    m_rect = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    m_header.bounds = m_rect;
    DrawObjectHeader::UpdateCentre(&m_header, 1);
}
