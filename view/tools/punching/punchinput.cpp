// The input the punching tools share.
#include "view/tools/punching/punchinput.h"

#include "objects/curves/altercurve.h"
#include "objects/curves/edcurve.h"

#include <utility>

CPunchInput::~CPunchInput() {
    delete offsetCurve;
    delete alterCurve;
    for (CObject*& o : objects) {
        delete o;
        o = nullptr;
    }
}

CObject*& CPunchInput::Slot(int type) {
    m_none = nullptr;
    if (type < kFirstType || type > kLastType) return m_none;
    return objects[type - kFirstType];
}

void CPunchInput::Swap(CPunchInput& other) {
    for (int i = 0; i <= kLastType - kFirstType; ++i) std::swap(objects[i], other.objects[i]);
    std::swap(stepMask, other.stepMask);
    std::swap(nodeEditObject, other.nodeEditObject);
    std::swap(savedNodeKind, other.savedNodeKind);
    std::swap(offsetCurve, other.offsetCurve);
    std::swap(offsetResultsShown, other.offsetResultsShown);
    std::swap(alterCurve, other.alterCurve);
    std::swap(curveRubberNode, other.curveRubberNode);
    std::swap(curveTrailingNodes, other.curveTrailingNodes);
}
