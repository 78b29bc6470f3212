#include "stitchobjects/tape.h"

#include "document/designinfo.h"
#include "document/undorecord.h"
#include "objects/objectdispatch.h"

IMPLEMENT_DYNAMIC(CTape, CObject)

CTape::CTape() {
    m_header.type = kTypeCode;
    m_stitch.SetOwner(this);
}

CTape::~CTape() {
    DeleteHistoryList(m_history);
    m_recognised.RemoveAndDeleteAll();
}

CTape* CTape::Clone() const {
    auto* t = new CTape;
    t->CopyFrom(this);
    return t;
}

void CTape::CopyFrom(const CTape* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    m_link = source->m_link;
    m_compensation = source->m_compensation;
    m_stitch.CopyFrom(source->m_stitch);
    m_bSelected = source->m_bSelected;
    CopyObjectList(m_recognised, source->m_recognised);
}

void CTape::UpdateBounds(int setCentre) {
    m_stitch.RecalcBounds();
    m_header.bounds = m_stitch.GetBounds();
    if (setCentre) DrawObjectHeader::UpdateCentre(&m_header, 0);
}

int CTape::AddToStatistics(DesignInfo& info) const {
    info.stats.AddStitchObject(kTypeCode, m_stitch.GetPointCount(), 0, false);
    m_stitch.AddToStatistics(info);
    return 1;
}
