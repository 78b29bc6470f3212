// CRectangle: the rectangle shape (type 6), as far as the mesh conversion
// fills it: its two corners, end code, colour and palette index, and the
// bounds of its header.
#pragma once
#include "foundation/records_header.h"
#include "platform/base/collections.h"

class CRectangle : public CObject {
    DECLARE_DYNAMIC(CRectangle)
public:
    static constexpr int kTypeCode = 6;

    CRectangle();

    // The rectangle from two corners, normalised; the header's bounds,
    // centre and handle follow. widen is kept for the callers that ask for
    // a widened outline (none does yet).
    void SetFromCorners(int x1, int y1, int x2, int y2, int widen = 0);

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    BYTE m_nEndCode = 0;  // 0 "跨步", 1 "翻头跨步"
    RECT m_rect = {0, 0, 0, 0};
};
