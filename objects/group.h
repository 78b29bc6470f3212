// CGroup: a group that owns its members and forwards to them.
#pragma once
#include "foundation/records_header.h"
#include "platform/base/collections.h"

class CGroup : public CObject {
    DECLARE_DYNAMIC(CGroup)
public:
    static constexpr int kTypeCode = 10000;

    CGroup();
    ~CGroup() override;
    CGroup(const CGroup&) = delete;
    CGroup& operator=(const CGroup&) = delete;

    // Members cloned from source (the old ones deleted), header and flags.
    void CopyFrom(const CGroup* source);
    // Appends obj (the group owns it) and widens the bounds by its bounds.
    void AddObject(CObject* obj);
    // The union of the members' bounds, with the centre.
    RECT RecalcBounds();
    // Gives every member the colour (and the palette index when 0 to 99).
    void SetColor(COLORREF colour, int paletteIndex);
    // A group of one member gives that member (the group is deleted), an
    // empty group is deleted and gives null, any other object is returned.
    static CObject* Simplify(CObject* obj);
    // A member at any depth is a guide line (type 1).
    bool ContainsGuideLine() const;
    // The visible, printable and editable flags of source (mask bits 8, 4,
    // 2) into the group's header and every member's, groups recursing.
    void SetHeaderFlagsDeep(const DrawObjectHeader* source, int mask);

    DrawObjectHeader m_header;
    CObList m_members;
    int m_bSelected = 0;
    int m_bEditing = 0;
    int m_bOpened = 0;  // opened for editing its members
    CObList m_history;  // CUndoRecord steps (owned)
};
