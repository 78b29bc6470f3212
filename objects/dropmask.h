// The optional items of the drop menu that a right-button drag of one
// object onto another offers, as a bit set.
#pragma once

class CObject;

enum DropMaskBit : int {
    kDropVectorTexture = 0x01,      // 5030
    kDropVectorPattern = 0x02,      // 5032
    kDropBitmapPattern = 0x04,      // 5033, never offered
    kDropSatinTexture = 0x08,       // 5031
    kDropStitchOutline = 0x10,      // 5034
    kDropTwillBoundary = 0x20,      // 5035
    kDropPatternBoundary = 0x40,    // 5036
    kDropCopyProperties = 0x80,     // 5037
    kDropDupFill = 0x100,           // 5044
    kDropMotifFill = 0x200,         // 5045
    kDropJoinCurves = 0x400,        // 5052
};

// Both objects must exist; the bits of the items the pair allows.
int GetDropMask(const CObject* source, const CObject* target);
