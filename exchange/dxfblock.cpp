/*
 * Turns block references into placed copies of the groups they name. Resolve finds the definition,
 * clones it, expands the references inside the clone by the same function, takes over the clone's
 * group and lets ApplyInsertTransform put it in place. The definitions in the list are only read,
 * so one can serve many references. One Expansion travels down the recursion with the current
 * chain and the remaining copy budget.
 */
#include "exchange/dxfblock.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"

IMPLEMENT_DYNAMIC(CBlock, CObject)

int IsBlockObject(const CObject* obj) {
    return obj && std::strcmp(obj->GetRuntimeClass()->m_lpszClassName, "CBlock") == 0 ? 1 : 0;
}

CBlock::CBlock() = default;

CBlock::CBlock(const CString& name, int baseX, int baseY)
    : m_nKind(kDefinition), m_strName(name), m_nBaseX(baseX), m_nBaseY(baseY), m_pGroup(new CGroup) {}

CBlock::CBlock(const CString& name, int x, int y, double xScale, double yScale, int rotation, int direction)
    : m_nKind(kReference),
      m_strName(name),
      m_nInsertX(x),
      m_nInsertY(y),
      m_dScaleX(xScale),
      m_dScaleY(yScale),
      m_nDirection(direction),
      m_nRotation(rotation) {}

CBlock::~CBlock() { delete m_pGroup; }

CBlock* CBlock::Clone() const {
    auto* copy = new (std::nothrow) CBlock;
    if (!copy) return nullptr;
    copy->CopyFrom(this);
    return copy;
}

void CBlock::CopyFrom(const CBlock* other) {
    // Copying from itself must stop here, because the group deleted further down would also be the
    // source.
    if (!other || other == this) return;
    m_nKind = other->m_nKind;
    m_strName = other->m_strName;
    m_nBaseX = other->m_nBaseX;
    m_nBaseY = other->m_nBaseY;
    m_nInsertX = other->m_nInsertX;
    m_nInsertY = other->m_nInsertY;
    m_dScaleX = other->m_dScaleX;
    m_dScaleY = other->m_dScaleY;
    m_nDirection = other->m_nDirection;
    m_nRotation = other->m_nRotation;
    delete m_pGroup;
    m_pGroup = other->m_pGroup ? static_cast<CGroup*>(CloneObject(other->m_pGroup)) : nullptr;
}

// The pointer is cleared, so the destructor will not delete the group; the caller owns it from
// here on.
CGroup* CBlock::TakeGroup() {
    CGroup* group = m_pGroup;
    m_pGroup = nullptr;
    return group;
}

void CBlock::Resolve(const CObList& definitions) {
    Expansion expansion;
    Resolve(definitions, expansion);
}

void CBlock::Resolve(const CObList& definitions, Expansion& expansion) {
    if (m_nKind == kReference) {
        const CBlock* definition = nullptr;
        for (POSITION p = definitions.GetHeadPosition(); p && !definition;) {
            const CObject* obj = definitions.GetNext(p);
            if (!IsBlockObject(obj)) continue;
            const auto* block = static_cast<const CBlock*>(obj);
            if (block->m_nKind == kDefinition && block->m_strName == m_strName) definition = block;
        }
        if (!definition) return;
        // A block met again on its own chain would expand without end.
        if (std::find(expansion.chain.begin(), expansion.chain.end(), definition) != expansion.chain.end()) return;
        if (static_cast<int>(expansion.chain.size()) >= kMaxNesting) return;
        // Charged before copying: a definition with 5 leaves costs 6, so even an empty one is not
        // free. References inside the copy are charged again when they expand.
        const long long cost = 1 + (definition->m_pGroup ? definition->m_pGroup->CountLeaves() : 0);
        if (cost > expansion.budget) return;
        expansion.budget -= cost;
        CBlock* copy = definition->Clone();
        if (!copy) return;
        // The chain holds the definition from the list, not its clone, since the search above
        // yields that same pointer when the name comes up again.
        expansion.chain.push_back(definition);
        copy->Resolve(definitions, expansion);
        expansion.chain.pop_back();
        delete m_pGroup;
        m_pGroup = copy->TakeGroup();
        // The base point belongs to the definition, but the transform below reads it from this
        // reference.
        m_nBaseX = copy->m_nBaseX;
        m_nBaseY = copy->m_nBaseY;
        delete copy;
        ApplyInsertTransform();
        return;
    }
    if (m_nKind != kDefinition || !m_pGroup) return;
    CObList& members = m_pGroup->m_members;
    for (POSITION p = members.GetHeadPosition(); p;) {
        const POSITION at = p;
        CObject* member = members.GetNext(p);
        if (!IsBlockObject(member)) continue;
        auto* reference = static_cast<CBlock*>(member);
        reference->Resolve(definitions, expansion);
        members.RemoveAt(at);
        if (CGroup* group = reference->TakeGroup()) {
            // p already stands on the member after the reference, so the group takes the
            // reference's place: A, reference, B becomes A, group, B. This loop does not visit the
            // new group.
            if (p) members.InsertBefore(p, group);
            else members.AddTail(group);
            RECT r = {0, 0, 0, 0};
            if (GetObjectRect(group, r)) m_pGroup->UniteBounds(r);
        }
        delete reference;
    }
}

void CBlock::ApplyInsertTransform() {
    if (!m_pGroup || m_pGroup->m_members.IsEmpty()) return;
    AffineMatrix m, step;
    // With base (10, 0), insertion (100, 50) and scale 2, the point (15, 0) moves to (105, 50) and
    // then to (110, 50).
    MatrixTranslate(m, m_nInsertX - m_nBaseX, m_nInsertY - m_nBaseY);
    MatrixScaleAbout(step, m_dScaleX, m_dScaleY, m_nInsertX, m_nInsertY);
    MatrixMultiply(m, step);
    if (m_nRotation != 0 && m_nRotation != 360) {
        double angle = m_nRotation * std::numbers::pi / 180.0;
        if (m_nDirection) angle = -angle;
        MatrixRotateAbout(step, angle, m_nInsertX, m_nInsertY);
        MatrixMultiply(m, step);
    }
    m_pGroup->Transform(&m, 0, 0, 0);
}
