// Colour blocks: runs of consecutive objects of one thread colour (or one
// object each), which the colour-sort dialog shows and reorders.
#pragma once
#include "platform/base/collections.h"

class ColorBlock : public CObject {
public:
    CObArray objects;       // the block's objects (not owned)
    int listIndex = 0;      // entries in the list when the block was added
    int colourNumber = -1;  // running number of the blocks with a thread colour; -1 for others
    int colourIndex = -1;   // thread colour 0..99 of the block's stitches; -1 when none
};

// Owns its blocks.
class ColorBlockList : public CObList {
public:
    ColorBlockList() = default;
    ~ColorBlockList() override { DeleteAll(); }
    ColorBlockList(const ColorBlockList&) = delete;
    ColorBlockList& operator=(const ColorBlockList&) = delete;

    void DeleteAll() {
        while (!IsEmpty()) delete RemoveHead();
    }
    // Deep copy: each block's object pointers and its three numbers.
    void CopyFrom(const ColorBlockList& other) {
        DeleteAll();
        for (POSITION p = other.GetHeadPosition(); p;) {
            const auto* from = static_cast<const ColorBlock*>(other.GetNext(p));
            auto* block = new ColorBlock;
            block->objects.Append(from->objects);
            block->listIndex = from->listIndex;
            block->colourNumber = from->colourNumber;
            block->colourIndex = from->colourIndex;
            AddTail(block);
        }
    }
    ColorBlock* At(int index) const {
        const POSITION p = index >= 0 ? FindIndex(index) : nullptr;
        return p ? static_cast<ColorBlock*>(GetAt(p)) : nullptr;
    }
    // Moves block from before (or after) block to; both must be in the list.
    void MoveBlock(ColorBlock* block, ColorBlock* to, int before) {
        const POSITION from = Find(block);
        if (!from || block == to || !Find(to)) return;
        RemoveAt(from);
        const POSITION at = Find(to);
        if (before) InsertBefore(at, block);
        else InsertAfter(at, block);
    }
};
