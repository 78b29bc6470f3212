// Free functions over lists of drawing objects: lookups by role, counts,
// bounds, outline collection, the list forms of the generic object
// operations, and hit tests over a list with the nearest-hit rule. None
// changes who owns the list or its objects unless it says so.
#pragma once
#include "foundation/enginepoint.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CArchive;
class CMemArena;
class CObjectHolder;
class CText;
struct AffineMatrix;
struct DrawContext;
struct HitTestInfo;
struct PickRequest;
struct ViewMapping;

// When loading, deletes the list's objects first; then the class-tagged list.
void SerializeObjectList(CArchive& ar, CObList& list);
// Removes and deletes every object, from the tail.
void DeleteAllObjects(CObList& list);
// A drawing object: a class with a drawing-object type code (grid and guide
// lines included), not a fill pattern, a needle-point container or one of
// the abstract stitch bases.
bool IsDrawingObject(const CObject* obj);
// Reads one class-tagged object that a list owns: a drawing object, or an
// object of alsoAllowed (may be null). A null element or any other class
// fails the load (the object read is deleted first).
CObject* ReadListObject(CArchive& ar, const CRuntimeClass* alsoAllowed);
// Reads a counted list of such objects and appends them.
void ReadDrawingObjectList(CArchive& ar, CObList& list, const CRuntimeClass* alsoAllowed = nullptr);
void AddObjectWithRole(CObList& list, CObject* obj, int role);
// Appends the pattern and a new node-less curve of the role linked to it
// (the guide's position).
POSITION AddObjectWithPatternLink(CObList& guides, CObList& patterns, CObject* pattern, int role);
// Appends the pattern and the object as its guide of the role; false, with
// nothing appended, when the object has no role record.
bool AddObjectAsPatternGuide(CObList& guides, CObList& patterns, CObject* obj, CObject* pattern, int role);
// 0-based index; -1 for null, an empty list or a position not in it.
int IndexOfPosition(const CObList& list, POSITION pos);
CObject* FindFirstObjectByRole(const CObList& list, int role, POSITION* posOut = nullptr);
CObject* FindNthObjectByRole(const CObList& list, int role, int n, POSITION* posOut = nullptr);
// Puts obj in place of the n-th object of the role and returns the old one
// (the caller owns it); null when there is none.
CObject* ReplaceNthObjectByRole(CObList& list, int role, int n, CObject* obj, POSITION* posOut = nullptr);
int CountObjectsByRole(const CObList& list, int role);
// The first lettering text of role 1 with link-line settings of its own.
CText* FindFirstTextOfRole1(const CObList& list);
// The second rail among the role-1 objects, or null.
CObject* FindSecondRail(const CObList& list);
// Sum of CountObjectElements over the list.
int CountListElements(const CObList& list);
// Union of the bounds, roles 13 to 15 left out; groups recompute theirs.
RECT GetListBounds(const CObList& list);
bool SumOutlineLengths(const CObList& list, double& first, double& second);
// The outlines of the role-1 objects as 12-byte points in the arena, each
// followed by a copy of its last point coded 254 (closed) or 255 (open).
EnginePoint* CollectOutlinePoints(const CObList& list, CMemArena* arena, int& count);
bool CollectCurveCopies(const CObList& list, CObjectHolder& holder);

// List forms of the generic operations. DrawObjectList draws the second
// rail alone with the second-outline colour switch when that switch is on.
void DrawObjectList(const CObList& list, DrawContext* ctx);
void DrawObjectListGuides(const CObList& list, DrawContext* ctx);
void SelectObjectList(const CObList& list, int selected, const PickRequest* request);
void SetObjectListEditing(const CObList& list, int editing, const PickRequest* request);
int SetVisibleStateInList(const CObList& list, int state);
int TransformObjectList(const CObList& list, const AffineMatrix* m, RECT* rectOut, int x, int y, int onlySelected,
                        int flag);
void SetRoleInList(const CObList& list, int role);

// The first object hit, in search modes 2 and 3 a nearer later one; the
// position names the winner. The first hit's result, or a negative one.
int HitTestObjectList(const CObList& list, int x, int y, int* hitKind, const ViewMapping* mapping,
                      HitTestInfo& info, POSITION* posOut, int flags);
int HitTestObjectArray(const CObArray& array, int x, int y, int* hitKind, const ViewMapping* mapping,
                       HitTestInfo& info, int* indexOut, int flags);
