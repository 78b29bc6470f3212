// The first and last needle points of a drawing object (a group's from its
// members in order); null when it has none.
#pragma once

class CObject;
struct NeedlePoint;

const NeedlePoint* GetFirstNeedlePoint(CObject* obj);
const NeedlePoint* GetLastNeedlePoint(CObject* obj);
