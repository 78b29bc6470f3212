// CGuideInputState: what the guide input of the stitch objects keeps between
// events: the role of the next guide, the pattern waiting for its guide, the
// role of the node-edit tool's guide sub-state and the holder it edits. The
// tool host keeps one for the view, whichever tool is current.
#pragma once

class CObject;

class CGuideInputState {
public:
    CGuideInputState() = default;
    ~CGuideInputState();
    CGuideInputState(const CGuideInputState&) = delete;
    CGuideInputState& operator=(const CGuideInputState&) = delete;

    // The two states change places (a new tool host takes over the input
    // under way).
    void Swap(CGuideInputState& other);

    // The role of the next guide (1 outline, 13-17, patterns 700, 701, 703).
    int m_nGuideRole = 0;
    // The pattern waiting for its guide (owned until handed over).
    CObject* m_pPendingPattern = nullptr;
    // The role of the guide sub-state, 0 none.
    int m_nGuideSubStateRole = 0;
    // The holder while sub-state 10023 edits it (not owned).
    CObject* m_pGuideEditTarget = nullptr;
};
