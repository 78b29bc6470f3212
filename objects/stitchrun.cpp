#include "objects/stitchrun.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStitchRun, CObject)

CStitchRun::CStitchRun(int typeCode) {
    m_header.type = typeCode;
    m_stitch.SetOwner(this);
}

CStitchRun::~CStitchRun() { ClearHistory(0); }

void CStitchRun::ClearHistory(size_t from) {
    for (size_t i = from; i < m_history.size(); ++i) delete m_history[i].saved;
    m_history.resize(std::min(from, m_history.size()));
}

CStitchRun* CStitchRun::Clone() const {
    auto* c = new CStitchRun(m_header.type);
    c->m_header = m_header;
    c->m_link = m_link;
    c->m_compensation = m_compensation;
    c->m_dStitchRange[0] = m_dStitchRange[0];
    c->m_dStitchRange[1] = m_dStitchRange[1];
    c->m_stitch.CopyFrom(m_stitch);
    return c;
}

void CStitchRun::RecalcBounds() {
    m_stitch.RecalcBounds();
    m_header.bounds = m_stitch.GetBounds();
    DrawObjectHeader::UpdateCentre(&m_header, 0);
}

int CStitchRun::SaveHistoryStep(int level, int commandId, const CStitchRun* other) {
    if (level < 0) return 0;
    size_t keep = m_history.size();
    while (keep > 0 && m_history[keep - 1].level >= level) --keep;
    ClearHistory(keep);
    m_history.push_back(ObjectHistoryStep{level, commandId, (other ? other : this)->Clone()});
    return 1;
}
