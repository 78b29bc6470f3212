// CBlock: the block mechanism of a DXF drawing while it is read. A
// definition (BLOCK ... ENDBLK) is a named group of objects with a base
// point; a reference (INSERT) names a definition and says where, how large
// and how turned a copy of it goes. References travel in layers and in
// other definitions like ordinary objects until the end of the file, when
// each is replaced by a transformed deep copy of its definition's group. No
// block survives into a design and none is ever stored.
#pragma once
#include <vector>

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CGroup;

class CBlock : public CObject {
    DECLARE_DYNAMIC(CBlock)
public:
    enum Kind { kEmpty = -1, kDefinition = 0, kReference = 1 };
    // A reference deeper than this in a chain of nested references is
    // dropped, so that a file cannot exhaust the stack.
    static constexpr int kMaxNesting = 256;
    // At most this many objects are copied while the references of one
    // drawing are expanded; references beyond it are dropped.
    static constexpr long long kMaxCopiedObjects = 2'000'000;

    CBlock();
    // A definition with its base point and an empty group.
    CBlock(const CString& name, int baseX, int baseY);
    // A reference with its insertion point, scales, rotation (whole
    // degrees) and direction flag (1: angles run clockwise).
    CBlock(const CString& name, int x, int y, double xScale, double yScale, int rotation, int direction);
    ~CBlock() override;
    CBlock(const CBlock&) = delete;
    CBlock& operator=(const CBlock&) = delete;

    CBlock* Clone() const;
    void CopyFrom(const CBlock* other);

    // Expands references against the definitions (searched in list order,
    // names compared exactly): a reference receives a placed copy of its
    // definition's group, a definition replaces the references among its
    // members by their groups. A reference that is already being expanded
    // further up its own chain receives nothing, so that a block that
    // inserts itself ends.
    void Resolve(const CObList& definitions);
    // What the expansions of one drawing share: the definitions being
    // expanded on the current chain (outermost first) and the objects the
    // drawing may still copy.
    struct Expansion {
        std::vector<const CBlock*> chain;
        long long budget = kMaxCopiedObjects;
    };
    void Resolve(const CObList& definitions, Expansion& expansion);
    // Places a resolved reference's group: base point onto the insertion
    // point, scaled and turned about it.
    void ApplyInsertTransform();

    // The group, given up by the block (null when it has none).
    CGroup* TakeGroup();

    int m_nKind = kEmpty;
    CString m_strName;
    int m_nBaseX = 0;
    int m_nBaseY = 0;
    CGroup* m_pGroup = nullptr;  // owned
    int m_nInsertX = 0;
    int m_nInsertY = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    int m_nDirection = 1;
    int m_nRotation = 0;
};

// 1 when the object is a CBlock (null answers 0).
int IsBlockObject(const CObject* obj);
