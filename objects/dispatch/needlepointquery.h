// The first and last needle points of a drawing object (a group's from its
// members in order); null when it has none.
#pragma once

class CObject;
struct NeedlePoint;

const NeedlePoint* GetFirstNeedlePoint(CObject* obj);
const NeedlePoint* GetLastNeedlePoint(CObject* obj);
// Every stitch block of the object (a group's members) takes the needle
// (the block attribute, 0 to 99); 1 when the object has stitches.
int SetObjectNeedle(CObject* obj, int needle);
