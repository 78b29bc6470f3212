// Generic operations on drawing objects, routed on their integer type code.
#pragma once
#include "platform/base/rect.h"

class CObject;
class CStitch;

// Numbered parts of an object (GetObjectPart).
enum ObjectPartId {
    kPartLinkLine = 1,       // LinkLineParams
    kPartCompensation = 13,  // CompensationParams
    kPartStitch = 53,        // CStitch
    kPartStitchRange = 101,  // double[2]: start and end fraction
};

// -1 for null or an unknown class.
int GetObjectType(const CObject* obj);
// Null when the class has no such part.
void* GetObjectPart(CObject* obj, int part);
CStitch* GetObjectStitch(CObject* obj);
// The caller owns the copy; null for unknown classes.
CObject* CloneObject(const CObject* obj);
// Recomputes an object after its stitches changed; 0 for unknown types.
int RefreshObject(CObject* obj);
// Mode 0: saves a copy of obj (or of other) as one step of obj's history
// list. 0 when the level is negative or the type keeps no history.
int CreateObjectOfType(CObject* obj, int mode, int level, int commandId, CObject* other);
// Bounds from the header; false and an empty rectangle without one.
bool GetObjectRect(const CObject* obj, RECT& rect);
// The two state words of an object: for stitch objects whether it is
// selected and whether it is being edited; 0 and 0 for every other object.
void GetObjectStateFlags(const CObject* obj, int& first, int& second);
