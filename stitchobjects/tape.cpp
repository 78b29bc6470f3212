#include "stitchobjects/tape.h"

IMPLEMENT_DYNAMIC(CTape, CObject)

CTape::CTape() {
    m_header.type = kTypeCode;
    m_stitch.SetOwner(this);
}

CTape::~CTape() { m_recognised.RemoveAndDeleteAll(); }

CTape* CTape::Clone() const {
    auto* t = new CTape;
    t->m_header = m_header;
    t->m_link = m_link;
    t->m_compensation = m_compensation;
    t->m_stitch.CopyFrom(m_stitch);
    return t;
}

void CTape::UpdateBounds(int setCentre) {
    m_stitch.RecalcBounds();
    m_header.bounds = m_stitch.GetBounds();
    if (setCentre) DrawObjectHeader::UpdateCentre(&m_header, 0);
}
