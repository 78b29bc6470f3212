// CUndoRecord: one undo step holding saved copies of objects. An object's
// own history list keeps such records in ascending order of their step.
#pragma once
#include "platform/base/collections.h"

class CUndoRecord : public CObject {
    DECLARE_DYNAMIC(CUndoRecord)
public:
    CUndoRecord(int step, int number) : m_nStep(step), m_nNumber(number) {}
    // Deletes the saved copies.
    ~CUndoRecord() override;
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    int m_nStep;
    int m_nNumber;      // the operation kind of the step
    CObList m_objects;  // saved copies (owned)
};

// Removes and deletes every record of a history list.
void DeleteHistoryList(CObList& list);
