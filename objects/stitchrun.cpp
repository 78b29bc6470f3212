#include "objects/stitchrun.h"

#include "document/undorecord.h"
#include "objects/objectdispatch.h"

IMPLEMENT_DYNAMIC(CStitchRun, CObject)

CStitchRun::CStitchRun(int typeCode) {
    m_header.type = typeCode;
    m_stitch.SetOwner(this);
}

CStitchRun::~CStitchRun() {
    DeleteHistoryList(m_history);
    m_guides.RemoveAndDeleteAll();
}

CStitchRun* CStitchRun::Clone() const { return CloneInto(new CStitchRun(m_header.type)); }

CStitchRun* CStitchRun::CloneInto(CStitchRun* copy) const {
    copy->CopyFrom(this);
    return copy;
}

void CStitchRun::CopyFrom(const CStitchRun* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    m_link = source->m_link;
    m_compensation = source->m_compensation;
    m_dStitchRange[0] = source->m_dStitchRange[0];
    m_dStitchRange[1] = source->m_dStitchRange[1];
    m_stitch.CopyFrom(source->m_stitch);
    m_bSelected = source->m_bSelected;
    m_bEditing = source->m_bEditing;
    CopyObjectList(m_guides, source->m_guides);
}

void CStitchRun::SetVisibleState(int state) {
    if (state) m_header.bounds = {0, 0, 0, 0};
    else RecalcBounds();
}

void CStitchRun::RecalcBounds() {
    m_stitch.RecalcBounds();
    m_header.bounds = m_stitch.GetBounds();
    DrawObjectHeader::UpdateCentre(&m_header, 0);
}
