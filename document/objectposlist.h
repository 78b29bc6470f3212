// Where objects of a document are: list positions (ObjectPos) and the
// serialisable list of (layer index, object index) pairs that undo steps keep.
#pragma once
#include "platform/base/collections.h"

// An object of a document by its two list positions: the layer's node in the
// layer list and the object's node in that layer's list.
struct ObjectPos {
    POSITION layer = nullptr;
    POSITION object = nullptr;
};

// An object index of -1 stands for the place after a layer's last object,
// or for the whole layer in layer steps.
struct ObjectIndexPair {
    int layer = 0;
    int object = 0;
    bool operator==(const ObjectIndexPair&) const = default;
};

class CObjectPosList : public CList<ObjectIndexPair> {
    DECLARE_DYNAMIC(CObjectPosList)
public:
    // The count in the class library's count form, then each pair as two
    // int32. Loading appends what it reads.
    void Serialize(CArchive& ar) override;
};

// Positions of objects gathered by the selection and search operations, in
// memory only (list positions never outlive the lists they point into).
class CObjectPosArray : public CArray<ObjectPos, const ObjectPos&> {};

// Index pairs copied out of a CObjectPosList for random access.
class CObjectIndexArray : public CArray<ObjectIndexPair, const ObjectIndexPair&> {};
