#include "view/tools/punching/guideinputstate.h"

#include <utility>

#include "platform/base/cobject.h"

CGuideInputState::~CGuideInputState() { delete m_pPendingPattern; }

void CGuideInputState::Swap(CGuideInputState& other) {
    std::swap(m_nGuideRole, other.m_nGuideRole);
    std::swap(m_pPendingPattern, other.m_pPendingPattern);
    std::swap(m_nGuideSubStateRole, other.m_nGuideSubStateRole);
    std::swap(m_pGuideEditTarget, other.m_pGuideEditTarget);
}
